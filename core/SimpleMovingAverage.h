#pragma once
#include "core/List.h"

// Running mean over the last count samples: the frame clock's smoothed delta time and the
// profiler's per-section times. The sum follows the ring (the overwritten sample out, the new one
// in) and is never recomputed, so push and read are constant time and the rounding of every step
// stays in the sum.
class SimpleMovingAverage
{
public:
    int index = 0;   // ring slot the next sample overwrites, 0 <= index < count once resized
    float sum = 0.0f; // running sum of the ring's samples
    int count = 0;   // window length: 0 until resized, then at least 1
    System::Collections::Generic::List<float> ring; // the samples; at least count entries once resized

    // Sets the window length and appends that many zeros; index, sum and the samples already held
    // stay. The zeros count toward the average until real samples replace them. A length of 0 or
    // less (an absent setting in the configuration) is taken as 1: the average is then the latest
    // sample.
    void Resize(const int& n);
    // Replaces the oldest sample. An average never resized is first given a window of 1.
    void Push(const float& v);
    // sum / count; a window never resized (and never pushed) averages 0.
    float GetAverage() const;
};
