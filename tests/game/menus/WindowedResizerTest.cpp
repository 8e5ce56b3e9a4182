/*
 * Checks buttons that give the window a fixed size, using a headless window so that nothing
 * appears on screen. Buttons are built before Load; the first step hides those whose size does not
 * fit the display, and a click on one of the others changes the client size, which is read back
 * from the platform layer.
 */
#include "engine/runtime/Application.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Win32.h"
#include "engine/ui/Button.h"
#include "game/menus/WindowedResizer.h"
#include "platform/Win32Window.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
using OrvelEngine::Vector2Int;

// The size buttons of the settings over a headless 1280 by 720 window, whose display is 1920 by 1080.
class WindowedResizerTest : public MenuFixture
{
protected:
    WindowedResizerTest()
    {
        // Must come before Initialize, which sets up the window.
        Platform::Window::SetHeadless(true);
        OrvelEngine::InterruptManager::Instantiate();
        OrvelEngine::Application::Instantiate();
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Plugins::Win32::Initialize(false, true, 1280, 720);
    }

    ~WindowedResizerTest() override
    {
        // Torn down in the reverse order of creation. Headless mode is process-wide, so it is
        // switched off last for the tests that follow.
        OrvelEngine::Screen::Destroy();
        OrvelEngine::Application::Destroy();
        OrvelEngine::InterruptManager::Destroy();
        Platform::Window::SetHeadless(false);
    }

    static Game::WindowedResizer* SizeButton(const char* name, int width, int height)
    {
        GameObject* button = Root(name);
        button->AddComponent<OrvelEngine::UI::Button>();
        auto* resizer = button->AddComponent<Game::WindowedResizer>();
        // The size is set before the caller runs Load, so it is known when the button decides
        // whether to stay visible.
        resizer->width = width;
        resizer->height = height;
        return resizer;
    }
};

TEST_F(WindowedResizerTest, ASizeLargerThanTheDisplayIsNotOfferedAndTheOthersResizeTheWindow)
{
    Game::WindowedResizer* small = SizeButton("Size900", 1600, 900);
    // Exactly the display size still counts as fitting. The next two exceed it in one direction
    // each, 2560 against 1920 in width and 1200 against 1080 in height, so both directions have to
    // be tested.
    Game::WindowedResizer* whole = SizeButton("Size1080", 1920, 1080);
    Game::WindowedResizer* wide = SizeButton("Size1440", 2560, 1080);
    Game::WindowedResizer* tall = SizeButton("SizeTall", 1280, 1200);
    Load();
    Step();
    EXPECT_TRUE(small->gameObject->activeSelf());
    EXPECT_TRUE(whole->gameObject->activeSelf());
    EXPECT_FALSE(wide->gameObject->activeSelf());
    EXPECT_FALSE(tall->gameObject->activeSelf());

    // The larger size goes first, so the second click also proves that the window can shrink
    // again.
    whole->gameObject->GetComponent<OrvelEngine::UI::Button>()->onClick->Invoke();
    EXPECT_EQ(OrvelEngine::Plugins::Win32::GetClientSize(), Vector2Int(1920, 1080));
    small->gameObject->GetComponent<OrvelEngine::UI::Button>()->onClick->Invoke();
    EXPECT_EQ(OrvelEngine::Plugins::Win32::GetClientSize(), Vector2Int(1600, 900));
}
} // namespace MenuTests
