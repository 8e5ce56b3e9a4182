#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/Vector2Int.h"
#include "engine/physics/Tile.h"
#include "engine/physics/Tilemap.h"

namespace OrvelEditor
{
// What tile painting in the scene view works with: one record for the whole editor, kept by the
// editor system. The inspector's "Edit Tilemap" chooses the target; the tile palette chooses the brush.
struct TilePainting
{
    stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap> target; // the tilemap being painted; empty when none
    bool erase = false;                                          // painting removes tiles instead of placing them
    stde::shared_ptr<OrvelEngine::Tilemaps::Tile> brush;         // the tile painting places; empty when none
    System::Collections::Generic::List<OrvelEngine::Vector2Int> stroke; // cells handled since the left button went down

    // A left press in the scene view paints or erases: there is a live target and a brush or erase.
    bool Armed() const { return !target.expired() && (brush != nullptr || erase); }
};
} // namespace OrvelEditor
