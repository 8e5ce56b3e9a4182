/*
 * Ties the life of a spawned prompt to the player's presence in the trigger. Entering spawns it
 * and remembers it in Prompt; leaving and the trigger's own destruction both end in RemovePrompt,
 * which also copes with there being no prompt.
 */
#include "game/scripts/combat/InteractTrigger.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"

InteractTrigger::InteractTrigger(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> InteractTrigger::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void InteractTrigger::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other))
        return;
    OrvelEngine::GameObject* shown =
        OrvelEngine::Prefab::Instantiate(prefab, GameLookups::InstantiatedPrefabsRoot(), transform()->position(), false);
    // Only observed, not owned: the prompt can disappear by other means, and Prompt then expires.
    if (shown != nullptr)
        Prompt = shown->observer_from_this<OrvelEngine::GameObject>();
}

void InteractTrigger::OnTriggerExit(OrvelEngine::GameObject& other)
{
    if (GameLookups::IsPlayer(other))
        RemovePrompt();
}

void InteractTrigger::OnDestroy()
{
    // The prompt hangs under the shared root, not under the trigger, so it would otherwise stay
    // behind.
    RemovePrompt();
}

void InteractTrigger::RemovePrompt()
{
    // A prompt already on its way out (its parent went first) must not be destroyed twice.
    if (!Prompt.expired() && !Prompt->destroyed)
        Prompt->Destroy();
    Prompt = stde::observer_ptr<OrvelEngine::GameObject>();
}

RTTR_REGISTRATION
{
    RegisterGameScript<InteractTrigger>("InteractTrigger", GameScriptPools::InteractTrigger)
        .property("prefab", &InteractTrigger::prefab);
}
