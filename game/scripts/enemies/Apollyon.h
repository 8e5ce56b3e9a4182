#pragma once
#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "game/scripts/enemies/AI_Base.h"

namespace OrvelEngine
{
class AudioClip;
class AudioSource;
class Prefab;
namespace UI
{
class Image;
}
} // namespace OrvelEngine
struct TrailingBarRates;

class ApollyonPillar;
class MultiSpriteAnimator;

// The stationary boss of the pillars. It sleeps until the player comes within TriggerDistance or a
// player's bullet touches it; then it corrupts the four pillars "Pillar0" to "Pillar3", raises its
// force field and, while any pillar stays corrupted, takes a thousandth of every damage and attacks
// by cooldown: a volley of homing ICU orbs, a storm bolt at the player, and (from phase 1) a cross
// of shockwaves. With every pillar shot down the shield is off for ShieldDuration seconds, then the
// pillars come back. Below two thirds of its health it is in phase 1, below a third in phase 2
// (cooldowns halved once); the level's spawners come on below a half. Its death drains the red bar,
// then sets off the "Kabooms", plays its shutdown and starts the "ending" cinematic.
//
// The boss works with three AudioSources on its object: creating it adds at most two, and only
// until the object holds three, so prefab instances, clones and reloaded scenes keep exactly three.
class Apollyon : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    using AttackHandler = void (Apollyon::*)();

    explicit Apollyon(OrvelEngine::GameObject* owner);
    ~Apollyon() override = default;

    // A copy with every registered setting and the enemy's copied state, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The AI_Base Awake, the attack table, full timers and shield, asleep in phase 0.
    void Awake() override;
    // Finds the pillars, the health bar, the spawners, the explosions and its three sources; the
    // boss sleeps shielded with its force field off.
    void Start() override;
    void Update() override;
    // Touching the player pushes it away; a player's bullet wakes a sleeping boss.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;

    // The boss is never pushed or stunned.
    void TakeHit(const OrvelEngine::Vector2& hitPoint) override;
    // Runs every frame once dead: the red bar drains, then once the explosions, the shutdown and
    // the ending; the kill counts once.
    void OnDeathState() override;
    // Waits for the body's animation to end, then runs the attack of attackKind.
    void OnAttackState() override;
    // The O key kills the boss (through TakeDamage); then the attack choice by cooldown.
    void UpdateState() override;
    void UpdateAnimation() override;
    // The sounds of waking, attacking and the shield going down.
    void LateStateHook() override;

    // The attacks of attackTable: 0, 1 and 2.
    void FireStormBolt();
    void FireICUs();
    void FireShockwaves();

    // The pillars, the force field, the boss's health bar and the fight begin.
    void Wake();
    // Some pillar is corrupted (the shield holds).
    bool AnyPillarCorrupted() const;

    stde::shared_ptr<OrvelEngine::Prefab> ICUPrefab;       // the orb of the ICU volley (registered)
    stde::shared_ptr<OrvelEngine::Prefab> StormBoltPrefab; // the storm bolt (registered)
    stde::shared_ptr<OrvelEngine::Prefab> ShockwavePrefab; // the shockwave (registered)
    float CDMult = 0.0f;         // 0.5 once phase 2 begins; nothing reads it (registered)
    float ICUCD = 0.0f;          // seconds between ICU volleys; halved once in phase 2 (registered)
    float StormBoltCD = 0.0f;    // seconds between storm bolts; halved once in phase 2 (registered)
    float ShockwaveCD = 0.0f;    // seconds between shockwave crosses; halved once in phase 2 (registered)
    float ShieldDuration = 0.0f; // seconds the shield stays down after the last pillar falls (registered)
    float TriggerDistance = 0.0f; // the boss wakes when the player comes closer than this (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioICU;      // sound of the ICU volley (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioRoar;     // sound of the shockwave roar (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioInitiate; // sound of waking (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioShutdown; // sound of the shield dropping (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioDeath;    // sound of dying (registered)
    String ForceFieldName; // name of the scene object that is the boss's force field (registered)

    stde::observer_ptr<ApollyonPillar> pillars[4];           // of "Pillar0" to "Pillar3"; a missing one is never corrupted
    stde::observer_ptr<OrvelEngine::UI::Image> healthFill;    // "BossHealthBar/Fill"
    stde::observer_ptr<OrvelEngine::UI::Image> healthFillRed; // "BossHealthBar/FillRed", trailing the fill
    MultiSpriteAnimator* spriteAnimator = nullptr;            // own sprite layers; null when none
    OrvelEngine::GameObject* kabooms = nullptr;               // "Kabooms", switched on at death; null when missing
    OrvelEngine::GameObject* enemySpawners = nullptr;         // "EnemySpawners", switched on by the phases; null when missing
    System::Collections::Generic::Dictionary<int, AttackHandler> attackTable; // 0 storm bolt, 1 ICU volley, 2 shockwaves
    int attackKind = 0; // the attack state 2 runs
    int phase = 0;      // 0, 1 or 2 by the health left
    OrvelEngine::AudioSource* icuSource = nullptr;  // the second AudioSource, playing AudioICU
    OrvelEngine::AudioSource* roarSource = nullptr; // the third AudioSource, playing AudioRoar
    float redBarRate = 0.0f;     // drain of the red bar per second; 0.018 once awake
    float stormBoltTimer = 0.0f; // seconds to the next storm bolt
    float icuTimer = 0.0f;       // seconds to the next ICU volley
    float shockwaveTimer = 0.0f; // seconds to the next shockwave cross
    float shieldTimer = 0.0f;    // seconds of shield-down time left
    bool initiated = false;      // the boss has woken
    bool killCounted = false;    // the kill has been counted

private:
    // The Animator of the sprite layers; null when there is none.
    OrvelEngine::Animator* BodyAnimator() const;
    void PlayLayer(const char* layer);
    void PlayLayerUnlessCurrent(const char* layer);
    bool IsLayer(const char* layer) const;
    // The force field object switched on or off; nothing when the name finds none.
    void SetForceField(bool active);
    // The fill from the health left, then the red bar trailing it at rates. Returns the fill.
    float UpdateHealthBar(const TrailingBarRates& rates);
    void UpdatePhase(float fill);
    void ResetAttackTimers();
};
