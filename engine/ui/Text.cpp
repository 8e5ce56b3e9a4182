/*
 * Turns a string into placed glyphs and draws them. Setting the text filters it into a drawable
 * copy; setting the size takes the glyph set from the font held at that moment, so the font has to
 * be set first. Render lays the glyphs out afresh and draws one mesh for each. Layout sends the
 * upper-left anchor to the word wrapper and the other eight to the line placer; both use
 * coordinates centred on the rectangle, with y pointing up.
 */
#include "engine/ui/Text.h"

#include <rttr/registration>

#include "core/Matrix3x3.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

OBJECT_POOL(OrvelEngine::UI::Text, 4095);

namespace OrvelEngine::UI
{
namespace
{
using Placements = System::Collections::Generic::List<Text::Placement>;

// The mask keeps the index within 0 to 127 for any char value, signed or not.
float Advance(const FontData& glyphs, char c)
{
    return glyphs.glyphs[static_cast<unsigned char>(c) & 127].advance;
}

// The width of every line between newlines; a trailing newline ends with a line of width 0.
System::Collections::Generic::List<float> LineWidths(const String& s, const FontData& glyphs)
{
    System::Collections::Generic::List<float> widths;
    float width = 0.0f;
    for (char c : s)
    {
        if (c == '\n')
        {
            widths.Add(width);
            width = 0.0f;
        }
        else
            width += Advance(glyphs, c);
    }
    // The last line has no newline to close it. Adding it here means the list is never empty,
    // which LayOutLines relies on when it reads widths[0].
    widths.Add(width);
    return widths;
}

// The left end of a line, with x = 0 at the rectangle's centre. For w = 200 and a line of 60,
// columns 0, 1 and 2 start at -100, -30 and 40.
float LineStart(int column, float w, float lineWidth)
{
    if (column == 0)
        return -w / 2.0f;
    if (column == 1)
        return -lineWidth / 2.0f;
    return w / 2.0f - lineWidth;
}

// Every anchor but UpperLeft: lines break at newlines only, each placed after its own width.
void LayOutLines(const String& s, const FontData& glyphs, int row, int column, float w, float h, Placements& out)
{
    const float lh = glyphs.sizeAsFloat;
    const System::Collections::Generic::List<float> widths = LineWidths(s, glyphs);
    const float count = static_cast<float>(widths.Count());
    // The baseline of the first line; later ones step down by lh. Rows 0 and 1 count a line as
    // 0.75 lh above its baseline and 0.25 lh below. With lh = 20, h = 100 and three lines, the top
    // row starts at 35, the middle row at 15 (a block from 30 to -30) and the bottom row at -10,
    // which puts the last baseline on the bottom edge, -50.
    float baseline;
    if (row == 0)
        baseline = h / 2.0f - 0.75f * lh;
    else if (row == 1)
        baseline = (count - 1.0f) * lh * 0.5f - 0.25f * lh;
    else
        baseline = (count - 1.0f) * lh - h / 2.0f;
    uint64_t line = 0;
    Vector2 pen(LineStart(column, w, widths[0]), baseline);
    for (char c : s)
    {
        if (c == '\n')
        {
            ++line;
            // The index stays in range because widths holds one entry more than there are
            // newlines.
            pen = Vector2(LineStart(column, w, widths[line]), pen.y - lh);
            continue;
        }
        // A space gets a placement here too, while LayOutWrapped only moves the pen for it.
        out.Add(Text::Placement{c, pen});
        pen.x += Advance(glyphs, c);
    }
}

// UpperLeft: words wrap at the width; a word wider than the width breaks between characters.
void LayOutWrapped(const String& s, const FontData& glyphs, float w, float h, Placements& out)
{
    const float lh = glyphs.sizeAsFloat;
    Vector2 pen(-w / 2.0f, h / 2.0f - 0.75f * lh);
    // Kept in step with the pen: pen.x is total - w / 2, so both must change together.
    float total = 0.0f; // advance used on the current line
    auto newLine = [&]() {
        pen = Vector2(-w / 2.0f, pen.y - lh);
        total = 0.0f;
    };
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i)
    {
        const char c = s[i];
        if (c == ' ')
        {
            const float advance = Advance(glyphs, c);
            // Only the one space that overflows is dropped; further spaces of the same run indent
            // the new line.
            if (total + advance > w)
                newLine(); // the space that does not fit is dropped
            else
            {
                pen.x += advance;
                total += advance;
            }
            continue;
        }
        if (c == '\n')
        {
            newLine();
            continue;
        }
        // The character at i is neither a space nor a newline here, so the word has at least one
        // character and the step back after it cannot go below the word's start.
        size_t end = i;
        float wordAdvance = 0.0f;
        while (end < n && s[end] != ' ' && s[end] != '\n')
            wordAdvance += Advance(glyphs, s[end++]);
        // With w = 100 and 70 used, a word of 40 moves down whole. A word of 100 or more would not
        // fit beside anything, so it starts at 70 and is split by the check in the loop below.
        if (wordAdvance < w && wordAdvance + total > w)
            newLine();
        for (; i < end; ++i)
        {
            const float advance = Advance(glyphs, s[i]);
            if (total + advance > w)
                newLine();
            out.Add(Text::Placement{s[i], pen});
            pen.x += advance;
            total += advance;
        }
        --i; // the loop's step moves on to the character after the word
    }
}
} // namespace

Text::Text(GameObject* owner) : Graphic(owner), alignment(TextAnchor::UpperLeft), fontSize(0)
{
}

stde::shared_ptr<Component> Text::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Text> copy = ObjectPool<Text>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->font = font;
    copy->fontSize = fontSize;
    // The setters are bypassed: the clone shares the source's glyph set without asking the font
    // again.
    copy->fontData = fontData;
    copy->text = text;
    copy->visibleText = visibleText;
    copy->alignment = alignment;
    copy->dirty = true;
    return copy;
}

void Text::Rebuild()
{
}

void Text::Render()
{
    if (visibleText.empty() || !fontData)
        return;
    // The owner may hold a plain Transform, which has no size to lay the text out in.
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    if (rect == nullptr)
        return;
    const Placements placements = Layout(rect->width, rect->height, *fontData);
    Color drawColor;
    GetDrawColor(drawColor);
    const Matrix3x3 m = MatrixStack::GetCurrent();
    for (const Placement& p : placements)
    {
        const Glyph& glyph = fontData->glyphs[static_cast<unsigned char>(p.code) & 127];
        Draw::Mesh(glyph.texture, drawColor, glyph.mesh, m * Matrix3x3::CreateTranslation(p.pen));
    }
}

System::Collections::Generic::List<Text::Placement> Text::Layout(const float& width, const float& height,
                                                                 const FontData& glyphs) const
{
    Placements out;
    const int anchor = static_cast<int>(alignment);
    if (visibleText.empty() || anchor < 0 || anchor > 8)
        return out;
    // Anchors are numbered row by row, so the quotient by 3 is the row and the remainder the
    // column: MiddleRight, 5, gives row 1, column 2. Renumbering the enumeration would break this.
    if (alignment == TextAnchor::UpperLeft)
        LayOutWrapped(visibleText, glyphs, width, height, out);
    else
        LayOutLines(visibleText, glyphs, anchor / 3, anchor % 3, width, height, out);
    return out;
}

void Text::SetText(const String& s)
{
    text = s;
    visibleText.clear();
    // Tabs, carriage returns and the bytes of multi-byte UTF-8 characters drop out without a
    // substitute: "a", tab, "b" becomes "ab".
    for (char c : s)
        if (c == '\n' || (c >= 32 && c <= 126))
            visibleText += c;
}

void Text::SetFont(const stde::shared_ptr<Font>& value)
{
    font = value ? value : Resources::Load<Font>("builtin/arial");
}

void Text::SetFontSize(const int& size)
{
    fontSize = size;
    // The set is fetched even when the size is unchanged, so repeating the call after SetFont
    // brings the new font into use.
    fontData = font ? font->GetFontData(size) : stde::shared_ptr<FontData>();
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Text", [](GameObject& owner) -> Component* { return owner.AddComponent<Text>(); });
}
} // namespace OrvelEngine::UI

// The font is listed before fontSize. Code that assigns properties in this order gets the glyph
// set of the new font; the other way round it would come from the previous font, or from none.
RTTR_REGISTRATION
{
    using OrvelEngine::TextAnchor;
    using OrvelEngine::UI::Text;
    rttr::registration::class_<Text>("Text")
        .property("font", &Text::GetFont, &Text::SetFont)
        .property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .property("text", &Text::GetText, &Text::SetText)
        .property("alignment", &Text::GetAlignment, &Text::SetAlignment);
    rttr::registration::enumeration<TextAnchor>("TextAnchor")(
        rttr::value("LowerRight", TextAnchor::LowerRight), rttr::value("LowerCenter", TextAnchor::LowerCenter),
        rttr::value("LowerLeft", TextAnchor::LowerLeft), rttr::value("MiddleRight", TextAnchor::MiddleRight),
        rttr::value("MiddleCenter", TextAnchor::MiddleCenter), rttr::value("MiddleLeft", TextAnchor::MiddleLeft),
        rttr::value("UpperRight", TextAnchor::UpperRight), rttr::value("UpperCenter", TextAnchor::UpperCenter),
        rttr::value("UpperLeft", TextAnchor::UpperLeft));
}
