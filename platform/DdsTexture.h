#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// Pixel formats a ".dds" file may hold. Anything else in a file is rejected.
enum class DdsFormat
{
    Undefined, // only in an empty texture
    RGBA8,     // 4 bytes a pixel in the order R, G, B, A
    BGRA8,     // 4 bytes a pixel in the order B, G, R, A
    DXT1,      // BC1: 8 bytes per 4x4 block, colour with 1-bit alpha
    DXT3,      // BC2: 16 bytes per 4x4 block, explicit 4-bit alpha
    DXT5,      // BC3: 16 bytes per 4x4 block, interpolated alpha
};

// Kinds of texture a ".dds" file may describe. Volume, 1D and cube-array textures are rejected.
enum class DdsTarget
{
    Undefined,      // only in an empty texture
    Texture2D,      // one layer, one face
    Texture2DArray, // several layers (extended header only), one face each
    TextureCube,    // one layer, six faces, square
};

// Why a file was rejected; the texture loader only needs Empty(), tests check the reason.
enum class DdsError
{
    None,
    CannotReadFile,       // the file could not be opened or read
    Truncated,            // shorter than the magic, the header or the extended header
    BadMagic,             // does not start with "DDS "
    BadHeaderSize,        // header size field is not 124
    BadPixelFormatSize,   // pixel-format size field is not 32
    UnknownFormat,        // pixel format or DXGI format not among DdsFormat
    UnsupportedTarget,    // volume, 1D, cube array or a cube missing faces
    BadDimensions,        // a side is 0, above the limit, or a cube is not square
    BadMipCount,          // more levels than the full chain down to 1x1
    BadArraySize,         // extended header array size 0 or above the limit
    DataTooShort,         // the file ends before the last level of the last layer and face
};

// Width, height and depth of one mip level in pixels (depth is always 1 here).
struct DdsExtent
{
    uint32_t width;
    uint32_t height;
    uint32_t depth;
};

// A decoded ".dds" file: every level of every layer and face, ready for upload. The texture owns a
// copy of the image bytes; nothing refers back to the file or the buffer it was parsed from.
// Every level's size has been checked against the file's length, so Data() of any valid index points
// at Size() readable bytes.
class DdsTexture
{
public:
    // Largest accepted side and array size. They keep every size computation far inside 64 bits and
    // are at or above what GL implementations accept anyway.
    static constexpr uint32_t MaxSide = 16384;
    static constexpr uint32_t MaxLayers = 2048;

    // Reads and parses a whole file; an empty texture when it cannot be read or is rejected.
    static DdsTexture Load(const std::string& path, DdsError* error = nullptr);
    // Parses a file image held in memory; reads nothing outside [bytes, bytes + size).
    static DdsTexture Parse(const uint8_t* bytes, size_t size, DdsError* error = nullptr);

    // Byte size of one level of width x height pixels in the given format (blocks round up).
    static uint64_t LevelByteSize(DdsFormat format, uint32_t width, uint32_t height);
    static bool IsCompressed(DdsFormat format);

    bool Empty() const { return levels == 0; }
    DdsTarget Target() const { return target; }
    DdsFormat Format() const { return format; }
    bool IsCompressed() const { return IsCompressed(format); }
    size_t Levels() const { return levels; }
    size_t Layers() const { return layers; }
    size_t Faces() const { return faces; }
    // Extent of a level: the base size halved per level, never below 1. {0, 0, 0} out of range.
    DdsExtent Extent(size_t level) const;
    // Byte size of one level of one layer and face; 0 out of range.
    size_t Size(size_t level) const;
    // First byte of one level of one layer and face; null out of range.
    const uint8_t* Data(size_t layer, size_t face, size_t level) const;

private:
    DdsTarget target = DdsTarget::Undefined;
    DdsFormat format = DdsFormat::Undefined;
    uint32_t width = 0;  // base level width in pixels, 1 to MaxSide (0 when empty)
    uint32_t height = 0; // base level height in pixels, 1 to MaxSide (0 when empty)
    size_t levels = 0;   // mip levels per layer and face, 1 up to the full chain (0 when empty)
    size_t layers = 0;   // array layers, 1 to MaxLayers (0 when empty)
    size_t faces = 0;    // 1, or 6 for a cube (0 when empty)
    // Image bytes in file order: layer, then face, then level, each level tightly packed.
    std::vector<uint8_t> bytes;
    // Offset of each level inside one face's run of levels; levels + 1 entries, the last is the run's size.
    std::vector<size_t> levelOffsets;
};

} // namespace Platform
