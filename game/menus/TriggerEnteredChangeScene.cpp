/*
 * Passes the registered scene name to the scene transition on each trigger entry, keeping no state
 * between entries.
 */
#include "game/menus/TriggerEnteredChangeScene.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptRegistration.h"

TriggerEnteredChangeScene::TriggerEnteredChangeScene(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> TriggerEnteredChangeScene::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void TriggerEnteredChangeScene::OnTriggerEnter(OrvelEngine::GameObject&)
{
    // Nothing here remembers an earlier entry, so a second object entering calls ChangeScene
    // again. The name is handed over as set, without a check for an empty one.
    Game::SceneTransition::ChangeScene(sceneName, 0.3f, 1.0f, 1.0f);
}

RTTR_REGISTRATION
{
    RegisterGameScript<TriggerEnteredChangeScene>("TriggerEnteredChangeScene", 255)
        .property("sceneName", &TriggerEnteredChangeScene::sceneName);
}
