/*
 * Implements a window by switching the active state of the game object the script sits on. It
 * keeps no open flag of its own, so a repeated Open or Close just passes the same state again.
 */
#include "game/menus/BasicGameWindow.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

BasicGameWindow::BasicGameWindow(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> BasicGameWindow::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void BasicGameWindow::Open()
{
    gameObject->SetActive(true);
}

void BasicGameWindow::Close()
{
    gameObject->SetActive(false);
}

RTTR_REGISTRATION
{
    RegisterGameScript<BasicGameWindow>("BasicGameWindow", 255);
}
