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

    // Push (pop) the main camera's view around the subtree of a camera-space canvas. No render modes
    // yet: every canvas is fixed to the screen, so neither touches the matrix stack.
    void PushCameraSpace() {}
    void PopCameraSpace() {}
};
} // namespace OrvelEngine::UI
