#include "game/menus/TriggerEnteredChangeScene.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptRegistration.h"

const bool registered = RegisterGameScript<TriggerEnteredChangeScene>("TriggerEnteredChangeScene", 255);

TriggerEnteredChangeScene::TriggerEnteredChangeScene(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> TriggerEnteredChangeScene::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<TriggerEnteredChangeScene> copy = ObjectPool<TriggerEnteredChangeScene>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    copy->sceneName = sceneName;
    return copy;
}

void TriggerEnteredChangeScene::OnTriggerEnter(OrvelEngine::GameObject&)
{
    Game::SceneTransition::ChangeScene(sceneName, 0.3f, 1.0f, 1.0f);
}

RTTR_REGISTRATION
{
    rttr::registration::class_<TriggerEnteredChangeScene>("TriggerEnteredChangeScene")
        .property("sceneName", &TriggerEnteredChangeScene::sceneName);
}
