#pragma once
#include "core/Matrix3x3.h"
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace Tilemaps
{
// A regular grid of cells in its game object's local space: cell (x, y) covers x * cellSize.x to
// (x + 1) * cellSize.x across and the same with y upward. Abstract: the tilemap is the only kind.
// Reflected as "GridLayout" with "cellSize", read and written through the accessors.
class GridLayout : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit GridLayout(GameObject* owner);
    ~GridLayout() override = default;

    const Vector2& GetCellSize() const;
    // Stores the size and rebuilds both cell matrices from it. A zero component makes localToCell
    // meaningless (there is no inverse), which is why only a size that was set replaces the
    // identities.
    void SetCellSize(const Vector2& value);

    Vector2 cellSize;      // width and height of one cell in local units; (0, 0) until set
    Matrix3x3 cellToLocal; // cell coordinates to local ones: the scale by cellSize once it is set; identity before
    Matrix3x3 localToCell; // the inverse of cellToLocal; identity before
};
} // namespace Tilemaps
} // namespace OrvelEngine
