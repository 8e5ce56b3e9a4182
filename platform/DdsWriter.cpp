/*
 * Builds a whole ".dds" file in memory from an RGBA image, then writes it out in one call. Encode
 * validates the image, halves it repeatedly when mips are wanted, emits the header and appends the
 * encoded levels from the largest down, the order DdsTexture::Parse expects. An empty result means
 * failure: Write returns false on it before opening the path, so a rejected image leaves an
 * existing file alone.
 */
#include "platform/DdsWriter.h"

#include <algorithm>
#include <fstream>

#include <stb_dxt.h>

namespace Platform
{

namespace
{

constexpr uint32_t FlagCaps = 0x1, FlagHeight = 0x2, FlagWidth = 0x4, FlagPitch = 0x8, FlagPixelFormat = 0x1000,
                   FlagMipCount = 0x20000, FlagLinearSize = 0x80000;
constexpr uint32_t PfAlphaPixels = 0x1, PfFourCC = 0x4, PfRgb = 0x40;
constexpr uint32_t CapsComplex = 0x8, CapsTexture = 0x1000, CapsMipmap = 0x400000;

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Low byte first whatever the host order: 124 goes out as 7C 00 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

uint32_t FourCC(const char* code)
{
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

// Coordinates past the right or bottom edge return the nearest edge pixel. Both sides must be at
// least 1, because width - 1 would wrap at 0.
const uint8_t* PixelAt(const DdsWriter::Image& image, uint32_t x, uint32_t y)
{
    x = std::min(x, image.width - 1);
    y = std::min(y, image.height - 1);
    return &image.pixels[(size_t(y) * image.width + x) * 4];
}

// Explicit alpha of a DXT3 block: 4 bits a pixel, row by row, low nibble first.
void EncodeExplicitAlpha(const uint8_t block[64], uint8_t out[8])
{
    for (int i = 0; i < 8; ++i)
    {
        // Scales 0..255 to 0..15, rounded to nearest: 128 gives (1920 + 127) / 255 = 8, and 255
        // gives 15.
        const uint32_t first = (block[(2 * i) * 4 + 3] * 15u + 127) / 255;
        const uint32_t second = (block[(2 * i + 1) * 4 + 3] * 15u + 127) / 255;
        out[i] = uint8_t(first | second << 4);
    }
}

// Fields are only appended, so their order here is the file layout; one more or one fewer would
// shift all that follow. Magic and header together come to 128 bytes.
void WriteHeader(std::vector<uint8_t>& out, const DdsWriter::Image& image, DdsFormat format, uint32_t levels)
{
    const bool compressed = DdsTexture::IsCompressed(format);
    out.insert(out.end(), {'D', 'D', 'S', ' '});
    PutU32(out, 124);
    PutU32(out, FlagCaps | FlagHeight | FlagWidth | FlagPixelFormat | (compressed ? FlagLinearSize : FlagPitch) |
                    (levels > 1 ? FlagMipCount : 0));
    PutU32(out, image.height);
    PutU32(out, image.width);
    // Compressed files state the byte size of the largest level here, uncompressed ones the bytes
    // in a row.
    PutU32(out, compressed ? uint32_t(DdsTexture::LevelByteSize(format, image.width, image.height)) : image.width * 4);
    PutU32(out, 0); // depth
    PutU32(out, levels);
    for (int i = 0; i < 11; ++i)
        PutU32(out, 0);
    // Pixel format.
    PutU32(out, 32);
    if (compressed)
    {
        PutU32(out, PfFourCC);
        PutU32(out, FourCC(format == DdsFormat::DXT1 ? "DXT1" : format == DdsFormat::DXT3 ? "DXT3" : "DXT5"));
        // The bit count and the four masks mean nothing beside a FourCC, but their 20 bytes must
        // still be there.
        for (int i = 0; i < 5; ++i)
            PutU32(out, 0);
    }
    else
    {
        const bool rgba = format == DdsFormat::RGBA8;
        PutU32(out, PfRgb | PfAlphaPixels);
        PutU32(out, 0);
        PutU32(out, 32);
        // Masks apply to a pixel read as a little-endian integer, so 0x000000FF is the first byte
        // in the file. FormatFromMasks accepts exactly these two sets.
        PutU32(out, rgba ? 0x000000FFu : 0x00FF0000u);
        PutU32(out, 0x0000FF00u);
        PutU32(out, rgba ? 0x00FF0000u : 0x000000FFu);
        PutU32(out, 0xFF000000u);
    }
    PutU32(out, CapsTexture | (levels > 1 ? CapsComplex | CapsMipmap : 0));
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0); // caps2, caps3, caps4, reserved
}

bool Valid(const DdsWriter::Image& image, DdsFormat format)
{
    // PixelAt and the encoders index pixels without further checks and rely on this exact size.
    return format != DdsFormat::Undefined && image.width >= 1 && image.height >= 1 &&
           image.width <= DdsTexture::MaxSide && image.height <= DdsTexture::MaxSide &&
           image.pixels.size() == size_t(image.width) * image.height * 4;
}

} // namespace

DdsWriter::Image DdsWriter::HalfSize(const Image& image)
{
    Image half;
    half.width = std::max(1u, image.width / 2);
    half.height = std::max(1u, image.height / 2);
    half.pixels.resize(size_t(half.width) * half.height * 4);
    for (uint32_t y = 0; y < half.height; ++y)
        for (uint32_t x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c)
            {
                // With a side of 1, the second sample is clamped back onto the first. A side of 5
                // becomes 2 and draws on source positions 0 to 3.
                const uint32_t sum = PixelAt(image, 2 * x, 2 * y)[c] + PixelAt(image, 2 * x + 1, 2 * y)[c] +
                                     PixelAt(image, 2 * x, 2 * y + 1)[c] + PixelAt(image, 2 * x + 1, 2 * y + 1)[c];
                // Adding 2 rounds to nearest: a sum of 10 gives 3. The largest sum, 1020, gives
                // 255 and still fits a byte.
                half.pixels[(size_t(y) * half.width + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
    return half;
}

std::vector<uint8_t> DdsWriter::EncodeLevel(const Image& image, DdsFormat format)
{
    std::vector<uint8_t> out;
    if (!Valid(image, format))
        return out;
    if (format == DdsFormat::RGBA8)
        return image.pixels;
    if (format == DdsFormat::BGRA8)
    {
        out = image.pixels;
        // Exchanges red and blue; green and alpha already sit in the right place.
        for (size_t i = 0; i < out.size(); i += 4)
            std::swap(out[i], out[i + 2]);
        return out;
    }
    out.reserve(size_t(DdsTexture::LevelByteSize(format, image.width, image.height)));
    // A 5x5 image starts blocks at 0 and 4 on each axis, giving the four blocks LevelByteSize
    // counts.
    for (uint32_t by = 0; by < image.height; by += 4)
        for (uint32_t bx = 0; bx < image.width; bx += 4)
        {
            // Blocks hanging over the edge repeat the edge pixels; readers ignore what lies outside.
            uint8_t block[64];
            for (uint32_t i = 0; i < 16; ++i)
                std::copy_n(PixelAt(image, bx + i % 4, by + i / 4), 4, block + i * 4);
            uint8_t encoded[16];
            size_t length = 8;
            if (format == DdsFormat::DXT1)
                stb_compress_dxt_block(encoded, block, 0, STB_DXT_HIGHQUAL);
            else if (format == DdsFormat::DXT3)
            {
                // A DXT3 block stores its 8 alpha bytes first and its colour in the second half.
                EncodeExplicitAlpha(block, encoded);
                stb_compress_dxt_block(encoded + 8, block, 0, STB_DXT_HIGHQUAL);
                length = 16;
            }
            else
            {
                // With alpha set to 1, stb_dxt writes the alpha half and the colour half itself,
                // 16 bytes in all.
                stb_compress_dxt_block(encoded, block, 1, STB_DXT_HIGHQUAL);
                length = 16;
            }
            out.insert(out.end(), encoded, encoded + length);
        }
    return out;
}

std::vector<uint8_t> DdsWriter::Encode(const Image& image, DdsFormat format, bool mips)
{
    std::vector<uint8_t> out;
    if (!Valid(image, format))
        return out;
    std::vector<Image> chain{image};
    // Runs until both sides are 1: 8x2 is followed by 4x1, 2x1 and 1x1. That is the full chain,
    // the most levels Parse accepts.
    while (mips && (chain.back().width > 1 || chain.back().height > 1))
        chain.push_back(HalfSize(chain.back()));
    WriteHeader(out, image, format, uint32_t(chain.size()));
    for (const Image& level : chain)
    {
        const std::vector<uint8_t> bytes = EncodeLevel(level, format);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

bool DdsWriter::Write(const std::string& path, const Image& image, DdsFormat format, bool mips)
{
    const std::vector<uint8_t> bytes = Encode(image, format, mips);
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the open failed, this writes nothing and the stream stays failed, so the return value is
    // false.
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace Platform
