/*
 * Implements colour arithmetic, blending, HSV conversion and the named constants. The operators
 * work channel by channel, opacity included, and return new values without clamping, so sums can
 * exceed 1 and differences can fall below 0.
 */
#include "core/Color.h"

#include "core/MathUtil.h"

#include <math.h>

namespace OrvelEngine
{
// Built before the ordinary static initialisers, like the Vector2 constants.
__attribute__((init_priority(1000))) const Color Color::black(0.0f, 0.0f, 0.0f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::blue(0.0f, 0.0f, 1.0f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::clear(0.0f, 0.0f, 0.0f, 0.0f);
__attribute__((init_priority(1000))) const Color Color::cyan(0.0f, 1.0f, 1.0f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::gray(0.5f, 0.5f, 0.5f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::green(0.0f, 1.0f, 0.0f, 1.0f);
// A separate object with the same value as gray, for the other spelling.
__attribute__((init_priority(1000))) const Color Color::grey(0.5f, 0.5f, 0.5f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::magenta(1.0f, 0.0f, 1.0f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::red(1.0f, 0.0f, 0.0f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::white(1.0f, 1.0f, 1.0f, 1.0f);
__attribute__((init_priority(1000))) const Color Color::yellow(1.0f, 0.92f, 0.016f, 1.0f);

Color::Color() : r(1.0f), g(1.0f), b(1.0f), a(1.0f)
{
}

Color::Color(const float& r, const float& g, const float& b, const float& a) : r(r), g(g), b(b), a(a)
{
}

Color Color::operator+(const Color& rhs) const
{
    return Color(r + rhs.r, g + rhs.g, b + rhs.b, a + rhs.a);
}

Color Color::operator-(const Color& rhs) const
{
    return Color(r - rhs.r, g - rhs.g, b - rhs.b, a - rhs.a);
}

Color Color::operator*(const Color& rhs) const
{
    return Color(r * rhs.r, g * rhs.g, b * rhs.b, a * rhs.a);
}

Color Color::operator*(const float& s) const
{
    return Color(r * s, g * s, b * s, a * s);
}

Color Color::Lerp(const Color& a, const Color& b, const float& t)
{
    // A not-a-number t fails both tests and passes through into all four channels.
    float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Color((b.r - a.r) * c + a.r, (b.g - a.g) * c + a.g, (b.b - a.b) * c + a.b, (b.a - a.a) * c + a.a);
}

Color Color::HSVToRGB(float hue, const float& s, const float& v)
{
    // 360 is folded onto 0 because 360 / 60 = 6 would lie past the last sector and come out black.
    float h = hue == 360.0f ? 0.0f : hue / 60.0f;
    // i is the sector of the colour wheel and f the position within it. p is the lowest channel, q
    // falls and t rises across the sector. Hue 90 with s = v = 1 gives h = 1.5, f = 0.5, p = 0 and
    // q = 0.5, so the second sector returns (0.5, 1, 0).
    float i = floorf(h);
    float f = h - i;
    float p = (1.0f - s) * v;
    float q = (1.0f - s * f) * v;
    float t = (1.0f - (1.0f - f) * s) * v;

    // Written as range tests rather than a switch on i, so that a not-a-number hue falls through
    // every sector to black.
    if (h >= 0.0f && h < 1.0f)
        return Color(v, t, p, 1.0f);
    if (h >= 1.0f && h < 2.0f)
        return Color(q, v, p, 1.0f);
    if (h >= 2.0f && h < 3.0f)
        return Color(p, v, t, 1.0f);
    if (h >= 3.0f && h < 4.0f)
        return Color(p, q, v, 1.0f);
    if (h >= 4.0f && h < 5.0f)
        return Color(t, p, v, 1.0f);
    if (h >= 5.0f && h < 6.0f)
        return Color(v, p, q, 1.0f);
    return black;
}

String Color::ToString() const
{
    return "RGBA(" + MathUtil::ToFixedString(r) + ", " + MathUtil::ToFixedString(g) + ", " +
           MathUtil::ToFixedString(b) + ", " + MathUtil::ToFixedString(a) + ")";
}
} // namespace OrvelEngine
