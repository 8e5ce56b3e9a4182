// texgen: writes a generated test or demo texture.
//
//   texgen <pattern> <width> <height> <format> <out> [--mips] [--color RRGGBBAA]
//
// pattern: solid | checker | gradient | circle, drawn in the colour (default opaque white):
//   solid     every pixel the colour
//   checker   8 cells along the shorter side, the colour and opaque dark grey, top-left cell coloured
//   gradient  from black on the left to the colour on the right, alpha the colour's alpha throughout
//   circle    the colour inside the largest centred disc, transparent black outside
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
    std::fprintf(stderr, "usage: texgen <solid|checker|gradient|circle> <width> <height> "
                         "<rgba8|bgra8|dxt1|dxt3|dxt5|png> <out> [--mips] [--color RRGGBBAA]\n");
    return 2;
}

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

// Colour of pixel (x, y); false for an unknown pattern.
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return Usage();
    const std::string pattern = argv[1], formatName = argv[4], outPath = argv[5];
    DdsWriter::Image image;
    DdsFormat format;
    bool png = false, mips = false;
    Colour colour{255, 255, 255, 255};
    if (!ParseSide(argv[2], image.width) || !ParseSide(argv[3], image.height) || !ParseFormat(formatName, format, png))
        return Usage();
    for (int i = 6; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--mips") == 0)
            mips = true;
        else if (std::strcmp(argv[i], "--color") == 0 && i + 1 < argc && ParseColour(argv[i + 1], colour))
            ++i;
        else
            return Usage();
    }
    if (png && mips)
    {
        std::fprintf(stderr, "texgen: png files hold no mip levels\n");
        return 2;
    }

    image.pixels.resize(size_t(image.width) * image.height * 4);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            Colour c;
            if (!Shade(pattern, x, y, image.width, image.height, colour, c))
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
