#pragma once
#include "game/scripts/player/Weapon.h"

namespace OrvelEngine::UI
{
class Image;
}
class CameraShake;

// The charged beam gun: holding the button charges it for ChargeDuration seconds (the muzzle flash
// object's "ChargeUp" animation lasts one charge); charged, it fires whenever a shot is due, shaking
// the camera and slowing the player to SlowFactor on the frames after a shot. Letting go, holstering
// or dashing throws the charge away; a partial charge plays its animation backwards.
class DivinePunishment : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit DivinePunishment(OrvelEngine::GameObject* owner);
    ~DivinePunishment() override = default;

    // The gun's set-up, then the flare image beside the muzzle animator and the camera shake.
    void Awake() override;
    // Starts the charge animation and sets its speed so that it lasts ChargeDuration.
    void Start() override;
    // The gun's update, then the slow after a shot and the loss of the charge in a dash.
    void Update() override;
    void Fire() override;
    // The charge while the button is held, its loss when it is not.
    void UpdateFiring() override;
    void OnHolster() override;

    // A copy with the registered settings and the charge timer.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<CameraShake> ShakeTarget;          // of "Main Camera"; empty without one
    stde::observer_ptr<OrvelEngine::UI::Image> FlareImage; // the image on the muzzle flash object
    float ChargeDuration = 0.0f; // seconds of holding to charge (registered)
    float ChargeTimer = 0.0f;    // seconds of charge still missing; 0 is charged
    float ChargeSpeed = 0.0f;    // speed of the charge animation: its clip's duration / ChargeDuration
    float SlowFactor = 0.0f;     // the player's speed factor after a shot (registered)
    bool JustFired = false;      // a shot this frame; the update slows the player
    bool Slowed = false;         // the player is slowed

private:
    void SetFlare(bool on);
};
