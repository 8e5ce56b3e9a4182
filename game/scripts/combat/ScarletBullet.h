#pragma once
#include "game/scripts/combat/Bullet.h"

// The blood gun's bullet: the plain hit rules, except that a hit on an enemy also refills the guns of
// the loadout's second and third slots.
class ScarletBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit ScarletBullet(OrvelEngine::GameObject* owner);
    ~ScarletBullet() override = default;

    // The plain rules, with the refill on an enemy and, on the player, the damage counted before the
    // hit.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float AmmoAmount = 0.0f; // fraction of their magazines the second and third guns gain per enemy hit (registered)
};
