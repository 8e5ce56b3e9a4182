/*
 * Pulls and damages the enemies that physics contacts have put into Captured. The trigger
 * callbacks fill the set, and Update works through it and empties it, so an enemy that has left
 * the trigger drops out by itself. The pull runs on each unpaused Update, while damage waits for
 * TickTimer, which Awake sets to zero so that the first Update already deals a tick. Field and
 * ShakeTarget are looked up once in Start and held as observers.
 */
#include "game/scripts/combat/BlackHoleBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/animation/RadialField.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"

BlackHoleBullet::BlackHoleBullet(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void BlackHoleBullet::Awake()
{
    Script::Awake();
    TickTimer = 0.0f;
}

void BlackHoleBullet::Start()
{
    Field.reset();
    if (auto* field = gameObject->GetComponent<OrvelEngine::ParticleSystem::RadialField>())
        Field = field->observer_from_this<OrvelEngine::ParticleSystem::RadialField>();
    ShakeTarget = CameraShake::OnMainCamera();
}

void BlackHoleBullet::Update()
{
    if (GameManager::IsPaused())
        return;
    const float dt = OrvelEngine::Time::GetDeltaTime();
    CameraShake::ShakeIfAlive(ShakeTarget, dt, 10.0f);
    // Counts down to the next tick: after a reset to 1.0, frames of 0.25 s leave 0.75, 0.5, 0.25
    // and 0, and the fourth of them ticks.
    if (TickTimer > 0.000001f)
        TickTimer -= dt;
    if (OrvelEngine::Physics::instance != nullptr && !OrvelEngine::Physics::GetGrid().Contains(gameObject))
    {
        gameObject->Destroy();
        return;
    }
    // The field's centre must follow the moving hole before Apply is called below, or enemies
    // would be drawn to where it used to be.
    if (!Field.expired())
        Field->center = transform()->position();
    const bool tick = TickTimer < 0.000001f;
    for (const stde::observer_ptr<OrvelEngine::GameObject>& enemy : Captured)
    {
        if (enemy.expired() || enemy->destroyed)
            continue;
        const float m = AttackMultiplier();
        float f = OrvelEngine::Random::Range(Damage, DamageMax);
        auto* body = enemy->GetComponent<OrvelEngine::Rigidbody2D>();
        if (body != nullptr && !Field.expired())
        {
            // Apply works on a local copy of the velocity, so the result has to be written back to
            // the body.
            OrvelEngine::Vector2 v = body->GetVelocity();
            Field->Apply(v, enemy->transform()->position());
            body->SetVelocity(v);
        }
        if (!tick)
            continue;
        f *= m;
        Health* health = enemy->GetComponent<Health>();
        if (health == nullptr)
            continue;
        // The critical test uses the damage after the multiplier. With DamageMax 20, a roll of 15
        // and a multiplier of 1.2, the hit is 18 and 18 / 20 = 0.9 is critical, though the bare
        // roll gives 0.75.
        health->TakeDamage(f, f / DamageMax > 0.8f);
        if (!health->IsDead() && !PlayerStatistics::instance.expired())
        {
            PlayerStatistics::instance->AddComboHit();
            PlayerStatistics::instance->AddDamageDealt(f);
        }
    }
    // The timer restarts even when nothing was captured, so an enemy that enters just after a tick
    // waits up to a second for damage.
    if (tick)
        TickTimer = 1.0f;
    Captured.Clear();
}

void BlackHoleBullet::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // The set holds an enemy once however many contacts report it, so it is not pulled or hurt
    // twice in one Update.
    if (other.tags().Contains("enemy") && !other.tags().Contains("immovable"))
        Captured.Add(other.observer_from_this<OrvelEngine::GameObject>());
}

void BlackHoleBullet::OnTriggerStay(OrvelEngine::GameObject& other)
{
    OnTriggerEnter(other);
}

float BlackHoleBullet::AttackMultiplier()
{
    // Read while the hole is alive, not when it was fired: switching guns changes the damage of
    // later ticks.
    if (WeaponLoadout::instance.expired() || WeaponLoadout::instance->ActiveWeapon == nullptr)
        return 1.0f;
    return WeaponLoadout::instance->ActiveWeapon->AttackMultiplier;
}

stde::shared_ptr<OrvelEngine::Component> BlackHoleBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    RegisterGameScript<BlackHoleBullet>("BlackHoleBullet", GameScriptPools::BlackHoleBullet)
        .property("Damage", &BlackHoleBullet::Damage)
        .property("DamageMax", &BlackHoleBullet::DamageMax);
}
