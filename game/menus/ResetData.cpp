/*
 * Wipes the saved records on a button click and brings up a window that reports it. Start
 * subscribes the listener, which calls OnClick.
 */
#include "game/menus/ResetData.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
ResetData::ResetData(OrvelEngine::GameObject* owner)
    : Script(owner), clickListener(new Listener<void, ResetData>(&ResetData::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ResetData::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ResetData::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void ResetData::OnClick()
{
    if (OrvelEngine::Records::instance != nullptr)
    {
        // Clearing comes before saving so that the emptied records are what gets written.
        OrvelEngine::Records::Clear();
        OrvelEngine::Records::Save();
    }
    // This runs even when there are no records to clear. The window is moved, not activated, so it
    // has to be active already to become visible.
    if (OrvelEngine::GameObject* window = OrvelEngine::GameObject::Find("DataResetWindow"))
        window->transform()->SetLocalPosition(OrvelEngine::Vector2(0.0f, 0.0f));
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::ResetData>("ResetData", 79);
}
