/*
 * Checks how DDS and PNG files become GL textures, which files are turned down and with what log
 * text, and when textures are deleted. Images are encoded in the test, loaded through Resources
 * and read back from GL, so pixels are compared after the whole trip. A glDeleteTextures defined
 * here counts deletions for the shut-down test. All tests but the last run with the GL context of
 * GlAssetFixture; the last uses the plain AssetFixture to see loading fail without one.
 */
#include "engine/runtime/Texture2D.h"

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/runtime/Font.h"
#include "engine/runtime/Sprite.h"
#include "platform/FileBytes.h"
#include "tests/engine/runtime/AssetFixture.h"

// Counts the texture deletions the engine makes and passes them on, so a test can tell that no GL
// call is made once the context has gone.
namespace
{
// Counts for the whole process, so it is set to zero just before the release being measured.
int textureDeletions = 0;
}

// Has the name and C linkage of the GL library's function, so calls bound by the dynamic linker
// reach this one first. It counts calls, not textures: one call with n = 5 adds 1.
extern "C" void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    using Real = void (*)(GLsizei, const GLuint*);
    // RTLD_NEXT finds the next definition after this one. A plain lookup by name could find this
    // function again and recurse without end. The lookup is done once, on the first call.
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glDeleteTextures"));
    ++textureDeletions;
    real(n, textures);
}

namespace AssetTests
{
using OrvelEngine::Resources;
using OrvelEngine::Texture2D;
using Platform::DdsFormat;
using Platform::DdsWriter;

class Texture2DTest : public GlAssetFixture
{
protected:
    // Asks about whichever texture is bound to the target, so the one meant must be bound first. A
    // failed query leaves the -1, which none of the expected values equals.
    static GLint Parameter(GLenum target, GLenum name)
    {
        GLint value = -1;
        glGetTexParameteriv(target, name, &value);
        return value;
    }
};

TEST_F(Texture2DTest, EveryDdsFormatUploadsEveryLevel)
{
    struct Case
    {
        DdsFormat format;
        const char* name;
    };
    const Case cases[] = {{DdsFormat::RGBA8, "rgba8"}, {DdsFormat::BGRA8, "bgra8"}, {DdsFormat::DXT1, "dxt1"},
                          {DdsFormat::DXT3, "dxt3"},   {DdsFormat::DXT5, "dxt5"}};
    for (const Case& c : cases)
    {
        // Only uncompressed formats can return a gradient exactly. The solid colour 255, 0, 255
        // packs to 31, 0, 31 and expands back unchanged, so the top level of every format can be
        // compared byte for byte.
        const bool compressed = c.format != DdsFormat::RGBA8 && c.format != DdsFormat::BGRA8;
        // Block compression is exact for a solid colour that 5:6:5 holds.
        const DdsWriter::Image image = compressed ? Solid(8, 4, 255, 0, 255) : Gradient(8, 4);
        for (bool mips : {false, true})
        {
            // Each of the ten combinations needs its own name, or Load would return the texture of
            // an earlier round from the cache.
            const String name = String("tex/") + c.name + (mips ? "_mips" : "");
            WriteDds("assets/" + name + ".dds", image, c.format, mips);
            const stde::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(name);
            ASSERT_NE(texture, nullptr) << name;
            EXPECT_NE(texture->texture, 0u) << name;
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << name;
            // Nothing of the file is kept, so a ".dds" texture has no size of its own.
            EXPECT_EQ(texture->width, 0) << name;
            EXPECT_EQ(texture->height, 0) << name;
            EXPECT_EQ(texture->pixels, nullptr) << name;
            EXPECT_EQ(texture->GetName(), "assets/" + name) << name;

            // Left bound by the constructor.
            GLint bound = 0;
            // Parameter reads the bound texture, so this check has to come before the ones that
            // use it.
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(GLuint(bound), texture->texture) << name;
            // This filter samples the base level only. The smaller levels are uploaded, but not
            // drawn from while it is set.
            EXPECT_EQ(Parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR) << name;
            EXPECT_EQ(Parameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << name;
            // GL's default for the last level is 1000, so the values here and below show that the
            // range was set to fit the file.
            EXPECT_EQ(Parameter(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL), 0) << name;
            // 8x4, 4x2, 2x1, 1x1.
            EXPECT_EQ(Parameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL), mips ? 3 : 0) << name;

            EXPECT_EQ(ReadTexture(GL_TEXTURE_2D, 0), image.pixels) << name;
            if (mips)
            {
                // Three halvings take 8x4 down to 1x1, which is level 3 and one pixel of 4 bytes.
                const DdsWriter::Image last = DdsWriter::HalfSize(DdsWriter::HalfSize(DdsWriter::HalfSize(image)));
                const Bytes read = ReadTexture(GL_TEXTURE_2D, 3);
                ASSERT_EQ(read.size(), 4u) << name;
                // Uncompressed levels must match exactly. A compressed one may be off by up to 8
                // in each channel.
                for (int channel = 0; channel < 4; ++channel)
                    EXPECT_NEAR(read[channel], last.pixels[channel], compressed ? 8 : 0) << name;
            }
        }
    }
}

// Each face of a cube and each layer of an array keeps its own image.
TEST_F(Texture2DTest, CubeFacesAndArrayLayersLandInTheirOwnPlaces)
{
    // One shade for each face, 40 apart, so an image that lands in the wrong place cannot pass for
    // its neighbour.
    const uint8_t shades[6] = {10, 50, 90, 130, 170, 210};
    // Encodes a whole file and cuts off its 128-byte header, leaving the 4 * 4 * 4 = 64 bytes of
    // one image.
    auto levelBytes = [](uint8_t shade) {
        const Bytes file = DdsWriter::Encode(Solid(4, 4, shade, 255 - shade, 7), DdsFormat::RGBA8, false);
        return Bytes(file.begin() + 128, file.end());
    };
    // DDS fields are little-endian, so the lowest byte goes first: 0x30315844 is stored as 44 58
    // 31 30, which reads "DX10".
    auto setU32 = [](Bytes& file, size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[offset + i] = uint8_t(value >> (8 * i));
    };
    // Only the header of this file is used, as the starting point for both files below. Its black
    // pixels are left behind.
    const Bytes flat = DdsWriter::Encode(Solid(4, 4, 0, 0, 0), DdsFormat::RGBA8, false);

    Bytes cube(flat.begin(), flat.begin() + 128);
    setU32(cube, 112, 0x200 | 0xFC00); // cube map with all six faces
    for (uint8_t shade : shades)
    {
        const Bytes face = levelBytes(shade);
        cube.insert(cube.end(), face.begin(), face.end());
    }
    WriteFile("assets/cube.dds", cube);

    Bytes array(flat.begin(), flat.begin() + 128);
    setU32(array, 80, 0x4);                      // pixel format from a FourCC
    setU32(array, 84, 0x30315844);               // "DX10"
    // These five values form a second header of 20 bytes, which must follow directly after byte
    // 128 and come before the first layer.
    for (uint32_t value : {28u, 3u, 0u, 3u, 0u}) // R8G8B8A8_UNORM, 2D, 3 layers
        for (int i = 0; i < 4; ++i)
            array.push_back(uint8_t(value >> (8 * i)));
    for (int layer = 0; layer < 3; ++layer)
    {
        const Bytes bytes = levelBytes(shades[layer]);
        array.insert(array.end(), bytes.begin(), bytes.end());
    }
    WriteFile("assets/array.dds", array);

    const stde::shared_ptr<Texture2D> cubeTexture = Resources::Load<Texture2D>("cube");
    ASSERT_NE(cubeTexture, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int face = 0; face < 6; ++face)
    {
        // The six face targets are consecutive values, in the same order as the faces in the file,
        // so the index serves for both.
        const Bytes read = ReadTexture(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face));
        ASSERT_EQ(read.size(), 64u) << face;
        EXPECT_EQ(read[0], shades[face]) << face;
        // Index 60 is the red byte of the last of 16 pixels. Together with index 0 it shows that
        // the face was filled to its end.
        EXPECT_EQ(read[63 - 3], shades[face]) << face;
    }

    const stde::shared_ptr<Texture2D> arrayTexture = Resources::Load<Texture2D>("array");
    ASSERT_NE(arrayTexture, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // One read returns all the layers in a row, 3 * 64 = 192 bytes, with layer n starting at n *
    // 64.
    const Bytes layers = ReadTexture(GL_TEXTURE_2D_ARRAY);
    ASSERT_EQ(layers.size(), 3u * 64u);
    for (int layer = 0; layer < 3; ++layer)
    {
        EXPECT_EQ(layers[layer * 64], shades[layer]) << layer;
        EXPECT_EQ(layers[layer * 64 + 60], shades[layer]) << layer;
    }
}

TEST_F(Texture2DTest, PngIsReachedByFullPathAndKeepsItsRgbaPixels)
{
    const DdsWriter::Image image = Gradient(5, 3);
    std::filesystem::create_directories("editor/textures");
    ASSERT_NE(stbi_write_png("editor/textures/icon.png", 5, 3, 4, image.pixels.data(), 5 * 4), 0);

    // The path is used as given, with no folder or extension added, which is how a file outside
    // the assets folder is reached.
    const stde::shared_ptr<Texture2D> texture = Resources::CreateTexture2D("editor/textures/icon.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(texture->width, 5);
    EXPECT_EQ(texture->height, 3);
    ASSERT_NE(texture->pixels, nullptr);
    // The kept copy is 5 * 3 * 4 = 60 bytes in the order of the source image, so its rows are not
    // turned upside down.
    EXPECT_EQ(Bytes(texture->pixels, texture->pixels + 5 * 3 * 4), image.pixels);
    EXPECT_EQ(ReadTexture(GL_TEXTURE_2D), image.pixels);
    EXPECT_EQ(Parameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(texture->GetName(), "editor/textures/icon");

    // The cache only ever reads ".dds": the same file named to Load is looked for as another one.
    std::filesystem::create_directories("assets/editor/textures");
    std::filesystem::copy_file("editor/textures/icon.png", "assets/editor/textures/icon.png");
    EXPECT_EQ(Resources::Load<Texture2D>("editor/textures/icon"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Texture2D: assets/editor/textures/icon.dds\n"
                         "ERROR____ : Failed to load Texture2D \"assets/editor/textures/icon.dds\":  cannot read "
                         "file.\n");
}

// Only a real PNG file is decoded, whatever the name says; one that does not decode is a failed load
// naming the file, and makes no texture.
TEST_F(Texture2DTest, APngThatDoesNotDecodeIsAFailedLoadNamingTheFile)
{
    const DdsWriter::Image image = Gradient(4, 4);
    Bytes valid;
    // Receives encoded bytes from the PNG writer and appends them to the Bytes passed as the
    // context pointer. It captures nothing, so it can be handed over as a plain C function
    // pointer.
    const auto append = [](void* into, void* data, int size) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        static_cast<Bytes*>(into)->insert(static_cast<Bytes*>(into)->end(), bytes, bytes + size);
    };
    ASSERT_NE(stbi_write_png_to_func(append, &valid, 4, 4, 4, image.pixels.data(), 4 * 4), 0);
    // A real image, wider than any texture can be.
    const std::vector<uint8_t> row(20000 * 4, 255);
    Bytes wide;
    // A well-formed PNG, so it gets past the signature check and fails on its width alone: 20000
    // is over the limit of 16384.
    ASSERT_NE(stbi_write_png_to_func(append, &wide, 20000, 1, 4, row.data(), 20000 * 4), 0);
    Bytes pgm; // a 16-bit greyscale PGM under a ".png" name
    ASSERT_TRUE(
        Platform::ReadFileBytes(KM_SOURCE_DIR "/tests/data/bad-inputs/thirdparty-stb_image-heap-overflow-16to8.png", pgm));

    struct Case
    {
        const char* path;
        Bytes content;
        const char* reason; // null: libpng's own words
    };
    // The first three fail the signature check. "cut.png" loses the 12-byte end chunk and 8 bytes
    // before it, so its image data is incomplete. "header only.png" keeps the 8-byte signature and
    // the 25-byte header chunk, 33 bytes in all, with no image data.
    const Case cases[] = {
        {"text.png", Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'}, "not a PNG file"},
        {"pgm.png", pgm, "not a PNG file"},
        {"empty.png", Bytes(), "not a PNG file"},
        {"wide.png", wide, "the image is larger than 16384 pixels on a side"},
        {"cut.png", Bytes(valid.begin(), valid.end() - 20), nullptr},
        {"header only.png", Bytes(valid.begin(), valid.begin() + 33), nullptr},
    };
    for (const Case& c : cases)
    {
        WriteFile(c.path, c.content);
        EXPECT_EQ(Resources::CreateTexture2D(c.path), nullptr) << c.path;
        const String log = TakeLog();
        // A failed PNG logs two lines: the decoder's reason first, then the general failure of the
        // load.
        const String decoding = "ERROR____ : SOIL decoding error in " + String(c.path) + ": ";
        const String failed = "ERROR____ : Failed to load Texture2D \"" + String(c.path) + "\": unexpected.\n";
        // The wording of libpng's messages is not fixed here, so for those only the start and end
        // of the log are compared.
        if (c.reason != nullptr)
            EXPECT_EQ(log, decoding + c.reason + "\n" + failed) << c.path;
        else
            EXPECT_TRUE(log.StartsWith(decoding) && log.EndsWith("\n" + failed)) << log;
    }
    // A rejected file must not leave a GL error behind for some later check to find.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Texture2DTest, FilesThatMakeNoTextureAreUnexpected)
{
    // An 8x8 DXT5 image with four levels takes 4 + 1 + 1 + 1 blocks of 16 bytes, which with the
    // 128-byte header makes 240. Half of that is 120, so "truncated.dds" ends inside the header,
    // while "header only.dds" has a full header and no pixels.
    const Bytes valid = DdsWriter::Encode(Gradient(8, 8), DdsFormat::DXT5, true);
    struct Case
    {
        const char* path;
        Bytes content;
    };
    // The last two hold a valid image and are turned down for their extension alone.
    const Case cases[] = {
        {"truncated.dds", Bytes(valid.begin(), valid.begin() + valid.size() / 2)},
        {"header only.dds", Bytes(valid.begin(), valid.begin() + 128)},
        {"empty.dds", Bytes()},
        {"capitals.DDS", valid}, // the extension test is case-sensitive
        {"other.bmp", valid},
    };
    for (const Case& c : cases)
    {
        WriteFile(c.path, c.content);
        EXPECT_EQ(Resources::CreateTexture2D(c.path), nullptr) << c.path;
        EXPECT_EQ(TakeLog(), "ERROR____ : Failed to load Texture2D \"" + String(c.path) + "\": unexpected.\n")
            << c.path;
    }

    // Through the cache the rejection is remembered like any other failure.
    WriteFile("assets/cut.dds", Bytes(valid.begin(), valid.end() - 1));
    // The file is a single byte short, in its smallest level. That is enough to reject all of it,
    // though the larger levels are complete.
    EXPECT_EQ(Resources::Load<Texture2D>("cut"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("cut"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Texture2D: assets/cut.dds\n"
                         "ERROR____ : Failed to load Texture2D \"assets/cut.dds\": unexpected.\n");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// At shut-down the context goes before the assets; their textures went with it.
TEST_F(Texture2DTest, AssetsReleasedAfterTheContextMakeNoGlCalls)
{
    WriteDds("assets/a.dds", Solid(4, 4, 1, 2, 3));
    // The test needs this font on the machine: copy_file throws when the source is missing, which
    // fails the test.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "assets/sans.ttf");
    // Makes three owners of GL textures, one outside the cache, one in it and one glyph set. The
    // member initialisers do the loading when Held is built, and the unique pointer lets the test
    // choose when to release them.
    auto loadAll = [] {
        struct Held
        {
            stde::shared_ptr<Texture2D> texture = Resources::CreateTexture2D("assets/a.dds");
            stde::shared_ptr<OrvelEngine::Sprite> sprite = Resources::Load<OrvelEngine::Sprite>("a");
            stde::shared_ptr<OrvelEngine::UI::FontData> glyphs =
                Resources::Load<OrvelEngine::Font>("sans")->GetFontData(8);
        };
        return std::make_unique<Held>();
    };

    auto held = loadAll();
    ASSERT_NE(held->texture, nullptr);
    ASSERT_NE(held->sprite, nullptr);
    // Zeroed after the loading, so only deletions caused by the release are counted.
    textureDeletions = 0;
    // Destroy gives up the cache's shares, and the reset after it gives up the last ones, so all
    // three are gone before the count is read.
    Resources::Destroy();
    held.reset();
    EXPECT_EQ(textureDeletions, 3); // while the context lives: texture, sprite's texture, glyph set

    // Destroy ended the cache and its settings, so it is made anew and told its folder again
    // before the second round.
    Resources::Instantiate();
    Resources::SetResourcesFolder("assets");
    held = loadAll();
    // The one difference from the first round: the context is closed while the assets are still
    // held.
    CloseContext();
    textureDeletions = 0;
    Resources::Destroy();
    held.reset();
    // The same three objects are released as before, yet now none of them may reach GL.
    EXPECT_EQ(textureDeletions, 0);
}

// The editor's icons are made at start-up whether or not a window exists (a test set-up, for one).
TEST_F(AssetFixture, WithoutAContextATextureFailsWithAnErrorAndNoTexture)
{
    std::filesystem::create_directories("editor/textures");
    // Both this file and the PNG are valid, so the missing context is the only reason for the
    // loads to fail.
    WriteDds("editor/textures/icon.dds", Gradient(4, 4), DdsFormat::DXT5, true);
    const DdsWriter::Image image = Gradient(4, 4);
    ASSERT_NE(stbi_write_png("editor/textures/icon.png", 4, 4, 4, image.pixels.data(), 4 * 4), 0);
    // DDS and PNG files are decoded differently, so each is tried. Both must give the same two log
    // lines: the cause, then the failed load.
    for (const char* path : {"editor/textures/icon.dds", "editor/textures/icon.png"})
    {
        EXPECT_EQ(Resources::CreateTexture2D(path), nullptr) << path;
        EXPECT_EQ(TakeLog(), String("ERROR____ : No OpenGL context to make the texture ") + path +
                                 "\nERROR____ : Failed to load Texture2D \"" + path + "\": unexpected.\n")
            << path;
    }
}
} // namespace AssetTests
