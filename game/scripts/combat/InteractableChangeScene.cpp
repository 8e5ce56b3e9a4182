#include "game/scripts/combat/InteractableChangeScene.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

const bool registered = RegisterGameScript<InteractableChangeScene>("InteractableChangeScene", GameScriptPools::InteractableChangeScene);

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

RTTR_REGISTRATION
{
    rttr::registration::class_<InteractableChangeScene>("InteractableChangeScene")
        .property("sceneName", &InteractableChangeScene::sceneName);
}
