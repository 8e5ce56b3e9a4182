#pragma once
#include <cstdint>

#include "engine/runtime/Mesh.h"

namespace OrvelEngine::UI
{
// One character of a glyph set, ready to draw at a pen position on the baseline.
struct Glyph
{
    uint32_t texture = 0; // the set's GL texture of this code (textures[code]); 0 only before the set is made
    Mesh mesh;            // two triangles over the glyph's bitmap, in pixels from the pen, y up; empty for a
                          // glyph FreeType could not load
    float advance = 0.0f; // to the next pen position, whole pixels; 0 for a glyph that could not be loaded
};

// The 128 ASCII codes of one font at one pixel size, rasterised once and shared by every text that
// uses that font and size. Owns its 128 textures.
struct FontData
{
    static constexpr int32_t CodeCount = 128;

    explicit FontData(const int32_t& size);
    // Deletes the textures, unless the GL context has already gone (they went with it).
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    int32_t size;                    // the size asked for
    float sizeAsFloat;               // the same as a float; the text's line height
    uint32_t textures[CodeCount]{};  // GL texture names, index = character code
    Glyph glyphs[CodeCount];         // index = character code
};
} // namespace OrvelEngine::UI
