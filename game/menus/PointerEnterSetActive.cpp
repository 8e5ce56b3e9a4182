/*
 * Gives a game object found by name a fixed active state when the pointer enters this one.
 */
#include "game/menus/PointerEnterSetActive.h"

#include <rttr/registration>

#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

// With the default of false, the target is hidden unless the registered setting says otherwise.
PointerEnterSetActive::PointerEnterSetActive(OrvelEngine::GameObject* owner) : Component(owner), setIsActive(false)
{
}

stde::shared_ptr<OrvelEngine::Component> PointerEnterSetActive::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void PointerEnterSetActive::OnPointerEnter(OrvelEngine::EventSystems::PointerEventData&)
{
    // A target that cannot be found is skipped quietly, and the next event searches again.
    if (OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target))
        found->SetActive(setIsActive);
}

RTTR_REGISTRATION
{
    RegisterGameScript<PointerEnterSetActive>("PointerEnterSetActive", 255)
        .property("target", &PointerEnterSetActive::target)
        .property("setIsActive", &PointerEnterSetActive::setIsActive);
}
