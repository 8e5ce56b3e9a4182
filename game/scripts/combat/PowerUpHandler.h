#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class AudioClip;
class AudioSource;
class Prefab;
class Sprite;
namespace UI
{
class Image;
}
} // namespace OrvelEngine
class Health;
class MultiSpriteAnimator;
class Player;

// The player's power-ups. Picking up ATT, DEF or SPD starts a timed buff at once; HEAVEN, REDRING
// or HOURGLASS is held (one at a time, the newest replacing the last) until the player uses it with
// F. A use shows its cut-in while the game almost stops (time scale 0.0001), then runs its effect:
// HEAVEN heals and makes the player invulnerable and faster, REDRING fires a spiral of bullets,
// HOURGLASS slows time. Every timed effect shares one timer, counted in unscaled time, and all of
// them end together when it runs out.
class PowerUpHandler : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // HeldType when nothing is held: the AMMO value, which is never held.
    static constexpr int NothingHeld = 4;
    // Time scale while a cut-in plays.
    static constexpr float CutInTimeScale = 0.0001f;

    explicit PowerUpHandler(OrvelEngine::GameObject* owner);
    ~PowerUpHandler() override = default;

    void Awake() override;
    // Saves the player's speed and finds the HUD icon "PlayerHealthBar/PowerUpIcon" and the cut-in
    // "PowerUpCutIn" (disabled until a use).
    void Start() override;
    void Update() override;

    // Applies a collected DropType: a timed buff, or the power-up to hold. Clears UseBlocked.
    void PickUp(unsigned type);
    // Uses the held power-up: nothing while blocked or when nothing is held.
    void Use();
    // One bullet of the red-ring spiral, at VolleyCount x AngleStep radians.
    void FireRedRing();

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    int HeldType = 0;                               // the held DropType value; NothingHeld once started
    float Timer = 0.0f;                             // seconds left of the timed effects, unscaled
    MultiSpriteAnimator* CutIn = nullptr;           // the cut-in of "PowerUpCutIn"; null when the scene lacks it
    OrvelEngine::AudioSource* Audio = nullptr;      // own audio source; null when none
    stde::shared_ptr<OrvelEngine::AudioClip> RRODSFX;      // sound of a REDRING use; may be empty
    stde::shared_ptr<OrvelEngine::AudioClip> HeavenSFX;    // sound of a HEAVEN use
    stde::shared_ptr<OrvelEngine::AudioClip> RRODFireSFX;  // sound of the spiral's first bullet
    stde::shared_ptr<OrvelEngine::AudioClip> HourglassSFX; // sound of a HOURGLASS use
    float AttackDuration = 0.0f;    // seconds of the ATT buff
    float DefenceDuration = 0.0f;   // seconds of the DEF buff
    float SpeedDuration = 0.0f;     // seconds of the SPD buff
    float HeavenDuration = 0.0f;    // seconds of HEAVEN
    float HourglassDuration = 0.0f; // seconds of HOURGLASS
    float TimeScale = 0.0f;         // time scale during HOURGLASS
    float AttackMultiplier = 0.0f;  // the guns' attack multiplier during ATT
    float DamageReduction = 0.0f;   // the player's damage factor during DEF, taken within 0 to 1
    float SpeedMultiplier = 0.0f;   // factor on the player's speed for SPD and HEAVEN
    float BaseSpeed = 0.0f;         // the player's PlayerSpeed at Start; every speed buff ends there
    float Damage = 0.0f;            // lower end of a spiral bullet's damage
    float DamageMax = 0.0f;         // upper end of a spiral bullet's damage
    float BulletSpeed = 0.0f;       // spiral bullet speed
    float AngleStep = 0.0f;         // radians between spiral bullets: a turn / BulletAmount, set by Awake
    int BulletAmount = 0;           // spiral bullets per turn; the spiral makes five turns
    int VolleyCount = 0;            // spiral bullets fired since the use
    stde::shared_ptr<OrvelEngine::Prefab> RedRingBullet; // spiral bullet; may be empty
    stde::shared_ptr<OrvelEngine::Sprite> AttSprite;      // icons; only the three held ones are shown
    stde::shared_ptr<OrvelEngine::Sprite> DefSprite;
    stde::shared_ptr<OrvelEngine::Sprite> SpdSprite;
    stde::shared_ptr<OrvelEngine::Sprite> HeavenSprite;
    stde::shared_ptr<OrvelEngine::Sprite> RedRingSprite;
    stde::shared_ptr<OrvelEngine::Sprite> HourglassSprite;
    stde::observer_ptr<OrvelEngine::UI::Image> Icon; // the HUD image of the held power-up; empty when missing
    bool UseBlocked = false;    // no use now: set by Awake and every use, cleared by every pick-up
    bool Active = false;        // a timed effect or a cut-in runs
    bool RedRingFiring = false; // the spiral is being fired, one bullet a frame
    bool SlowTime = false;      // HOURGLASS runs
    bool Flashing = false;      // the vignette flashes (HEAVEN, HOURGLASS)
    bool Holding = false;       // a power-up is held and can be used
    bool HeavenMode = false;    // HEAVEN runs: it heals every frame

private:
    // The live player, or null.
    static Player* LivePlayer();
    // The live player's Health, or null.
    static Health* PlayerHealth();
    // Activates or deactivates one of the player's power-up effect objects (null: nothing).
    static void ShowEffect(OrvelEngine::GameObject* effect, bool shown);
    void PlayOnce(const stde::shared_ptr<OrvelEngine::AudioClip>& clip);
    void SetCutInEnabled(bool enabled);
    // The end of every timed effect at once.
    void EndEffects();
};
