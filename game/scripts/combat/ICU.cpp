/*
 * Flies the orb from launch to blast. Awake sets the drift clock, Start turns the velocity the
 * body already has into the drift direction, and Update adds to that velocity until the clock runs
 * out and Home takes over. The flight ends by coming close to the player or losing all health,
 * both tested in Update, or by touching a collider. Each of these goes through Explode, which
 * destroys the object, so Update and OnColliderEnter look at the destroyed flag first.
 */
#include "game/scripts/combat/ICU.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/ForceField.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/BossAttacks.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

using OrvelEngine::Vector2;

ICU::ICU(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> ICU::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<ICU> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // health, rigidbody and trail are left out because they point at this object's own parts; the
    // copy's Start looks up its own.
    if (copy)
    {
        copy->launchDirection = launchDirection;
        copy->driftTimer = driftTimer;
        copy->exploded = exploded;
    }
    return copy;
}

void ICU::Awake()
{
    driftTimer = 2.0f;
    exploded = false;
}

void ICU::Start()
{
    Health* own = gameObject->GetComponent<Health>();
    health = own != nullptr ? own->observer_from_this<Health>() : stde::observer_ptr<Health>();
    OrvelEngine::Rigidbody2D* body = gameObject->rigidbody2D;
    rigidbody = body != nullptr ? body->observer_from_this<OrvelEngine::Rigidbody2D>()
                                : stde::observer_ptr<OrvelEngine::Rigidbody2D>();
    // Must be read before the next line overwrites the velocity. It is not normalized: launched at
    // (100, 0) with Speed 30 and a delta of 0.02, the orb starts at (60, 0), since 30 * 0.02 =
    // 0.6.
    launchDirection = Velocity();
    SetVelocity(launchDirection * (Speed * OrvelEngine::Time::GetDeltaTime()));
    trail = nullptr;
    if (transform()->childCount() > 0)
        trail = transform()->GetChild(0)->gameObject->GetComponent<OrvelEngine::ParticleSystem::ForceField>();
}

void ICU::Update()
{
    if (gameObject->destroyed || GameManager::IsPaused())
        return;
    const Vector2 position = transform()->position();
    // Reaching the player wins over being shot down in the same frame.
    if (!Player::instance.expired() && position.SqrDistance(Player::instance->transform()->position()) < 0.1f)
    {
        // The limit of 0.1 is a squared distance, so the hit counts from about 0.32 units.
        BossAttacks::StrikePlayer(Damage, position, 50.0f);
        Explode();
        return;
    }
    if (!health.expired() && health->IsDead())
    {
        if (!exploded)
        {
            exploded = true;
            Explode();
        }
        gameObject->Destroy();
        return;
    }
    const float dt = OrvelEngine::Time::GetDeltaTime();
    if (driftTimer > 1e-6f)
    {
        // With launchDirection (100, 0), Speed 30, Acceleration 1 and a delta of 0.02, Speed
        // becomes 31 and the velocity gains (62, 0).
        Speed += Acceleration;
        SetVelocity(Velocity() + launchDirection * (Speed * dt));
        transform()->SetLocalRotation(Velocity().ToAngle());
        driftTimer -= dt;
    }
    else
        Home();
    if (trail != nullptr)
        trail->direction = -Velocity().normalized();
}

void ICU::Home()
{
    // Speed grows even without a live player; the body then simply keeps its last velocity.
    Speed += Acceleration;
    if (Player::instance.expired())
        return;
    const Vector2 toPlayer = Player::instance->transform()->position() - transform()->position();
    // Replaces the velocity where the drift added to it, so nothing of the old course remains.
    SetVelocity(toPlayer.normalized() * Speed);
    transform()->SetLocalRotation(Velocity().ToAngle());
}

void ICU::OnColliderEnter(OrvelEngine::GameObject& other)
{
    // Without this check a further contact after Explode would strike the player again and leave a
    // second blast.
    if (gameObject->destroyed)
        return;
    if (GameLookups::IsPlayer(other))
        BossAttacks::StrikePlayer(Damage, transform()->position(), 50.0f);
    Explode();
}

void ICU::Explode()
{
    EnemyActions::SpawnAt(ExplosionPrefab, GameLookups::EnemiesRoot(), transform()->position());
    gameObject->Destroy();
}

void ICU::SetVelocity(const Vector2& velocity)
{
    if (!rigidbody.expired())
        rigidbody->SetVelocity(velocity);
}

Vector2 ICU::Velocity() const
{
    // Without a body the velocity reads as zero, so Start would store a zero direction.
    return rigidbody.expired() ? Vector2(0.0f, 0.0f) : rigidbody->GetVelocity();
}

RTTR_REGISTRATION
{
    RegisterGameScript<ICU>("ICU", GameScriptPools::ICU)
        .property("Speed", &ICU::Speed)
        .property("Damage", &ICU::Damage)
        .property("UpdateCD", &ICU::UpdateCD)
        .property("Acceleration", &ICU::Acceleration)
        .property("ExplosionPrefab", &ICU::ExplosionPrefab);
}
