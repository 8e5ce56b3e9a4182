#pragma once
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
} // namespace OrvelEngine
