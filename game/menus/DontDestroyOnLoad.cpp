/*
 * Has a single effect, made from Awake: it asks its game object to outlive scene changes.
 */
#include "game/menus/DontDestroyOnLoad.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
DontDestroyOnLoad::DontDestroyOnLoad(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DontDestroyOnLoad::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void DontDestroyOnLoad::Awake()
{
    // This calls the game object's method, which shares its name with this class; it is not a
    // constructor call.
    gameObject->DontDestroyOnLoad();
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::DontDestroyOnLoad;
    RegisterGameScript<DontDestroyOnLoad>("DontDestroyOnLoad", 4);
}
