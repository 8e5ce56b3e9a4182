/*
 * Stateless scalar arithmetic for clamping, interpolation, powers and comparison, plus one
 * locale-independent float formatter.
 */
#include "core/MathUtil.h"

#include <charconv>
#include <math.h>

float MathUtil::Clamp01(const float& x)
{
    // Both tests are false for not-a-number, which is how it reaches the last return.
    if (x < 0.0f)
        return 0.0f;
    if (x > 1.0f)
        return 1.0f;
    return x;
}

float MathUtil::Clamp(const float& value, const float& min, const float& max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float MathUtil::Lerp(const float& a, const float& b, const float& t)
{
    // At t = 1 the result is b only up to the rounding of b - a, so detect the end by t.
    return (b - a) * Clamp01(t) + a;
}

float MathUtil::LerpAngle(const float& a, const float& b, const float& t)
{
    // From 350 to 10 at t = 0.5 this gives -170 + 350 = 180, halfway by value.
    return fmodf((b - a) * t + a, 360.0f);
}

float MathUtil::Pow(const float& a, const float& b)
{
    return powf(a, b);
}

const int& MathUtil::Max(const int& a, const int& b)
{
    return a > b ? a : b;
}

const float& MathUtil::Max(const float& a, const float& b)
{
    return a > b ? a : b;
}

const int& MathUtil::Min(const int& a, const int& b)
{
    return a < b ? a : b;
}

const float& MathUtil::Min(const float& a, const float& b)
{
    return a < b ? a : b;
}

String MathUtil::ToFixedString(const float& value)
{
    // to_chars formats as printf does in the "C" locale, independent of setlocale. The widest
    // float ("-3.4e38" in fixed form with six decimals) takes 47 characters.
    char text[64];
    // to_chars writes no terminator, so result.ptr marks the end of the text.
    std::to_chars_result result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
    return String(text, result.ptr);
}
