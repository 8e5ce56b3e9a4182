/*
 * Supplies the scene change as the action of an Interactable; the base class decides when a press
 * counts and then calls Interact.
 */
#include "game/scripts/combat/InteractableChangeScene.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

InteractableChangeScene::InteractableChangeScene(OrvelEngine::GameObject* owner) : Interactable(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> InteractableChangeScene::Clone(OrvelEngine::GameObject& newOwner)
{
    // sceneName reaches the copy because it is registered below; a further setting would need
    // registering there too.
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void InteractableChangeScene::Interact()
{
    Game::SceneTransition::ChangeScene(sceneName, 0.4f, 1.0f, 1.0f);
}

RTTR_REGISTRATION
{
    RegisterGameScript<InteractableChangeScene>("InteractableChangeScene", GameScriptPools::InteractableChangeScene)
        .property("sceneName", &InteractableChangeScene::sceneName);
}
