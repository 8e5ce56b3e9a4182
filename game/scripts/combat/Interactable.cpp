#include "game/scripts/combat/Interactable.h"

#include <rttr/registration>

#include "core/KeyCode.h"
#include "engine/runtime/Input.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

Interactable::Interactable(OrvelEngine::GameObject* owner) : Script(owner)
{
    interacted = false;
}

void Interactable::Update()
{
    interacted = false;
}

void Interactable::OnTriggerStay(OrvelEngine::GameObject& other)
{
    if (GameManager::IsPaused() || interacted)
        return;
    if (!OrvelEngine::Input::GetKeyDown(OrvelEngine::KeyCode::E))
        return;
    // The player may have gone while its object still stands in the trigger.
    if (Player::instance.expired() || Player::instance->gameObject != &other)
        return;
    Interact();
    interacted = true;
}

RTTR_REGISTRATION
{
    rttr::registration::class_<Interactable>("Interactable");
}
