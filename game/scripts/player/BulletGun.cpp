/*
 * Passes every Fire call to the standard shot inherited from Weapon. The class has no settings or
 * state of its own, so Clone relies entirely on CloneGun.
 */
#include "game/scripts/player/BulletGun.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

BulletGun::BulletGun(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void BulletGun::Fire()
{
    StandardShot(true, false);
}

stde::shared_ptr<OrvelEngine::Component> BulletGun::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<BulletGun>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<BulletGun>("BulletGun", GameScriptPools::BulletGun);
}
