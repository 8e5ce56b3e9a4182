#pragma once
#include <rttr/type>

#include "core/Color.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine
{
class Sprite;

namespace Tilemaps
{
// How one cell of a tilemap looks and whether it blocks: a sprite, a tint and a collidable flag, read
// from a ".tile" file ({"sprite": name, "color": {"r", "g", "b", "a"}, "collidable": bool}; absent keys
// keep the defaults). The resources cache makes tiles from their pool of 512 and keeps one per name;
// tilemap cells share it. Reflected as "Tile" with "sprite", "color" and "collidable".
class Tile : public IResource
{
public:
    // Reads the file at path (which exists); the kept path drops a leading "assets/". Invalid JSON is
    // logged with the file and leaves the tile unusable, which the cache reports as a failed load.
    explicit Tile(const String& path);
    ~Tile() override = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // The kept path without its last extension: the name the tile was loaded under (with the
    // resources folder "assets"), which tilemaps write into scene files.
    String GetName() const override;

    bool IsCollidable() const;

    RTTR_ENABLE()

public:
    stde::shared_ptr<Sprite> sprite; // drawn in each cell of this tile; empty draws a flat quad in color
    Color color;                     // tint multiplied into the sprite, channels 0 to 1; white by default
    bool collidable;                 // the cell blocks bodies and navigation; false unless the file says so
    String path;                     // the file's path less a leading "assets/"; the source of the name
    bool readable;                   // the file was JSON; not reflected
};
} // namespace Tilemaps

template <>
struct ResourceTraits<Tilemaps::Tile>
{
    static constexpr const char* tag = "ti";
    static constexpr const char* extension = "tile";
    static constexpr const char* word = "Tile";
    // From the tile pool; empty when all its slots are in use (the pool reports it).
    static stde::shared_ptr<Tilemaps::Tile> Construct(const String& path);
    static bool IsUsable(const Tilemaps::Tile& tile) { return tile.readable; }
};
} // namespace OrvelEngine
