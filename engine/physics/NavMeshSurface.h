#pragma once
#include "engine/scene/Behavior.h"

namespace OrvelEngine::AI
{
// Builds the navigation grid over the tilemap of its game object when it wakes, in the awake pass of
// its scene. Surfaces come from a pool of 4. Reflected as "NavMeshSurface" without properties of its
// own.
class NavMeshSurface : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit NavMeshSurface(GameObject* owner);
    ~NavMeshSurface() override = default;

    // A new surface with the same behaviour state.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // Behavior's Awake; then the navigation service takes the own tilemap (when there is one) and
    // builds. Without a tilemap here the previous one, if it still exists, is built again.
    void Awake() override;
};
} // namespace OrvelEngine::AI
