#include "game/menus/RecordsClickedChangeSceneSetter.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Records.h"
#include "engine/scene/GameObject.h"
#include "game/menus/ClickedChangeScene.h"
#include "game/scripts/GameScriptFactory.h"

OBJECT_POOL(RecordsClickedChangeSceneSetter, 255);

namespace
{
// The string held by the record key, else fallback.
String RecordString(const String& key, const String& fallback)
{
    OrvelEngine::Records* records = OrvelEngine::Records::instance;
    if (records == nullptr || records->data == nullptr || !JsonHasMember(*records->data, key))
        return fallback;
    const rapidjson::Value& value = JsonGetMember(*records->data, key);
    return value.IsString() ? JsonGetString(value) : fallback;
}
} // namespace

RecordsClickedChangeSceneSetter::RecordsClickedChangeSceneSetter(OrvelEngine::GameObject* owner) : Behavior(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> RecordsClickedChangeSceneSetter::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<RecordsClickedChangeSceneSetter> copy =
        ObjectPool<RecordsClickedChangeSceneSetter>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    copy->recordsKey = recordsKey;
    return copy;
}

void RecordsClickedChangeSceneSetter::Awake()
{
    Behavior::Awake();
    Game::ClickedChangeScene* button = gameObject->GetComponent<Game::ClickedChangeScene>();
    if (button == nullptr)
    {
        OrvelEngine::Debug::LogWarning("RecordsClickedChangeSceneSetter on " + gameObject->name() +
                                       " has no ClickedChangeScene to fill");
        return;
    }
    button->sceneName = RecordString(recordsKey, MissingRecordText);
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "RecordsClickedChangeSceneSetter", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* {
        return owner.AddComponent<RecordsClickedChangeSceneSetter>();
    });
}

RTTR_REGISTRATION
{
    rttr::registration::class_<RecordsClickedChangeSceneSetter>("RecordsClickedChangeSceneSetter")
        .property("recordsKey", &RecordsClickedChangeSceneSetter::recordsKey);
}
