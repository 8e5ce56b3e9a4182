/*
 * Tests how Text filters its characters, places glyphs, clones itself and picks up fonts. The
 * first fixture hands Layout a hand-made glyph set, so expected positions follow from simple
 * arithmetic and no font file is read. Positions are relative to the rectangle's centre with y
 * upwards, and are compared as strings. The second fixture loads real fonts from disk, where the
 * order of setting font and size decides which glyph set is in use.
 */
#include "engine/ui/Text.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace TextTests
{
using OrvelEngine::GameObject;
using OrvelEngine::TextAnchor;
using OrvelEngine::Vector2;
using OrvelEngine::UI::FontData;
using OrvelEngine::UI::Text;

// A glyph set of line height 10 in which every character advances 10, the space included.
std::unique_ptr<FontData> EvenGlyphs()
{
    std::unique_ptr<FontData> set(new FontData(10));
    for (auto& glyph : set->glyphs)
        glyph.advance = 10.0f;
    return set;
}

// "a@(-50,17.5) b@(-40,17.5)": each placed glyph with its pen position.
std::string Placed(const System::Collections::Generic::List<Text::Placement>& placements)
{
    // Default stream formatting drops trailing zeros, so -50.0f prints as "-50" and the expected
    // strings must be written that way.
    std::ostringstream out;
    for (uint64_t i = 0; i < placements.Count(); ++i)
        out << (i > 0 ? " " : "") << placements[i].code << "@(" << placements[i].pen.x << "," << placements[i].pen.y
            << ")";
    return out.str();
}

class TextTest : public ::testing::Test
{
protected:
    // The owner is declared before the text, so it exists when its pointer is passed here and is
    // destroyed after the text.
    TextTest() : owner(new GameObject("Label", true)), text(ObjectPool<Text>::Create(owner.get())) {}

    // Goes through the setters, then passes the glyph set directly, so the text needs no font or
    // size of its own.
    std::string Layout(const char* s, TextAnchor anchor, float width, float height)
    {
        text->SetText(s);
        text->SetAlignment(anchor);
        return Placed(text->Layout(width, height, *glyphs));
    }

    stde::shared_ptr<GameObject> owner;
    stde::shared_ptr<Text> text;
    std::unique_ptr<FontData> glyphs = EvenGlyphs();
};

TEST_F(TextTest, OnlyNewlinesAndPrintableAsciiAreVisible)
{
    struct Case
    {
        std::string text;
        std::string visible;
    };
    // Tab, carriage return, control characters, DEL and every byte from 0x80 up are dropped; a
    // two-byte UTF-8 letter therefore vanishes whole. GetText still returns the unfiltered string.
    const Case cases[] = {
        {"Score: 10", "Score: 10"},
        {"a\tb\rc\n", "abc\n"},
        {"caf\xc3\xa9~", "caf~"},
        {std::string("\x01\x7f\x80", 3), ""},
        {" ~", " ~"},
    };
    for (const Case& c : cases)
    {
        text->SetText(c.text);
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_EQ(text->visibleText, c.visible) << c.text;
    }
}

TEST_F(TextTest, EachAnchorPlacesTheLinesInTheRectangle)
{
    // A 100 x 50 rectangle; lines "ab" (20 wide) and "c" (10 wide); line height 10.
    struct Case
    {
        TextAnchor anchor;
        const char* expected;
    };
    // The first baseline is 7.5 below the top of the block: 25 - 7.5 = 17.5 for upper, 10 - 7.5 =
    // 2.5 for a 20 high middle block. Lower puts the last baseline on the bottom edge, -25. Each
    // line is aligned by its own width, so centred "c" starts at -5. Values outside the nine
    // anchors place nothing.
    const Case cases[] = {
        {TextAnchor::UpperLeft, "a@(-50,17.5) b@(-40,17.5) c@(-50,7.5)"},
        {TextAnchor::UpperCenter, "a@(-10,17.5) b@(0,17.5) c@(-5,7.5)"},
        {TextAnchor::UpperRight, "a@(30,17.5) b@(40,17.5) c@(40,7.5)"},
        {TextAnchor::MiddleLeft, "a@(-50,2.5) b@(-40,2.5) c@(-50,-7.5)"},
        {TextAnchor::MiddleCenter, "a@(-10,2.5) b@(0,2.5) c@(-5,-7.5)"},
        {TextAnchor::MiddleRight, "a@(30,2.5) b@(40,2.5) c@(40,-7.5)"},
        {TextAnchor::LowerLeft, "a@(-50,-15) b@(-40,-15) c@(-50,-25)"},
        {TextAnchor::LowerCenter, "a@(-10,-15) b@(0,-15) c@(-5,-25)"},
        {TextAnchor::LowerRight, "a@(30,-15) b@(40,-15) c@(40,-25)"},
        {static_cast<TextAnchor>(9), ""},
        {static_cast<TextAnchor>(-1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout("ab\nc", c.anchor, 100.0f, 50.0f), c.expected) << int(c.anchor);
}

// One line is a block 10 high with its baseline at 5 - 7.5 = -2.5. The newline makes it 20 high,
// which raises the same line to 2.5.
TEST_F(TextTest, ATrailingNewlineIsAnEmptyLineThatMovesMiddleAndLowerBlocks)
{
    EXPECT_EQ(Layout("ab", TextAnchor::MiddleLeft, 100.0f, 50.0f), "a@(-50,-2.5) b@(-40,-2.5)");
    EXPECT_EQ(Layout("ab\n", TextAnchor::MiddleLeft, 100.0f, 50.0f), "a@(-50,2.5) b@(-40,2.5)");
    EXPECT_EQ(Layout("ab\n", TextAnchor::LowerLeft, 100.0f, 50.0f), "a@(-50,-15) b@(-40,-15)");
}

// Four glyphs are 40 wide, so the line starts at -20 and overhangs the 20 wide rectangle by 10 on
// both sides.
TEST_F(TextTest, CenteredLinesLongerThanTheRectangleAreNotWrapped)
{
    EXPECT_EQ(Layout("abcd", TextAnchor::UpperCenter, 20.0f, 50.0f),
              "a@(-20,17.5) b@(-10,17.5) c@(0,17.5) d@(10,17.5)");
}

TEST_F(TextTest, UpperLeftWrapsWordsAndBreaksWordsWiderThanTheRectangle)
{
    // Height 50: the first baseline is at 17.5, the next ones 10 lower each.
    struct Case
    {
        const char* name;
        const char* text;
        float width;
        const char* expected;
    };
    // Spaces advance the pen but are never placed. In "x abcd" the a ends at 30 of 35 and stays,
    // while b would end at 40 and moves down. At width 5 even the first glyph breaks, so the first
    // line stays empty and a lands at 7.5.
    const Case cases[] = {
        {"words that fit share a line", "ab c", 45.0f, "a@(-22.5,17.5) b@(-12.5,17.5) c@(7.5,17.5)"},
        {"a word that does not fit moves down", "ab cd", 45.0f,
         "a@(-22.5,17.5) b@(-12.5,17.5) c@(-22.5,7.5) d@(-12.5,7.5)"},
        {"a space that does not fit is dropped", "ab cd", 20.0f, "a@(-10,17.5) b@(0,17.5) c@(-10,7.5) d@(0,7.5)"},
        {"a wide word starts where the last one ended and breaks between characters", "x abcd", 35.0f,
         "x@(-17.5,17.5) a@(2.5,17.5) b@(-17.5,7.5) c@(-7.5,7.5) d@(2.5,7.5)"},
        {"a glyph wider than the rectangle gets a line of its own", "ab", 5.0f, "a@(-2.5,7.5) b@(-2.5,-2.5)"},
        {"a newline starts a line", "a\nb", 100.0f, "a@(-50,17.5) b@(-50,7.5)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout(c.text, TextAnchor::UpperLeft, c.width, 50.0f), c.expected) << c.name;
}

TEST_F(TextTest, WithoutAGlyphSetNothingIsDrawn)
{
    OrvelEngine::MatrixStack::Instantiate();
    text->SetText("never drawn");
    // The size set without a font leaves no glyph set.
    text->SetFontSize(24);
    EXPECT_EQ(text->GetFontSize(), 24);
    EXPECT_FALSE(text->fontData);
    // There is no result to compare: the test passes when Render returns without a glyph set.
    text->Render();
    OrvelEngine::MatrixStack::Destroy();
}

TEST_F(TextTest, ACloneCopiesTheTextAndItsGlyphSet)
{
    // The control character makes the raw and visible texts differ, so the copy of each is checked
    // separately.
    text->SetText("Hi\x01");
    text->SetAlignment(TextAnchor::LowerRight);
    text->fontSize = 12;
    text->fontData = stde::shared_ptr<FontData>(new FontData(12));
    text->color = OrvelEngine::Color(1.0f, 0.0f, 0.0f, 0.5f);
    text->raycastTarget = true;
    text->enabled = false;
    // Cleared so that a dirty copy can only come from Clone marking it, not from copying the flag.
    text->dirty = false;

    stde::shared_ptr<GameObject> other(new GameObject("Copy", true));
    stde::shared_ptr<Text> copy = stde::dynamic_pointer_cast<Text>(text->Clone(*other));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->gameObject, other.get());
    EXPECT_EQ(copy->text, "Hi\x01");
    EXPECT_EQ(copy->visibleText, "Hi");
    EXPECT_EQ(copy->alignment, TextAnchor::LowerRight);
    EXPECT_EQ(copy->fontSize, 12);
    // The glyph set is shared by pointer, not rebuilt for the copy.
    EXPECT_EQ(copy->fontData.get(), text->fontData.get());
    EXPECT_EQ(copy->color.a, 0.5f);
    EXPECT_TRUE(copy->raycastTarget);
    EXPECT_FALSE(copy->enabled);
    EXPECT_TRUE(copy->dirty);
}
} // namespace TextTests

namespace AssetTests
{
using OrvelEngine::TextAnchor;
using OrvelEngine::UI::Text;

// Must be installed on the machine: copy_file throws when its source is missing.
constexpr const char* dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives the text real font files under the two names the tests expect, "builtin/arial" and "ui".
class TextFontTest : public GlAssetFixture
{
protected:
    void SetUp() override
    {
        GlAssetFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        std::filesystem::create_directories("assets/builtin");
        // Without an overwrite option copy_file throws if the target exists, so each test needs a
        // folder without these files.
        std::filesystem::copy_file(dejaVuSans, "assets/builtin/arial.ttf");
        std::filesystem::copy_file(dejaVuSans, "assets/ui.ttf");
        owner = stde::shared_ptr<OrvelEngine::GameObject>(new OrvelEngine::GameObject("Label", true));
        text = ObjectPool<Text>::Create(owner.get());
    }

    void TearDown() override
    {
        // Releases the text before its owner, and both before the base fixture is torn down. After
        // a skip the pointers are empty and the resets do nothing.
        text.reset();
        owner.reset();
        GlAssetFixture::TearDown();
    }

    stde::shared_ptr<OrvelEngine::GameObject> owner;
    stde::shared_ptr<Text> text;
};

// The JSON names fontSize before font, yet a size set without a font makes no glyph set. Getting
// one of size 18 shows that the font is applied first, whatever the order in the file.
TEST_F(TextFontTest, SceneFieldsApplyTheFontBeforeItsSize)
{
    Serializer::FromJson(*text, JsonParse(R"({"alignment": "MiddleCenter", "text": "Play", "fontSize": 18,
                                              "font": "ui"})"));
    ASSERT_TRUE(text->font);
    EXPECT_EQ(text->font->GetName(), "ui");
    ASSERT_TRUE(text->fontData);
    EXPECT_EQ(text->fontData->size, 18);
    EXPECT_EQ(text->visibleText, "Play");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    // An unknown anchor name leaves the alignment as it was.
    Serializer::FromJson(*text, JsonParse(R"({"alignment": "Centre"})"));
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
}

TEST_F(TextFontTest, ANullFontSelectsTheBuiltInFontAndANewFontWaitsForTheNextSize)
{
    text->SetFont(stde::shared_ptr<OrvelEngine::Font>());
    ASSERT_TRUE(text->font);
    EXPECT_EQ(text->font->GetName(), "builtin/arial");
    text->SetFontSize(20);
    // Holding the first set keeps it alive, so a new set cannot reuse its address and pass for the
    // old one below.
    const stde::shared_ptr<OrvelEngine::UI::FontData> first = text->fontData;
    ASSERT_TRUE(first);

    text->SetFont(OrvelEngine::Resources::Load<OrvelEngine::Font>("ui"));
    EXPECT_EQ(text->fontData.get(), first.get());
    // The size is unchanged at 20, but setting it again still replaces the set, because the font
    // is now different.
    text->SetFontSize(20);
    EXPECT_NE(text->fontData.get(), first.get());
}
} // namespace AssetTests
