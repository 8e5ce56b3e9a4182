/*
 * Start subscribes a listener to the button, and a click on it reaches OnClick, which asks the
 * application to quit without any confirmation.
 */
#include "game/menus/ClickedQuitGame.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "engine/runtime/Application.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// The listener is bound to the object built here, so a script needs its own and cannot share
// another's; it hears nothing until Start subscribes it.
ClickedQuitGame::ClickedQuitGame(OrvelEngine::GameObject* owner)
    : Script(owner),
      clickListener(new Listener<void, ClickedQuitGame>(&ClickedQuitGame::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedQuitGame::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedQuitGame::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void ClickedQuitGame::OnClick()
{
    OrvelEngine::Application::Quit();
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedQuitGame;
    RegisterGameScript<ClickedQuitGame>("ClickedQuitGame", 4);
}
