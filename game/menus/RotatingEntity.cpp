/*
 * Turns its game object a little on each Update.
 */
#include "game/menus/RotatingEntity.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// A speed of 0 keeps the object still until the registered setting is given.
RotatingEntity::RotatingEntity(OrvelEngine::GameObject* owner) : Script(owner), speed(0.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> RotatingEntity::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void RotatingEntity::Update()
{
    // Multiplying by the frame time makes the turn independent of frame rate: at speed 90, a frame
    // of 0.02 seconds turns it by 1.8 degrees.
    transform()->Rotate(speed * OrvelEngine::Time::GetDeltaTime());
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::RotatingEntity;
    RegisterGameScript<RotatingEntity>("RotatingEntity", 79)
        .property("speed", &RotatingEntity::speed);
}
