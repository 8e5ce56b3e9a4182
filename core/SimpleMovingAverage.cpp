#include "core/SimpleMovingAverage.h"

void SimpleMovingAverage::Resize(const int& n)
{
    // An empty window would make Push write past the ring and GetAverage divide by 0.
    const int length = n < 1 ? 1 : n;
    count = length;
    for (int k = 0; k < length; ++k)
        ring.Add(0.0f);
}

void SimpleMovingAverage::Push(const float& v)
{
    if (count < 1)
        Resize(1);
    sum = (sum - ring[index]) + v;
    ring[index] = v;
    ++index;
    // ">=" rather than "==": after a second Resize to a shorter window the index may already be
    // past the new length, and must wrap instead of running off the ring.
    if (index >= count)
        index = 0;
}

float SimpleMovingAverage::GetAverage() const
{
    if (count < 1)
        return sum;
    return sum / static_cast<float>(count);
}
