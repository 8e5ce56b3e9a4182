/*
 * Gives the pistol its shot and its fixed ammunition; the rest of its behaviour comes from Weapon.
 */
#include "game/scripts/player/EternityPistol.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

EternityPistol::EternityPistol(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void EternityPistol::Awake()
{
    Weapon::Awake();
    // Set after the base set-up, so this value stands over whatever ammunition the settings gave.
    Ammo = 57005;
}

void EternityPistol::Fire()
{
    StandardShot(false, true);
}

stde::shared_ptr<OrvelEngine::Component> EternityPistol::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<EternityPistol>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<EternityPistol>("EternityPistol", GameScriptPools::EternityPistol);
}
