/*
 * Tests the reading and writing of DDS texture files and the mapping of their formats to OpenGL
 * constants. The tests build small images in memory, let DdsWriter encode them and hand the bytes
 * to DdsTexture, either as written or after helpers have patched header fields, cut the file or
 * repeated its data for a cube or an array. The helpers edit raw bytes at fixed offsets, so they
 * can also make files that contradict themselves. One test goes through a temporary folder, and
 * none creates a GL context.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "platform/DdsGlFormat.h"
#include "platform/DdsTexture.h"
#include "platform/DdsWriter.h"

using namespace Platform;

namespace
{

using Bytes = std::vector<uint8_t>;

// Every pixel different, so a swapped channel, row or level shows.
DdsWriter::Image MakeImage(uint32_t width, uint32_t height)
{
    DdsWriter::Image image;
    image.width = width;
    image.height = height;
    // Blue falls with x and alpha rises with y, so these two alone tell the pixels apart at the
    // sizes used here. Red may wrap, as x = 37 gives 259, stored as 3, without making two pixels
    // equal.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(),
                                {uint8_t(x * 7), uint8_t(y * 11), uint8_t(200 - x), uint8_t(100 + y)});
    return image;
}

DdsWriter::Image SolidImage(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    DdsWriter::Image image;
    image.width = width;
    image.height = height;
    for (uint32_t i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, a});
    return image;
}

// Reads a little-endian value byte by byte, so the byte order and alignment of the host do not
// matter. Nothing is checked: offset + 3 must lie inside the file.
uint32_t GetU32(const Bytes& file, size_t offset)
{
    // Each byte is widened to unsigned first, since a byte promotes to int and a value from 0x80
    // up, shifted by 24, would run into the sign bit.
    return uint32_t(file[offset]) | uint32_t(file[offset + 1]) << 8 | uint32_t(file[offset + 2]) << 16 |
           uint32_t(file[offset + 3]) << 24;
}

// Overwrites four bytes in place, lowest first, and never grows the file, so they must already
// exist. For 0x20000 the bytes are 00 00 02 00.
void SetU32(Bytes& file, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[offset + i] = uint8_t(value >> (8 * i));
}

// Packs four characters with the first in the lowest byte, so the number can be compared with
// GetU32 or stored by SetU32. DXT3 becomes 0x33545844. The casts keep a signed char from spreading
// its sign into the upper bits.
uint32_t FourCC(const char* code)
{
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

// Header field offsets from the start of the file.
constexpr size_t OffFlags = 8, OffHeight = 12, OffWidth = 16, OffDepth = 24, OffMipCount = 28, OffPfSize = 76,
                 OffPfFlags = 80, OffFourCC = 84, OffBitCount = 88, OffRMask = 92, OffCaps2 = 112, OffData = 128;
// The six face bits run from 0x400 to 0x8000 and share one field with the cube bit, so AsCube can
// write them together.
constexpr uint32_t Caps2Cube = 0x200, Caps2AllFaces = 0xFC00;

// Rewrites a written 2D file with an extended header: the given DXGI format, dimension, misc flags and
// array size, and `copies` copies of the image data.
Bytes WithDx10(const Bytes& file, uint32_t dxgi, uint32_t arraySize, uint32_t copies, uint32_t misc = 0,
               uint32_t dimension = 3)
{
    // Only the magic and header are kept. Sides and mip count stay as the writer set them and so
    // still describe each copy of the data.
    Bytes out(file.begin(), file.begin() + OffData);
    // From here the format is told by the extended header: the pixel format says FourCC, and the
    // FourCC says DX10. Channel masks from an uncompressed file stay behind, and the reader has to
    // ignore them.
    SetU32(out, OffPfFlags, 0x4);
    SetU32(out, OffFourCC, FourCC("DX10"));
    // Five little-endian values add 20 bytes, which moves the image data from 128 to 148. Their
    // order is fixed by the file format.
    for (uint32_t value : {dxgi, dimension, misc, arraySize, 0u})
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(value >> (8 * i)));
    // The number of copies is separate from arraySize, so a test can make the two disagree. Zero
    // copies leave a file that ends after its headers.
    for (uint32_t i = 0; i < copies; ++i)
        out.insert(out.end(), file.begin() + OffData, file.end());
    return out;
}

// Rewrites a written 2D file as a cube with the given face bits and `copies` copies of the data.
Bytes AsCube(const Bytes& file, uint32_t faceBits, uint32_t copies)
{
    // The result grows in a buffer of its own, so a caller can write f = AsCube(f, ...) while the
    // source is still being read.
    Bytes out(file.begin(), file.begin() + OffData);
    SetU32(out, OffCaps2, Caps2Cube | faceBits);
    for (uint32_t i = 0; i < copies; ++i)
        out.insert(out.end(), file.begin() + OffData, file.end());
    return out;
}

// Parses from a heap buffer of exactly the file's size, so that any read past it is a fault under ASan.
DdsTexture ParseExact(const Bytes& file, DdsError* error = nullptr)
{
    // This buffer is gone when the function returns, yet tests go on to read Data, so the texture
    // has to keep its own copy. For an empty file data() may be null, and Parse has to judge by
    // the size.
    Bytes exact(file);
    exact.shrink_to_fit();
    return DdsTexture::Parse(exact.data(), exact.size(), error);
}

// Decodes pixel i (0 to 15, row by row) of a DXT colour block to RGB, four-colour mode.
void DecodeColour(const uint8_t* block, int i, int rgb[3])
{
    // Scales a 5-6-5 colour to 8 bits a channel, so that 31 and 63 both reach 255. A red of 28
    // gives 28 * 255 / 31 = 230.
    auto expand = [](uint32_t c, int out[3]) {
        out[0] = int((c >> 11) & 31) * 255 / 31;
        out[1] = int((c >> 5) & 63) * 255 / 63;
        out[2] = int(c & 31) * 255 / 31;
    };
    int c0[3], c1[3];
    expand(uint32_t(block[0] | block[1] << 8), c0);
    expand(uint32_t(block[2] | block[3] << 8), c1);
    // Two bits for each pixel, pixel 0 in the lowest pair, so pixel 5 is read from bits 10 and 11.
    // Only the top byte needs the cast, because the smaller shifts fit in an int.
    const uint32_t indices = uint32_t(block[4] | block[5] << 8 | block[6] << 16) | uint32_t(block[7]) << 24;
    const int index = int((indices >> (2 * i)) & 3);
    // Indices 0 and 1 are the endpoints, 2 and 3 lie one and two thirds of the way between them.
    // Endpoints 30 and 90 give (60 + 90) / 3 = 50 for index 2 and (30 + 180) / 3 = 70 for index 3.
    for (int c = 0; c < 3; ++c)
        rgb[c] = index == 0 ? c0[c] : index == 1 ? c1[c] : index == 2 ? (2 * c0[c] + c1[c]) / 3 : (c0[c] + 2 * c1[c]) / 3;
}

} // namespace

// Compares each level in the file with the same level encoded on its own, so this test is about
// layout and sizes; whether the compressed colours are right is checked separately.
TEST(DdsTexture, RoundTripsEveryFormatWithAndWithoutMips)
{
    // A 40x24 image halves to 20x12, 10x6, 5x3, 2x1 and 1x1; compressed levels round up to whole blocks.
    struct Case
    {
        DdsFormat format;
        bool mips;
        // Expected bytes of each level, largest first; the length is also the expected level
        // count. DXT1 at 10x6 takes 3 x 2 blocks of 8 bytes, which is 48.
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {DdsFormat::RGBA8, false, {3840}},
        {DdsFormat::RGBA8, true, {3840, 960, 240, 60, 8, 4}},
        {DdsFormat::BGRA8, true, {3840, 960, 240, 60, 8, 4}},
        {DdsFormat::DXT1, false, {480}},
        {DdsFormat::DXT1, true, {480, 120, 48, 16, 8, 8}},
        {DdsFormat::DXT3, true, {960, 240, 96, 32, 16, 16}},
        {DdsFormat::DXT5, true, {960, 240, 96, 32, 16, 16}},
    };
    // Shared by all cases; one without mips uses just the first entry. Halving rounds down, and a
    // side of 1 stays 1.
    const DdsExtent extents[] = {{40, 24, 1}, {20, 12, 1}, {10, 6, 1}, {5, 3, 1}, {2, 1, 1}, {1, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.format) * 10 + c.mips);
        const DdsWriter::Image image = MakeImage(40, 24);
        const Bytes file = DdsWriter::Encode(image, c.format, c.mips);
        DdsError error;
        const DdsTexture texture = ParseExact(file, &error);
        ASSERT_FALSE(texture.Empty());
        EXPECT_EQ(error, DdsError::None);
        EXPECT_EQ(texture.Format(), c.format);
        EXPECT_EQ(texture.Target(), DdsTarget::Texture2D);
        EXPECT_EQ(texture.IsCompressed(), c.format != DdsFormat::RGBA8 && c.format != DdsFormat::BGRA8);
        EXPECT_EQ(texture.Layers(), 1u);
        EXPECT_EQ(texture.Faces(), 1u);
        // An assertion, because the loop below indexes c.sizes and extents by the texture's level
        // count.
        ASSERT_EQ(texture.Levels(), c.sizes.size());
        // Header and levels have to fill the file exactly, without padding: RGBA8 with mips makes
        // 128 + 5112 = 5240 bytes.
        EXPECT_EQ(file.size(), OffData + [&] { size_t sum = 0; for (size_t s : c.sizes) sum += s; return sum; }());
        DdsWriter::Image level = image;
        for (size_t l = 0; l < texture.Levels(); ++l)
        {
            EXPECT_EQ(texture.Extent(l).width, extents[l].width);
            EXPECT_EQ(texture.Extent(l).height, extents[l].height);
            EXPECT_EQ(texture.Extent(l).depth, 1u);
            ASSERT_EQ(texture.Size(l), c.sizes[l]);
            const Bytes expected = DdsWriter::EncodeLevel(level, c.format);
            EXPECT_EQ(Bytes(texture.Data(0, 0, l), texture.Data(0, 0, l) + texture.Size(l)), expected);
            // Each level is halved from the one before and not from the full image, because the
            // rounding of every step is part of the expected bytes.
            level = DdsWriter::HalfSize(level);
        }
        // One past the last level or layer has to give null or zero, not an address beyond the
        // data.
        EXPECT_EQ(texture.Data(0, 0, texture.Levels()), nullptr);
        EXPECT_EQ(texture.Data(1, 0, 0), nullptr);
        EXPECT_EQ(texture.Size(texture.Levels()), 0u);
    }
}

TEST(DdsTexture, UncompressedLevelsKeepTheirByteOrderAndRowsTopFirst)
{
    // The sides differ, so swapped rows and columns cannot go unseen. With the rows stored bottom
    // first, the sixth pixel would be (2, 0), with G 0 and A 100.
    const DdsWriter::Image image = MakeImage(3, 2);
    const DdsTexture rgba = ParseExact(DdsWriter::Encode(image, DdsFormat::RGBA8, false));
    const DdsTexture bgra = ParseExact(DdsWriter::Encode(image, DdsFormat::BGRA8, false));
    ASSERT_FALSE(rgba.Empty());
    ASSERT_FALSE(bgra.Empty());
    // Pixel (2, 1) is the sixth: R 14, G 11, B 198, A 101.
    const uint8_t* p = rgba.Data(0, 0, 0) + 5 * 4;
    EXPECT_EQ(Bytes(p, p + 4), (Bytes{14, 11, 198, 101}));
    p = bgra.Data(0, 0, 0) + 5 * 4;
    EXPECT_EQ(Bytes(p, p + 4), (Bytes{198, 11, 14, 101}));
}

TEST(DdsWriter, WritesTheStandardPixelFormatFields)
{
    const DdsWriter::Image image = MakeImage(4, 4);
    const Bytes bgra = DdsWriter::Encode(image, DdsFormat::BGRA8, false);
    EXPECT_EQ(GetU32(bgra, OffPfFlags), 0x41u); // RGB with alpha
    EXPECT_EQ(GetU32(bgra, OffBitCount), 32u);
    // Red is the third byte in B, G, R, A order, which a little-endian 32-bit read places in bits
    // 16 to 23.
    EXPECT_EQ(GetU32(bgra, OffRMask), 0x00FF0000u);
    const Bytes rgba = DdsWriter::Encode(image, DdsFormat::RGBA8, false);
    EXPECT_EQ(GetU32(rgba, OffRMask), 0x000000FFu);
    const Bytes dxt3 = DdsWriter::Encode(image, DdsFormat::DXT3, true);
    EXPECT_EQ(GetU32(dxt3, OffPfFlags), 0x4u);
    EXPECT_EQ(GetU32(dxt3, OffFourCC), FourCC("DXT3"));
    EXPECT_EQ(GetU32(dxt3, OffMipCount), 3u);
    EXPECT_TRUE(GetU32(dxt3, OffFlags) & 0x20000); // the mip count is marked as present
}

TEST(DdsWriter, CompressedBlocksDecodeToTheSourceColours)
{
    // Two 4x4 blocks: the left one orange and half transparent, the right one teal and opaque.
    DdsWriter::Image image = SolidImage(8, 4, 230, 120, 20, 136);
    // A row is 8 pixels wide, so pixel (4, 1) starts at byte (8 + 4) * 4 = 48. The temporary lives
    // until the end of the statement, long enough for the copy.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 4; x < 8; ++x)
            std::copy_n(Bytes{10, 160, 150, 255}.data(), 4, &image.pixels[(y * 8 + x) * 4]);
    const int colours[2][3] = {{230, 120, 20}, {10, 160, 150}};
    for (DdsFormat format : {DdsFormat::DXT1, DdsFormat::DXT3, DdsFormat::DXT5})
    {
        SCOPED_TRACE(int(format));
        const Bytes level = DdsWriter::EncodeLevel(image, format);
        const size_t blockSize = format == DdsFormat::DXT1 ? 8 : 16;
        ASSERT_EQ(level.size(), 2 * blockSize);
        for (int block = 0; block < 2; ++block)
        {
            // DXT3 and DXT5 put 8 bytes of alpha before the colour, while DXT1 has colour alone,
            // so blockSize - 8 finds the colour part in all three.
            const uint8_t* colourBlock = level.data() + block * blockSize + (blockSize - 8);
            for (int i = 0; i < 16; ++i)
            {
                int rgb[3];
                DecodeColour(colourBlock, i, rgb);
                // The endpoints keep 5 or 6 bits a channel, and one 5-bit step is about 8.2 wide,
                // so an exact match cannot be asked for.
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(rgb[c], colours[block][c], 8);
            }
        }
        // Alpha of the left block: 136 is nibble 8 in DXT3 (8 * 17 = 136), the endpoint itself in DXT5.
        if (format == DdsFormat::DXT3)
        {
            EXPECT_EQ(level[0], 0x88);
        }
        if (format == DdsFormat::DXT5)
        {
            EXPECT_NEAR(level[0], 136, 1);
        }
    }
}

TEST(DdsWriter, HalfSizeAveragesAndNeverGoesBelowOnePixel)
{
    struct Case
    {
        uint32_t width, height, halfWidth, halfHeight;
    };
    // Odd sides round down, so 5 becomes 2 and 7 becomes 3. A side of 1 has to stay 1 while the
    // other side is still halved.
    for (const Case& c : {Case{5, 3, 2, 1}, Case{1, 7, 1, 3}, Case{1, 1, 1, 1}, Case{16, 2, 8, 1}})
    {
        const DdsWriter::Image half = DdsWriter::HalfSize(MakeImage(c.width, c.height));
        EXPECT_EQ(half.width, c.halfWidth);
        EXPECT_EQ(half.height, c.halfHeight);
        EXPECT_EQ(half.pixels.size(), size_t(c.halfWidth) * c.halfHeight * 4);
    }
    // Each channel is averaged by itself and rounded to nearest: alpha is (0 + 40 + 80 + 255) / 4
    // = 93.75, which gives 94, where cutting off would give 93.
    DdsWriter::Image image{2, 2, {0, 0, 0, 0, 10, 20, 30, 40, 20, 40, 60, 80, 30, 60, 90, 255}};
    EXPECT_EQ(DdsWriter::HalfSize(image).pixels, (Bytes{15, 30, 45, 94}));
}

TEST(DdsWriter, RefusesImagesItCannotDescribe)
{
    // One byte short of 4 * 4 * 4 = 64, so the pixels no longer agree with the sides. A refusal
    // shows as an empty result.
    DdsWriter::Image wrongCount = MakeImage(4, 4);
    wrongCount.pixels.pop_back();
    EXPECT_TRUE(DdsWriter::Encode(wrongCount, DdsFormat::RGBA8, false).empty());
    EXPECT_TRUE(DdsWriter::Encode(DdsWriter::Image{}, DdsFormat::DXT1, false).empty());
    EXPECT_TRUE(DdsWriter::Encode(MakeImage(4, 4), DdsFormat::Undefined, false).empty());
}

TEST(DdsTexture, ReadsCubesAndArraysLayerByFaceByLevel)
{
    const Bytes flat = DdsWriter::Encode(MakeImage(8, 8), DdsFormat::DXT5, true);
    const size_t run = flat.size() - OffData; // 64 + 16 + 16 + 16 bytes: one face's levels

    const DdsTexture cube = ParseExact(AsCube(flat, Caps2AllFaces, 6));
    ASSERT_FALSE(cube.Empty());
    EXPECT_EQ(cube.Target(), DdsTarget::TextureCube);
    EXPECT_EQ(cube.Faces(), 6u);
    EXPECT_EQ(cube.Layers(), 1u);
    EXPECT_EQ(cube.Levels(), 4u);
    // All levels of a face come before the next face. Face 5 lies behind five runs of 112 bytes,
    // and its level 2 behind 64 + 16, so the distance is 640.
    EXPECT_EQ(cube.Data(0, 5, 2) - cube.Data(0, 0, 0), std::ptrdiff_t(5 * run + 64 + 16));

    const DdsTexture array = ParseExact(WithDx10(flat, 77, 3, 3));
    ASSERT_FALSE(array.Empty());
    EXPECT_EQ(array.Target(), DdsTarget::Texture2DArray);
    EXPECT_EQ(array.Format(), DdsFormat::DXT5);
    EXPECT_EQ(array.Layers(), 3u);
    EXPECT_EQ(array.Faces(), 1u);
    // Layers follow the same order: two runs of 112 and one level of 64 make 288. The distance is
    // taken within the image data, so the longer header plays no part.
    EXPECT_EQ(array.Data(2, 0, 1) - array.Data(0, 0, 0), std::ptrdiff_t(2 * run + 64));
    EXPECT_EQ(Bytes(array.Data(2, 0, 0), array.Data(2, 0, 0) + array.Size(0)),
              Bytes(flat.begin() + OffData, flat.begin() + OffData + 64));

    // The array size counts whole cubes here, so 1 goes with six faces of data. Misc bit 0x4 is
    // what makes the file a cube.
    const DdsTexture dx10Cube = ParseExact(WithDx10(flat, 77, 1, 6, 0x4));
    ASSERT_FALSE(dx10Cube.Empty());
    EXPECT_EQ(dx10Cube.Target(), DdsTarget::TextureCube);
}

TEST(DdsTexture, ReadsEveryKnownFormatOfTheExtendedHeader)
{
    struct Case
    {
        uint32_t dxgi;
        DdsFormat format;
    };
    for (const Case& c : {Case{28, DdsFormat::RGBA8}, Case{87, DdsFormat::BGRA8}, Case{71, DdsFormat::DXT1},
                          Case{74, DdsFormat::DXT3}, Case{77, DdsFormat::DXT5}})
    {
        SCOPED_TRACE(c.dxgi);
        // The data is first written in the wanted format under a plain header, so only the way the
        // format is announced changes.
        const Bytes flat = DdsWriter::Encode(MakeImage(8, 4), c.format, true);
        const DdsTexture texture = ParseExact(WithDx10(flat, c.dxgi, 1, 1));
        ASSERT_FALSE(texture.Empty());
        EXPECT_EQ(texture.Format(), c.format);
        EXPECT_EQ(texture.Target(), DdsTarget::Texture2D);
        EXPECT_EQ(Bytes(texture.Data(0, 0, 0), texture.Data(0, 0, 0) + texture.Size(0)),
                  Bytes(flat.begin() + OffData, flat.begin() + OffData + texture.Size(0)));
    }
}

TEST(DdsTexture, IgnoresBytesAfterTheLastLevelAndAMipCountItIsNotToldOf)
{
    // Written without mips, so the flag that announces a mip count stays clear. Believing the 9
    // would end in BadMipCount, as 8x8 has just 4 levels.
    Bytes file = DdsWriter::Encode(MakeImage(8, 8), DdsFormat::RGBA8, false);
    file.insert(file.end(), 10, 0xAB);
    SetU32(file, OffMipCount, 9); // garbage, but the flags do not mark it as present
    const DdsTexture texture = ParseExact(file);
    ASSERT_FALSE(texture.Empty());
    EXPECT_EQ(texture.Levels(), 1u);
}

TEST(DdsTexture, RejectsTruncatedAndLyingFiles)
{
    // Base: an 8x8 DXT5 file with its 4 levels (64 + 16 + 16 + 16 data bytes); each case breaks one thing.
    const Bytes dxt5 = DdsWriter::Encode(MakeImage(8, 8), DdsFormat::DXT5, true);
    const Bytes rgba = DdsWriter::Encode(MakeImage(8, 8), DdsFormat::RGBA8, false);
    // Both helpers return a function that runs later, so it has to hold copies of the arguments;
    // references to them would dangle by then.
    auto set = [](size_t offset, uint32_t value) { return [=](Bytes& f) { SetU32(f, offset, value); }; };
    auto cut = [](size_t length) { return [=](Bytes& f) { f.resize(length); }; };
    struct Case
    {
        const char* name;
        const Bytes* base;
        std::function<void(Bytes&)> breakIt;
        DdsError expected;
    };
    // Truncated means that a header is incomplete, DataTooShort that the headers are whole but the
    // promised levels do not fit. The expected errors also fix an order of checks: a width above
    // the limit lacks data too, yet has to be reported as BadDimensions.
    const Case cases[] = {
        {"empty file", &dxt5, cut(0), DdsError::Truncated},
        {"magic only", &dxt5, cut(4), DdsError::Truncated},
        {"header cut short", &dxt5, cut(127), DdsError::Truncated},
        {"bad magic", &dxt5, set(0, FourCC("DDS!")), DdsError::BadMagic},
        {"header size 123", &dxt5, set(4, 123), DdsError::BadHeaderSize},
        {"header size 0", &dxt5, set(4, 0), DdsError::BadHeaderSize},
        {"pixel-format size 0", &dxt5, set(OffPfSize, 0), DdsError::BadPixelFormatSize},
        {"pixel-format size 36", &dxt5, set(OffPfSize, 36), DdsError::BadPixelFormatSize},
        {"mip count past 1x1", &dxt5, set(OffMipCount, 5), DdsError::BadMipCount},
        {"mip count huge", &dxt5, set(OffMipCount, 0xFFFFFFFF), DdsError::BadMipCount},
        {"last level one byte short", &dxt5, cut(dxt5.size() - 1), DdsError::DataTooShort},
        {"no data at all", &dxt5, cut(OffData), DdsError::DataTooShort},
        {"uncompressed level short", &rgba, cut(rgba.size() - 4), DdsError::DataTooShort},
        {"more levels than data", &rgba, [](Bytes& f) { SetU32(f, OffFlags, GetU32(f, OffFlags) | 0x20000);
                                                        // Two levels need 256 + 64 bytes, and the file holds
                                                        // 256.
                                                        SetU32(f, OffMipCount, 2); }, DdsError::DataTooShort},
        {"width 0", &dxt5, set(OffWidth, 0), DdsError::BadDimensions},
        {"height 0", &dxt5, set(OffHeight, 0), DdsError::BadDimensions},
        {"width above the limit", &dxt5, set(OffWidth, DdsTexture::MaxSide + 1), DdsError::BadDimensions},
        {"height huge", &dxt5, set(OffHeight, 0xFFFFFFFF), DdsError::BadDimensions},
        {"largest sides, no data for them", &dxt5, [](Bytes& f) { SetU32(f, OffWidth, DdsTexture::MaxSide);
                                                                  // These sides are allowed, so the needed size has to
                                                                  // be worked out without wrapping to a small number
                                                                  // and then found to exceed the file.
                                                                  SetU32(f, OffHeight, DdsTexture::MaxSide); },
         DdsError::DataTooShort},
        {"unknown FourCC", &dxt5, set(OffFourCC, FourCC("ATI2")), DdsError::UnknownFormat},
        {"premultiplied DXT2", &dxt5, set(OffFourCC, FourCC("DXT2")), DdsError::UnknownFormat},
        {"neither FourCC nor RGB", &dxt5, set(OffPfFlags, 0x20000), DdsError::UnknownFormat},
        {"24-bit RGB", &rgba, set(OffBitCount, 24), DdsError::UnknownFormat},
        {"unknown channel masks", &rgba, set(OffRMask, 0x0000FF00), DdsError::UnknownFormat},
        {"RGB without alpha", &rgba, set(OffPfFlags, 0x40), DdsError::UnknownFormat},
        {"volume texture", &dxt5, set(OffCaps2, 0x200000), DdsError::UnsupportedTarget},
        {"depth 2", &dxt5, [](Bytes& f) { SetU32(f, OffFlags, GetU32(f, OffFlags) | 0x800000);
                                          SetU32(f, OffDepth, 2); }, DdsError::UnsupportedTarget},
        {"cube missing a face", &dxt5, [](Bytes& f) { f = AsCube(f, Caps2AllFaces & ~0x2000u, 6); },
         DdsError::UnsupportedTarget},
        {"cube with one face of data", &dxt5, [](Bytes& f) { f = AsCube(f, Caps2AllFaces, 1); }, DdsError::DataTooShort},
        {"cube not square", &rgba, [](Bytes& f) { f = AsCube(f, Caps2AllFaces, 6); SetU32(f, OffHeight, 4); },
         DdsError::BadDimensions},
        {"extended header missing", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 1, 0); f.resize(OffData); },
         DdsError::Truncated},
        {"extended header cut short", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 1, 0); f.resize(OffData + 19); },
         DdsError::Truncated},
        {"extended unknown DXGI format", &dxt5, [](Bytes& f) { f = WithDx10(f, 98, 1, 1); }, DdsError::UnknownFormat},
        {"extended 3D texture", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 1, 1, 0, 4); }, DdsError::UnsupportedTarget},
        {"extended 1D texture", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 1, 1, 0, 2); }, DdsError::UnsupportedTarget},
        {"extended array size 0", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 0, 1); }, DdsError::BadArraySize},
        {"extended array size huge", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 0xFFFFFFFF, 1); },
         DdsError::BadArraySize},
        {"extended array short of a layer", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 3, 2); }, DdsError::DataTooShort},
        {"extended cube array", &dxt5, [](Bytes& f) { f = WithDx10(f, 77, 2, 12, 0x4); }, DdsError::UnsupportedTarget},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes file = *c.base;
        c.breakIt(file);
        // Starts as None, so a Parse that fails without giving a reason is caught below.
        DdsError error = DdsError::None;
        const DdsTexture texture = ParseExact(file, &error);
        EXPECT_TRUE(texture.Empty());
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(texture.Levels(), 0u);
        EXPECT_EQ(texture.Data(0, 0, 0), nullptr);
        EXPECT_EQ(texture.Format(), DdsFormat::Undefined);
    }
}

TEST(DdsTexture, RejectsEveryPrefixOfAValidFile)
{
    // The two files cover both header kinds: 128 + 172 = 300 bytes with the plain one, 148 + 2 *
    // 40 = 228 with the extended one.
    const Bytes plain = DdsWriter::Encode(MakeImage(8, 4), DdsFormat::BGRA8, true);
    const Bytes extended = WithDx10(DdsWriter::Encode(MakeImage(8, 4), DdsFormat::DXT1, true), 71, 2, 2);
    for (const Bytes* file : {&plain, &extended})
    {
        // Without this check the loop would also pass for a file that is not valid even when
        // whole.
        ASSERT_FALSE(ParseExact(*file).Empty());
        for (size_t length = 0; length < file->size(); ++length)
            EXPECT_TRUE(ParseExact(Bytes(file->begin(), file->begin() + length)).Empty()) << length;
    }
}

TEST(DdsTexture, LoadsAWrittenFileAndFailsOnAMissingOne)
{
    // The process id in the name keeps test runs at the same time from sharing, and deleting, one
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dds-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "checker.dds").string();
    ASSERT_TRUE(DdsWriter::Write(path, MakeImage(16, 8), DdsFormat::DXT1, true));

    DdsError error;
    const DdsTexture texture = DdsTexture::Load(path, &error);
    EXPECT_EQ(error, DdsError::None);
    ASSERT_FALSE(texture.Empty());
    EXPECT_EQ(texture.Levels(), 5u);
    EXPECT_EQ(texture.Format(), DdsFormat::DXT1);

    EXPECT_TRUE(DdsTexture::Load((folder / "missing.dds").string(), &error).Empty());
    EXPECT_EQ(error, DdsError::CannotReadFile);
    // On Linux a folder can be opened for reading and fails only when read, so checking the open
    // alone would not be enough.
    EXPECT_TRUE(DdsTexture::Load(folder.string(), &error).Empty()); // a folder is no file
    std::filesystem::remove_all(folder);
}

TEST(DdsGlFormat, TranslatesFormatsAndTargetsAsTheGl33UploadExpects)
{
    struct Case
    {
        DdsFormat format;
        uint32_t internalFormat, externalFormat, type;
    };
    // BGRA8 differs from RGBA8 only in the external format, since GL reorders the channels on
    // upload. Compressed uploads take no external format or type, hence the zeros.
    const Case cases[] = {
        {DdsFormat::RGBA8, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {DdsFormat::BGRA8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
        {DdsFormat::DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0},
        {DdsFormat::DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0},
        {DdsFormat::DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0},
    };
    for (const Case& c : cases)
    {
        const DdsGlFormat gl = TranslateFormat(c.format);
        EXPECT_EQ(gl.internalFormat, c.internalFormat);
        EXPECT_EQ(gl.externalFormat, c.externalFormat);
        EXPECT_EQ(gl.type, c.type);
        // The upload already puts the channels in order, so the swizzle has to stay neutral;
        // swapping red and blue here as well would undo it for BGRA8.
        EXPECT_EQ(std::vector<int32_t>(gl.swizzles, gl.swizzles + 4),
                  (std::vector<int32_t>{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}));
    }
    EXPECT_EQ(TranslateFormat(DdsFormat::Undefined).internalFormat, 0u);
    EXPECT_EQ(TranslateTarget(DdsTarget::Texture2D), uint32_t(GL_TEXTURE_2D));
    EXPECT_EQ(TranslateTarget(DdsTarget::Texture2DArray), uint32_t(GL_TEXTURE_2D_ARRAY));
    EXPECT_EQ(TranslateTarget(DdsTarget::TextureCube), uint32_t(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(TranslateTarget(DdsTarget::Undefined), 0u);
}
