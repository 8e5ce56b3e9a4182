#pragma once
#include <cstdint>

#include <rapidjson/document.h>

#include "core/Dictionary.h"
#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "core/Vector2Int.h"
#include "engine/physics/GridLayout.h"
#include "engine/physics/Tile.h"
#include "engine/runtime/Mesh.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
namespace Tilemaps
{
// One element of a tilemap's "grid" array as the reader takes it: the cell and the index of its tile
// in the "tiles" array. Reflected as "GridCell" with "pos" and "tileId".
struct GridCell
{
    Vector2Int pos; // the cell
    int32_t tileId; // index into the map's tile list; -1 when the element gives none
};

// Tiles laid on the grid of its game object's transform. A game object holds at most one tilemap.
// It draws the cells the camera sees, outlines its cells as editor gizmos, converts between world
// points and cell coordinates, and keeps its cells in scene and prefab files beside its reflected
// fields ("isEnabled", "cellSize"):
//
//     "tiles": ["name", ...]                               the distinct tiles, by IResource::GetName
//     "grid":  [{"pos": {"x": 3, "y": -1}, "tileId": 0}]   one element per occupied cell
//
// The tilemap collider and the navigation grid read its cells and bounds; the editor's tile palette
// edits the cell dictionary directly. Tilemaps come from a pool of 79. Reflected as "Tilemap" with no
// properties of its own.
class Tilemap : public GridLayout, public IDrawHandler, public IDrawGizmosHandler
{
    RTTR_ENABLE(GridLayout)

public:
    using CellDictionary = System::Collections::Generic::Dictionary<Vector2Int, stde::shared_ptr<Tile>>;

    explicit Tilemap(GameObject* owner);
    ~Tilemap() override = default;

    // A cell point (cells are 1 by 1) to a world point, through cellToLocal and the transform.
    Vector2 CellToWorld(const Vector2& cell);
    // A world point to cell coordinates, fractional: the cell holding the point is (floor x, floor y).
    Vector2 WorldToCell(const Vector2& world);

    CellDictionary& GetCells();
    const Vector2Int& GetMinCell() const;
    const Vector2Int& GetMaxCell() const;

    // Reads "tiles" and "grid" (after the reflected fields), adds the cells, then widens the bounds
    // over every cell from their current values. Elements that cannot be used are skipped: a tile
    // name that is not a string or does not load, a grid element without a valid tileId.
    void OnDeserialize(const rapidjson::Value& fields) override;
    // Writes "tiles", then "grid" (the cells row by row from the lowest, each row from the left), after
    // the reflected fields.
    void OnSerialize(rapidjson::Value& fields) override;
    const char* GetUniqueTypeName() const override;
    // Same enabled flag, cell size, cells (sharing the tiles), quad and bounds; not started.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Draws the cells the game view's main camera (or, while editing, the scene view's camera) can
    // see, plus one cell of margin, row by row upward and rightward within a row, so later tiles
    // cover earlier ones where the quads overlap. Without that camera it draws nothing.
    void OnDraw() override;
    // With the editor's collision gizmos on, a translucent red outline on every cell. For the tile
    // palette's target tilemap also: the bounds recomputed from (0, 0), grid lines over them widened
    // by two cells, and the local x (red) and y (green) axes.
    void OnDrawGizmos() override;

    // The world rectangle the drawing camera shows; false when there is no such camera.
    bool GetViewRect(Vector2& worldMin, Vector2& worldMax);
    // The occupied cells whose positions are drawn for that world rectangle, in drawing order: rows
    // from floor(lo.y) up to floor(hi.y), each from floor(lo.x) to floor(hi.x), both ends excluded,
    // where lo and hi are the corners in cell coordinates widened by one cell. A range with more
    // positions than the map has cells (a far zoomed-out view, tiny cells) is served from the
    // dictionary instead, so the cost never exceeds the larger of the view and the map.
    System::Collections::Generic::List<Vector2Int> GetCellsInView(const Vector2& worldMin, const Vector2& worldMax);
    // The matrix the cells are drawn under. The render pass applies no camera view in the game view,
    // so there it is the main camera's view times the map's world matrix, which puts the cells where
    // GetViewRect looks for them; while editing, the current matrix (the scene camera's view is pushed).
    Matrix3x3 DrawMatrix();
    // The model matrix of a cell under base (by default the current matrix): the unit quad placed and
    // scaled onto it.
    Matrix3x3 CellModel(const Vector2Int& cell) const;
    Matrix3x3 CellModel(const Vector2Int& cell, const Matrix3x3& base) const;

    CellDictionary cells; // the occupied cells; every entry holds a tile, an emptied cell has no entry
    Mesh quad;            // the unit quad drawn for every cell, a little larger than the cell, built once
    Vector2Int maxCell;   // largest x and y of the cell keys as last computed; (0, 0) at first
    Vector2Int minCell;   // smallest x and y as last computed; (0, 0) at first
};
} // namespace Tilemaps
} // namespace OrvelEngine
