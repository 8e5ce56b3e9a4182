#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DdsTexture.h"

namespace Platform
{

// Writes ".dds" files that DdsTexture reads: one 2D texture, optionally with its full mip chain, in
// any DdsFormat. Compressed formats are encoded block by block with stb_dxt; DXT1 is written opaque
// (alpha is dropped), DXT3 keeps 4 bits of alpha and DXT5 interpolates it.
class DdsWriter
{
public:
    // An uncompressed source image.
    struct Image
    {
        uint32_t width = 0;          // pixels, 1 to DdsTexture::MaxSide
        uint32_t height = 0;         // pixels, 1 to DdsTexture::MaxSide
        std::vector<uint8_t> pixels; // width * height * 4 bytes, R, G, B, A per pixel, rows top first
    };

    // The next smaller mip level: each side halved (never below 1), each pixel the mean of the
    // 2x2 source pixels it covers (edge pixels repeat on odd sides).
    static Image HalfSize(const Image& image);
    // One level's bytes in the given format, laid out as a ".dds" file stores them.
    static std::vector<uint8_t> EncodeLevel(const Image& image, DdsFormat format);
    // A whole file; with mips, every level down to 1x1 follows the image. Empty when the image's
    // size and pixel count disagree, a side is out of range, or the format is Undefined.
    static std::vector<uint8_t> Encode(const Image& image, DdsFormat format, bool mips);
    // Encode and write to path; false when encoding or writing fails.
    static bool Write(const std::string& path, const Image& image, DdsFormat format, bool mips);
};

} // namespace Platform
