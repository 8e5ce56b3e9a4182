// The two loadout operations the pickups and power-ups use.
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"

void WeaponLoadout::SetAttackMultiplier(const float& multiplier)
{
    for (int slot = 0; slot < 3; ++slot)
        if (Weapon* gun = SlotWeapon(slot))
            gun->AttackMultiplier = multiplier;
}

void WeaponLoadout::AddAmmo(const float& fraction)
{
    // The first slot is never refilled.
    for (int slot = 1; slot < 3; ++slot)
        if (Weapon* gun = SlotWeapon(slot))
            gun->AddAmmo(fraction);
}
