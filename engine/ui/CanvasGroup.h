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

    // Combine this group's values with the canvas group stack on entry to its game object, and restore
    // them afterwards. No group stack yet: both do nothing.
    void PushGroup() {}
    void PopGroup() {}
};
} // namespace OrvelEngine::UI
