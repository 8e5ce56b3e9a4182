#pragma once
#include <cstdint>
#include <cstring>

#include "core/Object.h"
#include "core/String.h"

namespace OrvelEngine
{
class Vector2Int;

// The engine's two-component vector: positions, scales, velocities, forces, directions, sizes.
//
// All arithmetic is single precision in the grouping written in each operation. Lengths and
// distances use an approximate square root without refinement (exact at powers of four, up to about
// 6% too large between them: (3, 4) has length 5.125). Gameplay ranges, speeds and stored sizes are
// tuned against these numbers, so a library square root must not replace it.
//
// A value type: passed by const reference, returned by value; every copy has its own, empty self
// observer.
class Vector2 : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    float x; // any float; infinities only in the infinity constants or after a division by 0
    float y;

    Vector2();
    Vector2(const float& x, const float& y);

    Vector2 operator+(const Vector2& rhs) const;
    Vector2 operator-(const Vector2& rhs) const;
    // Flips the sign bits, so a zero component becomes -0.
    Vector2 operator-() const;
    Vector2 operator*(const float& s) const;
    // No test for zero: dividing by 0 gives infinities or not-a-number.
    Vector2 operator/(const float& s) const;
    void operator+=(const Vector2& rhs);
    // Truncates each component toward zero; (-0.5, 1.5) becomes (0, 1).
    operator Vector2Int() const;

    float Dot(const Vector2& other) const;
    float sqrMagnitude() const;
    float magnitude() const;
    float SqrDistance(const Vector2& other) const;
    float Distance(const Vector2& other) const;
    // Zero when the squared length is below 1e-10; otherwise divided by the approximate length,
    // so the result is between 0.9428 and 1 long.
    Vector2 normalized() const;
    // True when the squared distance is below tolerance (strict): callers pass 1e-10 and mean
    // "closer than 1e-5".
    bool Approximately(const Vector2& other, const float& tolerance) const;
    // r * r compared with the squared length, so the sign of r does not matter.
    bool IsShorterThan(const float& r) const;
    bool IsNotLongerThan(const float& r) const;
    // (y, -x): a quarter turn clockwise.
    Vector2 Perpendicular() const;
    // No test for a zero onto: projecting onto (0, 0) gives not-a-number.
    Vector2 Project(const Vector2& onto) const;
    // Direction in degrees, -180 to 180.
    float ToAngle() const;

    // t is clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, const float& t);
    // t comes first and is not clamped.
    static Vector2 LerpUnclamped(const float& t, const Vector2& a, const Vector2& b);

    // "(x, y)" with six decimals each, as "%f" prints them.
    String ToString() const override;

    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 negativeInfinity;
    static const Vector2 one;
    static const Vector2 positiveInfinity;
    static const Vector2 right;
    static const Vector2 up;
    static const Vector2 zero;
};

// The trivial operations are defined here so that they compile into their callers; each keeps the
// grouping written above (the build never contracts a multiply and an add).

// Halves the exponent of the bit pattern: shift right (keeping the sign), then add half the exponent
// bias back. No refinement step: exact for powers of four, at most 6.07% too large (s = 2 gives 1.5),
// and 0 gives 1.5 * 2^-64 rather than 0.
inline float ApproximateSqrt(float s)
{
    std::int32_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    bits = (bits >> 1) + 0x1FC00000;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

inline Vector2::Vector2() : x(0.0f), y(0.0f)
{
}

inline Vector2::Vector2(const float& x, const float& y) : x(x), y(y)
{
}

inline Vector2 Vector2::operator+(const Vector2& rhs) const
{
    return Vector2(x + rhs.x, y + rhs.y);
}

inline Vector2 Vector2::operator-(const Vector2& rhs) const
{
    return Vector2(x - rhs.x, y - rhs.y);
}

inline Vector2 Vector2::operator-() const
{
    return Vector2(-x, -y);
}

inline Vector2 Vector2::operator*(const float& s) const
{
    return Vector2(x * s, y * s);
}

inline Vector2 Vector2::operator/(const float& s) const
{
    return Vector2(x / s, y / s);
}

inline void Vector2::operator+=(const Vector2& rhs)
{
    x += rhs.x;
    y += rhs.y;
}

inline float Vector2::Dot(const Vector2& other) const
{
    return x * other.x + y * other.y;
}

inline float Vector2::sqrMagnitude() const
{
    return x * x + y * y;
}

inline float Vector2::magnitude() const
{
    return ApproximateSqrt(x * x + y * y);
}

inline float Vector2::SqrDistance(const Vector2& other) const
{
    const float dx = x - other.x;
    const float dy = y - other.y;
    return dx * dx + dy * dy;
}

inline float Vector2::Distance(const Vector2& other) const
{
    const float dx = x - other.x;
    const float dy = y - other.y;
    return ApproximateSqrt(dx * dx + dy * dy);
}

inline Vector2 Vector2::normalized() const
{
    if (SqrDistance(zero) < 1e-10f)
        return zero;
    const float m = magnitude();
    return Vector2(x / m, y / m);
}

inline bool Vector2::Approximately(const Vector2& other, const float& tolerance) const
{
    const float dx = x - other.x;
    const float dy = y - other.y;
    return tolerance > dx * dx + dy * dy;
}

inline bool Vector2::IsShorterThan(const float& r) const
{
    return r * r > x * x + y * y;
}

inline bool Vector2::IsNotLongerThan(const float& r) const
{
    return r * r >= x * x + y * y;
}

inline Vector2 Vector2::Perpendicular() const
{
    return Vector2(y, -x);
}
} // namespace OrvelEngine
