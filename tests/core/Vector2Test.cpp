/*
 * Pins the arithmetic of Vector2, Vector2Int and LineSegment, including results that differ from
 * textbook mathematics. The magnitude comes from an approximate square root, and the error carries
 * on into Distance, normalized and GetNormal, while SqrDistance and the length tests work on exact
 * squares. Most inputs are chosen so that the expected floats are exact and can be compared with
 * EXPECT_EQ; the others use a tolerant comparison. The last test looks at both vector types
 * through System::Object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/LineSegment.h"
#include "core/Vector2.h"
#include "core/Vector2Int.h"

using OrvelEngine::LineSegment;
using OrvelEngine::Vector2;
using OrvelEngine::Vector2Int;

namespace
{
// Gives the bit pattern of a float, so that infinities can be checked down to the sign bit.
// Copying the bytes avoids reading a float through an integer pointer, which C++ does not allow.
std::uint32_t Bits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
} // namespace

// The approximate root is exact at powers of four and too large between them; these results are
// what gameplay ranges were tuned with, so they are pinned exactly.
TEST(Vector2Test, MagnitudeUsesTheApproximateSquareRoot)
{
    struct Case
    {
        Vector2 v;
        float magnitude;
    };
    // For (3, 4) the squared length 25 lies between 16 and 32, and the expected value lies on the
    // straight line between 4 and 6: 4 + 2 * 9 / 16 = 5.125. The zero vector gives a tiny positive
    // number, so comparing a magnitude with 0 does not detect it.
    const Case cases[] = {
        {Vector2(3, 4), 5.125f},
        {Vector2(1, 1), 1.5f},
        {Vector2(0, 2), 2.0f},
        {Vector2(0.5f, 0), 0.5f},
        {Vector2(-4, 0), 4.0f},
        {Vector2(0, 0), std::ldexp(1.5f, -64)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v.ToString());
        EXPECT_EQ(c.v.magnitude(), c.magnitude);
    }
}

TEST(Vector2Test, DistanceIsApproximateAndSqrDistanceExact)
{
    // The difference is (2, 4) with squared length 20, which the approximate root turns into 4.5.
    Vector2 a(1, 1), b(3, 5);
    EXPECT_EQ(a.Distance(b), 4.5f); // not 4.472
    EXPECT_EQ(b.Distance(a), 4.5f);
    EXPECT_EQ(a.SqrDistance(b), 20.0f);
}

TEST(Vector2Test, NormalizedDividesByTheApproximateLengthAndZeroesTinyVectors)
{
    // 3 / 5.125 and 4 / 5.125. The root is too large here, so the result is a little shorter than
    // 1, about 0.976.
    Vector2 n = Vector2(3, 4).normalized();
    EXPECT_FLOAT_EQ(n.x, 0.58536583f);
    EXPECT_FLOAT_EQ(n.y, 0.7804878f);

    Vector2 up = Vector2(0, 5).normalized();
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_FLOAT_EQ(up.y, 0.9756098f);

    // Squared length 1e-12, below the 1e-10 threshold.
    Vector2 tiny = Vector2(1e-6f, 0).normalized();
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(tiny.y, 0.0f);

    // Along an axis at a power-of-four squared length the result is exact.
    Vector2 axis = Vector2(-2, 0).normalized();
    EXPECT_EQ(axis.x, -1.0f);
    EXPECT_EQ(axis.y, 0.0f);
}

TEST(Vector2Test, ApproximatelyComparesTheToleranceWithTheSquaredDistance)
{
    // The tolerance is in squared units: 1e-10 allows a distance of about 1e-5. The offset 9e-6
    // falls inside that and 2e-5 outside, even after rounding to the floats near 10.
    Vector2 origin(10, 10);
    EXPECT_TRUE(origin.Approximately(Vector2(10 + 9e-6f, 10), 1e-10f));
    EXPECT_FALSE(origin.Approximately(Vector2(10 + 2e-5f, 10), 1e-10f));
    EXPECT_TRUE(origin.Approximately(origin, 1e-10f));
    // Strict: a tolerance equal to the squared distance is not enough.
    EXPECT_FALSE(Vector2(0, 0).Approximately(Vector2(2, 0), 4.0f));
    EXPECT_TRUE(Vector2(0, 0).Approximately(Vector2(2, 0), 4.5f));
}

TEST(Vector2Test, LengthTestsSquareTheRadius)
{
    struct Case
    {
        Vector2 v;
        float r;
        bool shorter;
        bool notLonger;
    };
    // Both tests compare squares, here 25 with r * r, which is why a negative r acts like a
    // positive one. The approximate magnitude would fail the first row, since 5.125 is longer than
    // 5.
    const Case cases[] = {
        {Vector2(3, 4), 5, false, true}, // exactly r: not shorter, but not longer either
        {Vector2(3, 4), -5, false, true},
        {Vector2(1, 0), 2, true, true},
        {Vector2(1, 0), -2, true, true}, // the sign of r does not matter
        {Vector2(3, 0), 2, false, false},
        {Vector2(0, 0), 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v.ToString() + " r=" + std::to_string(c.r));
        EXPECT_EQ(c.v.IsShorterThan(c.r), c.shorter);
        EXPECT_EQ(c.v.IsNotLongerThan(c.r), c.notLonger);
    }
}

TEST(Vector2Test, ArithmeticIsComponentWise)
{
    Vector2 a(1, 2), b(0.5f, -4);
    Vector2 sum = a + b, difference = a - b, scaled = a * 3, divided = a / 4;
    EXPECT_EQ(sum.x, 1.5f);
    EXPECT_EQ(sum.y, -2.0f);
    EXPECT_EQ(difference.x, 0.5f);
    EXPECT_EQ(difference.y, 6.0f);
    EXPECT_EQ(scaled.x, 3.0f);
    EXPECT_EQ(scaled.y, 6.0f);
    EXPECT_EQ(divided.x, 0.25f);
    EXPECT_EQ(divided.y, 0.5f);
    // 1 * 0.5 + 2 * -4 = -7.5.
    EXPECT_EQ(a.Dot(b), -7.5f);

    a += b;
    EXPECT_EQ(a.x, 1.5f);
    EXPECT_EQ(a.y, -2.0f);
    EXPECT_EQ(b.x, 0.5f); // the operand is unchanged
}

TEST(Vector2Test, NegationFlipsTheSignBits)
{
    // Subtracting from zero would give +0 here, and EXPECT_EQ cannot tell +0 from -0 because they
    // compare equal. Hence the look at the sign bit and the text.
    Vector2 negated = -Vector2::zero;
    EXPECT_TRUE(std::signbit(negated.x));
    EXPECT_TRUE(std::signbit(negated.y));
    EXPECT_EQ(negated.ToString(), "(-0.000000, -0.000000)");
}

TEST(Vector2Test, DivisionByZeroAndProjectionOntoZeroFollowIeee)
{
    Vector2 divided = Vector2(1, -1) / 0.0f;
    EXPECT_TRUE(std::isinf(divided.x) && divided.x > 0);
    EXPECT_TRUE(std::isinf(divided.y) && divided.y < 0);

    // The dot product and the squared length of the target are both 0, and 0 / 0 is NaN. Callers
    // that may project onto a zero vector have to check for it first.
    Vector2 projected = Vector2(1, 2).Project(Vector2::zero);
    EXPECT_TRUE(std::isnan(projected.x));
    EXPECT_TRUE(std::isnan(projected.y));
}

TEST(Vector2Test, PerpendicularTurnsClockwiseAndProjectKeepsTheComponentAlongOnto)
{
    // The turn maps (x, y) to (y, -x).
    Vector2 p = Vector2(1, 2).Perpendicular();
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, -1.0f);

    // Dot product 8 over squared length 16 gives half of (4, 0). The length of the target cancels
    // out, so it need not be normalised.
    Vector2 onX = Vector2(2, 3).Project(Vector2(4, 0));
    EXPECT_EQ(onX.x, 2.0f);
    EXPECT_EQ(onX.y, 0.0f);
    Vector2 onDiagonal = Vector2(2, 0).Project(Vector2(1, 1));
    EXPECT_EQ(onDiagonal.x, 1.0f);
    EXPECT_EQ(onDiagonal.y, 1.0f);
}

TEST(Vector2Test, ToAngleIsInDegrees)
{
    struct Case
    {
        Vector2 v;
        float degrees;
    };
    // Angles run anticlockwise from the positive x axis, and the lower half is negative: (-1, -1)
    // gives -135, not 225.
    const Case cases[] = {
        {Vector2(1, 0), 0.0f},  {Vector2(0, 1), 90.0f},    {Vector2(-1, 0), 180.0f},
        {Vector2(0, -1), -90.0f}, {Vector2(1, 1), 45.0f}, {Vector2(-1, -1), -135.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v.ToString());
        EXPECT_NEAR(c.v.ToAngle(), c.degrees, 1e-4);
    }
}

TEST(Vector2Test, LerpClampsAndLerpUnclampedExtrapolates)
{
    Vector2 a(1, 2), b(3, 6);
    struct Case
    {
        float t;
        Vector2 clamped;
        Vector2 unclamped;
    };
    // The unclamped result is a + t * (b - a): for t = -1 that is (1, 2) - (2, 4) = (-1, -2),
    // where the clamped one stops at a.
    const Case cases[] = {
        {0.5f, Vector2(2, 4), Vector2(2, 4)},
        {2.0f, Vector2(3, 6), Vector2(5, 10)}, // 2b - a
        {-1.0f, Vector2(1, 2), Vector2(-1, -2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        Vector2 clamped = Vector2::Lerp(a, b, c.t);
        // Here t comes first, while Lerp takes it last.
        Vector2 unclamped = Vector2::LerpUnclamped(c.t, a, b);
        EXPECT_EQ(clamped.x, c.clamped.x);
        EXPECT_EQ(clamped.y, c.clamped.y);
        EXPECT_EQ(unclamped.x, c.unclamped.x);
        EXPECT_EQ(unclamped.y, c.unclamped.y);
    }
}

TEST(Vector2Test, ConversionToIntTruncatesWhileFloorToIntFloors)
{
    Vector2 v(-0.5f, 1.5f);
    // The conversion is implicit and cuts towards zero, so -0.5 lands in cell 0, where FloorToInt
    // gives -1. The two agree on positive values, so a mix-up shows only at negative coordinates.
    Vector2Int truncated = v;
    EXPECT_TRUE(truncated == Vector2Int(0, 1));
    EXPECT_TRUE(Vector2Int::FloorToInt(v) == Vector2Int(-1, 1));
    EXPECT_TRUE(Vector2Int::FloorToInt(Vector2(-2, 2.999f)) == Vector2Int(-2, 2));

    Vector2 back = Vector2Int(3, -4);
    EXPECT_EQ(back.x, 3.0f);
    EXPECT_EQ(back.y, -4.0f);
    // Beyond 2^24 the nearest float.
    Vector2 large = Vector2Int(16777217, 0);
    // 16777217 lies halfway between two floats, and the tie goes to the even one, 16777216.
    EXPECT_EQ(large.x, 16777216.0f);
}

TEST(Vector2Test, EqualityOfIntVectorsNeedsBothComponents)
{
    // The two unequal pairs differ in one component each, so a comparison that skipped x or y
    // would fail.
    EXPECT_TRUE(Vector2Int(2, 3) == Vector2Int(2, 3));
    EXPECT_FALSE(Vector2Int(2, 3) == Vector2Int(2, 4));
    EXPECT_FALSE(Vector2Int(2, 3) == Vector2Int(3, 3));
}

TEST(Vector2Test, TextForms)
{
    // Six decimals are written, rounded rather than cut: 0.1234567 becomes 0.123457. The integer
    // form carries its type name and the float form does not.
    EXPECT_EQ(Vector2(1, -2.5f).ToString(), "(1.000000, -2.500000)");
    EXPECT_EQ(Vector2(0.1234567f, 1234567.0f).ToString(), "(0.123457, 1234567.000000)");
    EXPECT_EQ(Vector2Int(3, -4).ToString(), "Vector2Int{3,-4}");
    EXPECT_EQ(Vector2Int().ToString(), "Vector2Int{0,0}");
}

TEST(Vector2Test, Constants)
{
    // Comparing text is stricter than comparing floats here, as a negative zero would print as
    // -0.000000.
    EXPECT_EQ(Vector2().ToString(), Vector2::zero.ToString());
    EXPECT_EQ(Vector2::down.ToString(), "(0.000000, -1.000000)");
    EXPECT_EQ(Vector2::left.ToString(), "(-1.000000, 0.000000)");
    EXPECT_EQ(Vector2::right.ToString(), "(1.000000, 0.000000)");
    EXPECT_EQ(Vector2::up.ToString(), "(0.000000, 1.000000)");
    EXPECT_EQ(Vector2::one.ToString(), "(1.000000, 1.000000)");
    EXPECT_EQ(Bits(Vector2::positiveInfinity.x), 0x7F800000u);
    EXPECT_EQ(Bits(Vector2::positiveInfinity.y), 0x7F800000u);
    EXPECT_EQ(Bits(Vector2::negativeInfinity.x), 0xFF800000u);
    EXPECT_EQ(Bits(Vector2::negativeInfinity.y), 0xFF800000u);

    EXPECT_TRUE(Vector2Int::down == Vector2Int(0, -1));
    EXPECT_TRUE(Vector2Int::left == Vector2Int(-1, 0));
    EXPECT_TRUE(Vector2Int::right == Vector2Int(1, 0));
    EXPECT_TRUE(Vector2Int::up == Vector2Int(0, 1));
    EXPECT_TRUE(Vector2Int::one == Vector2Int(1, 1));
    EXPECT_TRUE(Vector2Int::zero == Vector2Int());
}

TEST(LineSegmentTest, IsPointBetweenMeansStrictlyInsideTheDiameterCircle)
{
    LineSegment segment(Vector2(0, 0), Vector2(4, 0));
    struct Case
    {
        Vector2 point;
        bool between;
    };
    // The sign of the dot product of the vectors from the point to both ends decides. For (2, 1.9)
    // it is -2 * 2 + 1.9 * 1.9 = -0.39, negative and so inside; for (2, 2) it is -4 + 4 = 0, which
    // no longer counts.
    const Case cases[] = {
        {Vector2(2, 0), true},
        {Vector2(0.001f, 0), true},
        {Vector2(0, 0), false}, // an end point: the dot product is 0
        {Vector2(4, 0), false},
        {Vector2(5, 0), false}, // on the line, beyond an end
        {Vector2(-1, 0), false},
        {Vector2(2, 1.9f), true}, // off the line but inside the circle
        {Vector2(2, 2), false},   // on the circle
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.point.ToString());
        EXPECT_EQ(LineSegment::IsPointBetween(c.point, segment), c.between);
    }
}

TEST(LineSegmentTest, NormalIsTheClockwisePerpendicularNormalised)
{
    // The direction (2, 0) turns into (0, -2). Its squared length 4 is a power of four, so the
    // normal is exact.
    Vector2 n = LineSegment(Vector2(0, 0), Vector2(2, 0)).GetNormal();
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, -1.0f);

    // Carries the approximate length: (3, 4) turned is (4, -3), divided by 5.125.
    Vector2 slanted = LineSegment(Vector2(1, 1), Vector2(4, 5)).GetNormal();
    EXPECT_FLOAT_EQ(slanted.x, 0.7804878f);
    EXPECT_FLOAT_EQ(slanted.y, -0.58536583f);
}

TEST(LineSegmentTest, OffsetMovesBothEnds)
{
    // Both ends move by the same offset, which keeps the segment's length and direction.
    LineSegment moved = LineSegment(Vector2(0, 1), Vector2(2, 3)) + Vector2(10, -1);
    EXPECT_EQ(moved.start.ToString(), "(10.000000, 0.000000)");
    EXPECT_EQ(moved.end.ToString(), "(12.000000, 2.000000)");
}

// Reached through an Object, the values still report their own class and text form.
TEST(Vector2Test, ValuesDeclareThemselvesReflected)
{
    Vector2 v(1, 2);
    Vector2Int cell(1, 2);
    // A reference is needed: copying into an Object would slice off the vector part.
    const System::Object& asObject = v;
    const System::Object& cellAsObject = cell;
    EXPECT_EQ(asObject.get_type(), System::Reflection::TypeInfo::get<Vector2>());
    EXPECT_EQ(cellAsObject.get_type(), System::Reflection::TypeInfo::get<Vector2Int>());
    EXPECT_EQ(asObject.ToString(), "(1.000000, 2.000000)");
    EXPECT_EQ(cellAsObject.ToString(), "Vector2Int{1,2}");
}
