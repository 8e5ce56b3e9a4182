/*
 * Turns the bytes of a ".dds" file into a DdsTexture, or into an empty one plus a reason. Load
 * reads the file and hands it to Parse, which checks the header first, then takes format, layers
 * and faces from either the extended header or the classic pixel format. Parse next sums the level
 * sizes into levelOffsets and copies the image bytes only when all of them are present. Every
 * rejection goes through Fail, so a caller never receives a half-filled texture. Extent, Size and
 * Data answer from the stored counts, sides and offsets and never look at the header again.
 */
#include "platform/DdsTexture.h"

#include <algorithm>

#include "platform/FileBytes.h"

// File layout: the magic "DDS ", a 124-byte header holding a 32-byte pixel format, an optional 20-byte
// extended header when the pixel format's FourCC is "DX10", then the image bytes: for each layer, each
// face, each level from the largest down. Every field is a little-endian uint32. Nothing in the file is
// trusted before it has been compared with the file's length, and sizes are computed in 64 bits from
// sides and counts that have already been limited.

namespace Platform
{

namespace
{

constexpr size_t MagicSize = 4;
constexpr size_t HeaderSize = 124;
constexpr size_t PixelFormatSize = 32;
constexpr size_t Dx10HeaderSize = 20;

// Byte offsets from the start of the file.
constexpr size_t OffHeaderSize = 4;
constexpr size_t OffFlags = 8;
constexpr size_t OffHeight = 12;
constexpr size_t OffWidth = 16;
constexpr size_t OffDepth = 24;
constexpr size_t OffMipCount = 28;
constexpr size_t OffPfSize = 76;
constexpr size_t OffPfFlags = 80;
constexpr size_t OffFourCC = 84;
constexpr size_t OffRgbBitCount = 88;
constexpr size_t OffRMask = 92;
constexpr size_t OffGMask = 96;
constexpr size_t OffBMask = 100;
constexpr size_t OffAMask = 104;
constexpr size_t OffCaps2 = 112;
// The extended header starts at 4 + 124 = 128, so these four fields may be read only once the file
// is known to hold 148 bytes.
constexpr size_t OffDx10Format = 128;
constexpr size_t OffDx10Dimension = 132;
constexpr size_t OffDx10Misc = 136;
constexpr size_t OffDx10ArraySize = 140;

constexpr uint32_t FlagMipCount = 0x20000;
constexpr uint32_t FlagDepth = 0x800000;
constexpr uint32_t PfAlphaPixels = 0x1;
constexpr uint32_t PfFourCC = 0x4;
constexpr uint32_t PfRgb = 0x40;
constexpr uint32_t Caps2Cube = 0x200;
// Six bits, 0x400 to 0x8000, one for each cube face.
constexpr uint32_t Caps2AllFaces = 0xFC00;
constexpr uint32_t Caps2Volume = 0x200000;
constexpr uint32_t Dx10Texture2D = 3;
constexpr uint32_t Dx10MiscCube = 0x4;

// The DXGI formats of the extended header that match a DdsFormat.
constexpr uint32_t DxgiRGBA8 = 28;
constexpr uint32_t DxgiBC1 = 71;
constexpr uint32_t DxgiBC2 = 74;
constexpr uint32_t DxgiBC3 = 77;
constexpr uint32_t DxgiBGRA8 = 87;

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    // The first character lands in the low byte, as ReadU32 delivers it: "DXT1" becomes
    // 0x31545844. Going through uint8_t keeps a negative char from spreading its sign into the
    // higher bytes.
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// Callers have checked that offset + 4 <= the buffer's size.
uint32_t ReadU32(const uint8_t* bytes, size_t offset)
{
    // Joining bytes by shifts gives the same value on any host byte order and needs no alignment.
    const uint8_t* p = bytes + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

DdsFormat FormatFromFourCC(uint32_t fourCC)
{
    if (fourCC == FourCC('D', 'X', 'T', '1'))
        return DdsFormat::DXT1;
    if (fourCC == FourCC('D', 'X', 'T', '3'))
        return DdsFormat::DXT3;
    if (fourCC == FourCC('D', 'X', 'T', '5'))
        return DdsFormat::DXT5;
    // Other codes, DXT2 and DXT4 among them, end here and make Parse report UnknownFormat.
    return DdsFormat::Undefined;
}

DdsFormat FormatFromDxgi(uint32_t dxgi)
{
    switch (dxgi)
    {
    case DxgiRGBA8: return DdsFormat::RGBA8;
    case DxgiBGRA8: return DdsFormat::BGRA8;
    case DxgiBC1: return DdsFormat::DXT1;
    case DxgiBC2: return DdsFormat::DXT3;
    case DxgiBC3: return DdsFormat::DXT5;
    default: return DdsFormat::Undefined;
    }
}

// Uncompressed formats are told apart by their channel masks; only 32-bit layouts with a full 8-bit
// alpha channel are known.
DdsFormat FormatFromMasks(const uint8_t* bytes)
{
    if (ReadU32(bytes, OffRgbBitCount) != 32 || !(ReadU32(bytes, OffPfFlags) & PfAlphaPixels))
        return DdsFormat::Undefined;
    const uint32_t r = ReadU32(bytes, OffRMask), g = ReadU32(bytes, OffGMask), b = ReadU32(bytes, OffBMask),
                   a = ReadU32(bytes, OffAMask);
    // Green and alpha have the same masks in both known layouts, so red and blue alone decide
    // below.
    if (g != 0x0000FF00u || a != 0xFF000000u)
        return DdsFormat::Undefined;
    if (r == 0x000000FFu && b == 0x00FF0000u)
        return DdsFormat::RGBA8;
    if (r == 0x00FF0000u && b == 0x000000FFu)
        return DdsFormat::BGRA8;
    return DdsFormat::Undefined;
}

// Counts the levels down to 1x1, which the longer side decides: 5x3 goes 5, 2, 1 and gives 3,
// while 256x64 gives 9.
uint32_t FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t side = std::max(width, height), count = 1;
    while (side > 1)
    {
        side >>= 1;
        ++count;
    }
    return count;
}

DdsTexture Fail(DdsError reason, DdsError* error)
{
    if (error)
        *error = reason;
    return DdsTexture();
}

} // namespace

bool DdsTexture::IsCompressed(DdsFormat format)
{
    return format == DdsFormat::DXT1 || format == DdsFormat::DXT3 || format == DdsFormat::DXT5;
}

// A partly filled block costs as much as a full one: 5x5 in DXT1 is 2 * 2 blocks * 8 = 32 bytes,
// and a 1x1 level still takes 8. The first factor is widened before multiplying, so the product is
// formed in 64 bits.
uint64_t DdsTexture::LevelByteSize(DdsFormat format, uint32_t width, uint32_t height)
{
    switch (format)
    {
    case DdsFormat::RGBA8:
    case DdsFormat::BGRA8: return uint64_t(width) * height * 4;
    case DdsFormat::DXT1: return uint64_t(std::max(1u, (width + 3) / 4)) * std::max(1u, (height + 3) / 4) * 8;
    case DdsFormat::DXT3:
    case DdsFormat::DXT5: return uint64_t(std::max(1u, (width + 3) / 4)) * std::max(1u, (height + 3) / 4) * 16;
    default: return 0;
    }
}

DdsTexture DdsTexture::Load(const std::string& path, DdsError* error)
{
    std::vector<uint8_t> contents;
    // An empty but readable file passes this step and is reported by Parse as Truncated.
    if (!ReadFileBytes(path, contents))
        return Fail(DdsError::CannotReadFile, error);
    return Parse(contents.data(), contents.size(), error);
}

DdsTexture DdsTexture::Parse(const uint8_t* bytes, size_t size, DdsError* error)
{
    // Set up front so that a value left from an earlier call does not survive a success.
    if (error)
        *error = DdsError::None;
    if (size < MagicSize)
        return Fail(DdsError::Truncated, error);
    // Tested before the full header length, so a short file of another kind gives BadMagic and not
    // Truncated.
    if (ReadU32(bytes, 0) != FourCC('D', 'D', 'S', ' '))
        return Fail(DdsError::BadMagic, error);
    // Once this passes, all classic header fields lie inside the buffer, as ReadU32 requires.
    if (size < MagicSize + HeaderSize)
        return Fail(DdsError::Truncated, error);
    if (ReadU32(bytes, OffHeaderSize) != HeaderSize)
        return Fail(DdsError::BadHeaderSize, error);
    if (ReadU32(bytes, OffPfSize) != PixelFormatSize)
        return Fail(DdsError::BadPixelFormatSize, error);

    const uint32_t flags = ReadU32(bytes, OffFlags);
    const uint32_t pfFlags = ReadU32(bytes, OffPfFlags);
    const uint32_t caps2 = ReadU32(bytes, OffCaps2);
    size_t dataOffset = MagicSize + HeaderSize;
    DdsFormat format = DdsFormat::Undefined;
    uint32_t layers = 1;
    bool cube = false;

    if ((pfFlags & PfFourCC) && ReadU32(bytes, OffFourCC) == FourCC('D', 'X', '1', '0'))
    {
        if (size < dataOffset + Dx10HeaderSize)
            return Fail(DdsError::Truncated, error);
        // The image bytes now start at 148 instead of 128.
        dataOffset += Dx10HeaderSize;
        format = FormatFromDxgi(ReadU32(bytes, OffDx10Format));
        if (format == DdsFormat::Undefined)
            return Fail(DdsError::UnknownFormat, error);
        if (ReadU32(bytes, OffDx10Dimension) != Dx10Texture2D)
            return Fail(DdsError::UnsupportedTarget, error);
        // In this branch the cube flag comes from the extended header alone; the face bits in
        // caps2 are not consulted.
        cube = (ReadU32(bytes, OffDx10Misc) & Dx10MiscCube) != 0;
        layers = ReadU32(bytes, OffDx10ArraySize);
        if (layers == 0 || layers > MaxLayers)
            return Fail(DdsError::BadArraySize, error);
        // An array of cubes would need the upload to place each face of each layer, which it does not.
        if (cube && layers > 1)
            return Fail(DdsError::UnsupportedTarget, error);
    }
    else
    {
        // The FourCC wins when both flags are set; with neither flag the format stays Undefined.
        format = (pfFlags & PfFourCC) ? FormatFromFourCC(ReadU32(bytes, OffFourCC))
                 : (pfFlags & PfRgb)  ? FormatFromMasks(bytes)
                                      : DdsFormat::Undefined;
        if (format == DdsFormat::Undefined)
            return Fail(DdsError::UnknownFormat, error);
        if (caps2 & Caps2Cube)
        {
            // Cubes with some faces left out have no place in a cube texture.
            if ((caps2 & Caps2AllFaces) != Caps2AllFaces)
                return Fail(DdsError::UnsupportedTarget, error);
            cube = true;
        }
    }
    // Checked for both header kinds. The depth field counts only when its flag is set, and a depth
    // of 0 or 1 passes as flat.
    if ((caps2 & Caps2Volume) || ((flags & FlagDepth) && ReadU32(bytes, OffDepth) > 1))
        return Fail(DdsError::UnsupportedTarget, error);

    const uint32_t width = ReadU32(bytes, OffWidth), height = ReadU32(bytes, OffHeight);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || (cube && width != height))
        return Fail(DdsError::BadDimensions, error);

    // Without the flag the mip count field is ignored; with it, a count of 0 is taken as 1.
    uint32_t levels = 1;
    if (flags & FlagMipCount)
        levels = std::max(1u, ReadU32(bytes, OffMipCount));
    // Also bounds the loop and the shifts below: the largest side, 16384, allows 15 levels.
    if (levels > FullChainLength(width, height))
        return Fail(DdsError::BadMipCount, error);

    DdsTexture texture;
    // The leading 0 gives each level a start and an end. A 4x4 DXT1 texture with 3 levels gets 0,
    // 8, 16, 24.
    texture.levelOffsets.push_back(0);
    uint64_t runSize = 0;
    for (uint32_t level = 0; level < levels; ++level)
    {
        runSize += LevelByteSize(format, std::max(1u, width >> level), std::max(1u, height >> level));
        texture.levelOffsets.push_back(size_t(runSize));
    }
    const uint32_t faces = cube ? 6 : 1;
    const uint64_t total = runSize * layers * faces;
    // The size checks above guarantee size >= dataOffset, so the subtraction cannot wrap. Bytes
    // after the last level are accepted but not copied.
    if (total > size - dataOffset)
        return Fail(DdsError::DataTooShort, error);

    // The cube test can come first because a cube has exactly one layer by now.
    texture.target = cube ? DdsTarget::TextureCube : layers > 1 ? DdsTarget::Texture2DArray : DdsTarget::Texture2D;
    texture.format = format;
    texture.width = width;
    texture.height = height;
    texture.levels = levels;
    texture.layers = layers;
    texture.faces = faces;
    texture.bytes.assign(bytes + dataOffset, bytes + dataOffset + size_t(total));
    return texture;
}

DdsExtent DdsTexture::Extent(size_t level) const
{
    // An empty texture has 0 levels, so any level is out of range for it.
    if (level >= levels)
        return {0, 0, 0};
    // In a 100x30 texture, level 5 is 3 wide, and its height of 30 >> 5 = 0 is raised to 1.
    return {std::max(1u, width >> level), std::max(1u, height >> level), 1};
}

size_t DdsTexture::Size(size_t level) const
{
    // Must come before the lookup, since levelOffsets has no entries in an empty texture.
    if (level >= levels)
        return 0;
    return levelOffsets[level + 1] - levelOffsets[level];
}

const uint8_t* DdsTexture::Data(size_t layer, size_t face, size_t level) const
{
    if (layer >= layers || face >= faces || level >= levels)
        return nullptr;
    // The last offset is the length of one face's whole run. With a run of 24 and level offsets 0,
    // 8, 16, level 1 of face 2 in layer 0 starts at 2 * 24 + 8 = 56.
    const size_t run = levelOffsets[levels];
    return bytes.data() + (layer * faces + face) * run + levelOffsets[level];
}

} // namespace Platform
