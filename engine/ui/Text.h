#pragma once
#include <cstdint>

#include "core/List.h"
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/runtime/Font.h"
#include "engine/runtime/FontData.h"
#include "engine/ui/Graphic.h"

namespace OrvelEngine
{
// Where a text block sits in its rectangle. Only UpperLeft wraps at the rectangle's width; the others
// break lines at newlines only.
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
} // namespace OrvelEngine

namespace OrvelEngine::UI
{
// A string drawn glyph by glyph in its game object's RectTransform rectangle, from the glyph set of
// its font at its font size. Nothing of the layout is kept: it is redone at every draw. One glyph
// pixel is one unit of the current coordinates, so under a canvas scaler a reference unit is a font
// pixel. The line height is the glyph set's size. Texts come from a pool of 4095 and require a
// "RectTransform" beside them.
//
// A text without a glyph set (its size was never set, or it had no font when the size was set) draws
// nothing.
class Text : public Graphic
{
    RTTR_ENABLE(Graphic)

public:
    // One glyph of a layout: the character and its pen position on the baseline.
    struct Placement
    {
        char code;
        Vector2 pen;
    };

    explicit Text(GameObject* owner);
    ~Text() override = default;

    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Nothing: a text keeps no geometry.
    void Rebuild() override;
    // Lays visibleText out and draws each glyph with the draw colour at the current matrix times its
    // pen position.
    void Render() override;

    // The glyphs of visibleText placed for a width x height rectangle with the given glyph set, in
    // drawing order; newlines and spaces place nothing. Empty for an alignment outside the nine anchors.
    System::Collections::Generic::List<Placement> Layout(const float& width, const float& height,
                                                         const FontData& glyphs) const;

    const String& GetText() const { return text; }
    // Stores s and keeps of it, in order, the newlines and the codes 32 to 126 as visibleText.
    void SetText(const String& s);
    const stde::shared_ptr<Font>& GetFont() const { return font; }
    // Stores a font; null selects "builtin/arial". The glyph set changes only with the next size.
    void SetFont(const stde::shared_ptr<Font>& value);
    const int& GetFontSize() const { return fontSize; }
    // Stores the size and takes the font's glyph set of that size; none without a font.
    void SetFontSize(const int& size);
    const TextAnchor& GetAlignment() const { return alignment; }
    void SetAlignment(const TextAnchor& value) { alignment = value; }

    TextAnchor alignment;            // where the block sits; UpperLeft at creation; 0 to 8
    stde::shared_ptr<Font> font;     // the typeface; null at creation
    int fontSize;                    // pixel size of the glyph set; 0 at creation
    stde::shared_ptr<FontData> fontData; // the set of font at fontSize, taken by SetFontSize; null until then
    String text;                     // the string as set
    String visibleText;              // the drawable characters of text: newline and 32 to 126
};
} // namespace OrvelEngine::UI

// A text is made together with its demand for a rect transform.
template <>
struct ObjectPoolAfterCreate<OrvelEngine::UI::Text>
{
    static void Run(OrvelEngine::UI::Text& text) { text.requiredComponents.Add("RectTransform"); }
};
