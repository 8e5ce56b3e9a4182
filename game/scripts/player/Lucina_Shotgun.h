#pragma once
#include "core/Vector2.h"
#include "game/scripts/player/EngravedShotgun.h"

// The twin boss's shotgun on its left hand: each Fire is one volley of Pellets pellets along
// AimDirection, which the hand sets, each with its own speed, turn and damage roll, able to hit the
// player. It runs no fire clock, costs no ammunition and makes no sound; the pellets keep their
// prefab's DamageMax.
class Lucina_Shotgun : public EngravedShotgun
{
    RTTR_ENABLE(EngravedShotgun)

public:
    explicit Lucina_Shotgun(OrvelEngine::GameObject* owner);
    ~Lucina_Shotgun() override = default;

    void Fire() override;

    // A copy with the gun's registered settings, ammunition, fire clock and the five volley settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    OrvelEngine::Vector2 AimDirection; // unit direction of the volley, written by the boss's hand
};
