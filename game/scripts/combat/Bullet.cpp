/*
 * Runs a projectile from its launch to its end. Start aligns it with the velocity the firing code
 * gave its body, so that velocity must be set before Start runs; Update removes it outside the
 * physics grid. OnColliderEnter sorts a contact by tag in a fixed order and hands the damage to
 * the Health of whatever was hit, with the statistics updated through PlayerStatistics. Subclasses
 * reuse the damage, counting and cloning helpers and may replace OnBulletEnd. The file also
 * installs the rule that lets bullets cross water.
 */
#include "game/scripts/combat/Bullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/animation/ForceField.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "game/scripts/GameScriptPools.h"

Bullet::Bullet(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Bullet::Awake()
{
    Reflected = false;
}

void Bullet::Start()
{
    auto* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>();
    if (body == nullptr)
        return;
    const OrvelEngine::Vector2 v = body->GetVelocity();
    transform()->SetLocalRotation(v.ToAngle());
    if (auto* trail = gameObject->GetComponent<OrvelEngine::ParticleSystem::ForceField>())
        trail->direction = -v.normalized();
}

void Bullet::Update()
{
    if (GameManager::IsPaused() || OrvelEngine::Physics::instance == nullptr)
        return;
    if (!OrvelEngine::Physics::GetGrid().Contains(gameObject))
        gameObject->Destroy();
}

void Bullet::OnColliderEnter(OrvelEngine::GameObject& other)
{
    // A bullet touching two objects before it is removed acts on the first only.
    if (other.tags().Count() == 0 || gameObject->destroyed)
        return;
    // The impact effect was already spawned at the bounce, so this ending does not spawn a second
    // one.
    if (Reflected)
    {
        gameObject->Destroy();
        return;
    }
    const auto tagged = [&other](const char* tag) { return other.tags().Contains(tag); };
    // Tested before the enemy tag: an object tagged both "wall" and "enemy" stops the bullet and
    // takes no damage from it.
    if (tagged("wall") || tagged("bulletdie") || tagged("destructible"))
    {
        // A destructible reacts to the bullet itself; the bullet deals it no damage.
        End();
        return;
    }
    if (tagged("enemy") && !EnemyBullet)
    {
        DamageEnemy(other);
        End();
        return;
    }
    if (CanHitPlayer && IsPlayer(other))
    {
        DamagePlayer(other);
        CountDamageTaken();
        gameObject->Destroy();
        return;
    }
    if (tagged("reflector"))
    {
        if (!Reflected)
        {
            // The bullet survives a reflector, so the effect is spawned directly instead of
            // through End, which would destroy it.
            OnBulletEnd();
            Reflected = true;
        }
        CanHitPlayer = true;
        // The physics step has already bounced the body off the reflector.
        if (auto* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>())
            transform()->SetLocalRotation(body->GetVelocity().ToAngle());
        return;
    }
    // Reached by objects with other tags, by an enemy's bullet on an enemy, and by the player when
    // CanHitPlayer is false: the impact shows, but no damage is dealt.
    End();
}

void Bullet::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (!CanHitPlayer || !IsPlayer(other))
        return;
    DamagePlayer(other);
    gameObject->Destroy();
}

void Bullet::OnBulletEnd()
{
    if (!BulletImpact)
        return;
    OrvelEngine::Prefab::Instantiate(BulletImpact, BulletsRoot(), gameObject->transform()->position(), false);
}

OrvelEngine::Transform* Bullet::BulletsRoot()
{
    GameManager* manager = Observers::Live(GameManager::instance);
    return manager != nullptr ? manager->bulletsRoot : nullptr;
}

bool Bullet::IsCritical() const
{
    // The limit itself is not critical: with DamageMax 50, a hit of 40 gives 0.8 and stays normal,
    // while 41 gives 0.82 and is critical.
    return Damage / DamageMax > 0.8f;
}

bool Bullet::IsPlayer(const OrvelEngine::GameObject& other)
{
    // Compares object addresses, so a child object of the player does not count as the player.
    return !Player::instance.expired() && Player::instance->gameObject == &other;
}

void Bullet::DamageEnemy(OrvelEngine::GameObject& other)
{
    Health* health = other.GetComponent<Health>();
    if (health == nullptr)
        return;
    health->TakeDamage(Damage, IsCritical());
    // A hit that kills (or lands on the already dead) is not counted.
    if (!health->IsDead())
        CountDamageDealt();
}

void Bullet::CountDamageDealt()
{
    if (PlayerStatistics::instance.expired())
        return;
    PlayerStatistics::instance->AddComboHit();
    PlayerStatistics::instance->AddDamageDealt(Damage);
}

void Bullet::CountDamageTaken()
{
    if (!PlayerStatistics::instance.expired())
        PlayerStatistics::instance->AddDamageTaken(Damage);
}

void Bullet::DamagePlayer(OrvelEngine::GameObject& player)
{
    if (Health* health = player.GetComponent<Health>())
        health->TakeDamage(Damage, IsCritical());
}

void Bullet::End()
{
    // Comes before Destroy because it reads the bullet's position. The call is virtual, so a
    // subclass's own ending runs here.
    OnBulletEnd();
    gameObject->Destroy();
}

stde::shared_ptr<OrvelEngine::Component> Bullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Bullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyBulletStateTo(*copy);
    return copy;
}

void Bullet::CopyBulletStateTo(Bullet& copy) const
{
    // DamageMax is not registered, so a clone would otherwise keep 0, and IsCritical would then
    // call any positive hit critical: 5 / 0 is infinite in float and above 0.8.
    copy.DamageMax = DamageMax;
}

namespace
{
// Bullets cross water: the tilemap of a game object named "Water" does not stop them.
bool BulletCrossesWater(const OrvelEngine::Tilemaps::TilemapCollider2D& tilemap, OrvelEngine::GameObject& other)
{
    return tilemap.gameObject->name() == "Water" && other.GetComponent<Bullet>() != nullptr;
}

// The variable exists for its initializer: during static initialization the comma expression
// stores the rule in passesThrough, then yields true. The member is shared by all tilemap
// colliders, so assigning another rule elsewhere would replace this one.
const bool waterRuleInstalled = (OrvelEngine::Tilemaps::TilemapCollider2D::passesThrough = &BulletCrossesWater, true);

}

RTTR_REGISTRATION
{
    RegisterGameScript<Bullet>("Bullet", GameScriptPools::Bullet)
        .property("BulletStatus", &Bullet::BulletStatus)
        .property("Damage", &Bullet::Damage)
        .property("EnemyBullet", &Bullet::EnemyBullet)
        .property("CanHitPlayer", &Bullet::CanHitPlayer)
        .property("FloatingText", &Bullet::FloatingText)
        .property("FloatingTextSpread", &Bullet::FloatingTextSpread)
        .property("FloatingTextSpeed", &Bullet::FloatingTextSpeed)
        .property("BulletImpact", &Bullet::BulletImpact);
}
