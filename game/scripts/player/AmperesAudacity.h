#pragma once
#include "game/scripts/player/Weapon.h"

// The homing chain gun: each shot picks up to Targets enemies that are on their way to the player
// (fewest path nodes left first) and sends one AmpereBullet through all of them. With no such enemy
// nothing is fired and the fire clock keeps running.
class AmperesAudacity : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit AmperesAudacity(OrvelEngine::GameObject* owner);
    ~AmperesAudacity() override = default;

    void Fire() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    int Targets = 0; // enemies one chain strikes at most (registered)
};
