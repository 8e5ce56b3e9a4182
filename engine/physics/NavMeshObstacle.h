#pragma once
#include "engine/scene/Component.h"

namespace OrvelEngine::AI
{
// Marks the tilemap of its game object as an obstacle: the navigation build blocks the nodes under
// its collidable cells. It holds nothing and does nothing else. Obstacles come from a pool of 2048.
// Reflected as "NavMeshObstacle" without properties of its own.
class NavMeshObstacle : public Component
{
    RTTR_ENABLE(Component)

public:
    explicit NavMeshObstacle(GameObject* owner);
    ~NavMeshObstacle() override = default;

    // A new obstacle for the new owner.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
};
} // namespace OrvelEngine::AI
