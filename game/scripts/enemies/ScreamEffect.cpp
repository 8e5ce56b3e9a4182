#include "game/scripts/enemies/ScreamEffect.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

const bool registered = RegisterGameScript<ScreamEffect>("ScreamEffect", GameScriptPools::ScreamEffect);

ScreamEffect::ScreamEffect(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> ScreamEffect::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<ScreamEffect> copy = ObjectPool<ScreamEffect>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    copy->OffsetX = OffsetX;
    copy->OffsetY = OffsetY;
    return copy;
}

RTTR_REGISTRATION
{
    rttr::registration::class_<ScreamEffect>("ScreamEffect")
        .property("OffsetX", &ScreamEffect::OffsetX)
        .property("OffsetY", &ScreamEffect::OffsetY);
}
