/*
 * Applies one preset window size when a button is clicked. Start connects the click to OnClick and
 * decides, once, whether the button stays visible.
 */
#include "game/menus/WindowedResizer.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "core/Vector2Int.h"
#include "engine/runtime/Screen.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
WindowedResizer::WindowedResizer(OrvelEngine::GameObject* owner)
    : Script(owner),
      width(0),
      height(0),
      clickListener(new Listener<void, WindowedResizer>(&WindowedResizer::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> WindowedResizer::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void WindowedResizer::Start()
{
    SubscribeToButtonClick(*this, clickListener);
    const OrvelEngine::Vector2Int room = OrvelEngine::Screen::GetLargestWindowedSize();
    // One side too large is enough to hide the button, while an exact fit stays: with room for
    // 1920 x 1040, a size of 1920 x 1080 is hidden and 1280 x 720 is kept.
    if (width > room.x || height > room.y)
        gameObject->SetActive(false);
}

// Reads width and height at the time of the click and does not compare them with the display
// again.
void WindowedResizer::OnClick()
{
    // The screen ignores the size while fullscreen.
    OrvelEngine::Screen::SetResolution(OrvelEngine::Vector2Int(width, height));
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::WindowedResizer;
    RegisterGameScript<WindowedResizer>("WindowedResizer", 79)
        .property("width", &WindowedResizer::width)
        .property("height", &WindowedResizer::height);
}
