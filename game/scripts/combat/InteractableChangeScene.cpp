#include "game/scripts/combat/InteractableChangeScene.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(InteractableChangeScene, GameScriptPools::InteractableChangeScene);

InteractableChangeScene::InteractableChangeScene(OrvelEngine::GameObject* owner) : Interactable(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> InteractableChangeScene::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<InteractableChangeScene> copy = ObjectPool<InteractableChangeScene>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    copy->sceneName = sceneName;
    return copy;
}

void InteractableChangeScene::Interact()
{
    Game::SceneTransition::ChangeScene(sceneName, 0.4f, 1.0f, 1.0f);
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "InteractableChangeScene",
    [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<InteractableChangeScene>(); });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<InteractableChangeScene>("InteractableChangeScene")
        .property("sceneName", &InteractableChangeScene::sceneName);
}
