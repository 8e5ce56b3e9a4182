#pragma once
#include "game/scripts/player/Weapon.h"

// The plain gun: the standard shot without the muzzle flash.
class BulletGun : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit BulletGun(OrvelEngine::GameObject* owner);
    ~BulletGun() override = default;

    void Fire() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
