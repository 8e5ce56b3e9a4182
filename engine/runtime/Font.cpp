#include "engine/runtime/Font.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include FT_GLYPH_H

#include "core/Debug.h"
#include "core/Serializer.h"
#include "engine/runtime/Draw.h"
#include "platform/Gl.h"

namespace OrvelEngine
{
namespace
{
// The smallest power of two at least n; 1 for 0 and 1 (OpenGL 1.1 textures are powers of two).
int32_t PowerOfTwoAtLeast(uint32_t n)
{
    int32_t p = 1;
    while (uint32_t(p) < n)
        p *= 2;
    return p;
}

// The widest and tallest glyph bitmap of a set, in pixels: room for any real glyph of the size asked
// for (wide ligatures, tall accents), and a bound on the memory a broken font can ask for.
int32_t GlyphSizeBound(int32_t size)
{
    return 4 * std::max(size, 1) + 16;
}
} // namespace

Font::Font(const String& path) : name(path.RemovePrefix("assets/"))
{
    if (FT_Init_FreeType(&library) == 0)
        FT_New_Face(library, path.c_str(), 0, &face);
}

Font::~Font()
{
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
}

String Font::GetName() const
{
    return NameFromPath(name);
}

stde::shared_ptr<UI::FontData> Font::GetFontData(const int32_t& size)
{
    stde::shared_ptr<UI::FontData> set;
    if (sizes.TryGetValue(size, set))
        return set;
    set = stde::shared_ptr<UI::FontData>(new UI::FontData(size));
    FT_Set_Char_Size(face, FT_F26Dot6(size) * 64, FT_F26Dot6(size) * 64, 64, 64);
    Draw::Flush(); // the uploads bind the glyph textures
    glGenTextures(UI::FontData::CodeCount, set->textures);
    for (int32_t code = 0; code < UI::FontData::CodeCount; ++code)
        RenderGlyph(*set, code);
    sizes[size] = set;
    return set;
}

void Font::ReleaseUnusedSizes()
{
    for (auto entry = sizes.begin(); entry != sizes.end();)
    {
        if (entry->second.use_count() == 1)
            entry = sizes.Erase(entry);
        else
            ++entry;
    }
}

uint8_t Font::BitmapCoverage(const FT_Bitmap& bitmap, uint32_t column, uint32_t row)
{
    const int32_t pitch = bitmap.pitch;
    const uint32_t stride = uint32_t(std::abs(pitch));
    const uint8_t* line = bitmap.buffer + size_t(pitch >= 0 ? row : bitmap.rows - 1 - row) * stride;
    switch (bitmap.pixel_mode)
    {
    case FT_PIXEL_MODE_GRAY:
        return line[column];
    case FT_PIXEL_MODE_MONO:
        return (line[column >> 3] & (0x80u >> (column & 7))) != 0 ? 255 : 0;
    case FT_PIXEL_MODE_GRAY2:
        return uint8_t(((line[column >> 2] >> (6 - 2 * (column & 3))) & 3u) * 85u);
    case FT_PIXEL_MODE_GRAY4:
        return uint8_t(((line[column >> 1] >> (4 - 4 * (column & 1))) & 15u) * 17u);
    default:
        return 0;
    }
}

void Font::RenderGlyph(UI::FontData& set, const int32_t& code)
{
    UI::Glyph& glyph = set.glyphs[code];
    glyph.texture = set.textures[code];
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(code)), FT_LOAD_DEFAULT) != 0)
    {
        Debug::LogError("FT_Load_Glyph failed");
        return;
    }
    FT_Glyph copy = nullptr;
    if (FT_Get_Glyph(face->glyph, &copy) != 0)
    {
        Debug::LogError("FT_Get_Glyph failed");
        return;
    }
    // A hostile font can scale an outline far past the size asked for, and rendering it would take
    // seconds and gigabytes: such a glyph stays empty.
    FT_BBox box;
    FT_Glyph_Get_CBox(copy, FT_GLYPH_BBOX_PIXELS, &box);
    const FT_Pos bound = FT_Pos(GlyphSizeBound(set.size));
    if (box.xMax - box.xMin > bound || box.yMax - box.yMin > bound)
    {
        FT_Done_Glyph(copy);
        return;
    }
    // Only a bitmap glyph has rows to read; a glyph that cannot be rendered stays empty.
    if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0 || copy->format != FT_GLYPH_FORMAT_BITMAP)
    {
        FT_Done_Glyph(copy);
        return;
    }
    const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const uint32_t w = bitmap.width;
    const uint32_t h = bitmap.rows;
    const float left = float(bitmapGlyph->left);
    const float top = float(bitmapGlyph->top);
    const int32_t tw = PowerOfTwoAtLeast(w);
    const int32_t th = PowerOfTwoAtLeast(h);

    // Luminance and alpha both carry the coverage; the padding outside the bitmap is transparent.
    std::vector<uint8_t> image(size_t(tw) * size_t(th) * 2, 0);
    for (uint32_t row = 0; row < h; ++row)
    {
        uint8_t* out = image.data() + size_t(row) * size_t(tw) * 2;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        {
            // The common case, a whole row of 8-bit coverage at once.
            const uint8_t* line = bitmap.buffer + size_t(bitmap.pitch >= 0 ? row : h - 1 - row) * size_t(std::abs(bitmap.pitch));
            for (uint32_t column = 0; column < w; ++column, out += 2)
                out[0] = out[1] = line[column];
            continue;
        }
        for (uint32_t column = 0; column < w; ++column, out += 2)
            out[0] = out[1] = BitmapCoverage(bitmap, column, row);
    }
    glBindTexture(GL_TEXTURE_2D, set.textures[code]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Rows of a 1-pixel-wide image are 2 bytes long; the default alignment of 4 would read past them.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, image.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

    const float u = float(w) / float(tw);
    const float v = float(h) / float(th);
    const Vector2 bottomLeft(left, top - float(h));
    const Vector2 bottomRight(left + float(w), top - float(h));
    const Vector2 topLeft(left, top);
    const Vector2 topRight(left + float(w), top);
    glyph.mesh.AddTriangle(
        MeshTriangle(bottomLeft, Vector2(0.0f, v), bottomRight, Vector2(u, v), topLeft, Vector2(0.0f, 0.0f)));
    glyph.mesh.AddTriangle(
        MeshTriangle(bottomRight, Vector2(u, v), topRight, Vector2(u, 0.0f), topLeft, Vector2(0.0f, 0.0f)));
    glyph.advance = float(face->glyph->advance.x >> 6);
    FT_Done_Glyph(copy);
}

namespace
{
const bool fontLoader = Resources::RegisterType<Font>();
// Font fields of scene, prefab and other asset files are read and written by name through the cache.
const bool fontFieldsUseTheCache = [] {
    Serializer::SetResourceLoader<Font>(ResourceTraits<Font>::word, &Resources::Load<Font>);
    return true;
}();
}
} // namespace OrvelEngine
