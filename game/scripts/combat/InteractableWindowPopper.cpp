/*
 * Opens a window as the action of an Interactable. Awake resolves the stored object name to a
 * WindowPopper once, and Interact uses that result without searching again.
 */
#include "game/scripts/combat/InteractableWindowPopper.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/WindowPopper.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

InteractableWindowPopper::InteractableWindowPopper(OrvelEngine::GameObject* owner) : Interactable(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> InteractableWindowPopper::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void InteractableWindowPopper::Awake()
{
    Interactable::Awake();
    OrvelEngine::GameObject* holder = OrvelEngine::GameObject::Find(windowPopper);
    if (holder == nullptr)
        return;
    // An object without the component empties Popper, unlike a missing object, which returns above
    // and leaves it unchanged.
    WindowPopper* found = holder->GetComponent<WindowPopper>();
    Popper = found != nullptr ? found->observer_from_this<WindowPopper>() : stde::observer_ptr<WindowPopper>();
}

void InteractableWindowPopper::Interact()
{
    // The window is only observed and may be gone by the time the key is pressed.
    if (!Popper.expired())
        WindowStack::Push(Popper.get());
}

RTTR_REGISTRATION
{
    RegisterGameScript<InteractableWindowPopper>("InteractableWindowPopper", GameScriptPools::InteractableWindowPopper)
        .property("windowPopper", &InteractableWindowPopper::windowPopper);
}
