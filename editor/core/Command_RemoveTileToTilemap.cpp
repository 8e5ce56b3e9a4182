/*
 * Erases one cell of a tilemap and can fill it again with the same tile. The tile passes between
 * removed and restored, and which of the two is set tells whether an undo or a redo is possible.
 */
#include "editor/core/Command_RemoveTileToTilemap.h"

#include "engine/physics/Tilemap.h"
#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
using OrvelEngine::Tilemaps::Tilemap;

Command_RemoveTileToTilemap::Command_RemoveTileToTilemap(Tilemap* tilemap, const OrvelEngine::Vector2Int& cell)
    : cell(cell)
{
    if (tilemap == nullptr)
        return;
    RecordNames(tilemap->gameObject, nullptr);
    this->tilemap = stde::observer_ptr<Tilemap>(stde::static_pointer_cast<Tilemap>(tilemap->SharedFromThis()));
    // The tile is fetched before its entry goes; for an empty cell removed stays null and Undo
    // answers false.
    tilemap->cells.TryGetValue(cell, removed);
    tilemap->cells.Remove(cell);
}

String Command_RemoveTileToTilemap::ToString() const
{
    const String name = tilemap.expired() ? recordedName : tilemap->gameObject->name();
    return "Remove Tile from Tilemap(" + name + ") at " + cell.ToString();
}

bool Command_RemoveTileToTilemap::Undo()
{
    if (tilemap.expired() || removed == nullptr)
        return false;
    restored = removed;
    tilemap->cells[cell] = restored;
    // Cleared so that a second undo in a row answers false.
    removed.reset();
    return true;
}

bool Command_RemoveTileToTilemap::Redo()
{
    if (tilemap.expired() || restored == nullptr)
        return false;
    // Takes what the cell holds now, which becomes the tile the next undo puts back.
    tilemap->cells.TryGetValue(cell, removed);
    tilemap->cells.Remove(cell);
    restored.reset();
    return true;
}
} // namespace OrvelEditor
