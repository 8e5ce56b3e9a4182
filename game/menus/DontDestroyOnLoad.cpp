#include "game/menus/DontDestroyOnLoad.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptFactory.h"

OBJECT_POOL(Game::DontDestroyOnLoad, 4);

namespace Game
{
DontDestroyOnLoad::DontDestroyOnLoad(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DontDestroyOnLoad::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DontDestroyOnLoad> copy = ObjectPool<DontDestroyOnLoad>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    return copy;
}

void DontDestroyOnLoad::Awake()
{
    gameObject->DontDestroyOnLoad();
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "DontDestroyOnLoad", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<DontDestroyOnLoad>(); });
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::DontDestroyOnLoad;
    rttr::registration::class_<DontDestroyOnLoad>("DontDestroyOnLoad");
}
