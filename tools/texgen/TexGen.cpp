// texgen: writes a generated test or demo texture.
//
//   texgen <pattern> <width> <height> <format> <out> [--mips] [--color C] [--outline C] [--accent C]
//          [--frames N]
//
// A colour C is RRGGBBAA or a palette name (see Palette below).
// pattern: solid | checker | gradient | circle, drawn in the colour (default opaque white):
//   solid     every pixel the colour
//   checker   8 cells along the shorter side, the colour and opaque dark grey, top-left cell coloured
//   gradient  from black on the left to the colour on the right, alpha the colour's alpha throughout
//   circle    the colour inside the largest centred disc, transparent black outside
// Shapes, filled with the colour, shaded lighter at the top and edged in the outline colour (default
// none), anti-aliased over transparent black:
//   panel     a rounded window panel with an inner rim in the accent colour
//   button    a rounded button with a darker lip along its bottom
//   bar       a fully rounded bar (progress fills, sliders)
//   ring      a ring a tenth of the shorter side thick
//   disc, diamond, star, arrow (pointing right), heart, gun (a pistol seen from the side, barrel right),
//   shotgun, coin (with an accent rim)
//   glow      a soft disc fading from the colour at the centre to transparent
//   vignette  transparent at the centre, the colour towards the corners
// Sheets: --frames N draws N frames side by side (the file is N times the width), frame i at time
// t = i / N of a looping cycle, or i / (N - 1) for one-shot effects:
//   character a round-headed figure walking (the colour its coat, the accent its head, the outline its edge)
//   burst     an explosion growing and fading over the frames (one shot)
//   spark     a ring growing and fading (one shot)
//   twins     two figures back to back, the colour one's coat and the accent the other's, walking
//   twinsidle the same pair breathing; twinsswipe the pair swinging its arms wide (one shot);
//   twinsfall the pair sinking and fading (one shot)
//   hand      a palm whose four fingers spread from a fist to an open hand over the frames (one shot)
// The Apollyon level's shapes (sheets loop):
//   eye       a spiked orb with an eye whose iris circles over the frames (the accent the iris)
//   pillar    a column with a crystal on top (the accent the crystal)
//   bolt      a lightning zigzag that flickers over the frames (the accent its core)
//   turret    a round turret with two barrels and a light pulsing over the frames
// format: rgba8 | bgra8 | dxt1 | dxt3 | dxt5 (a ".dds" file) or png (no mips). dxt1 drops alpha.
// --mips writes every mip level down to 1x1 (2x2 box filter).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stb_image_write.h>

#include "platform/DdsWriter.h"

using Platform::DdsFormat;
using Platform::DdsTexture;
using Platform::DdsWriter;

namespace
{

struct Colour
{
    uint8_t r, g, b, a;
};

int Usage()
{
    std::fprintf(stderr, "usage: texgen <pattern> <width> <height> <rgba8|bgra8|dxt1|dxt3|dxt5|png> <out> [--mips] "
                         "[--color C] [--outline C] [--accent C] [--frames N]\n");
    return 2;
}

// The colours the game's art is drawn in: dark inks for outlines, muted panels, a few bright accents
// that read on both.
struct Named
{
    const char* name;
    uint32_t rgba;
};
constexpr Named Palette[] = {
    {"ink", 0x14101cff},    {"night", 0x231c33ff},  {"panel", 0x3a3054ff}, {"slate", 0x574a78ff},
    {"mist", 0xc9c1e0ff},   {"paper", 0xf4efe6ff},  {"gold", 0xf2b43aff},  {"amber", 0xe07b2aff},
    {"crimson", 0xc8324aff}, {"rose", 0xef7fa0ff},  {"teal", 0x2fb5a5ff},  {"mint", 0x8fe3b0ff},
    {"sky", 0x5fa8f0ff},    {"violet", 0x9a5ae0ff}, {"moss", 0x5e8c3aff},  {"steel", 0x8a93a6ff},
    {"black", 0x000000ff},  {"white", 0xffffffff},  {"clear", 0x00000000},
};

bool ParseSide(const char* text, uint32_t& side)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 1 || value > DdsTexture::MaxSide)
        return false;
    side = uint32_t(value);
    return true;
}

bool ParseColour(const char* text, Colour& colour)
{
    for (const Named& named : Palette)
        if (std::strcmp(text, named.name) == 0)
        {
            const uint32_t v = named.rgba;
            colour = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
            return true;
        }
    if (std::strlen(text) != 8 || std::strspn(text, "0123456789abcdefABCDEF") != 8)
        return false;
    const unsigned long value = std::strtoul(text, nullptr, 16);
    colour = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return true;
}

bool ParseFormat(const std::string& name, DdsFormat& format, bool& png)
{
    png = name == "png";
    format = name == "rgba8" || png ? DdsFormat::RGBA8
             : name == "bgra8"      ? DdsFormat::BGRA8
             : name == "dxt1"       ? DdsFormat::DXT1
             : name == "dxt3"       ? DdsFormat::DXT3
             : name == "dxt5"       ? DdsFormat::DXT5
                                    : DdsFormat::Undefined;
    return format != DdsFormat::Undefined;
}

// Colour of pixel (x, y) of the flat patterns; false for a pattern that is not one of them.
bool Shade(const std::string& pattern, uint32_t x, uint32_t y, uint32_t width, uint32_t height, Colour colour,
           Colour& out)
{
    if (pattern == "solid")
        out = colour;
    else if (pattern == "checker")
    {
        const uint32_t cell = std::max(1u, std::min(width, height) / 8);
        out = ((x / cell + y / cell) % 2 == 0) ? colour : Colour{64, 64, 64, 255};
    }
    else if (pattern == "gradient")
    {
        const float t = width > 1 ? float(x) / float(width - 1) : 1.0f;
        out = {uint8_t(std::lround(colour.r * t)), uint8_t(std::lround(colour.g * t)),
               uint8_t(std::lround(colour.b * t)), colour.a};
    }
    else if (pattern == "circle")
    {
        const float dx = float(x) + 0.5f - float(width) / 2, dy = float(y) + 0.5f - float(height) / 2;
        const float radius = float(std::min(width, height)) / 2;
        out = dx * dx + dy * dy <= radius * radius ? colour : Colour{0, 0, 0, 0};
    }
    else
        return false;
    return true;
}

struct Style
{
    Colour fill{255, 255, 255, 255};
    Colour outline{0, 0, 0, 0};
    Colour accent{255, 255, 255, 255};
    uint32_t frames = 1;
};

struct Vec
{
    float x, y;
};
float Length(Vec v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Signed distances in pixels, negative inside.
float RoundBox(Vec p, Vec centre, Vec half, float radius)
{
    radius = std::min(radius, std::min(half.x, half.y));
    const float qx = std::fabs(p.x - centre.x) - half.x + radius, qy = std::fabs(p.y - centre.y) - half.y + radius;
    return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Disc(Vec p, Vec centre, float radius)
{
    return Length({p.x - centre.x, p.y - centre.y}) - radius;
}
float Capsule(Vec p, Vec a, Vec b, float radius)
{
    const Vec pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / std::max(1e-6f, ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}
float Polygon(Vec p, const std::vector<Vec>& points)
{
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const Vec a = points[j], b = points[i];
        best = std::min(best, Capsule(p, a, b, 0));
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

Colour Scale(Colour c, float k)
{
    const auto channel = [k](uint8_t v) { return uint8_t(std::clamp(std::lround(v * k), 0L, 255L)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}
Colour Mix(Colour a, Colour b, float t)
{
    const auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}
float Coverage(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// One part of a drawing: its distance and the colour it paints; later parts lie on top.
struct Part
{
    float distance;
    Colour colour;
};

// Paints the parts over transparent black: each part in its colour, edged in the outline where it
// borders the outside or a part beneath it.
Colour Composite(const std::vector<Part>& parts, Colour outline, float edge)
{
    float outside = 1e9f;
    for (const Part& part : parts)
        outside = std::min(outside, part.distance);
    if (outside > 0.5f)
        return {0, 0, 0, 0};
    Colour c = parts.front().colour;
    for (size_t i = parts.size(); i-- > 0;)
        if (parts[i].distance < 0.5f)
        {
            c = parts[i].colour;
            if (outline.a > 0 && i > 0 && parts[i].distance > -edge * 0.7f)
                c = Mix(c, outline, Coverage(-parts[i].distance - edge * 0.7f));
            break;
        }
    if (outline.a > 0)
        c = Mix(c, outline, Coverage(-outside - edge));
    c.a = uint8_t(std::lround(c.a * Coverage(outside)));
    return c;
}

std::vector<Vec> Star(Vec centre, float outer, float inner, int points, float turn)
{
    std::vector<Vec> star;
    for (int i = 0; i < points * 2; ++i)
    {
        const float a = turn + float(i) * 3.14159265f / float(points), r = i % 2 == 0 ? outer : inner;
        star.push_back({centre.x + r * std::sin(a), centre.y - r * std::cos(a)});
    }
    return star;
}

// A round-headed figure centred at x in a frame w wide: its legs and arms swung by the two angles,
// raised by bob, its coat and head in the two colours, its eye to the right (facing 1) or left (-1).
void Figure(std::vector<Part>& parts, Vec p, float x, float w, float h, float legs, float arms, float bob, Colour coat,
            Colour head, Colour outline, float facing)
{
    const Vec hip{x, h * 0.68f - bob}, shoulder{x, h * 0.44f - bob};
    const float leg = h * 0.22f, arm = h * 0.17f, limb = w * 0.09f;
    const Colour dark = Scale(coat, 0.7f), lit = Scale(coat, 1.15f - 0.3f * p.y / h);
    const auto limbEnd = [](Vec from, float length, float angle) {
        return Vec{from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
    };
    parts.push_back({Capsule(p, hip, limbEnd(hip, leg, -legs), limb), dark});
    parts.push_back({Capsule(p, shoulder, limbEnd(shoulder, arm, arms), limb * 0.9f), dark});
    parts.push_back({RoundBox(p, {x, h * 0.56f - bob}, {w * 0.26f, h * 0.17f}, w * 0.12f), lit});
    parts.push_back({Capsule(p, hip, limbEnd(hip, leg, legs), limb), coat});
    parts.push_back({Capsule(p, shoulder, limbEnd(shoulder, arm, -arms), limb * 0.9f), coat});
    parts.push_back({Disc(p, {x + facing * w * 0.02f, h * 0.26f - bob}, w * 0.27f), head});
    parts.push_back({Disc(p, {x + facing * w * 0.14f, h * 0.24f - bob}, w * 0.05f),
                     outline.a > 0 ? outline : Colour{20, 16, 28, 255}});
}

// Colour of a pixel of a shape pattern in a frame of w by h pixels, at p from the frame's top left,
// t the frame's time; false for a pattern that is not a shape.
bool ShadeShape(const std::string& pattern, Vec p, float w, float h, float t, const Style& style, Colour& out)
{
    const float side = std::min(w, h), edge = std::max(1.5f, side / 22.0f);
    const Vec c{w / 2, h / 2};
    const float v = p.y / h; // 0 at the top
    const Colour fill = Scale(style.fill, 1.15f - 0.3f * v);
    std::vector<Part> parts;
    if (pattern == "panel")
    {
        const float d = RoundBox(p, c, {w / 2 - 1, h / 2 - 1}, side / 8);
        Colour inner = fill;
        if (style.accent.a > 0 && d > -edge * 2.6f && d < -edge * 1.6f)
            inner = style.accent;
        parts.push_back({d, inner});
    }
    else if (pattern == "button")
    {
        const float d = RoundBox(p, c, {w / 2 - 1, h / 2 - 1}, h * 0.3f);
        Colour face = v > 0.74f ? Scale(style.fill, 0.72f) : v < 0.3f ? Scale(style.fill, 1.18f) : style.fill;
        parts.push_back({d, face});
    }
    else if (pattern == "bar")
        parts.push_back({RoundBox(p, c, {w / 2 - 1, h / 2 - 1}, h / 2), fill});
    else if (pattern == "ring")
        parts.push_back({std::fabs(Disc(p, c, side / 2 - side / 20 - 1)) - side / 20, fill});
    else if (pattern == "disc")
        parts.push_back({Disc(p, c, side / 2 - 1), fill});
    else if (pattern == "diamond")
        parts.push_back({Polygon(p, {{c.x, 1}, {w - 1, c.y}, {c.x, h - 1}, {1, c.y}}), fill});
    else if (pattern == "star")
        parts.push_back({Polygon(p, Star(c, side / 2 - 1, side / 4.4f, 5, 0)), fill});
    else if (pattern == "arrow")
        parts.push_back({Polygon(p, {{1, h * 0.3f}, {w * 0.55f, h * 0.3f}, {w * 0.55f, 1}, {w - 1, c.y},
                                     {w * 0.55f, h - 1}, {w * 0.55f, h * 0.7f}, {1, h * 0.7f}}),
                         fill});
    else if (pattern == "heart")
    {
        const float r = side * 0.26f;
        const float lobes = std::min(Disc(p, {c.x - r * 0.95f, h * 0.36f}, r), Disc(p, {c.x + r * 0.95f, h * 0.36f}, r));
        const float point = Polygon(p, {{c.x - r * 1.85f, h * 0.45f}, {c.x + r * 1.85f, h * 0.45f}, {c.x, h * 0.92f}});
        parts.push_back({std::min(lobes, point), fill});
    }
    else if (pattern == "coin")
    {
        parts.push_back({Disc(p, c, side / 2 - 1), style.accent});
        parts.push_back({Disc(p, c, side * 0.34f), fill});
        parts.push_back({RoundBox(p, c, {side * 0.07f, side * 0.2f}, side * 0.05f), Scale(style.fill, 1.3f)});
    }
    else if (pattern == "gun" || pattern == "shotgun")
    {
        const bool longGun = pattern == "shotgun";
        const float barrelEnd = longGun ? w * 0.97f : w * 0.92f, barrelStart = longGun ? w * 0.3f : w * 0.2f;
        parts.push_back({RoundBox(p, {w * 0.3f, h * 0.68f}, {w * 0.09f, h * 0.26f}, w * 0.03f), Scale(style.fill, 0.8f)});
        if (longGun)
            parts.push_back({Polygon(p, {{w * 0.03f, h * 0.42f}, {w * 0.32f, h * 0.34f}, {w * 0.32f, h * 0.6f},
                                         {w * 0.03f, h * 0.78f}}),
                             Scale(style.accent, 0.8f)});
        parts.push_back({RoundBox(p, {(barrelStart + barrelEnd) / 2, h * 0.38f}, {(barrelEnd - barrelStart) / 2, h * 0.14f},
                                  h * 0.04f),
                         fill});
        parts.push_back({RoundBox(p, {w * 0.45f, h * 0.3f}, {w * 0.22f, h * 0.1f}, h * 0.04f), style.accent});
    }
    else if (pattern == "character" || pattern == "idle")
    {
        // A cycle of t in [0, 1): the walk swings the limbs; the idle only breathes, standing with its
        // feet apart.
        const float swing = pattern == "character" ? std::sin(6.2831853f * t) * 0.55f : 0.25f;
        const float bob = pattern == "character" ? std::fabs(std::sin(6.2831853f * t)) * h * 0.03f
                                                 : std::sin(6.2831853f * t) * h * 0.015f;
        Figure(parts, p, c.x, w, h, swing, swing, bob, style.fill, style.accent, style.outline, 1.0f);
    }
    else if (pattern == "twins" || pattern == "twinsidle" || pattern == "twinsswipe" || pattern == "twinsfall")
    {
        // Two figures, each half the frame wide, the second facing the other way; the coat of one is
        // the colour, of the other the accent, and both heads are paper.
        const bool walk = pattern == "twins", swipe = pattern == "twinsswipe", fall = pattern == "twinsfall";
        const float cycle = 6.2831853f * t;
        const float legs = walk ? std::sin(cycle) * 0.55f : 0.25f;
        const float arms = swipe ? 0.3f + 2.6f * std::sin(3.14159265f * t) : legs;
        const float bob = walk ? std::fabs(std::sin(cycle)) * h * 0.03f
                               : fall ? -h * 0.35f * t : std::sin(cycle) * h * 0.015f;
        const Colour head{244, 239, 230, 255};
        Figure(parts, p, w * 0.3f, w * 0.5f, h, legs, arms, bob, style.fill, head, style.outline, 1.0f);
        Figure(parts, p, w * 0.7f, w * 0.5f, h, -legs, -arms, bob, style.accent, head, style.outline, -1.0f);
        if (fall)
        {
            out = Composite(parts, style.outline, edge);
            out.a = uint8_t(std::lround(out.a * (1.0f - t)));
            return true;
        }
    }
    else if (pattern == "hand")
    {
        const float spread = 0.12f + 0.5f * t, palm = side * 0.26f, finger = side * 0.08f;
        const Vec wrist{c.x, h * 0.62f};
        parts.push_back({Capsule(p, {c.x, h - 2}, wrist, side * 0.14f), Scale(style.fill, 0.75f)});
        for (int i = 0; i < 4; ++i)
        {
            const float a = (float(i) - 1.5f) * spread;
            const float length = side * (0.2f + 0.16f * t);
            const Vec base{wrist.x + palm * 0.8f * std::sin(a), wrist.y - palm * 0.8f * std::cos(a)};
            parts.push_back({Capsule(p, base, {base.x + length * std::sin(a), base.y - length * std::cos(a)}, finger),
                             style.accent});
        }
        parts.push_back({Disc(p, wrist, palm), style.fill});
    }
    else if (pattern == "burst")
    {
        // Grows and fades: a white-hot core turning to the colour, then to smoke with a hollow centre.
        const float R = side / 2 - 1, a = std::atan2(p.y - c.y, p.x - c.x);
        const float radius = R * (0.3f + 0.68f * std::sqrt(t)) * (1 + 0.12f * std::sin(7 * a + 5 * t));
        const float hole = R * 0.85f * t * t;
        const float d = std::max(Disc(p, c, radius), -Disc(p, c, hole));
        const float r = Length({p.x - c.x, p.y - c.y}) / std::max(1.0f, radius);
        Colour col = Mix(Mix(style.accent, style.fill, std::clamp(t * 1.6f + r * 0.5f, 0.0f, 1.0f)),
                         Colour{60, 50, 60, 255}, std::clamp(t * 1.4f - 0.5f, 0.0f, 1.0f));
        col.a = uint8_t(std::lround(255 * std::pow(1 - t, 0.6f)));
        parts.push_back({d, col});
    }
    else if (pattern == "spark")
    {
        const float R = (side / 2 - 1) * (0.15f + 0.85f * t), thick = std::max(1.0f, side * 0.08f * (1 - t));
        Colour col = Mix(style.accent, style.fill, t);
        col.a = uint8_t(std::lround(255 * (1 - t)));
        parts.push_back({std::fabs(Disc(p, c, R)) - thick, col});
    }
    else if (pattern == "glow")
    {
        const float r = std::clamp(Length({p.x - c.x, p.y - c.y}) / (side / 2), 0.0f, 1.0f);
        out = style.fill;
        out.a = uint8_t(std::lround(style.fill.a * (1 - r) * (1 - r)));
        return true;
    }
    // The Apollyon level.
    else if (pattern == "eye")
    {
        const float R = side / 2 - 1, a = 6.2831853f * t;
        const Vec iris{c.x + std::cos(a) * R * 0.14f, c.y + std::sin(a) * R * 0.1f};
        parts.push_back({Polygon(p, Star(c, R, R * 0.8f, 9, t * 0.35f)), Scale(style.fill, 0.75f)});
        parts.push_back({Disc(p, c, R * 0.7f), fill});
        parts.push_back({Disc(p, c, R * 0.46f), Colour{244, 239, 230, 255}});
        parts.push_back({Disc(p, iris, R * 0.25f), style.accent});
        parts.push_back({Disc(p, iris, R * 0.1f), Colour{20, 16, 28, 255}});
    }
    else if (pattern == "pillar")
    {
        parts.push_back({RoundBox(p, {c.x, h * 0.92f}, {w * 0.46f, h * 0.07f}, w * 0.08f), Scale(style.fill, 0.7f)});
        parts.push_back({RoundBox(p, {c.x, h * 0.6f}, {w * 0.3f, h * 0.32f}, w * 0.06f), fill});
        parts.push_back({Polygon(p, {{c.x, 1}, {w * 0.8f, h * 0.17f}, {c.x, h * 0.33f}, {w * 0.2f, h * 0.17f}}),
                         style.accent});
    }
    else if (pattern == "bolt")
    {
        // A zigzag from top to bottom whose corners jitter from frame to frame.
        float d = 1e9f, core = 1e9f;
        Vec from{c.x, 0};
        for (int i = 1; i <= 6; ++i)
        {
            const float y = h * float(i) / 6.0f;
            const Vec to{c.x + (i % 2 == 0 ? -1.0f : 1.0f) * w * (0.18f + 0.14f * std::sin(float(i) * 2.3f + 6.2831853f * t)),
                         y};
            d = std::min(d, Capsule(p, from, to, w * 0.09f));
            core = std::min(core, Capsule(p, from, to, w * 0.035f));
            from = to;
        }
        parts.push_back({d, fill});
        parts.push_back({core, style.accent});
    }
    else if (pattern == "turret")
    {
        const float R = side / 2 - 1, pulse = 0.5f + 0.5f * std::sin(6.2831853f * t);
        parts.push_back({RoundBox(p, {c.x, c.y - R * 0.45f}, {R * 0.95f, R * 0.14f}, R * 0.06f), Scale(style.fill, 0.7f)});
        parts.push_back({RoundBox(p, {c.x, c.y + R * 0.45f}, {R * 0.95f, R * 0.14f}, R * 0.06f), Scale(style.fill, 0.7f)});
        parts.push_back({Disc(p, c, R * 0.7f), fill});
        parts.push_back({Disc(p, c, R * 0.3f), Mix(Scale(style.accent, 0.4f), style.accent, pulse)});
    }
    else if (pattern == "folder")
    {
        // A tab on the back leaf, the front leaf lighter over it.
        const Colour back = Scale(style.fill, 0.78f), front = Scale(style.fill, 1.12f - 0.25f * v);
        parts.push_back({std::min(RoundBox(p, {w * 0.3f, h * 0.24f}, {w * 0.2f, h * 0.09f}, side * 0.05f),
                                  RoundBox(p, {c.x, h * 0.5f}, {w * 0.44f, h * 0.3f}, side * 0.07f)),
                         back});
        parts.push_back({RoundBox(p, {c.x, h * 0.6f}, {w * 0.44f, h * 0.24f}, side * 0.07f), front});
    }
    else if (pattern == "file")
    {
        // A sheet with its top right corner folded over, and lines of text.
        const float x0 = w * 0.2f, x1 = w * 0.8f, y0 = h * 0.1f, y1 = h * 0.9f, fold = side * 0.2f;
        parts.push_back({Polygon(p, {{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}), fill});
        parts.push_back({Polygon(p, {{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}}), Scale(style.fill, 0.75f)});
        for (int line = 0; line < 4; ++line)
        {
            const float y = h * (0.42f + 0.12f * float(line));
            parts.push_back({Capsule(p, {w * 0.3f, y}, {w * (line == 3 ? 0.55f : 0.7f), y}, side * 0.025f),
                             style.accent});
        }
    }
    else if (pattern == "move" || pattern == "turn" || pattern == "resize")
    {
        // The transform tool's handle: a ring on its grab circle with the tool's marks on it, open
        // inside, so the object under it stays in sight.
        const float ring = side / 2 - side / 14 - 1;
        parts.push_back({std::fabs(Disc(p, c, ring)) - side / 40, fill});
        if (pattern == "move")
            for (int i = 0; i < 4; ++i)
            {
                const float a = float(i) * 1.5707963f, dx = std::cos(a), dy = std::sin(a);
                const Vec tip{c.x + dx * (side / 2 - 1), c.y + dy * (side / 2 - 1)};
                const Vec base{c.x + dx * (ring - side * 0.08f), c.y + dy * (ring - side * 0.08f)};
                const float half = side * 0.08f;
                parts.push_back({Polygon(p, {tip, {base.x - dy * half, base.y + dx * half}, {base.x + dy * half, base.y - dx * half}}),
                                 fill});
            }
        else if (pattern == "turn")
        {
            const Vec tip{c.x + ring, c.y + side * 0.12f}, base{c.x + ring, c.y - side * 0.04f};
            parts.push_back({Polygon(p, {tip, {base.x - side * 0.09f, base.y}, {base.x + side * 0.09f, base.y}}), fill});
        }
        else
            for (int i = 0; i < 4; ++i)
            {
                const float a = 0.7853982f + float(i) * 1.5707963f;
                const Vec at{c.x + std::cos(a) * ring, c.y + std::sin(a) * ring};
                parts.push_back({RoundBox(p, at, {side * 0.06f, side * 0.06f}, side * 0.01f), fill});
            }
        parts.push_back({Disc(p, c, side * 0.03f), fill});
    }
    else if (pattern == "vignette")
    {
        const float r = Length({(p.x - c.x) / (w / 2), (p.y - c.y) / (h / 2)}) / 1.4142f;
        const float k = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
        out = style.fill;
        out.a = uint8_t(std::lround(style.fill.a * k * k * (3 - 2 * k)));
        return true;
    }
    else
        return false;
    out = Composite(parts, style.outline, edge);
    return true;
}

bool ParseFrames(const char* text, uint32_t& frames)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 1 || value > 64)
        return false;
    frames = uint32_t(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return Usage();
    const std::string pattern = argv[1], formatName = argv[4], outPath = argv[5];
    DdsWriter::Image image;
    DdsFormat format;
    bool png = false, mips = false;
    Style style;
    uint32_t frameWidth = 0;
    if (!ParseSide(argv[2], frameWidth) || !ParseSide(argv[3], image.height) || !ParseFormat(formatName, format, png))
        return Usage();
    for (int i = 6; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--mips") == 0)
            mips = true;
        else if (std::strcmp(argv[i], "--color") == 0 && hasValue && ParseColour(argv[i + 1], style.fill))
            ++i;
        else if (std::strcmp(argv[i], "--outline") == 0 && hasValue && ParseColour(argv[i + 1], style.outline))
            ++i;
        else if (std::strcmp(argv[i], "--accent") == 0 && hasValue && ParseColour(argv[i + 1], style.accent))
            ++i;
        else if (std::strcmp(argv[i], "--frames") == 0 && hasValue && ParseFrames(argv[i + 1], style.frames))
            ++i;
        else
            return Usage();
    }
    if (png && mips)
    {
        std::fprintf(stderr, "texgen: png files hold no mip levels\n");
        return 2;
    }
    if (uint64_t(frameWidth) * style.frames > DdsTexture::MaxSide)
    {
        std::fprintf(stderr, "texgen: the sheet is wider than %u pixels\n", unsigned(DdsTexture::MaxSide));
        return 2;
    }
    image.width = frameWidth * style.frames;
    const bool oneShot = pattern == "burst" || pattern == "spark" || pattern == "twinsswipe" ||
                         pattern == "twinsfall" || pattern == "hand";

    image.pixels.resize(size_t(image.width) * image.height * 4);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint32_t frame = x / frameWidth;
            const float t = oneShot ? (style.frames > 1 ? float(frame) / float(style.frames - 1) : 0.0f)
                                    : float(frame) / float(style.frames);
            Colour c;
            if (!Shade(pattern, x, y, image.width, image.height, style.fill, c) &&
                !ShadeShape(pattern, {float(x - frame * frameWidth) + 0.5f, float(y) + 0.5f}, float(frameWidth),
                            float(image.height), t, style, c))
                return Usage();
            std::memcpy(&image.pixels[(size_t(y) * image.width + x) * 4], &c, 4);
        }

    const bool written = png ? stbi_write_png(outPath.c_str(), int(image.width), int(image.height), 4,
                                              image.pixels.data(), int(image.width * 4)) != 0
                             : DdsWriter::Write(outPath, image, format, mips);
    if (!written)
    {
        std::fprintf(stderr, "texgen: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
