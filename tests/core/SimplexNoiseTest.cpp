/*
 * Pins the two-dimensional SimplexNoise function to recorded values, to a tiny non-zero result at
 * the origin, and to a bounded range over a grid of points.
 */
#include <gtest/gtest.h>

#include "core/SimplexNoise.h"

using OrvelEngine::Vector2;

TEST(SimplexNoiseTest, KnownValues)
{
    struct Case
    {
        Vector2 p;
        double value;
    };
    const Case cases[] = {
        {Vector2(0.5f, 0.25f), -0.647149},
        {Vector2(1, 1), -0.440268},
        {Vector2(-1, -1), 0.452548},
        {Vector2(10.3f, -4.7f), 0.0594739},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.p.ToString());
        EXPECT_NEAR(SimplexNoise(c.p), c.value, 1e-6);
    }
}

// At the origin the skew constants do not cancel exactly: a few 1e-16, not 0.
TEST(SimplexNoiseTest, OriginIsPracticallyZero)
{
    double value = SimplexNoise(Vector2(0, 0));
    EXPECT_NEAR(value, 2.4e-16, 1e-16);
}

TEST(SimplexNoiseTest, StaysWithinRoughlyMinusOneToOne)
{
    // Covers 101 by 101 points, x from -18.5 to 18.5 and y from -26.5 to 26.5, stopping at the
    // first value out of range.
    for (int i = -50; i <= 50; ++i)
        for (int j = -50; j <= 50; ++j)
        {
            double value = SimplexNoise(Vector2(i * 0.37f, j * 0.53f));
            ASSERT_LE(std::abs(value), 1.0) << i << "," << j;
        }
}
