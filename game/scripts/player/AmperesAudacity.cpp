/*
 * Fires one chain bullet that is given a whole list of enemies to strike. Fire first checks that a
 * shot is due, then gathers the targets, and only then spawns the bullet and fills in its chain,
 * speed and damage. FinishShot closes the shot even when no usable bullet came out of the spawn.
 */
#include "game/scripts/player/AmperesAudacity.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/AmpereBullet.h"
#include "game/scripts/enemies/PathingEnemies.h"

AmperesAudacity::AmperesAudacity(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void AmperesAudacity::Fire()
{
    if (!ShotDue())
        return;
    const System::Collections::Generic::List<OrvelEngine::GameObject*> targets = GetPathingEnemies(Targets);
    // Leaving before the spawn and FinishShot costs no shot, and it guarantees that element 0
    // exists below.
    if (targets.Count() == 0)
        return;
    if (OrvelEngine::GameObject* shot = SpawnAtFirePoint())
    {
        auto* chain = shot->GetComponent<AmpereBullet>();
        if (chain == nullptr)
        {
            // The chain's pool was exhausted (the copy was made without it): skip this one.
            shot->Destroy();
        }
        else
        {
            // Direction times speed: a target 3 right and 4 up gives (0.6, 0.8), which at speed 10
            // is a velocity of (6, 8).
            if (auto* body = shot->GetComponent<OrvelEngine::Rigidbody2D>())
                body->SetVelocity((targets[0]->transform()->position() - shot->transform()->position()).normalized() *
                                  BulletSpeed);
            // Cleared first so the chain holds this shot's targets alone, in the order they were
            // returned. The entries are observers and do not keep an enemy alive.
            chain->Chain.Clear();
            for (OrvelEngine::GameObject* target : targets)
                chain->Chain.Add(target->observer_from_this<OrvelEngine::GameObject>());
            chain->Speed = BulletSpeed;
            // The chain strikes with the gun's Damage as it stands: no roll, multiplier or god mode.
            chain->Damage = Damage;
            chain->DamageMax = DamageMax;
            chain->Target = chain->Chain[0];
        }
    }
    FinishShot(true, true);
}

stde::shared_ptr<OrvelEngine::Component> AmperesAudacity::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<AmperesAudacity>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<AmperesAudacity>("AmperesAudacity", GameScriptPools::AmperesAudacity)
        .property("Targets", &AmperesAudacity::Targets);
}
