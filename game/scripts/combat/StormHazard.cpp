#include "game/scripts/combat/StormHazard.h"

#include <rttr/registration>

#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

StormHazard::StormHazard(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> StormHazard::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    // The script factory lists no "StormHazard": the class gets its pool and no creator.
    RegisterGameScript<StormHazard>("StormHazard", GameScriptPools::StormHazard).property("DPS", &StormHazard::DPS);
}
