/*
 * Deals contact damage in slices, one for each physics step the player touches the trigger. Enter
 * and stay run the same code, which adds the slice to the player's statistics, if they exist, and
 * then takes it from Health.
 */
#include "game/scripts/combat/SawRing.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/player/PlayerStatistics.h"

SawRing::SawRing(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> SawRing::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

// With Damage 30 and a step of 0.02 s, each contact step costs 0.6, which adds up to 30 over the
// 50 steps of a second.
void SawRing::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (gameObject->destroyed || !GameLookups::IsPlayer(other))
        return;
    // One physics step of contact; the step is already scaled by the time scale.
    const float amount = OrvelEngine::Time::GetFixedTimestep() * Damage;
    // Counted even when the player object has no Health.
    if (!PlayerStatistics::instance.expired())
        PlayerStatistics::instance->AddDamageTaken(amount);
    if (Health* health = other.GetComponent<Health>())
        health->TakeDamage(amount, false);
}

void SawRing::OnTriggerStay(OrvelEngine::GameObject& other)
{
    OnTriggerEnter(other);
}

RTTR_REGISTRATION
{
    RegisterGameScript<SawRing>("SawRing", GameScriptPools::SawRing).property("Damage", &SawRing::Damage);
}
