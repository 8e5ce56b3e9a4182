/*
 * Checks font loading, bitmap decoding and glyph sets against what FreeType gives for the same
 * font file. FontLoadTest goes through Resources and the serializer, while the coverage test calls
 * one function on hand-made bitmaps. FontTest loads a font on top of the GL fixture, asks it for
 * glyph sets by size and reads their textures back from GL. ReferenceFace renders the same codes
 * separately, so the engine's result is not compared with itself. The GL checks share the current
 * texture binding: a size query must come before the pixels are read.
 */
#include "engine/runtime/Font.h"

#include <set>

#include <gtest/gtest.h>

#include FT_GLYPH_H

#include "core/Serializer.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace AssetTests
{
using OrvelEngine::Font;
using OrvelEngine::MeshTriangle;
using OrvelEngine::Resources;
using OrvelEngine::Vector2;
using OrvelEngine::UI::FontData;
using OrvelEngine::UI::Glyph;

// An absolute system path, used both for the copy the engine loads and by ReferenceFace. Both must
// open the same file, since pixels and metrics are compared for exact equality.
constexpr const char* dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What FreeType itself renders for a code at a size: the reference for the glyph sets.
struct Reference
{
    uint32_t width = 0;
    uint32_t rows = 0;
    // Whole pixels from the pen position to the bitmap's left edge; negative when the glyph
    // reaches back over the pen.
    int left = 0;
    // Whole pixels from the baseline up to the top row, so the bottom edge is top minus rows.
    int top = 0;
    float advance = 0.0f;
    Bytes coverage; // width * rows, top row first
};

class ReferenceFace
{
public:
    ReferenceFace()
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, dejaVuSans, 0, &face);
    }
    ~ReferenceFace()
    {
        // The face goes first: releasing the library also releases the faces opened from it, and
        // the face pointer would then be dangling.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    Reference Render(int size, int code)
    {
        // Sizes are in 1/64 point at 64 dots per inch. Size 24 passes 1536, which is 24 points and
        // 24 * 64 / 72, about 21.3 pixels per em. The glyph sets match only while the engine asks
        // for the same size and resolution.
        FT_Set_Char_Size(face, size * 64, size * 64, 64, 64);
        // A code the font has no character for gives glyph index 0, so the font's missing-glyph
        // shape is rendered and compared too.
        FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(code)), FT_LOAD_DEFAULT);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        Reference r;
        r.width = bitmap.width;
        r.rows = bitmap.rows;
        r.left = face->glyph->bitmap_left;
        r.top = face->glyph->bitmap_top;
        // The advance is in 1/64 pixel, and the shift drops the fraction: 450 becomes 7, not 7.03.
        r.advance = float(face->glyph->advance.x >> 6);
        // Rows start pitch bytes apart, which can be more than width. Copying pixel by pixel drops
        // that padding, so coverage can be indexed as y * width + x.
        for (uint32_t y = 0; y < bitmap.rows; ++y)
            for (uint32_t x = 0; x < bitmap.width; ++x)
                r.coverage.push_back(bitmap.buffer[y * bitmap.pitch + x]);
        return r;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

class FontLoadTest : public AssetFixture
{
};

TEST_F(FontLoadTest, ATtfLoadsByNameAndIsNamedWithoutTheAssetsFolder)
{
    std::filesystem::create_directories("assets/fonts");
    std::filesystem::copy_file(dejaVuSans, "assets/fonts/DejaVuSans.ttf");
    const stde::shared_ptr<Font> font = Resources::Load<Font>("fonts/DejaVuSans");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsUsable());
    EXPECT_EQ(font->name, "fonts/DejaVuSans.ttf");
    // The name keeps its extension while GetName drops it, which makes GetName's result usable as
    // a key for Load.
    EXPECT_EQ(font->GetName(), "fonts/DejaVuSans");
    EXPECT_EQ(Resources::Load<Font>(font->GetName()), font);
    const Serializer::Variant field = Serializer::GetResourceAccess("Font").load("fonts/DejaVuSans");
    ASSERT_TRUE(field.is_type<stde::shared_ptr<Font>>());
    EXPECT_EQ(field.get_value<stde::shared_ptr<Font>>(), font);
    // Three requests leave one loading line, because the second and third were answered with the
    // font already loaded.
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Font: assets/fonts/DejaVuSans.ttf\n");
}

TEST_F(FontLoadTest, AFileFreeTypeCannotOpenIsUnexpected)
{
    // The file exists, so the load begins and is logged; the failure comes only when the contents
    // are opened as a font, and the caller gets null.
    WriteFile("assets/fonts/fake.ttf", Bytes(200, 7));
    EXPECT_EQ(Resources::Load<Font>("fonts/fake"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Font: assets/fonts/fake.ttf\n"
                         "ERROR____ : Failed to load Font \"assets/fonts/fake.ttf\": unexpected.\n");
}

TEST(Font, BitmapCoverageReadsThroughThePitchInEveryPixelMode)
{
    // Rows are padded past their pixels, as FreeType pads them.
    uint8_t gray[] = {1, 2, 3, 99, 4, 5, 6, 99};
    // Ten pixels need two bytes, and the third byte of each row is padding. The leftmost pixel is
    // the highest bit: pixel 9 is the second bit of byte 1, which is set.
    uint8_t mono[] = {0b10100000, 0b01000000, 99, 0b00000001, 0b10000000, 99};
    // Four pixels of two bits with the values 0, 1, 2 and 3. Each level is worth 85, so pixel 1
    // gives 85 and pixel 3 gives 255.
    uint8_t gray2[] = {0b00011011};
    // Two pixels a byte, high half first. Pixel 1 is 15 and gives 255; pixel 2 is 7 and gives 7 *
    // 17 = 119.
    uint8_t gray4[] = {0x0F, 0x70};
    auto make = [](uint8_t* buffer, unsigned width, unsigned rows, int pitch, unsigned char mode) {
        FT_Bitmap bitmap{};
        bitmap.buffer = buffer;
        bitmap.width = width;
        bitmap.rows = rows;
        bitmap.pitch = pitch;
        bitmap.pixel_mode = mode;
        bitmap.num_grays = 256;
        return bitmap;
    };
    struct Case
    {
        const char* what;
        FT_Bitmap bitmap;
        uint32_t column, row;
        uint8_t coverage;
    };
    // With a negative pitch the buffer begins with the bottom row, so row 0 of the two rows starts
    // at byte 4 and its first pixel is 4. The colour mode yields 0 whatever the bytes hold.
    const Case cases[] = {
        {"gray, second row", make(gray, 3, 2, 4, FT_PIXEL_MODE_GRAY), 0, 1, 4},
        {"gray, last pixel", make(gray, 3, 2, 4, FT_PIXEL_MODE_GRAY), 2, 1, 6},
        {"gray, bottom row first", make(gray, 3, 2, -4, FT_PIXEL_MODE_GRAY), 0, 0, 4},
        {"mono, set bit", make(mono, 10, 2, 3, FT_PIXEL_MODE_MONO), 0, 0, 255},
        {"mono, clear bit", make(mono, 10, 2, 3, FT_PIXEL_MODE_MONO), 1, 0, 0},
        {"mono, second byte", make(mono, 10, 2, 3, FT_PIXEL_MODE_MONO), 9, 0, 255},
        {"mono, second row", make(mono, 10, 2, 3, FT_PIXEL_MODE_MONO), 7, 1, 255},
        {"mono, second row clear", make(mono, 10, 2, 3, FT_PIXEL_MODE_MONO), 0, 1, 0},
        {"gray2", make(gray2, 4, 1, 1, FT_PIXEL_MODE_GRAY2), 3, 0, 255},
        {"gray2 low", make(gray2, 4, 1, 1, FT_PIXEL_MODE_GRAY2), 1, 0, 85},
        {"gray4", make(gray4, 4, 1, 2, FT_PIXEL_MODE_GRAY4), 1, 0, 255},
        {"gray4 second byte", make(gray4, 4, 1, 2, FT_PIXEL_MODE_GRAY4), 2, 0, 7 * 17},
        {"colour", make(gray, 1, 1, 4, FT_PIXEL_MODE_BGRA), 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Font::BitmapCoverage(c.bitmap, c.column, c.row), c.coverage) << c.what;
}

class FontTest : public GlAssetFixture
{
protected:
    void SetUp() override
    {
        GlAssetFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        std::filesystem::copy_file(dejaVuSans, "assets/sans.ttf");
        font = Resources::Load<Font>("sans");
        ASSERT_NE(font, nullptr);
        // Drops the loading line, so that a test can expect an empty log for its own work.
        TakeLog();
    }

    // Leaves the texture bound, and callers count on that when they read its pixels next. The -1
    // remains if the query fails, which no expected size equals.
    static GLint LevelParameter(GLuint texture, GLenum name)
    {
        GLint value = -1;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
        return value;
    }

    // Corners alternate position and texture coordinate, so an even index in a failure message is
    // a position and an odd one a coordinate.
    static void ExpectTriangle(const MeshTriangle& t, const Vector2 (&corners)[6], const char* what, int code)
    {
        const Vector2* actual[6] = {&t.p0, &t.uv0, &t.p1, &t.uv1, &t.p2, &t.uv2};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(actual[i]->x, corners[i].x) << what << " corner " << i << " of code " << code;
            EXPECT_EQ(actual[i]->y, corners[i].y) << what << " corner " << i << " of code " << code;
        }
    }

    stde::shared_ptr<Font> font;
};

TEST_F(FontTest, GlyphSetsAreSharedBySizeAndMadeWholeOnFirstRequest)
{
    const stde::shared_ptr<FontData> first = font->GetFontData(24);
    const stde::shared_ptr<FontData> again = font->GetFontData(24);
    const stde::shared_ptr<FontData> other = font->GetFontData(12);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->size, 24);
    EXPECT_EQ(first->sizeAsFloat, 24.0f);
    // Names of both sets go into one std::set, so a texture shared between two codes or between
    // the two sizes would lower the count.
    std::set<GLuint> names;
    for (int code = 0; code < FontData::CodeCount; ++code)
    {
        EXPECT_EQ(first->glyphs[code].texture, first->textures[code]) << code;
        EXPECT_EQ(glIsTexture(first->textures[code]), GL_TRUE) << code;
        names.insert(first->textures[code]);
        names.insert(other->textures[code]);
    }
    EXPECT_EQ(names.size(), 256u);
    EXPECT_EQ(TakeLog(), "");
}

// Every code at a small and a large size against FreeType's own rendering: the texture holds the
// coverage in a power-of-two image with transparent padding, the two triangles cover the bitmap from
// the pen position, and the advance is in whole pixels.
TEST_F(FontTest, EveryGlyphMatchesFreeTypesBitmapAndMetrics)
{
    ReferenceFace reference;
    bool sawOnePixelWideColumn = false;
    for (int size : {8, 24})
    {
        const stde::shared_ptr<FontData> set = font->GetFontData(size);
        for (int code = 0; code < FontData::CodeCount; ++code)
        {
            const Reference r = reference.Render(size, code);
            const Glyph& glyph = set->glyphs[code];
            const GLint tw = LevelParameter(glyph.texture, GL_TEXTURE_WIDTH);
            const GLint th = LevelParameter(glyph.texture, GL_TEXTURE_HEIGHT);
            // The smallest power of two that holds the bitmap: a width of 5 gives 8. Starting at 1
            // gives an empty bitmap a 1 by 1 texture.
            GLint expectedWidth = 1, expectedHeight = 1;
            while (uint32_t(expectedWidth) < r.width)
                expectedWidth *= 2;
            while (uint32_t(expectedHeight) < r.rows)
                expectedHeight *= 2;
            ASSERT_EQ(tw, expectedWidth) << code;
            ASSERT_EQ(th, expectedHeight) << code;
            // Two rows are needed, because a wrong row start does not show in an image of one row.
            sawOnePixelWideColumn |= tw == 1 && th >= 2;

            // Luminance and alpha both hold the coverage: read back as R = G = B = A.
            const Bytes pixels = ReadTexture(GL_TEXTURE_2D);
            for (GLint y = 0; y < th; ++y)
            {
                for (GLint x = 0; x < tw; ++x)
                {
                    const bool inside = uint32_t(x) < r.width && uint32_t(y) < r.rows;
                    const uint8_t expected = inside ? r.coverage[y * r.width + x] : 0;
                    const uint8_t* pixel = &pixels[(size_t(y) * tw + x) * 4];
                    ASSERT_EQ(pixel[0], expected) << "code " << code << " at " << x << "," << y;
                    ASSERT_EQ(pixel[3], expected) << "code " << code << " at " << x << "," << y;
                }
            }

            // Positions grow upwards from the baseline, while v grows downwards from the bitmap's
            // first row. A bitmap 13 wide in a texture 16 wide ends at u = 0.8125, which keeps the
            // padding outside the triangles.
            const float left = float(r.left), right = float(r.left) + float(r.width);
            const float top = float(r.top), bottom = float(r.top) - float(r.rows);
            const float u = float(r.width) / float(tw), v = float(r.rows) / float(th);
            ASSERT_EQ(glyph.mesh.triangles.Count(), 2u) << code;
            const Vector2 first[6] = {{left, bottom}, {0.0f, v}, {right, bottom}, {u, v}, {left, top}, {0.0f, 0.0f}};
            const Vector2 second[6] = {{right, bottom}, {u, v}, {right, top}, {u, 0.0f}, {left, top}, {0.0f, 0.0f}};
            ExpectTriangle(glyph.mesh.triangles[0], first, "first", code);
            ExpectTriangle(glyph.mesh.triangles[1], second, "second", code);
            EXPECT_EQ(glyph.advance, r.advance) << code;
        }
    }
    // The 1-pixel-wide textures are the ones an unpack alignment of 4 would garble.
    EXPECT_TRUE(sawOnePixelWideColumn);
    // The unpack alignment belongs to the whole context, so making glyphs must put back GL's
    // default of 4 for later uploads.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST_F(FontTest, ASpaceIsATransparentPixelWithDegenerateTrianglesAndTheSpaceAdvance)
{
    const stde::shared_ptr<FontData> set = font->GetFontData(24);
    const Glyph& space = set->glyphs[' '];
    EXPECT_EQ(LevelParameter(space.texture, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(LevelParameter(space.texture, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(ReadTexture(GL_TEXTURE_2D), Bytes(4, 0));
    ASSERT_EQ(space.mesh.triangles.Count(), 2u);
    // Zero width makes p0 and p1 of the first triangle meet in x; zero height makes p0 and p2 meet
    // in y in both triangles.
    for (const MeshTriangle& t : space.mesh.triangles)
    {
        EXPECT_EQ(t.p0.x, t.p1.x);
        EXPECT_EQ(t.p0.y, t.p2.y);
    }
    EXPECT_EQ(space.advance, ReferenceFace().Render(24, ' ').advance);
    EXPECT_GT(space.advance, 0.0f);
}

TEST_F(FontTest, UnloadUnusedDeletesTheSetsNoTextHoldsAndALaterRequestMakesThemAnew)
{
    stde::shared_ptr<FontData> heldByText = font->GetFontData(12);
    // The shared pointer returned here ends with the statement, so the test itself no longer keeps
    // this set alive.
    const stde::observer_ptr<FontData> unused(font->GetFontData(24));
    // The name is copied out now, since the set cannot be asked for it after the unload.
    const GLuint unusedTexture = unused.lock()->textures['A'];

    Resources::UnloadUnused();
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(glIsTexture(unusedTexture), GL_FALSE);
    EXPECT_EQ(font->GetFontData(12), heldByText);
    EXPECT_EQ(Resources::Load<Font>("sans"), font);

    const stde::shared_ptr<FontData> remade = font->GetFontData(24);
    EXPECT_EQ(remade->glyphs['A'].mesh.triangles.Count(), 2u);
    // Only existence is checked, because GL may hand out the deleted texture's name again.
    EXPECT_EQ(glIsTexture(remade->textures['A']), GL_TRUE);
}
} // namespace AssetTests

namespace AssetTests
{
// Fonts whose outlines scale far past the size asked for: each glyph set is made at once, with every
// glyph beyond the bound left empty, instead of seconds and gigabytes of bitmap.
TEST_F(FontTest, GlyphsFarLargerThanTheSizeAreLeftEmpty)
{
    for (const char* name : {"font-huge-glyph-slow.ttf", "font-huge-glyph-hang.ttf"})
    {
        const std::string copy = std::string("assets/") + name;
        std::filesystem::copy_file(std::string(KM_SOURCE_DIR "/tests/data/bad-inputs/") + name, copy);
        // Cuts the 7 characters of the folder and the 4 of the extension: a path of 31 characters
        // leaves the 20 of "font-huge-glyph-slow".
        const stde::shared_ptr<Font> hostile = Resources::Load<Font>(String(copy.substr(7, copy.size() - 11)));
        ASSERT_NE(hostile, nullptr) << name;
        const stde::shared_ptr<FontData> set = hostile->GetFontData(16);
        for (int code = 0; code < FontData::CodeCount; ++code)
            EXPECT_LE(LevelParameter(set->textures[code], GL_TEXTURE_WIDTH), 128) << name << " code " << code;
    }
}
} // namespace AssetTests
