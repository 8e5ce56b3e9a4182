/*
 * Gives a game object found by name a fixed active state when the pointer leaves this one; target
 * and setIsActive are registered settings.
 */
#include "game/menus/PointerExitSetActive.h"

#include <rttr/registration>

#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

// Starts as false, so leaving hides the target by default.
PointerExitSetActive::PointerExitSetActive(OrvelEngine::GameObject* owner) : Component(owner), setIsActive(false)
{
}

stde::shared_ptr<OrvelEngine::Component> PointerExitSetActive::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void PointerExitSetActive::OnPointerExit(OrvelEngine::EventSystems::PointerEventData&)
{
    // Looking the target up at the event means no pointer to it is kept that could outlive it.
    if (OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target))
        found->SetActive(setIsActive);
}

RTTR_REGISTRATION
{
    RegisterGameScript<PointerExitSetActive>("PointerExitSetActive", 255)
        .property("target", &PointerExitSetActive::target)
        .property("setIsActive", &PointerExitSetActive::setIsActive);
}
