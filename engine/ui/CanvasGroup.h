#pragma once
#include "engine/scene/Behavior.h"

namespace OrvelEngine::UI
{
// Fades a whole subtree of graphics at once. A game object holds at most one (family "CanvasGroup")
// and keeps a pointer to it in its canvasGroup slot.
class CanvasGroup : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit CanvasGroup(GameObject* owner) : Behavior(owner) {}
    ~CanvasGroup() override = default;

    const char* GetUniqueTypeName() const override { return "CanvasGroup"; }
};
} // namespace OrvelEngine::UI
