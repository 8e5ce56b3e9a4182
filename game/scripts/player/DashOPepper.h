#pragma once
#include "game/scripts/player/Weapon.h"

// The pepper gun: holding the button charges it for ChargeTime seconds, then it sprays bullets of
// random speed within Spread degrees of the aim whenever a shot is due. Letting go (or holstering)
// throws the charge away.
class DashOPepper : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit DashOPepper(OrvelEngine::GameObject* owner);
    ~DashOPepper() override = default;

    // The gun's start, then the animator of the child "Body".
    void Start() override;
    // The gun's update; without the button held the body charges down and the charge is lost.
    void Update() override;
    void Fire() override;
    // Keeps the muzzle flash hidden while charging.
    void UpdateFiring() override;
    void OnHolster() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float Spread = 0.0f;     // degrees either side of the aim a bullet may leave at (registered)
    float MinSpeed = 0.0f;   // slowest bullet, world units per second (registered)
    float MaxSpeed = 0.0f;   // fastest bullet (registered)
    float ChargeTime = 1.0f; // seconds of holding before the first shot
    float ChargeTimer = 0.0f; // seconds held so far, scaled time
    stde::observer_ptr<OrvelEngine::Animator> BodyAnimator; // of the child "Body", with "ChargeUp", "Firing", "ChargeDown"

private:
    // Plays layer on the body unless it is the current one.
    void PlayBody(const char* layer);
};
