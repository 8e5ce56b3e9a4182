#pragma once
#include "engine/scene/Behavior.h"

namespace OrvelEngine::UI
{
// Chooses whether the subtree below it is fixed to the screen or seen through the main camera; the
// game object keeps a pointer to it in its canvas slot.
class Canvas : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit Canvas(GameObject* owner) : Behavior(owner) {}
    ~Canvas() override = default;
};
} // namespace OrvelEngine::UI
