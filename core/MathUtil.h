#pragma once
#include "core/String.h"

// Scalar helpers shared by gameplay, animation and the interface. Arguments come by const reference
// and Max and Min hand back a reference to one of their arguments, so callers may bind to it.
class MathUtil
{
public:
    // Radians in a full turn: 2 pi, rounded to float.
    static constexpr float FullTurn = 6.2831855f;

    // 0 below 0, 1 above 1, the value otherwise; not-a-number passes through.
    static float Clamp01(const float& x);
    // The lower bound is tested first: with min > max, values below min give min, all others max.
    static float Clamp(const float& value, const float& min, const float& max);
    // (b - a) * Clamp01(t) + a.
    static float Lerp(const float& a, const float& b, const float& t);
    // fmod((b - a) * t + a, 360): t is not clamped, no shortest way round is sought, and the sign
    // follows the dividend, so (0, -90, 1) stays -90.
    static float LerpAngle(const float& a, const float& b, const float& t);
    // Single-precision pow, with the library's rules for negative bases and infinities.
    static float Pow(const float& a, const float& b);
    // a when a > b, otherwise b: ties and not-a-number give the second argument.
    static const int& Max(const int& a, const int& b);
    static const float& Max(const float& a, const float& b);
    // a when a < b, otherwise b: ties and not-a-number give the second argument.
    static const int& Min(const int& a, const int& b);
    static const float& Min(const float& a, const float& b);

    // The text of a number as printf's "%f" gives it (six decimals), always with a '.' whatever
    // the user's locale: the text forms of the math values are shown and compared as such.
    static String ToFixedString(const float& value);
};
