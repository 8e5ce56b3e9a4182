#include "game/scripts/enemies/ScreamEffect.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(ScreamEffect, GameScriptPools::ScreamEffect);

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

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "ScreamEffect", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<ScreamEffect>(); });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<ScreamEffect>("ScreamEffect")
        .property("OffsetX", &ScreamEffect::OffsetX)
        .property("OffsetY", &ScreamEffect::OffsetY);
}
