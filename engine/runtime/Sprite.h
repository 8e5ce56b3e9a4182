#pragma once
#include <cstdint>

#include <rttr/type>

#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Texture2D.h"

namespace OrvelEngine
{
// The image asset that components refer to (images, tiles, particles, animated sprites): always the
// whole of a texture of its own, which no other sprite shares, so two names for one file give two
// sprites with two GL textures. Reflected as "Sprite" with no properties; not a System::Object, so
// its reflection operations follow the resource slots.
class Sprite : public IResource
{
public:
    // The texture comes uncached from the same path; name = the path without a leading "assets/".
    explicit Sprite(const String& path);
    ~Sprite() override = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The name without its last extension: what scene and prefab files store for a sprite field.
    // It leads back to the file only while the resources folder is "assets".
    String GetName() const override;

    RTTR_ENABLE()

public:
    stde::shared_ptr<Texture2D> texture; // empty when the texture could not be made; drawn untextured
    String name;                         // the constructor's path less a leading "assets/"
};

// The texture coordinates of one cell of a sprite sheet of rows by columns cells, counted row by row
// from the top left, as fractions of 1: top and bottom of the cell's row, then left and right of its
// column. rows and columns must not be 0 (callers test first).
struct GridCellUV
{
    float top;
    float bottom;
    float left;
    float right;
};
GridCellUV GetGridCellUV(const int32_t& index, const int32_t& rows, const int32_t& columns);

template <>
struct ResourceTraits<Sprite> : PlainResourceTraits<Sprite>
{
    static constexpr const char* tag = "sp";
    static constexpr const char* extension = "dds";
    static constexpr const char* word = "Sprite";
};
} // namespace OrvelEngine
