/*
 * Sorts each collision into three paths: an enemy hit that also gives ammo, a player hit, and
 * everything else, which is passed to Bullet. The first two finish the bullet themselves and
 * return, because falling through would let Bullet handle the same contact again.
 */
#include "game/scripts/combat/ScarletBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/player/WeaponLoadout.h"

ScarletBullet::ScarletBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void ScarletBullet::OnColliderEnter(OrvelEngine::GameObject& other)
{
    const auto tagged = [&other](const char* tag) { return other.tags().Contains(tag); };
    // Untagged objects, a second contact, a reflected bullet, walls and destructibles go the plain way.
    const bool plain = other.tags().Count() == 0 || gameObject->destroyed || Reflected || tagged("wall") ||
                       tagged("destructible");
    // A bullet marked EnemyBullet does not take this path, so it earns no ammo from touching an
    // enemy.
    if (!plain && tagged("enemy") && !EnemyBullet)
    {
        DamageEnemy(other);
        // The refill does not depend on the damage dealt or on whether the enemy survives; without
        // a loadout the hit still counts.
        if (!WeaponLoadout::instance.expired())
            WeaponLoadout::instance->AddAmmo(AmmoAmount);
        End();
        return;
    }
    if (!plain && CanHitPlayer && IsPlayer(other))
    {
        CountDamageTaken();
        DamagePlayer(other);
        gameObject->Destroy();
        return;
    }
    // What is left ends the bullet, "bulletdie" among it, or bounces it off a reflector.
    Bullet::OnColliderEnter(other);
}

stde::shared_ptr<OrvelEngine::Component> ScarletBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<ScarletBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // The copy can come back empty, and the bullet state needs an object to go to.
    if (!copy)
        return copy;
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<ScarletBullet>("ScarletBullet", GameScriptPools::ScarletBullet)
        .property("AmmoAmount", &ScarletBullet::AmmoAmount);
}
