#pragma once
#include "game/scripts/player/Weapon.h"

// The deafening shotgun: a volley like the engraved shotgun's (Pellets zigzagging bullets, each with
// its own speed, turn and damage roll, one round per volley), without a sound or a muzzle flash.
class Deafshot : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit Deafshot(OrvelEngine::GameObject* owner);
    ~Deafshot() override = default;

    // One volley when a shot is due.
    void Fire() override;

    // A copy with the gun's registered settings, ammunition, fire clock and the four volley settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float Spread = 0.0f;      // degrees either side of the aim (registered)
    unsigned int Pellets = 0; // bullets per volley (registered)
    float MinSpeed = 0.0f;    // pellet speed range (registered)
    float MaxSpeed = 0.0f;
};
