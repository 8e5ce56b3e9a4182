#include "game/menus/PointerExitSetActive.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptRegistration.h"

const bool registered = RegisterGameScript<PointerExitSetActive>("PointerExitSetActive", 255);

PointerExitSetActive::PointerExitSetActive(OrvelEngine::GameObject* owner) : Component(owner), setIsActive(false)
{
}

stde::shared_ptr<OrvelEngine::Component> PointerExitSetActive::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<PointerExitSetActive> copy = ObjectPool<PointerExitSetActive>::Create(&newOwner);
    if (!copy)
        return copy;
    copy->target = target;
    copy->setIsActive = setIsActive;
    return copy;
}

void PointerExitSetActive::OnPointerExit(OrvelEngine::EventSystems::PointerEventData&)
{
    if (OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target))
        found->SetActive(setIsActive);
}

RTTR_REGISTRATION
{
    rttr::registration::class_<PointerExitSetActive>("PointerExitSetActive")
        .property("target", &PointerExitSetActive::target)
        .property("setIsActive", &PointerExitSetActive::setIsActive);
}
