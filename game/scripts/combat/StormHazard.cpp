#include "game/scripts/combat/StormHazard.h"

#include <rttr/registration>

#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

// The script factory lists no "StormHazard", so this sets up the pool and installs no creator.
const bool registered = RegisterGameScript<StormHazard>("StormHazard", GameScriptPools::StormHazard);

StormHazard::StormHazard(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> StormHazard::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    rttr::registration::class_<StormHazard>("StormHazard").property("DPS", &StormHazard::DPS);
}
