/*
 * Sorts each trigger contact by tag and answers it with damage, a camera shake and the bullet's
 * end effect. OnTriggerEnter tests the tags in a fixed order and the first match decides, with
 * enemies handed to StrikeEnemy. Every handled contact passes through EndEffect, which uses the
 * shake target looked up once in Start.
 */
#include "game/scripts/combat/DeathLineBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/Health.h"

DeathLineBullet::DeathLineBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void DeathLineBullet::Start()
{
    Bullet::Start();
    ShakeTarget = CameraShake::OnMainCamera();
}

void DeathLineBullet::FixedUpdate()
{
    // The force is applied anew in every fixed step, so the line keeps gaining speed along
    // AimDirection.
    if (OrvelEngine::Rigidbody2D* body = gameObject->rigidbody2D)
        body->AddForce(AimDirection * ForceMagnitude);
}

void DeathLineBullet::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // Contacts without tags are dropped before any effect, so they cause no shake.
    if (other.tags().Count() == 0)
        return;
    if (other.HasTag("wall") || other.HasTag("destructible"))
    {
        EndEffect();
        return;
    }
    // For an enemy's own bullet this test fails and the contact goes on to the player and
    // reflector tests.
    if (other.HasTag("enemy") && !EnemyBullet)
    {
        StrikeEnemy(other);
        return;
    }
    if (CanHitPlayer && IsPlayer(other))
    {
        CountDamageTaken();
        DamagePlayer(other);
        EndEffect();
        return;
    }
    if (other.HasTag("reflector"))
    {
        // From here on the line can hurt the player, even if it was fired as harmless to them.
        CanHitPlayer = true;
        if (OrvelEngine::Rigidbody2D* body = gameObject->rigidbody2D)
            transform()->SetLocalRotation(body->GetVelocity().ToAngle());
        EndEffect();
    }
}

void DeathLineBullet::StrikeEnemy(OrvelEngine::GameObject& enemy)
{
    Health* health = enemy.GetComponent<Health>();
    // Asked before any damage is dealt, because this very hit may kill; a body already dead does
    // not count.
    if (health != nullptr && !health->IsDead())
        CountDamageDealt();
    // Comes before the null check, so an enemy without Health still gets the shake and impact.
    EndEffect();
    if (health == nullptr)
        return;
    if (enemy.HasTag("boss"))
    {
        // A boss is never killed outright; it may take a critical hit instead.
        if (OrvelEngine::Random::Range(0.0f, 1.0f) < CriticalChance)
            health->TakeDamage(CriticalMultiplier * Damage, true);
        else
            health->TakeDamage(Damage, false);
        return;
    }
    // With a threshold of 0.2, an enemy at 15 of 100 health (0.15) qualifies. The chance is rolled
    // only for those who do.
    if (InstantKillThreshold > health->CurrentHealth / health->MaxHealth &&
        OrvelEngine::Random::Range(0.0f, 1.0f) <= InstantKillChance)
    {
        // An outright kill is ordinary damage of a huge amount, so it takes the same path through
        // Health as other hits.
        health->TakeDamage(1e11f, true);
        return;
    }
    health->TakeDamage(Damage, IsCritical());
}

void DeathLineBullet::EndEffect()
{
    // Overlapping hits extend the shake without adding up: a second hit 0.1 seconds later lifts
    // the remaining 0.2 back to 0.3, and the strength stays 10.
    CameraShake::ShakeIfAlive(ShakeTarget, 0.3f, 10.0f);
    OnBulletEnd();
}

stde::shared_ptr<OrvelEngine::Component> DeathLineBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DeathLineBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // AimDirection, ForceMagnitude and CriticalChance are not registered; the firing gun sets them
    // for each shot.
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<DeathLineBullet>("DeathLineBullet", GameScriptPools::DeathLineBullet)
        .property("CriticalMultiplier", &DeathLineBullet::CriticalMultiplier)
        .property("InstantKillChance", &DeathLineBullet::InstantKillChance)
        .property("InstantKillThreshold", &DeathLineBullet::InstantKillThreshold);
}
