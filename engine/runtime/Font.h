#pragma once
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/runtime/FontData.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine
{
// A ".ttf" face opened with FreeType, with one glyph set per pixel size that a text asked for. A set is
// made whole (all 128 ASCII codes, control codes included) on the first request for its size and lives
// while the font's table or any text holds it.
//
// Sizes are character sizes at 64 dpi, so an em is size * 64 / 72 pixels.
class Font : public IResource
{
public:
    // Opens the face of a full path; name = the path without a leading "assets/".
    explicit Font(const String& path);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    String GetName() const override;

    // Whether FreeType opened the file: both handles set. The cache discards a font that is not.
    bool IsUsable() const { return library != nullptr && face != nullptr; }

    // The shared glyph set of this size, made on first request.
    stde::shared_ptr<UI::FontData> GetFontData(const int32_t& size);
    // Drops the glyph sets only this font still holds, deleting their textures.
    void ReleaseUnusedSizes();
    // Rasterises one code into its texture and builds its mesh and advance at the face's current size.
    // A glyph FreeType cannot load stays empty (no triangles, advance 0) with its texture name.
    void RenderGlyph(UI::FontData& set, const int32_t& code);

    // The 8-bit coverage of one pixel of a rendered bitmap, read through its pitch (a negative pitch
    // stores the bottom row first) in its pixel mode: 8-bit gray as it is, 1-bit mono (embedded strikes)
    // as 0 or 255, 2- and 4-bit gray scaled up; any other mode counts as uncovered.
    static uint8_t BitmapCoverage(const FT_Bitmap& bitmap, uint32_t column, uint32_t row);

    FT_Library library = nullptr; // null until FT_Init_FreeType succeeded
    FT_Face face = nullptr;       // null until FT_New_Face succeeded
    // Glyph sets by size; a set whose only owner is this table is unused.
    System::Collections::Generic::Dictionary<int, stde::shared_ptr<UI::FontData>> sizes;
    String name; // the constructor's path less a leading "assets/"
};

template <>
struct ResourceTraits<Font> : PlainResourceTraits<Font>
{
    static constexpr const char* tag = "fo";
    static constexpr const char* extension = "ttf";
    static constexpr const char* word = "Font";
    static bool IsUsable(const Font& font) { return font.IsUsable(); }
};
} // namespace OrvelEngine
