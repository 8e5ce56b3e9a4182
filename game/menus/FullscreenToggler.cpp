#include "game/menus/FullscreenToggler.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/menus/ButtonClick.h"
#include "game/scripts/GameScriptFactory.h"
#include "engine/runtime/Screen.h"

OBJECT_POOL(Game::FullscreenToggler, 79);

namespace Game
{
FullscreenToggler::FullscreenToggler(OrvelEngine::GameObject* owner)
    : Script(owner),
      clickListener(new Listener<void, FullscreenToggler>(&FullscreenToggler::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> FullscreenToggler::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<FullscreenToggler> copy = ObjectPool<FullscreenToggler>::Create(&newOwner);
    if (!copy)
        return copy;
    CopyStateTo(*copy);
    return copy;
}

void FullscreenToggler::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void FullscreenToggler::OnClick()
{
    OrvelEngine::Screen::SetFullscreen(!OrvelEngine::Screen::IsFullscreen());
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "FullscreenToggler", [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<FullscreenToggler>(); });
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::FullscreenToggler;
    rttr::registration::class_<FullscreenToggler>("FullscreenToggler");
}
