/*
 * Adds up frame times in Update and destroys the game object when the sum passes duration.
 */
#include "game/menus/DestroyAfter.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
DestroyAfter::DestroyAfter(OrvelEngine::GameObject* owner) : Script(owner), duration(0.0f), elapsed(0.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> DestroyAfter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void DestroyAfter::Update()
{
    elapsed += OrvelEngine::Time::GetDeltaTime();
    // The comparison is strict: with duration 0 and a first delta of 0.02 the object goes at once,
    // while a delta of 0 keeps it. An object already marked destroyed is not destroyed again.
    if (elapsed > duration && !gameObject->destroyed)
        gameObject->Destroy();
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::DestroyAfter;
    RegisterGameScript<DestroyAfter>("DestroyAfter", 4095)
        .property("duration", &DestroyAfter::duration);
}
