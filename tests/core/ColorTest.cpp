/*
 * Checks the colour type's HSV conversion, interpolation, channel arithmetic, named constants,
 * text form and reflected type. Colours under test go to one shared helper along with four
 * expected channels; its default tolerance of zero asks for exact results, and only the HSV table
 * loosens it. Table rows run under a scoped trace, so a failure inside the helper still tells
 * which row caused it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/Color.h"

using OrvelEngine::Color;

namespace
{
// Copies the bytes with memcpy, because reading a float through an integer pointer would be
// undefined behaviour.
std::uint32_t Bits(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void ExpectChannels(const Color& c, float r, float g, float b, float a, float tolerance = 0.0f)
{
    EXPECT_NEAR(c.r, r, tolerance);
    EXPECT_NEAR(c.g, g, tolerance);
    EXPECT_NEAR(c.b, b, tolerance);
    EXPECT_NEAR(c.a, a, tolerance);
}
} // namespace

TEST(ColorTest, HsvToRgbTakesTheHueInDegrees)
{
    struct Case
    {
        float hue, s, v;
        float r, g, b;
    };
    // The row for hue 210 traced: 210 / 60 = 3.5, so half-way through the fourth sector; red is
    // 0.8 * (1 - 0.5) = 0.4, green 0.8 * (1 - 0.5 * 0.5) = 0.6, and blue keeps the value 0.8.
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0},
        {60, 1, 1, 1, 1, 0},
        {120, 1, 1, 0, 1, 0},
        {180, 1, 1, 0, 1, 1},
        {240, 1, 1, 0, 0, 1},
        {300, 1, 1, 1, 0, 1},
        {360, 1, 1, 1, 0, 0}, // the same as 0
        {210, 0.5f, 0.8f, 0.4f, 0.6f, 0.8f},
        {359.9f, 1, 1, 1, 0, 0.0016665f},
        {90, 0, 0.25f, 0.25f, 0.25f, 0.25f}, // no saturation: grey of the value
        {30, 2, 1, 1, 0, -1},                // saturation is not clamped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hue);
        ExpectChannels(Color::HSVToRGB(c.hue, c.s, c.v), c.r, c.g, c.b, 1, 1e-6f);
    }
}

TEST(ColorTest, HsvToRgbGivesBlackOutsideZeroTo360)
{
    // The table above accepts exactly 360, so the upper bound is inclusive. NaN belongs here
    // because it fails every range comparison. The black is opaque, with an opacity of 1.
    const float hues[] = {-30, -0.001f, 360.5f, 720, std::numeric_limits<float>::quiet_NaN()};
    for (float hue : hues)
    {
        SCOPED_TRACE(hue);
        ExpectChannels(Color::HSVToRGB(hue, 1, 1), 0, 0, 0, 1);
    }
}

TEST(ColorTest, LerpClampsAndInterpolatesTheOpacityToo)
{
    ExpectChannels(Color::Lerp(Color::black, Color::white, 0.5f), 0.5f, 0.5f, 0.5f, 1);
    ExpectChannels(Color::Lerp(Color::black, Color::white, 3), 1, 1, 1, 1);
    ExpectChannels(Color::Lerp(Color::black, Color::white, -1), 0, 0, 0, 1);
    ExpectChannels(Color::Lerp(Color::clear, Color::white, 0.25f), 0.25f, 0.25f, 0.25f, 0.25f);
}

TEST(ColorTest, ArithmeticCoversAllFourChannels)
{
    ExpectChannels(Color::white * 0.5f, 0.5f, 0.5f, 0.5f, 0.5f); // the opacity halves too
    ExpectChannels(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0, 4, 0.5f), 0.25f, 0, 1, 0.5f);
    // Sums are not clamped: 0.5 + 0.75 stays 1.25 and the two opacities add up to 2.
    ExpectChannels(Color(0.5f, 1, 0.25f, 1) + Color(0.75f, 0, 0.25f, 1), 1.25f, 1, 0.5f, 2);
    ExpectChannels(Color(0.5f, 1, 0.25f, 1) - Color(0.75f, 0, 0.25f, 1), -0.25f, 1, 0, 0);
}

TEST(ColorTest, DefaultIsWhite)
{
    ExpectChannels(Color(), 1, 1, 1, 1);
}

TEST(ColorTest, Constants)
{
    struct Case
    {
        const Color& color;
        float r, g, b, a;
    };
    const Case cases[] = {
        {Color::black, 0, 0, 0, 1},   {Color::blue, 0, 0, 1, 1},    {Color::clear, 0, 0, 0, 0},
        {Color::cyan, 0, 1, 1, 1},    {Color::gray, 0.5f, 0.5f, 0.5f, 1}, {Color::green, 0, 1, 0, 1},
        {Color::grey, 0.5f, 0.5f, 0.5f, 1}, {Color::magenta, 1, 0, 1, 1}, {Color::red, 1, 0, 0, 1},
        {Color::white, 1, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.color.ToString());
        ExpectChannels(c.color, c.r, c.g, c.b, c.a);
    }

    // Yellow is not (1, 1, 0).
    EXPECT_EQ(Color::yellow.r, 1.0f);
    // Compared as bit patterns, so even the neighbouring float fails.
    EXPECT_EQ(Bits(Color::yellow.g), 0x3F6B851Fu);
    EXPECT_EQ(Bits(Color::yellow.b), 0x3C83126Fu);
    EXPECT_EQ(Color::yellow.a, 1.0f);
}

TEST(ColorTest, TextForm)
{
    EXPECT_EQ(Color::white.ToString(), "RGBA(1.000000, 1.000000, 1.000000, 1.000000)");
    EXPECT_EQ(Color(0.5f, -0.25f, 2, 0).ToString(), "RGBA(0.500000, -0.250000, 2.000000, 0.000000)");
}

TEST(ColorTest, DeclaresItselfReflected)
{
    Color c;
    // Both calls go through the base type, so they pass only when they dispatch to Color's own
    // versions.
    const System::Object& asObject = c;
    EXPECT_EQ(asObject.get_type(), System::Reflection::TypeInfo::get<Color>());
    EXPECT_EQ(asObject.ToString(), "RGBA(1.000000, 1.000000, 1.000000, 1.000000)");
}
