/*
 * Flips the screen between fullscreen and windowed when a button is clicked: Start subscribes the
 * listener built in the constructor, and that listener calls OnClick.
 */
#include "game/menus/FullscreenToggler.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "engine/runtime/Screen.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// The listener holds this object's address, so a toggler builds its own instead of sharing one.
FullscreenToggler::FullscreenToggler(OrvelEngine::GameObject* owner)
    : Script(owner),
      clickListener(new Listener<void, FullscreenToggler>(&FullscreenToggler::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> FullscreenToggler::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void FullscreenToggler::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void FullscreenToggler::OnClick()
{
    // The mode is asked of the screen at the click, not remembered here, so a change made
    // elsewhere cannot leave the toggle out of step.
    OrvelEngine::Screen::SetFullscreen(!OrvelEngine::Screen::IsFullscreen());
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::FullscreenToggler;
    RegisterGameScript<FullscreenToggler>("FullscreenToggler", 79);
}
