/*
 * Drives a shooting enemy whose state UpdateState picks from its health, its distance to the
 * player and fireTimer, and which OnAttackState and OnDeathState carry out. Awake turns FireRate
 * into fireInterval; each shot refills fireTimer with it and Update drains it. Bullets and the
 * small copies of a split are nudged by simplex noise instead of being left exactly on their spawn
 * point.
 */
#include "game/scripts/enemies/Shoggoth.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/SimplexNoise.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

namespace
{
// Moves the object by n along both axes, n being the simplex noise of its local position; returns
// the new local position.
OrvelEngine::Vector2 Jitter(OrvelEngine::Transform& t, const OrvelEngine::Vector2& noiseAt)
{
    // One noise value serves both axes, so the shift runs along a diagonal: 0.2 moves (3, 1) to
    // (3.2, 1.2).
    const float n = static_cast<float>(SimplexNoise(noiseAt));
    const OrvelEngine::Vector2 at = t.localPosition();
    t.SetLocalPosition(OrvelEngine::Vector2(at.x + n, at.y + n));
    return t.localPosition();
}

// Copies of the split.
constexpr int SplitCount = 3;
} // namespace

Shoggoth::Shoggoth(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Shoggoth::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Shoggoth> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyEnemyStateTo(*copy);
    // fireTimer is not a registered property, so CloneRegistered does not bring it over.
    copy->fireTimer = fireTimer;
    return copy;
}

void Shoggoth::Awake()
{
    AI_Base::Awake();
    // A FireRate of 2 gives 0.5 seconds; 0 gives an infinite interval that no countdown uses up.
    // The full timer delays the first shot by one interval.
    fireInterval = 1.0f / FireRate;
    fireTimer = fireInterval;
}

void Shoggoth::Update()
{
    if (GameManager::IsPaused())
        return;
    AI_Base::Update();
    if (fireTimer > 1e-6f)
        fireTimer -= OrvelEngine::Time::GetDeltaTime();
}

void Shoggoth::OnAttackState()
{
    ChasePlayer();
    // The period restarts even when the pool or the prefab gave no bullet.
    fireTimer = fireInterval;
    OrvelEngine::GameObject* shot = EnemyActions::SpawnAt(ShoggothBullet, GameLookups::BulletsRoot(), transform()->position());
    if (shot == nullptr)
        return;
    // The velocity is set before the nudge, so the noise changes where the bullet starts but not
    // its direction.
    if (OrvelEngine::Rigidbody2D* body = shot->GetComponent<OrvelEngine::Rigidbody2D>())
        body->SetVelocity(moveDirection * BulletSpeed);
    Jitter(*shot->transform(), shot->transform()->localPosition());
    if (Bullet* bullet = shot->GetComponent<Bullet>())
    {
        bullet->Damage = Damage;
        bullet->CanHitPlayer = true;
        bullet->EnemyBullet = true;
    }
}

void Shoggoth::OnDeathState()
{
    const OrvelEngine::Vector2 at = transform()->position();
    if (!IsMini)
    {
        // Each copy after the first is shifted by the noise of the previous copy's shifted position.
        bool first = true;
        OrvelEngine::Vector2 noiseAt;
        for (int i = 0; i < SplitCount; ++i)
        {
            OrvelEngine::GameObject* mini = EnemyActions::SpawnAt(ShoggothPrefab, GameLookups::EnemiesRoot(), at);
            if (mini == nullptr)
                continue;
            // The first copy that spawns samples the noise at its own position P and moves to P1;
            // the second, also spawned at P, is shifted by the noise of P1. A failed spawn leaves
            // this chain as it was.
            if (first)
                noiseAt = mini->transform()->localPosition();
            noiseAt = Jitter(*mini->transform(), noiseAt);
            first = false;
        }
    }
    DropCoin();
    EnemyActions::SpawnAt(PoofPrefab, GameLookups::EnemiesRoot(), at);
    gameObject->Destroy();
}

void Shoggoth::UpdateState()
{
    if (EnemyActions::IsDead(*this))
    {
        state = DeathState;
        return;
    }
    // Distance is tested before the timer, so a spent timer waits until the player is in range.
    // Without a live player the timer alone decides.
    if (!Player::instance.expired() &&
        Player::instance->transform()->position().Distance(transform()->position()) > MinDistance)
        state = MoveState;
    else if (fireTimer < 1e-6f && state != AttackState)
        state = AttackState;
    else
        state = IdleState;
}

RTTR_REGISTRATION
{
    RegisterGameScript<Shoggoth>("Shoggoth", GameScriptPools::Shoggoth)
        .property("FireRate", &Shoggoth::FireRate)
        .property("BulletSpeed", &Shoggoth::BulletSpeed)
        .property("IsMini", &Shoggoth::IsMini)
        .property("ShoggothBullet", &Shoggoth::ShoggothBullet)
        .property("ShoggothPrefab", &Shoggoth::ShoggothPrefab)
        .property("MinDistance", &Shoggoth::MinDistance);
}
