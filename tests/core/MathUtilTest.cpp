/*
 * Pins down how the float helpers treat edge cases: swapped bounds, parameters outside 0 to 1,
 * NaN, ties and the locale. Tables of cases run through one loop, with a trace that names the
 * failing row. Results are compared exactly, so rewriting a formula in a form that rounds
 * differently can fail here.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/MathUtil.h"

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(MathUtilTest, ClampTestsTheLowerBoundFirst)
{
    struct Case
    {
        float value, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {5, 10, 0, 10}, // min > max: below min gives min
        {15, 10, 0, 0}, // ... and everything else gives max
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_EQ(MathUtil::Clamp(c.value, c.min, c.max), c.expected);
    }
}

TEST(MathUtilTest, Clamp01LetsNotANumberThrough)
{
    EXPECT_EQ(MathUtil::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(MathUtil::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(MathUtil::Clamp01(0.25f), 0.25f);
    // NaN fails the comparisons with both bounds and comes out unchanged, so a caller cannot count
    // on a result within 0 to 1.
    EXPECT_TRUE(std::isnan(MathUtil::Clamp01(NaN)));
}

TEST(MathUtilTest, LerpClampsTheParameter)
{
    EXPECT_EQ(MathUtil::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(MathUtil::Lerp(2, 4, 2), 4.0f);
    EXPECT_EQ(MathUtil::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(MathUtil::Lerp(4, 2, 0.25f), 3.5f);
}

TEST(MathUtilTest, LerpAngleWrapsWithTheSignOfTheDividend)
{
    struct Case
    {
        float a, b, t, expected;
    };
    // The unclamped a + (b - a) * t is reduced by a remainder of 360 that keeps the sign: 300 to
    // 500 at 0.5 gives 400, then 40.
    const Case cases[] = {
        {350, 370, 0.5f, 0},
        {0, -90, 1, -90}, // not 270: no shortest way round, sign kept
        {10, 20, 2, 30},  // t is not clamped
        {300, 500, 0.5f, 40},
        {-350, -370, 0.5f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + " to " + std::to_string(c.b) + " at " + std::to_string(c.t));
        EXPECT_EQ(MathUtil::LerpAngle(c.a, c.b, c.t), c.expected);
    }
}

TEST(MathUtilTest, Pow)
{
    EXPECT_EQ(MathUtil::Pow(2, 10), 1024.0f);
    EXPECT_EQ(MathUtil::Pow(4, 0.5f), 2.0f);
    // The real cube root would be -2, but pow gives NaN for a negative base with a fractional
    // exponent.
    EXPECT_TRUE(std::isnan(MathUtil::Pow(-8, 1.0f / 3.0f)));
}

TEST(MathUtilTest, MaxAndMinReturnTheSecondArgumentOnTiesAndNotANumber)
{
    int i2 = 2, j2 = 2, i5 = 5;
    // Addresses are compared because equal values would not show which argument came back. A
    // strict comparison that picks the first argument when true gives the second for ties and NaN
    // alike.
    EXPECT_EQ(&MathUtil::Max(i2, j2), &j2);
    EXPECT_EQ(&MathUtil::Min(i2, j2), &j2);
    EXPECT_EQ(&MathUtil::Max(i5, i2), &i5);
    EXPECT_EQ(&MathUtil::Min(i5, i2), &i2);

    float f2 = 2, g2 = 2, one = 1, nan = NaN;
    EXPECT_EQ(&MathUtil::Max(f2, g2), &g2);
    EXPECT_EQ(&MathUtil::Min(f2, g2), &g2);
    EXPECT_EQ(&MathUtil::Max(nan, one), &one);
    EXPECT_EQ(&MathUtil::Max(one, nan), &nan);
    EXPECT_EQ(&MathUtil::Min(nan, one), &one);
    EXPECT_EQ(&MathUtil::Min(one, nan), &nan);
}

TEST(MathUtilTest, FixedTextHasSixDecimals)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The sign of negative zero is kept, and the seventh decimal is rounded: 0.0000004 gives zero,
    // 0.0000006 gives 0.000001.
    const Case cases[] = {
        {1, "1.000000"},
        {-2.5f, "-2.500000"},
        {-0.0f, "-0.000000"},
        {0.0000004f, "0.000000"},
        {0.0000006f, "0.000001"},
        {1e10f, "10000000000.000000"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MathUtil::ToFixedString(c.value), c.text);
    }
}

// A comma-decimal locale must not leak into text forms that are shown and compared.
TEST(MathUtilTest, FixedTextIgnoresTheUserLocale)
{
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* set = nullptr;
    for (const char* name : locales)
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr)
            break;
    if (set == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";
    String text = MathUtil::ToFixedString(1.5f);
    // The locale is process-wide, so it is put back right after the call, before later tests can
    // format numbers with a comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "1.500000");
}
