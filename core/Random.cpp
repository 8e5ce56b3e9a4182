#include "core/Random.h"

#include <math.h>

#include "core/MathUtil.h"

namespace OrvelEngine
{
namespace
{
// The float nearest 2 pi.
} // namespace

Random::Random() : multiplier(1132), increment(1234), modulus(2147483647), state(0)
{
}

Random::~Random()
{
}

void Random::SetSeed(const int& seed)
{
    instance->state = static_cast<std::uint32_t>(seed);
}

std::uint32_t Random::NextState()
{
    Random& r = *instance;
    // Unsigned arithmetic: the product and the sum wrap at 2^32 before the remainder is taken.
    r.state = (r.multiplier * r.state + r.increment) % r.modulus;
    return r.state;
}

float Random::NextUnit()
{
    return static_cast<float>(NextState()) * 0x1p-31f;
}

bool Random::Bool()
{
    return NextUnit() > 0.5f;
}

int Random::Range(const int& min, const int& max)
{
    std::uint32_t drawn = NextState();
    // Wrapping like the sum below, so that min = INT_MIN does not overflow.
    if (max == 0)
        return static_cast<int>(static_cast<std::uint32_t>(min) - 1u);
    std::uint32_t sum = static_cast<std::uint32_t>(min) + drawn % static_cast<std::uint32_t>(max);
    return static_cast<int>(sum);
}

float Random::Range(const float& min, const float& max)
{
    return (max - min) * NextUnit() + min;
}

Vector2 Random::OnUnitCircle()
{
    float a = NextUnit() * MathUtil::FullTurn;
    return Vector2(cosf(a), sinf(a));
}

Vector2 Random::InsideUnitCircle()
{
    float a = NextUnit() * MathUtil::FullTurn;
    float radius = NextUnit();
    return Vector2(radius * cosf(a), radius * sinf(a));
}

Color Random::ColorHSV()
{
    // Separate statements: the draws must happen in this order, which argument evaluation would
    // not guarantee.
    float value = NextUnit();
    float saturation = NextUnit();
    float hue = NextUnit();
    return Color::HSVToRGB(hue, saturation, value);
}
} // namespace OrvelEngine
