/*
 * Paints a tile into one cell of a tilemap and swaps it with the cell's earlier content on undo
 * and redo. The tile that is out of the map is owned here, in previous while the command is
 * applied and in detached while it is undone; the one in the map is observed.
 */
#include "editor/core/Command_AddTileToTilemap.h"

#include "engine/physics/Tilemap.h"
#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
using OrvelEngine::Tilemaps::Tile;
using OrvelEngine::Tilemaps::Tilemap;

namespace
{
stde::observer_ptr<Tilemap> ObserveTilemap(Tilemap* tilemap)
{
    if (tilemap == nullptr)
        return stde::observer_ptr<Tilemap>();
    return stde::observer_ptr<Tilemap>(stde::static_pointer_cast<Tilemap>(tilemap->SharedFromThis()));
}
} // namespace

Command_AddTileToTilemap::Command_AddTileToTilemap(Tilemap* tilemap, const stde::shared_ptr<Tile>& tile,
                                                   const OrvelEngine::Vector2Int& cell)
    : tilemap(ObserveTilemap(tilemap)), tile(tile), cell(cell)
{
    // Without a tilemap the observer stays empty, so Undo and Redo answer false.
    if (tilemap == nullptr)
        return;
    RecordNames(tilemap->gameObject, nullptr);
    // Read before the cell is overwritten; previous stays null when the cell had no entry, which
    // later tells Undo to remove the entry.
    tilemap->cells.TryGetValue(cell, previous);
    tilemap->cells[cell] = tile;
}

String Command_AddTileToTilemap::ToString() const
{
    const String name = tilemap.expired() ? recordedName : tilemap->gameObject->name();
    return "Add Tile to Tilemap(" + name + ") at " + cell.ToString();
}

bool Command_AddTileToTilemap::Undo()
{
    if (tilemap.expired() || tile.expired())
        return false;
    // Locked first, because changing the cell can release the tile's last other owner.
    detached = tile.lock();
    if (previous != nullptr)
    {
        tilemap->cells[cell] = previous;
        previous.reset();
    }
    else
    {
        tilemap->cells.Remove(cell);
    }
    return true;
}

bool Command_AddTileToTilemap::Redo()
{
    if (tilemap.expired() || detached == nullptr)
        return false;
    previous.reset();
    // The cell is read afresh, so the next undo restores what this redo replaced.
    tilemap->cells.TryGetValue(cell, previous);
    tilemap->cells[cell] = detached;
    tile = stde::observer_ptr<Tile>(detached);
    detached.reset();
    return true;
}
} // namespace OrvelEditor
