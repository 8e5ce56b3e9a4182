#include "game/scripts/combat/StormHazard.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(StormHazard, GameScriptPools::StormHazard);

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
