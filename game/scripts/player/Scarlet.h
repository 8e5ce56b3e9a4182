#pragma once
#include "game/scripts/player/Weapon.h"

// The blood gun: above HealthThreshold (a fraction of the player's health) each shot costs
// HealthSteal hit points; the lower the player's health relative to the threshold, the harder its
// bullets hit and the faster the player runs, up to DamageMultiplier and SpeedMultiplier at or below
// the threshold. It uses no ammunition.
class Scarlet : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit Scarlet(OrvelEngine::GameObject* owner);
    ~Scarlet() override = default;

    void Fire() override;
    // The player runs at normal speed again.
    void OnHolster() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float HealthThreshold = 0.0f;   // health fraction at and below which a shot is free and the factors are full (registered)
    float HealthSteal = 0.0f;       // hit points a shot costs above the threshold (registered)
    float SpeedMultiplier = 0.0f;   // the player's speed factor at full blood (registered)
    float DamageMultiplier = 0.0f;  // the damage factor at full blood (registered)
    float BloodDamageFactor = 0.0f; // the last shot's damage factor, 1 to DamageMultiplier
    float BloodSpeedFactor = 0.0f;  // the last shot's speed factor on the player, 1 to SpeedMultiplier
};
