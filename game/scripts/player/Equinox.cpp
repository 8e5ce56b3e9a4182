/*
 * The plainest gun here: Fire hands everything to the StandardShot of Weapon with both flags on,
 * and the registration adds no properties of its own.
 */
#include "game/scripts/player/Equinox.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

Equinox::Equinox(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void Equinox::Fire()
{
    StandardShot(true, true);
}

stde::shared_ptr<OrvelEngine::Component> Equinox::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Equinox>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Equinox>("Equinox", GameScriptPools::Equinox);
}
