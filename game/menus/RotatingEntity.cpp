#include "game/menus/RotatingEntity.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptRegistration.h"

const bool registered = RegisterGameScript<Game::RotatingEntity>("RotatingEntity", 79);

namespace Game
{
RotatingEntity::RotatingEntity(OrvelEngine::GameObject* owner) : Script(owner), speed(0.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> RotatingEntity::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<RotatingEntity> copy = ObjectPool<RotatingEntity>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    copy->speed = speed;
    return copy;
}

void RotatingEntity::Update()
{
    transform()->Rotate(speed * OrvelEngine::Time::GetDeltaTime());
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::RotatingEntity;
    rttr::registration::class_<RotatingEntity>("RotatingEntity")
        .property("speed", &RotatingEntity::speed);
}
