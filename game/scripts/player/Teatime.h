#pragma once
#include "game/scripts/player/Weapon.h"

namespace OrvelEngine
{
class AudioSource;
}

// The tea sprayer: its spray angle sweeps back and forth between 0 and its full width in every
// update, fired or not, and each shot sends one slow tea bullet (a fifth of BulletSpeed) off the aim
// by the sweep's angle, centred on the aim. A shot deals Damage as it stands: no roll, no attack
// multiplier, no god-mode doubling, and no muzzle flash. The player's gun plays its spray sound
// while the fire button is held and its loop sound while it is out. The boss's sprayer derives
// from it: it keeps the sweep, has no spray sound and aims through SprayAim.
//
// Files hold a quarter of the sweep's width and a tenth of its speed; Awake scales them into
// SweepMaxAngle and SweepSpeed and leaves the stored MaxAngle and AngleSpeed as they are.
class Teatime : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit Teatime(OrvelEngine::GameObject* owner);
    ~Teatime() override = default;

    // The gun's Awake, the scaled sweep, the loop source and (for the player's gun) the spray source.
    void Awake() override;
    // The gun's update, the spray sound, the sweep and the loop sound; nothing while paused.
    void Update() override;
    // One tea bullet when a shot is due.
    void Fire() override;
    // The tea sprayer has no muzzle flash to hide.
    void UpdateFiring() override;

    // A copy with the gun's registered settings, ammunition, fire clock and the two stored sweep settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    OrvelEngine::AudioSource* LoopSource = nullptr;  // the gun object's first audio source, from Awake; null without one
    OrvelEngine::AudioSource* SpraySource = nullptr; // its second one (the player's gun only), from Awake; null without one
    float MaxAngle = 0.0f;       // a quarter of the sweep's width in degrees, as stored (registered)
    float SweepAngle = 0.0f;     // degrees, 0 to SweepMaxAngle (overshooting by one step at most)
    float AngleSpeed = 0.0f;     // a tenth of the sweep's speed in degrees per second, as stored (registered)
    bool SweepUp = true;         // the sweep is widening
    bool WasHeld = false;        // the fire button was held in the previous update
    float SweepMaxAngle = 0.0f;  // the sweep's width in degrees: MaxAngle x 4, from Awake
    float SweepSpeed = 0.0f;     // degrees per second: AngleSpeed x 10, from Awake

protected:
    // The player's gun has a spray source and answers the fire button with it; the boss's has neither.
    virtual bool IsPlayerGun() const;
    // The muzzle flash rewound, then a tea bullet at "FirePoint" with velocity = SprayAim from there
    // x BulletSpeed x 0.2, turned by the sweep's angle less half its width, dealing Damage; null
    // when none could be made. Its DamageMax is the prefab's.
    Bullet* ShootTea();
    // Unit direction the tea leaving from flies along before the sweep turns it: the mouse aim here.
    virtual OrvelEngine::Vector2 SprayAim(const OrvelEngine::Vector2& from);
};
