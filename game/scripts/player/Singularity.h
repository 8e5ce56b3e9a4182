#pragma once
#include "game/scripts/player/Weapon.h"

// The black-hole gun: it launches its prefab's black hole (no Bullet, so no damage is set) along the aim.
class Singularity : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit Singularity(OrvelEngine::GameObject* owner);
    ~Singularity() override = default;

    void Fire() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
