#pragma once
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine::UI
{
// Scales the subtree so that a layout made for a reference resolution fills the view; the game
// object keeps a pointer to it in its canvasScaler slot.
class CanvasScaler : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit CanvasScaler(GameObject* owner) : Behavior(owner) {}
    ~CanvasScaler() override = default;

    // Pushes a uniform scale for the subtree; a plain MatrixStack::Pop undoes it. No reference
    // resolution yet, so the scale is 1.
    void PushScale() { MatrixStack::Push(Matrix3x3()); }
};
} // namespace OrvelEngine::UI
