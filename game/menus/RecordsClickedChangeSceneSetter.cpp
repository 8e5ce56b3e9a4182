/*
 * Copies a string record into the sceneName of the ClickedChangeScene on the same game object, so
 * the button's destination comes from the records and not from the scene file.
 */
#include "game/menus/RecordsClickedChangeSceneSetter.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ClickedChangeScene.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/player/RecordStrings.h"

RecordsClickedChangeSceneSetter::RecordsClickedChangeSceneSetter(OrvelEngine::GameObject* owner) : Behavior(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> RecordsClickedChangeSceneSetter::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void RecordsClickedChangeSceneSetter::Awake()
{
    Behavior::Awake();
    Game::ClickedChangeScene* button = gameObject->GetComponent<Game::ClickedChangeScene>();
    // Without that button there is nothing to fill, so the warning names the object to look at.
    if (button == nullptr)
    {
        OrvelEngine::Debug::LogWarning("RecordsClickedChangeSceneSetter on " + gameObject->name() +
                                       " has no ClickedChangeScene to fill");
        return;
    }
    // This is a one-time copy: a record changed later does not reach the button. The fallback text
    // contains colons, which SceneTransition::IsSafeSceneName rejects.
    button->sceneName = GetRecordString(recordsKey, MissingRecordText);
}

RTTR_REGISTRATION
{
    RegisterGameScript<RecordsClickedChangeSceneSetter>("RecordsClickedChangeSceneSetter", 255)
        .property("recordsKey", &RecordsClickedChangeSceneSetter::recordsKey);
}
