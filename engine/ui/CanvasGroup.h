#pragma once
#include "engine/scene/Behavior.h"

namespace OrvelEngine::UI
{
// Fades a whole subtree of graphics at once: while the walks visit its game object, its values are
// combined into the canvas group stack, whose alpha every graphic below multiplies its own by. A game
// object holds at most one (family "CanvasGroup") and keeps a pointer to it in its canvasGroup slot.
//
// The constructor sets no field, so a group made by name starts at alpha 0 with both flags cleared
// and hides its subtree until a scene or prefab file gives it values. CanvasGroups come from a pool of
// 256.
class CanvasGroup : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit CanvasGroup(GameObject* owner);
    ~CanvasGroup() override = default;

    const char* GetUniqueTypeName() const override { return "CanvasGroup"; }
    // The enabled flag and the four values, not started.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Entry into (exit from) this group's game object: combines the group into the canvas group
    // stack (restores what was current before). Nothing while no stack exists.
    void PushGroup();
    void PopGroup();

    const bool& GetInteractable() const { return interactable; }
    void SetInteractable(const bool& value) { interactable = value; }
    const bool& GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(const bool& value) { blocksRaycasts = value; }
    const bool& GetIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(const bool& value) { ignoreParentGroups = value; }

    float alpha;             // multiplies the alpha of every graphic below; 0 until set
    bool interactable;       // false clears the stack's interactable flag below
    bool blocksRaycasts;     // false clears the stack's blocksRaycasts flag below
    bool ignoreParentGroups; // the group's values replace the inherited state instead of combining
};
} // namespace OrvelEngine::UI
