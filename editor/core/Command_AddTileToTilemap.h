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
// A tile painted into a cell. The placement happens in the constructor; the caller only records.
// Each undo puts back exactly what the cell held before that placement, however often the command
// goes back and forth.
class Command_AddTileToTilemap : public Command
{
public:
    Command_AddTileToTilemap(OrvelEngine::Tilemaps::Tilemap* tilemap,
                             const stde::shared_ptr<OrvelEngine::Tilemaps::Tile>& tile,
                             const OrvelEngine::Vector2Int& cell);

    // "Add Tile to Tilemap(<entity name>) at Vector2Int{x,y}".
    String ToString() const override;
    // The cell's earlier tile back, or the cell emptied (its entry removed) when it had none; false
    // when the tilemap or the placed tile is gone.
    bool Undo() override;
    // The placed tile into the cell again; false when the tilemap is gone or nothing is kept.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap> tilemap;
    stde::observer_ptr<OrvelEngine::Tilemaps::Tile> tile;    // the placed tile
    stde::shared_ptr<OrvelEngine::Tilemaps::Tile> detached;  // the placed tile while undone
    stde::shared_ptr<OrvelEngine::Tilemaps::Tile> previous;  // what the cell held before the placement
    OrvelEngine::Vector2Int cell;
};
} // namespace OrvelEditor
