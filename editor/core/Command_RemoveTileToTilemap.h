#pragma once
#include "core/Vector2Int.h"
#include "editor/core/Command.h"

namespace OrvelEngine::Tilemaps
{
class Tile;
class Tilemap;
} // namespace OrvelEngine::Tilemaps

namespace OrvelEditor
{
// A cell erased. The removal happens in the constructor; the caller only records.
class Command_RemoveTileToTilemap : public Command
{
public:
    Command_RemoveTileToTilemap(OrvelEngine::Tilemaps::Tilemap* tilemap, const OrvelEngine::Vector2Int& cell);

    // "Remove Tile from Tilemap(<entity name>) at Vector2Int{x,y}".
    String ToString() const override;
    // The erased tile back into the cell; false when the tilemap is gone or nothing was erased.
    bool Undo() override;
    // Erases the cell again; false when the tilemap is gone or nothing was put back.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap> tilemap;
    stde::shared_ptr<OrvelEngine::Tilemaps::Tile> restored; // the tile put back by the last undo
    stde::shared_ptr<OrvelEngine::Tilemaps::Tile> removed;  // the tile taken out by construction or the last redo
    OrvelEngine::Vector2Int cell;
};
} // namespace OrvelEditor
