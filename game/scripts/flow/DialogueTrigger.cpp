/*
 * Reacts to the player entering its zone by pushing the named Dialogue onto the window stack, then
 * destroys its own object. The dialogue is looked up at that moment, not in advance.
 */
#include "game/scripts/flow/DialogueTrigger.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/Dialogue.h"
#include "game/scripts/player/Player.h"

DialogueTrigger::DialogueTrigger(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DialogueTrigger::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void DialogueTrigger::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // Other objects that enter, or an entry while no player is alive, leave the trigger in place
    // for later.
    if (Player::instance.expired() || Player::instance->gameObject != &other)
        return;
    OrvelEngine::GameObject* target = OrvelEngine::GameObject::Find(dialogue);
    Dialogue* window = target != nullptr ? target->GetComponent<Dialogue>() : nullptr;
    if (window != nullptr)
        WindowStack::Push(window);
    else
        OrvelEngine::Debug::LogWarning("DialogueTrigger " + gameObject->name() + ": no Dialogue on \"" + dialogue + "\"");
    // Runs whether or not a Dialogue was found, so the player's first entry uses the trigger up.
    gameObject->Destroy();
}

RTTR_REGISTRATION
{
    RegisterGameScript<DialogueTrigger>("DialogueTrigger", GameScriptPools::DialogueTrigger)
        .property("dialogue", &DialogueTrigger::dialogue);
}
