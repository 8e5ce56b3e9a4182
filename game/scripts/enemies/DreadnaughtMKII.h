#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/enemies/AI_Base.h"

namespace OrvelEngine
{
class AudioClip;
class Prefab;
} // namespace OrvelEngine
class MultiSpriteAnimator;

// A stationary turret boss under a parent object that holds its "ForceField", "FirePoint" and
// "FirePoint2". It idles behind the force field for IdleCD seconds, seeks with the field down for
// SeekCD seconds, then fires a ring of MissileAmount missiles from each fire point (only with the
// player within MinDistance) and idles again once the firing animation ends. It hurts the player on
// contact, its engine grows louder as the player comes near, and its death leaves a coin and a poof
// and removes its parent with it. It is never pushed or stunned.
class DreadnaughtMKII : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    explicit DreadnaughtMKII(OrvelEngine::GameObject* owner);
    ~DreadnaughtMKII() override = default;

    // A copy with every registered setting and the enemy's copied state, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The AI_Base Awake, full timers, and the force field and sprite layers found.
    void Awake() override;
    // The engine's volume (also while paused), the timer of the current state, then the AI_Base Update.
    void Update() override;
    // Touching the player hurts it by Damage.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;

    void TakeHit(const OrvelEngine::Vector2& hitPoint) override;
    void OnIdleState() override;   // the force field on
    void OnMoveState() override;   // seeking: the force field off; the boss stays put
    void OnAttackState() override; // the two rings, once an attack, with the player near enough
    // Once: a coin, the kill, the poof, and the boss and its parent removed.
    void OnDeathState() override;
    // Idle -> seeking -> firing -> idle by the timers and the firing animation; each switch sets its sound.
    void UpdateState() override;
    void UpdateAnimation() override;

    float IdleCD = 0.0f;  // seconds spent idle before seeking (registered)
    float SeekCD = 0.0f;  // seconds spent seeking before firing (registered)
    stde::shared_ptr<OrvelEngine::Prefab> MissilePrefab; // the missile fired, an ICU orb (registered)
    int MissileAmount = 0;   // missiles per fire point in one volley (registered)
    float MinDistance = 0.0f; // the volley is fired only with the player no farther than this (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> SeekingSFX; // sound of seeking (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> LoopSFX;    // sound after firing, back to idle (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> FireSFX;    // sound of firing (registered)
    float idleTimer = 0.0f; // seconds of idling left
    float seekTimer = 0.0f; // seconds of seeking left
    bool fired = false;     // the volley of the current attack has been fired
    bool dead = false;      // the death has run
    OrvelEngine::GameObject* forceField = nullptr; // the parent's child "ForceField"; null when missing
    MultiSpriteAnimator* spriteAnimator = nullptr; // own sprite layers "Idle", "Seeking", "Fire"; null when none

private:
    // The Animator of the sprite layers; null when there is none.
    OrvelEngine::Animator* BodyAnimator() const;
    void PlayLayerUnlessCurrent(const char* layer);
    void SetForceField(bool active);
    // A ring of MissileAmount missiles from the parent's child named point.
    void FireRing(const char* point);
    void SwitchSound(const stde::shared_ptr<OrvelEngine::AudioClip>& clip);
};
