#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine::AI
{
// Moves its game object along paths over the navigation grid; the game object keeps a pointer to it
// in its navMeshAgent slot.
class NavMeshAgent : public Component, public IUpdateHandler
{
    RTTR_ENABLE(Component)

public:
    explicit NavMeshAgent(GameObject* owner) : Component(owner) {}
    ~NavMeshAgent() override = default;
};
} // namespace OrvelEngine::AI
