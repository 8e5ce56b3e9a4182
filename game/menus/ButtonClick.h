#pragma once
#include "core/Debug.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

// The click behaviours of the menus own a listener bound to their click handler and subscribe it,
// from their start hook, to the click event of the first button on their own game object. A game
// object without a button is a set-up error of the scene: it is logged and the behaviour stays inert.
template <class C>
void SubscribeToButtonClick(OrvelEngine::Component& behaviour, const stde::shared_ptr<Listener<void, C>>& listener)
{
    OrvelEngine::UI::Button* button = behaviour.gameObject->GetComponent<OrvelEngine::UI::Button>();
    if (button == nullptr)
    {
        OrvelEngine::Debug::LogWarning(behaviour.ToString() + " on " + behaviour.gameObject->name() +
                                       " has no Button to listen to");
        return;
    }
    button->onClick->Subscribe(listener);
}
