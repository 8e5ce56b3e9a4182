/*
 * Passes a trigger contact on to the touched object's Barrel, if it has one, naming this script's
 * own object as what struck it; other objects are ignored.
 */
#include "game/scripts/enemies/TS_Spawned_Collider.h"

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Barrel.h"

// Initialising this constant is what makes the set-up call, during static initialisation, so no
// other code has to call it.
const bool registered = SetUpGameScript<TS_Spawned_Collider>("TS_Spawned_Collider", GameScriptPools::TS_Spawned_Collider);

TS_Spawned_Collider::TS_Spawned_Collider(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void TS_Spawned_Collider::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (Barrel* barrel = other.GetComponent<Barrel>())
        barrel->OnColliderEnter(*gameObject);
}

stde::shared_ptr<OrvelEngine::Component> TS_Spawned_Collider::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

