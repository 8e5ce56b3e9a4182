/*
 * Builds a tile by parsing its JSON file once, in the constructor, and filling it through the
 * reflected properties, so the names registered at the end are the keys a file can set.
 */
#include "engine/physics/Tile.h"

#include <rttr/registration>

#include "core/File.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "core/Serializer.h"
#include "engine/runtime/Sprite.h"

OBJECT_POOL(OrvelEngine::Tilemaps::Tile, 512);

namespace OrvelEngine
{
namespace Tilemaps
{
// In the body, path means the parameter, which hides the shortened member of the same name.
Tile::Tile(const String& path)
    : color(1.0f, 1.0f, 1.0f, 1.0f), collidable(false), path(path.RemovePrefix("assets/")), readable(false)
{
    // The file is read under the full path it was found at, not the shortened one.
    rapidjson::Document document;
    readable = JsonTryParseFile(File::ReadAllText(path), path, document);
    // A named local lives until the constructor returns, so it spans the FromJson call.
    const Serializer::FileReport report(path);
    if (readable)
        Serializer::FromJson(*this, document);
}

String Tile::GetName() const
{
    return NameFromPath(path);
}

bool Tile::IsCollidable() const
{
    return collidable;
}
} // namespace Tilemaps

stde::shared_ptr<Tilemaps::Tile> ResourceTraits<Tilemaps::Tile>::Construct(const String& path)
{
    return ObjectPool<Tilemaps::Tile>::Create(path);
}

namespace
{
// Initialising this constant performs the registration during static initialisation.
const bool tileLoader = Resources::RegisterType<Tilemaps::Tile>();
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::Tilemaps::Tile;
    rttr::registration::class_<Tile>("Tile")
        .property("sprite", &Tile::sprite)
        .property("color", &Tile::color)
        .property("collidable", &Tile::collidable);
}
