/*
 * Builds a sprite around its own texture, computes sheet cell coordinates, and hooks the type into
 * the resource cache and the field serializer during static initialisation.
 */
#include "engine/runtime/Sprite.h"

#include <rttr/registration>

#include "core/Serializer.h"

namespace OrvelEngine
{
Sprite::Sprite(const String& path) : texture(Resources::CreateTexture2D(path)), name(path.RemovePrefix("assets/"))
{
}

String Sprite::GetName() const
{
    return NameFromPath(name);
}

GridCellUV GetGridCellUV(const int32_t& index, const int32_t& rows, const int32_t& columns)
{
    // For index 5 in 2 rows of 4 columns, row and column are both 1, giving top 0.5, bottom 1,
    // left 0.25 and right 0.5.
    const int32_t row = index / columns;
    const int32_t column = index % columns;
    const float rowStep = 1.0f / float(rows);
    const float columnStep = 1.0f / float(columns);
    return {float(row) * rowStep, float(row + 1) * rowStep, float(column) * columnStep, float(column + 1) * columnStep};
}

namespace
{
const bool spriteLoader = Resources::RegisterType<Sprite>();
// Sprite fields of scene, prefab and other asset files are read and written by name through the cache.
const bool spriteFieldsUseTheCache = [] {
    Serializer::SetResourceLoader<Sprite>(ResourceTraits<Sprite>::word, &Resources::Load<Sprite>);
    return true;
}();
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::Sprite>("Sprite");
}
