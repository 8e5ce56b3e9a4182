/*
 * Builds, clones and registers a script whose own data are two offsets stored by name.
 * CloneRegistered carries registered properties into a copy, so a new field has to be registered
 * here to be cloned.
 */
#include "game/scripts/enemies/ScreamEffect.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

ScreamEffect::ScreamEffect(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> ScreamEffect::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    RegisterGameScript<ScreamEffect>("ScreamEffect", GameScriptPools::ScreamEffect)
        .property("OffsetX", &ScreamEffect::OffsetX)
        .property("OffsetY", &ScreamEffect::OffsetY);
}
