#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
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

// The player character: its registered tuning, the references its hooks find on its own object and
// in the HUD, and the bookkeeping of walking, dashing and the BraidBash attack. The references are
// empty until Start found them; the movement and input rules run in the player's hooks.
class Player : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Player(OrvelEngine::GameObject* owner);
    ~Player() override = default;

    // A copy with the registered settings, not started; everything found or counted starts over.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<OrvelEngine::Transform> ownTransform;         // own Transform, taken in Start
    stde::observer_ptr<OrvelEngine::Rigidbody2D> rigidbody;          // own body, taken in Start
    stde::observer_ptr<MultiSpriteAnimator> bodyAnimator;            // sprite animator of the child "PlayerBody"
    stde::observer_ptr<OrvelEngine::CircleCollider2D> circleCollider; // own collider
    stde::observer_ptr<OrvelEngine::AudioSource> audioSource;        // own AudioSource; plays FootStepsAudio
    OrvelEngine::ParticleContainer* WalkParticles = nullptr; // first particle container of the own object; runs while walking
    OrvelEngine::ParticleContainer* DashParticles = nullptr; // second one; pps 1000 during a dash, else 0
    stde::observer_ptr<Health> health;                       // own Health
    stde::observer_ptr<OrvelEngine::UI::Image> portraitImage; // Image of "MovraPortrait": the health portraits
    stde::observer_ptr<OrvelEngine::UI::Image> healthFill;    // Image "Fill" under "PlayerHealthBar"
    stde::observer_ptr<OrvelEngine::UI::Image> healthFillRed; // Image "FillRed" under "PlayerHealthBar"
    stde::shared_ptr<OrvelEngine::Prefab> BraidBashPrefab;    // spawned by the BraidBash attack; may be empty
    stde::shared_ptr<OrvelEngine::Sprite> Health100Portrait;  // portraits by remaining health; may be empty
    stde::shared_ptr<OrvelEngine::Sprite> Health75Portrait;
    stde::shared_ptr<OrvelEngine::Sprite> Health50Portrait;
    stde::shared_ptr<OrvelEngine::Sprite> Health25Portrait;
    stde::shared_ptr<OrvelEngine::AudioClip> DashAudio;       // sounds; may be empty
    stde::shared_ptr<OrvelEngine::AudioClip> FootStepsAudio;
    stde::shared_ptr<OrvelEngine::AudioClip> BraidBashAudio;
    OrvelEngine::Vector2 pendingPosition; // a position the next update applies to the Transform
    int moveState = 0;                    // 0 standing, 1 walking, 2 dashing, 3 BraidBash attack
    String DeathScreenName;               // stored in files; nothing reads it
    String AreaClearName;                 // stored in files; nothing reads it
    // Children of "PowerUpAnimation" (by child index 5, 0, 1, 2, 4, 3), taken in Start; a power-up
    // activates one of them. Null until then.
    OrvelEngine::GameObject* RedRingEffect = nullptr;
    OrvelEngine::GameObject* AttackUpEffect = nullptr;
    OrvelEngine::GameObject* DefenceUpEffect = nullptr;
    OrvelEngine::GameObject* SpeedUpEffect = nullptr;
    OrvelEngine::GameObject* HeavenEffect = nullptr;
    OrvelEngine::GameObject* HourglassEffect = nullptr;
    float DashDuration = 0.0f;         // seconds a dash lasts
    float dashTimer = 0.0f;            // counts a dash
    float DashCooldown = 0.0f;         // seconds between dashes
    float dashCooldownTimer = 0.0f;    // seconds since the last dash
    float KnockbackCooldown = 0.0f;    // seconds of knock-back
    float knockbackTimer = 0.0f;       // counts KnockbackCooldown down
    float TotalTime = 0.0f;            // seconds played, written to the record "TotalTime"
    float BraidBashDuration = 0.0f;    // length of the BraidBash animation clip
    float BraidBashCooldown = 0.0f;    // seconds between BraidBash attacks
    float braidBashTimer = 0.0f;       // counts BraidBashCooldown down
    float deathAnimationLength = 0.0f; // length of the "DeathGeneric" clip
    float DashSpeed = 0.0f;            // dash speed
    float PlayerSpeed = 0.0f;          // walk speed
    float speedMultiplier = 0.0f;      // factor on both speeds; 1 once awake
    float FillRedDrainRate = 0.0f;     // how fast the red health bar catches up with the fill
    bool FireHeld = false;             // the fire button is held; gun recoil runs only then
    bool Tutorial = false;             // the body animation uses the "Tutorial..." layers
    bool dashReady = false;            // a dash may start
    bool godMode = false;              // god mode is on
    bool touchingWall = false;         // something tagged "wall" entered the trigger this frame
    bool LoadoutActiveAtStart = false; // the child "WeaponLoadout" was active at Start

    // The player of the running level; expired when there is none. Test it before every use.
    static stde::observer_ptr<Player> instance;
};
