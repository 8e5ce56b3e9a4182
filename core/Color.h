#pragma once
#include "core/Object.h"
#include "core/String.h"

namespace OrvelEngine
{
// RGBA colour: tints of sprites, tiles, graphics and particles, gizmo and debug colours, button
// states. Channels are nominally 0 to 1 but nothing here clamps them. A value type like Vector2;
// every copy has its own, empty self observer.
class Color : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    float r; // red, nominally 0..1
    float g; // green, nominally 0..1
    float b; // blue, nominally 0..1
    float a; // opacity, nominally 0..1 (0 transparent)

    // White, not black or clear: an unset tint leaves what it tints unchanged.
    Color();
    Color(const float& r, const float& g, const float& b, const float& a);

    Color operator+(const Color& rhs) const;
    Color operator-(const Color& rhs) const;
    Color operator*(const Color& rhs) const;
    // Scales the opacity too: white * 0.5 is half-transparent grey.
    Color operator*(const float& s) const;

    // Each channel, opacity included, with t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, const float& t);
    // Hexcone HSV to RGB with the hue in degrees, 0 up to and including 360; s and v are used
    // unclamped. Any other hue (negative, above 360, not-a-number) gives opaque black.
    static Color HSVToRGB(float hue, const float& s, const float& v);

    // "RGBA(r, g, b, a)" with six decimals each, as "%f" prints them.
    String ToString() const override;

    static const Color black;
    static const Color blue;
    static const Color clear;
    static const Color cyan;
    static const Color gray;
    static const Color green;
    static const Color grey;
    static const Color magenta;
    static const Color red;
    static const Color white;
    // Not (1, 1, 0): a warmer yellow, (1, 0.92, 0.016).
    static const Color yellow;
};
} // namespace OrvelEngine
