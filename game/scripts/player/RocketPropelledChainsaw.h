#pragma once
#include "game/scripts/player/Weapon.h"

namespace OrvelEngine
{
class AudioSource;
}
class CameraShake;

// The saw launcher: every shot kicks the camera and fires an RPCBullet that keeps the gun's bullet
// speed; its motor sound runs while the gun is in hand.
class RocketPropelledChainsaw : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit RocketPropelledChainsaw(OrvelEngine::GameObject* owner);
    ~RocketPropelledChainsaw() override = default;

    // The gun's set-up, then the motor: the first AudioSource of the gun's object.
    void Awake() override;
    // The gun's start, then the camera shake of "Main Camera".
    void Start() override;
    // The gun's update; the motor plays while the gun's object is active.
    void Update() override;
    // Stops the motor.
    void OnDestroy() override;
    void Fire() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<OrvelEngine::AudioSource> MotorSource; // the motor loop; empty without an AudioSource
    stde::observer_ptr<CameraShake> ShakeTarget;              // of "Main Camera"; empty without one
};
