#include "game/scripts/combat/Lucina_Teatime_Splash.h"

#include <cmath>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/player/Player.h"

Lucina_Teatime_Splash::Lucina_Teatime_Splash(OrvelEngine::GameObject* owner) : TeatimeSplash(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Lucina_Teatime_Splash::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<Lucina_Teatime_Splash> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (copy)
        copy->TickTimer = TickTimer;
    return copy;
}

bool Lucina_Teatime_Splash::SpeedFactorUsable() const
{
    if (std::fabs(speedMultiplier) >= SmallestSpeedFactor)
        return true;
    if (!speedWarningGiven)
        OrvelEngine::Debug::LogWarning("A tea splash with a speed factor of about 0 leaves the player's speed alone");
    speedWarningGiven = true;
    return false;
}

void Lucina_Teatime_Splash::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // Multiplied, as the exit divides: puddles that overlap then each undo only their own slowing.
    if (GameLookups::IsPlayer(other) && SpeedFactorUsable())
        Player::instance->SpeedMultiplier *= speedMultiplier;
}

void Lucina_Teatime_Splash::OnTriggerStay(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other))
        return;
    // Rates per second over one physics step: the step's length follows the time scale, so a paused
    // game neither heals nor hurts.
    const float step = OrvelEngine::Time::GetFixedTimestep();
    if (!Twin_Souls::instance.expired())
        if (Health* boss = Twin_Souls::instance->gameObject->GetComponent<Health>())
            boss->Heal(step * hpRegen);
    if (Health* player = GameLookups::PlayerHealth())
        player->TakeDamage(step * damage, false);
}

void Lucina_Teatime_Splash::OnTriggerExit(OrvelEngine::GameObject& other)
{
    if (GameLookups::IsPlayer(other) && SpeedFactorUsable())
        Player::instance->SpeedMultiplier *= 1.0f / speedMultiplier;
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucina_Teatime_Splash>("Lucina_Teatime_Splash", GameScriptPools::Lucina_Teatime_Splash)
        .property("hp regen", &Lucina_Teatime_Splash::hpRegen);
}
