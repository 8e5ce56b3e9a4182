/*
 * Trades the player's health for stronger shots. Fire pays the cost first, then turns the health
 * fraction into a damage factor for this one bullet and a speed factor for the player. The speed
 * factor stays on the player after the shot, which is why OnHolster has to set it back to 1.
 */
#include "game/scripts/player/Scarlet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/player/Player.h"

namespace
{
// threshold / fraction x (multiplier - 1) + 1, kept within 1 and multiplier. An empty fraction (the
// cost took the last hit points) is the formula's limit, the full multiplier, not a division by 0.
float BloodFactor(float threshold, float fraction, float multiplier)
{
    if (fraction <= 0.0f)
        return multiplier;
    // With threshold 0.25 and multiplier 3, a fraction of 0.5 gives 0.25 / 0.5 * 2 + 1 = 2 and a
    // fraction of 0.25 gives 3; 0.1 would give 6 and is cut to 3.
    const float factor = threshold / fraction * (multiplier - 1.0f) + 1.0f;
    if (factor < 1.0f)
        return 1.0f;
    return factor > multiplier ? multiplier : factor;
}
} // namespace

Scarlet::Scarlet(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void Scarlet::Fire()
{
    if (!ShotDue())
        return;
    BloodDamageFactor = 1.0f;
    BloodSpeedFactor = 1.0f;
    if (Health* health = GameLookups::PlayerHealth())
    {
        if (HealthThreshold < health->CurrentHealth / health->MaxHealth)
            health->TakeDamage(HealthSteal, false);
        // Read again after TakeDamage, so a cost just paid already counts towards this shot's
        // factors.
        const float f = health->CurrentHealth / health->MaxHealth;
        BloodDamageFactor = BloodFactor(HealthThreshold, f, DamageMultiplier);
        BloodSpeedFactor = BloodFactor(HealthThreshold, f, SpeedMultiplier);
    }
    if (!Player::instance.expired())
        Player::instance->SpeedMultiplier = BloodSpeedFactor;
    if (Bullet* bullet = ShootBullet())
        bullet->Damage *= BloodDamageFactor;
    FinishShot(false, true);
}

void Scarlet::OnHolster()
{
    if (!Player::instance.expired())
        Player::instance->SpeedMultiplier = 1.0f;
}

stde::shared_ptr<OrvelEngine::Component> Scarlet::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Scarlet>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Scarlet>("Scarlet", GameScriptPools::Scarlet)
        .property("HealthThreshold", &Scarlet::HealthThreshold)
        .property("HealthSteal", &Scarlet::HealthSteal)
        .property("DamageMultiplier", &Scarlet::DamageMultiplier)
        .property("SpeedMultiplier", &Scarlet::SpeedMultiplier);
}
