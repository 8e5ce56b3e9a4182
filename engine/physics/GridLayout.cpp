/*
 * Holds a grid's cell size and rebuilds both matrices whenever it is set through SetCellSize,
 * which reflection also uses.
 */
#include "engine/physics/GridLayout.h"

#include <rttr/registration>

namespace OrvelEngine
{
namespace Tilemaps
{
GridLayout::GridLayout(GameObject* owner) : Behavior(owner), cellSize(0.0f, 0.0f)
{
}

const Vector2& GridLayout::GetCellSize() const
{
    return cellSize;
}

void GridLayout::SetCellSize(const Vector2& value)
{
    cellSize = value;
    cellToLocal = Matrix3x3::CreateScale(cellSize);
    // Inverts the new cellToLocal, so it must come last: (50, 20) gives a scale of (0.02, 0.05).
    localToCell = cellToLocal.Inverse();
}
} // namespace Tilemaps
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::Tilemaps::GridLayout;
    rttr::registration::class_<GridLayout>("GridLayout")
        .property("cellSize", &GridLayout::GetCellSize, &GridLayout::SetCellSize);
}
