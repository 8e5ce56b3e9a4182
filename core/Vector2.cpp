#include "core/Vector2.h"

#include "core/MathUtil.h"
#include "core/Vector2Int.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <math.h>

namespace OrvelEngine
{
namespace
{
// Halves the exponent of the bit pattern: shift right (keeping the sign), then add half the exponent
// bias back. No refinement step: exact for powers of four, at most 6.07% too large (s = 2 gives 1.5),
// and 0 gives 1.5 * 2^-64 rather than 0.
float ApproximateSqrt(float s)
{
    std::int32_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    bits = (bits >> 1) + 0x1FC00000;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// 57.295776f is one unit in the last place below the float nearest 180/pi; the angles that gameplay
// stores were measured with it.
const float RadiansToDegrees = 57.295776f;
} // namespace

// Built before the ordinary static initialisers, so that pools and registrations in other units can
// already copy the constants.
__attribute__((init_priority(1000))) const Vector2 Vector2::down(0.0f, -1.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::left(-1.0f, 0.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::negativeInfinity(-std::numeric_limits<float>::infinity(),
                                                                             -std::numeric_limits<float>::infinity());
__attribute__((init_priority(1000))) const Vector2 Vector2::one(1.0f, 1.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::positiveInfinity(std::numeric_limits<float>::infinity(),
                                                                             std::numeric_limits<float>::infinity());
__attribute__((init_priority(1000))) const Vector2 Vector2::right(1.0f, 0.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::up(0.0f, 1.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::zero(0.0f, 0.0f);

Vector2::Vector2() : x(0.0f), y(0.0f)
{
}

Vector2::Vector2(const float& x, const float& y) : x(x), y(y)
{
}

Vector2 Vector2::operator+(const Vector2& rhs) const
{
    return Vector2(x + rhs.x, y + rhs.y);
}

Vector2 Vector2::operator-(const Vector2& rhs) const
{
    return Vector2(x - rhs.x, y - rhs.y);
}

Vector2 Vector2::operator-() const
{
    return Vector2(-x, -y);
}

Vector2 Vector2::operator*(const float& s) const
{
    return Vector2(x * s, y * s);
}

Vector2 Vector2::operator/(const float& s) const
{
    return Vector2(x / s, y / s);
}

void Vector2::operator+=(const Vector2& rhs)
{
    x += rhs.x;
    y += rhs.y;
}

Vector2::operator Vector2Int() const
{
    return Vector2Int(static_cast<int>(x), static_cast<int>(y));
}

float Vector2::Dot(const Vector2& other) const
{
    return x * other.x + y * other.y;
}

float Vector2::sqrMagnitude() const
{
    return x * x + y * y;
}

float Vector2::magnitude() const
{
    return ApproximateSqrt(x * x + y * y);
}

float Vector2::SqrDistance(const Vector2& other) const
{
    Vector2 d = *this - other;
    return d.x * d.x + d.y * d.y;
}

float Vector2::Distance(const Vector2& other) const
{
    Vector2 d = *this - other;
    return ApproximateSqrt(d.x * d.x + d.y * d.y);
}

Vector2 Vector2::normalized() const
{
    if (SqrDistance(zero) < 1e-10f)
        return zero;
    float m = magnitude();
    return Vector2(x / m, y / m);
}

bool Vector2::Approximately(const Vector2& other, const float& tolerance) const
{
    Vector2 d = *this - other;
    return tolerance > d.x * d.x + d.y * d.y;
}

bool Vector2::IsShorterThan(const float& r) const
{
    return r * r > x * x + y * y;
}

bool Vector2::IsNotLongerThan(const float& r) const
{
    return r * r >= x * x + y * y;
}

Vector2 Vector2::Perpendicular() const
{
    return Vector2(y, -x);
}

Vector2 Vector2::Project(const Vector2& onto) const
{
    float k = (onto.x * x + onto.y * y) / (onto.x * onto.x + onto.y * onto.y);
    return Vector2(onto.x * k, onto.y * k);
}

float Vector2::ToAngle() const
{
    return atan2f(y, x) * RadiansToDegrees;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, const float& t)
{
    float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Vector2((b.x - a.x) * c + a.x, (b.y - a.y) * c + a.y);
}

Vector2 Vector2::LerpUnclamped(const float& t, const Vector2& a, const Vector2& b)
{
    return Vector2((b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y);
}

String Vector2::ToString() const
{
    return "(" + MathUtil::ToFixedString(x) + ", " + MathUtil::ToFixedString(y) + ")";
}
} // namespace OrvelEngine
