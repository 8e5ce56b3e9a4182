/*
 * Holds the four values of a group and hands them to the canvas group stack while its subtree is
 * visited. PushGroup and PopGroup belong in pairs around the work on the subtree; CanvasScope
 * makes the pair with its constructor and destructor. The combined state lives in the stack and
 * not in the component, so a value changed between the two calls first counts at the next
 * PushGroup.
 */
#include "engine/ui/CanvasGroup.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroupStack.h"

OBJECT_POOL(OrvelEngine::UI::CanvasGroup, 256);

namespace OrvelEngine::UI
{
CanvasGroup::CanvasGroup(GameObject* owner)
    : Behavior(owner), alpha(0.0f), interactable(false), blocksRaycasts(false), ignoreParentGroups(false)
{
}

stde::shared_ptr<Component> CanvasGroup::Clone(GameObject& newOwner)
{
    stde::shared_ptr<CanvasGroup> copy = ObjectPool<CanvasGroup>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    // Copying the plain values is enough, since the entries on the stack hold no link to the
    // component that pushed them.
    copy->alpha = alpha;
    copy->interactable = interactable;
    copy->blocksRaycasts = blocksRaycasts;
    copy->ignoreParentGroups = ignoreParentGroups;
    return copy;
}

void CanvasGroup::PushGroup()
{
    // The static Push dereferences the instance without a test, so the test has to be made here.
    if (CanvasGroupStack::instance != nullptr)
        CanvasGroupStack::Push(alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

void CanvasGroup::PopGroup()
{
    // Tested again, because Pop dereferences the instance too.
    if (CanvasGroupStack::instance != nullptr)
        CanvasGroupStack::Pop();
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "CanvasGroup", [](GameObject& owner) -> Component* { return owner.AddComponent<CanvasGroup>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::UI::CanvasGroup;
    rttr::registration::class_<CanvasGroup>("CanvasGroup")
        .property("alpha", &CanvasGroup::alpha)
        .property("interactable", &CanvasGroup::GetInteractable, &CanvasGroup::SetInteractable)
        .property("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .property("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}
