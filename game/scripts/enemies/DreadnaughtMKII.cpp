/*
 * Runs a turret boss through a cycle of idle, seeking and firing, broken only by death. Update
 * counts down the timer of the current state, UpdateState turns spent timers and the end of the
 * firing animation into state changes, and the state handlers and UpdateAnimation act on the
 * result. The fired flag links two states: seeking clears it and the volley sets it. The force
 * field and the fire points are looked up by name through the boss's parent, so the boss must sit
 * beside them in the hierarchy.
 */
#include "game/scripts/enemies/DreadnaughtMKII.h"

#include <rttr/registration>

#include <algorithm>
#include <cmath>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/ICU.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

using OrvelEngine::Vector2;

DreadnaughtMKII::DreadnaughtMKII(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DreadnaughtMKII::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DreadnaughtMKII> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // Timers, flags and the objects found by name are not carried over here; Awake is what sets
    // them.
    CopyEnemyStateTo(*copy);
    return copy;
}

void DreadnaughtMKII::Awake()
{
    AI_Base::Awake();
    idleTimer = IdleCD;
    seekTimer = SeekCD;
    fired = false;
    dead = false;
    OrvelEngine::Transform* parent = transform()->parent();
    // The force field is a sibling of the boss, not a child. Without a parent or a match the
    // pointer stays null, and SetForceField then does nothing.
    OrvelEngine::Transform* field = parent != nullptr ? parent->Find("ForceField") : nullptr;
    forceField = field != nullptr ? field->gameObject : nullptr;
    spriteAnimator = gameObject->GetComponent<MultiSpriteAnimator>();
}

void DreadnaughtMKII::Update()
{
    if (audioSource != nullptr && !Player::instance.expired())
    {
        // Squared distance gives an inverse-square falloff: at 1000 units the quotient is 1, at
        // 2000 units it is 0.25, and anything nearer than 1000 is capped at full volume.
        const float squared = transform()->position().SqrDistance(Player::instance->transform()->position());
        // On top of the boss the quotient is infinite, which the cap turns into full volume.
        audioSource->SetVolume(std::min(1000000.0f / squared, 1.0f));
    }
    if (GameManager::IsPaused())
        return;
    const float dt = OrvelEngine::Time::GetDeltaTime();
    // Only the timer of the current state runs. The other one waits at its full value, since
    // UpdateState refills a timer as its state is left.
    if (state == IdleState && idleTimer > 1e-6f)
        idleTimer -= dt;
    else if (state == MoveState && seekTimer > 1e-6f)
        seekTimer -= dt;
    AI_Base::Update();
}

void DreadnaughtMKII::OnColliderEnter(OrvelEngine::GameObject& other)
{
    // A boss already marked destroyed no longer hurts on contact.
    if (!gameObject->destroyed && GameLookups::IsPlayer(other))
        GameLookups::HurtPlayer(Damage);
}

void DreadnaughtMKII::TakeHit(const Vector2&)
{
}

void DreadnaughtMKII::OnIdleState()
{
    SetForceField(true);
}

void DreadnaughtMKII::OnMoveState()
{
    SetForceField(false);
}

void DreadnaughtMKII::OnAttackState()
{
    // When the player is too far away, fired stays false, so a later call during the same attack
    // can still release the volley if the player comes closer.
    if (fired)
        return;
    // Without a live player the rings go off as if it stood within range.
    if (!Player::instance.expired() &&
        Player::instance->transform()->position().Distance(transform()->position()) > MinDistance)
        return;
    FireRing("FirePoint");
    FireRing("FirePoint2");
    fired = true;
}

void DreadnaughtMKII::FireRing(const char* point)
{
    OrvelEngine::Transform* parent = transform()->parent();
    OrvelEngine::Transform* muzzle = parent != nullptr ? parent->Find(point) : nullptr;
    if (muzzle == nullptr)
        return;
    const int amount = MissileAmount;
    // With 8 missiles the step is an eighth of a turn: the first flies along +x and the last stops
    // one step short of the full circle, so no two overlap. With an amount of 0 the loop is never
    // entered and step goes unused.
    const float step = MathUtil::FullTurn / static_cast<float>(amount);
    float angle = 0.0f;
    // The angle advances in the loop header, so a missile that fails to spawn leaves a gap in the
    // ring and the others keep their directions.
    for (int i = 0; i < amount; ++i, angle += step)
    {
        OrvelEngine::GameObject* missile =
            EnemyActions::SpawnAt(MissilePrefab, GameLookups::BulletsRoot(), muzzle->position());
        if (missile == nullptr)
            continue;
        // The orb's own Start turns this unit velocity into its speed.
        ICU* orb = missile->GetComponent<ICU>();
        if (orb != nullptr && orb->gameObject->rigidbody2D != nullptr)
            orb->gameObject->rigidbody2D->SetVelocity(Vector2(std::cos(angle), std::sin(angle)));
    }
}

void DreadnaughtMKII::OnDeathState()
{
    if (dead)
        return;
    // Set before any of the effects, so a repeated call while the object is being removed cannot
    // drop a second coin or count a second kill.
    dead = true;
    OrvelEngine::Transform* parent = transform()->parent();
    // Comparing child counts shows whether DropCoin added anything under the parent. With 4
    // children before and 5 after, the coin is the child at index 4; equal counts mean there is
    // nothing to move.
    const int before = parent != nullptr ? static_cast<int>(parent->gameObject->children.Count()) : 0;
    DropCoin();
    // The coin lands under the boss's parent, which goes with the boss: it moves up a level to stay.
    const int after = parent != nullptr ? static_cast<int>(parent->gameObject->children.Count()) : 0;
    if (after > before)
        parent->GetChild(after - 1)->SetParent(parent->parent(), true);
    GameLookups::CountKill();
    EnemyActions::SpawnAt(PoofPrefab, GameLookups::EnemiesRoot(), transform()->position());
    gameObject->Destroy();
    if (parent != nullptr)
        parent->gameObject->Destroy();
}

void DreadnaughtMKII::UpdateState()
{
    // Death is tested before the timers, so it interrupts whichever state the boss is in.
    if (EnemyActions::IsDead(*this))
    {
        state = DeathState;
        return;
    }
    if (state == IdleState)
    {
        if (idleTimer < 1e-6f)
        {
            // Refilled on the way out, so the next idle phase starts with its full length.
            idleTimer = IdleCD;
            state = MoveState;
            if (audioSource != nullptr)
                audioSource->Stop();
            SwitchSound(SeekingSFX);
        }
    }
    else if (state == AttackState)
    {
        const OrvelEngine::Animator* body = BodyAnimator();
        // A missing Animator counts as a finished animation, which keeps the boss from getting
        // stuck in the attack state.
        if (body == nullptr || !body->IsPlaying())
        {
            SwitchSound(LoopSFX);
            state = IdleState;
        }
    }
    else if (state == MoveState)
    {
        if (seekTimer < 1e-6f)
        {
            seekTimer = SeekCD;
            state = AttackState;
            SwitchSound(FireSFX);
        }
        // Cleared on each pass through seeking, including the one that switches to the attack, so
        // every attack begins with its volley unspent.
        fired = false;
    }
}

void DreadnaughtMKII::UpdateAnimation()
{
    if (state == IdleState)
        PlayLayerUnlessCurrent("Idle");
    else if (state == AttackState)
        PlayLayerUnlessCurrent("Fire");
    else if (state == MoveState)
        PlayLayerUnlessCurrent("Seeking");
}

OrvelEngine::Animator* DreadnaughtMKII::BodyAnimator() const
{
    return spriteAnimator != nullptr ? spriteAnimator->gameObject->GetComponent<OrvelEngine::Animator>() : nullptr;
}

void DreadnaughtMKII::PlayLayerUnlessCurrent(const char* layer)
{
    const OrvelEngine::Animator* body = BodyAnimator();
    // Asking for the running layer again could restart its animation, and the attack state ends
    // only when the firing animation stops. Without an Animator there is no current layer to
    // compare, so Play is called each time.
    if (spriteAnimator != nullptr && (body == nullptr || body->GetCurrentLayerName() != layer))
        spriteAnimator->Play(layer);
}

void DreadnaughtMKII::SetForceField(bool active)
{
    // SetActive is called only on a real change, because the state handlers may ask for the same
    // value over and over.
    if (forceField != nullptr && forceField->activeSelf() != active)
        forceField->SetActive(active);
}

void DreadnaughtMKII::SwitchSound(const stde::shared_ptr<OrvelEngine::AudioClip>& clip)
{
    if (audioSource == nullptr)
        return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

RTTR_REGISTRATION
{
    RegisterGameScript<DreadnaughtMKII>("DreadnaughtMKII", GameScriptPools::DreadnaughtMKII)
        .property("IdleCD", &DreadnaughtMKII::IdleCD)
        .property("SeekCD", &DreadnaughtMKII::SeekCD)
        .property("MissilePrefab", &DreadnaughtMKII::MissilePrefab)
        .property("MissileAmount", &DreadnaughtMKII::MissileAmount)
        .property("MinDistance", &DreadnaughtMKII::MinDistance)
        .property("SeekingSFX", &DreadnaughtMKII::SeekingSFX)
        .property("LoopSFX", &DreadnaughtMKII::LoopSFX)
        .property("FireSFX", &DreadnaughtMKII::FireSFX);
}
