#pragma once
#include "game/scripts/player/Weapon.h"

// The splitting gun: the standard shot, its bullet an EquinoxBullet that bursts into fragments on an enemy.
class Equinox : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit Equinox(OrvelEngine::GameObject* owner);
    ~Equinox() override = default;

    void Fire() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
