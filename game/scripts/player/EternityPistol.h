#pragma once
#include "game/scripts/player/Weapon.h"

// The default pistol, given to a loadout with no gun: the standard shot with the muzzle flash, and
// ammunition that never runs down.
class EternityPistol : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit EternityPistol(OrvelEngine::GameObject* owner);
    ~EternityPistol() override = default;

    // The gun's set-up, then Ammo = 57005 whatever AmmoMax says.
    void Awake() override;
    void Fire() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
