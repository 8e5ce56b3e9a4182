#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
class AudioClip;
class AudioSource;
class CircleCollider2D;
class ParticleContainer;
class Prefab;
class Rigidbody2D;
class Sprite;
class Transform;
namespace UI
{
class Image;
}
} // namespace OrvelEngine
class Health;
class MultiSpriteAnimator;
class Weapon;

// The character the user steers. Each frame it counts the play time, puts a dash that ran into a wall
// back where it stood, watches its Health for death, keeps the HUD's portrait and health bars up to
// date, turns itself and the gun in hand towards the mouse, runs knockbacks, reads the controls (walk
// with W, A, S, D; dash with Space; fire with MouseLeft held; BraidBash with MouseRight; F uses the
// held power-up; Num0 and Num9 switch the god-mode cheat on and off) and picks the body's animation.
// All movement sets the body's velocity. The GameObject of instance is what counts as the player.
//
// Its object tree, looked up in Start: on its own object a Rigidbody2D, a CircleCollider2D, an
// AudioSource, a Health, two ParticleContainers (walk, then dash) and optionally PlayerStatistics;
// children "PlayerBody" (a MultiSpriteAnimator), "WeaponLoadout" and "PowerUpAnimation" (six effect
// children); in the scene "MovraPortrait" (an image) and "PlayerHealthBar" with images "Fill" and
// "FillRed". A missing piece leaves its reference empty and the steps that need it are skipped.
class Player : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int Idle = 0;
    static constexpr int Moving = 1;
    static constexpr int Dashing = 2;
    static constexpr int Bashing = 3;

    explicit Player(OrvelEngine::GameObject* owner);
    ~Player() override = default;

    // A copy with the registered settings and the movement state; what Start finds starts empty.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void OnDestroy() override;
    // Becomes instance; a dash is ready, god mode off.
    void Awake() override;
    // Finds the object tree, makes the character stand idle and resets the level's statistics records.
    void Start() override;
    void Update() override;
    // A "wall" touched while dashing (the collider is a trigger only then).
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    // Pushes the character away from a point with the force, for KnockbackCooldown seconds; a random
    // direction when the point is the character's own position. Nothing in god mode or while a
    // knockback runs.
    void Knockback(const OrvelEngine::Vector2& from, float force);

    // The controls of one unpaused frame that is not a knockback: walking, dashing, the BraidBash,
    // the fire button and the power-up key.
    void HandleInput();
    // Num0 switches god mode on, Num9 off; both are tested, in that order.
    void HandleGodModeKeys();
    // Spawns the BraidBash object at the character unless one is playing or its cooldown runs.
    void TryBraidBash();
    // One frame of a running dash; the dash ends once DashTimer is spent.
    void TickDash();

    stde::observer_ptr<OrvelEngine::Transform> PlayerTransform;       // own Transform
    stde::observer_ptr<OrvelEngine::Rigidbody2D> Rigidbody;           // own body; all movement sets its velocity
    stde::observer_ptr<MultiSpriteAnimator> BodyAnimator;             // the sprite animator of the child "PlayerBody"
    stde::observer_ptr<OrvelEngine::CircleCollider2D> Collider;       // own collider; a trigger while dashing
    stde::observer_ptr<OrvelEngine::AudioSource> SoundSource;         // looping footsteps, one-shot dash and bash sounds
    OrvelEngine::ParticleContainer* WalkParticles = nullptr;          // first particle container; enabled while walking
    OrvelEngine::ParticleContainer* DashParticles = nullptr;          // second one; 1000 a second during a dash, else 0
    stde::observer_ptr<Health> HealthComponent;                       // own Health
    stde::observer_ptr<OrvelEngine::UI::Image> Portrait;              // the image of "MovraPortrait"
    stde::observer_ptr<OrvelEngine::UI::Image> HealthFill;            // image "Fill" under "PlayerHealthBar"
    stde::observer_ptr<OrvelEngine::UI::Image> HealthFillRed;         // image "FillRed" under "PlayerHealthBar"
    stde::shared_ptr<OrvelEngine::Prefab> BraidBashPrefab;            // the melee object; empty: no BraidBash
    stde::shared_ptr<OrvelEngine::Sprite> Health100Portrait;          // above three quarters of full health
    stde::shared_ptr<OrvelEngine::Sprite> Health75Portrait;           // between one half and three quarters
    stde::shared_ptr<OrvelEngine::Sprite> Health50Portrait;           // between one quarter and one half
    stde::shared_ptr<OrvelEngine::Sprite> Health25Portrait;           // below one quarter
    stde::shared_ptr<OrvelEngine::AudioClip> DashAudio;               // once when a dash starts; may be empty
    stde::shared_ptr<OrvelEngine::AudioClip> FootStepsAudio;          // the looping clip of SoundSource
    stde::shared_ptr<OrvelEngine::AudioClip> BraidBashAudio;          // once when a BraidBash starts; may be empty
    bool Grabbed = false;                   // a boss's hand holds the character still; no keys are read
    bool KnockedBack = false;               // a knockback runs
    OrvelEngine::Vector2 AimDirection;      // unit vector towards the mouse, renewed every unpaused frame
    OrvelEngine::Vector2 KnockbackVelocity; // the velocity of the last knockback
    OrvelEngine::Vector2 LastPosition;      // world position at the previous update
    int MoveState = Idle;                   // Idle, Moving, Dashing or Bashing
    String DeathScreenName;                 // stored and cloned; the defeat scene is fixed
    String AreaClearName;                   // stored and cloned; a capture zone writes its area name here
    // The power-up effects: children 5, 0, 1, 2, 4 and 3 of "PowerUpAnimation"; null where missing.
    OrvelEngine::GameObject* RedRingEffect = nullptr;
    OrvelEngine::GameObject* AttackUpEffect = nullptr;
    OrvelEngine::GameObject* DefenceUpEffect = nullptr;
    OrvelEngine::GameObject* SpeedUpEffect = nullptr;
    OrvelEngine::GameObject* HeavenEffect = nullptr;
    OrvelEngine::GameObject* HourglassEffect = nullptr;
    float DashDuration = 0.0f;      // seconds a dash lasts
    float DashTimer = 0.0f;         // seconds left of the running dash
    float DashCooldown = 0.0f;      // recharge time of the dash, seconds
    float DashCooldownTimer = 0.0f; // seconds counted towards the next dash charge
    float KnockbackCooldown = 0.0f; // seconds a knockback lasts
    float KnockbackTimer = 0.0f;    // seconds left of the running knockback
    float TotalTime = 0.0f;         // scaled seconds played in this level
    float BraidBashDuration = 0.0f; // length of the last BraidBash object's animation clip
    float BraidBashCooldown = 0.0f; // seconds between two BraidBash attacks
    float BraidBashTimer = 0.0f;    // seconds left of the BraidBash cooldown
    float DashSpeed = 0.0f;         // world units per second of a dash
    float PlayerSpeed = 0.0f;       // world units per second of walking; the speed power-up multiplies it
    float SpeedMultiplier = 0.0f;   // factor on walking; 1 once awake, some guns change it
    float FillRedDrainRate = 0.0f;  // fill per second at which the red bar follows: 0.018, or 0.05 after a big hit
    bool FireHeld = false;          // MouseLeft is held this frame
    bool Tutorial = false;          // the body uses the "Tutorial..." layers
    bool DashReady = false;         // a dash charge is available
    bool GodMode = false;           // the god-mode cheat is on
    bool HitWall = false;           // a "wall" trigger was touched since the last update
    bool LoadoutActiveAtStart = false; // the child "WeaponLoadout" was active at Start
    bool DefeatRequested = false;   // the death flow has asked for the defeat scene

    // The player of the running level; expired when there is none. Test it before every use.
    static stde::observer_ptr<Player> instance;
    // On while a player's god mode is: the player's bullets carry twice their rolled damage.
    static bool godModeEnabled;

private:
    void FaceMouse();
    void UpdateDeath();
    void UpdateAnimation();
    void UpdateHealthDisplay();
    void StartDash();
    // What every end of a dash restores: the dash timer, standing, a solid collider, no burst, no motion.
    void EndDash();
    // The Animator of the body's sprite animator; null without one.
    OrvelEngine::Animator* BodyAnimation() const;
    // Plays the body layer unless it is the current one.
    void PlayBodyLayer(const char* layer);
    void SetVelocity(const OrvelEngine::Vector2& velocity);
    // The GameObject of the loadout, which holds the guns and is hidden during dashes and BraidBash
    // attacks; null without a live loadout.
    OrvelEngine::GameObject* LoadoutObject() const;
    // The gun in hand; null when the loadout has none.
    Weapon* ActiveWeapon() const;
    // Uses the held power-up through the power-up handler of the player's object, when it has one.
    void UsePowerUp();
};
