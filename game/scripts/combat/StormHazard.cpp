#include "game/scripts/combat/StormHazard.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(StormHazard, GameScriptPools::StormHazard);

StormHazard::StormHazard(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> StormHazard::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<StormHazard> copy = ObjectPool<StormHazard>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    copy->DPS = DPS;
    return copy;
}

RTTR_REGISTRATION
{
    rttr::registration::class_<StormHazard>("StormHazard").property("DPS", &StormHazard::DPS);
}
