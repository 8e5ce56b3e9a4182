/*
 * Turns a key press inside a trigger into one call of the subclass's Interact. OnTriggerStay sets
 * Interacted after that call and only Update clears it, so a subclass overriding Update must still
 * call this one to answer later presses.
 */
#include "game/scripts/combat/Interactable.h"

#include <rttr/registration>

#include "core/KeyCode.h"
#include "engine/runtime/Input.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/flow/GameManager.h"

Interactable::Interactable(OrvelEngine::GameObject* owner) : Script(owner)
{
    Interacted = false;
}

void Interactable::Update()
{
    Interacted = false;
}

void Interactable::OnTriggerStay(OrvelEngine::GameObject& other)
{
    if (GameManager::IsPaused() || Interacted)
        return;
    if (!OrvelEngine::Input::GetKeyDown(OrvelEngine::KeyCode::E))
        return;
    // The player may have gone while its object still stands in the trigger.
    if (!GameLookups::IsPlayer(other))
        return;
    Interact();
    Interacted = true;
}

RTTR_REGISTRATION
{
    rttr::registration::class_<Interactable>("Interactable");
}
