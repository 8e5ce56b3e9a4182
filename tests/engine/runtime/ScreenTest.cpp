/*
 * Checks that Screen and the platform window agree on size, place and fullscreen state through
 * resizing, switching and loss of focus. The tests work from two sides: calls on Screen, as a game
 * makes them, and window messages passed in with Send. Results are read back from Screen, Win32
 * and the window itself. Fullscreen takes 1920 by 1080 here. The last test does its own set-up,
 * because it starts in fullscreen.
 */
#include <gtest/gtest.h>

#include "tests/engine/runtime/WindowFixture.h"

namespace WindowTests
{
namespace
{
using namespace Platform;

class ScreenTest : public WindowFixture
{
};

TEST_F(ScreenTest, SetUpGivesAShownWindowWithTheRequestedClientSizeAtTheTopLeft)
{
    EXPECT_EQ(Win32::GetClientSize(), Vector2Int(1280, 720));
    EXPECT_EQ(Screen::GetWidth(), 1280);
    EXPECT_EQ(Screen::GetHeight(), 720);
    EXPECT_TRUE(SameVector(Screen::GetSize(), Vector2(1280.0f, 720.0f)));
    EXPECT_FLOAT_EQ(Screen::GetAspect(), 1280.0f / 720.0f);
    EXPECT_EQ(window().GetPlacement().x, 0);
    EXPECT_EQ(window().GetPlacement().y, 0);
    EXPECT_TRUE(window().IsShown());
    EXPECT_FALSE(Screen::IsFullscreen());
}

TEST_F(ScreenTest, FullscreenAndBackRestoresThePlaceAndSizeAndResizingWaitsForAWindow)
{
    // Away from the corner, so the checks at the end can tell a restored place from one reset to
    // 0, 0.
    window().SetPlacement(WindowPlacement{40, 30, 1280, 720}); // the user moved it
    Screen::SetResolution(Vector2Int(800, 600));
    EXPECT_EQ(Screen::GetWidth(), 800);

    Screen::SetFullscreen(true);
    EXPECT_TRUE(Screen::IsFullscreen());
    EXPECT_TRUE(window().IsFullscreen());
    EXPECT_TRUE(SameVector(Screen::GetSize(), Vector2(1920.0f, 1080.0f)));

    Screen::SetResolution(Vector2Int(640, 480)); // ignored while fullscreen
    EXPECT_EQ(Screen::GetWidth(), 1920);

    Screen::SetFullscreen(false);
    EXPECT_FALSE(window().IsFullscreen());
    // The last size set while windowed comes back. The 640 by 480 asked for in fullscreen left no
    // trace.
    EXPECT_TRUE(SameVector(Screen::GetSize(), Vector2(800.0f, 600.0f)));
    EXPECT_EQ(window().GetPlacement().x, 40);
    EXPECT_EQ(window().GetPlacement().y, 30);
}

TEST_F(ScreenTest, TheScreenTakesTheSizeTheWindowReports)
{
    // A switch the window system carries out late reports its size afterwards.
    Send(WM_SIZE, SIZE_MAXIMIZED, MakeLParam(1920, 1080));
    EXPECT_EQ(Screen::GetWidth(), 1920);
    EXPECT_TRUE(SameVector(Screen::GetSize(), Vector2(1920.0f, 1080.0f)));
    // This message and the next carry a size of 0 by 0, which must not replace the one already
    // held.
    Send(WM_SIZE, SIZE_MINIMIZED, 0); // a minimised window keeps its size
    Send(WM_SIZE, SIZE_RESTORED, 0);  // restored, the size not known
    EXPECT_EQ(Screen::GetHeight(), 1080);
}

TEST_F(ScreenTest, AFullscreenGameLeavesFullscreenWhileUnfocusedAndReturnsToIt)
{
    Screen::SetFullscreen(true);
    // Losing focus ends fullscreen and minimises the window but keeps the request, which is how
    // the return of focus knows to switch back.
    Send(WM_KILLFOCUS);
    EXPECT_FALSE(window().IsFullscreen());
    EXPECT_TRUE(window().IsMinimized());
    EXPECT_TRUE(Screen::IsFullscreen()); // still what the game asked for
    EXPECT_EQ(Screen::GetWidth(), 1280);

    Send(WM_SETFOCUS);
    EXPECT_TRUE(window().IsFullscreen());
    EXPECT_FALSE(window().IsMinimized());
    EXPECT_TRUE(Screen::IsFullscreen());
    EXPECT_TRUE(SameVector(Screen::GetSize(), Vector2(1920.0f, 1080.0f)));
}

TEST_F(ScreenTest, InTheBackgroundFocusChangesLeaveTheWindowAlone)
{
    Screen::SetFullscreen(true);
    // With this on, the focus messages no longer minimise or restore the window as they do in the
    // test above.
    Application::ChangeRunInBackground(true);
    Send(WM_KILLFOCUS);
    EXPECT_TRUE(window().IsFullscreen());
    EXPECT_FALSE(window().IsMinimized());
    Send(WM_SETFOCUS);
    EXPECT_TRUE(window().IsFullscreen());
}

TEST(ScreenSetUpTest, AFullscreenStartStillRemembersTheRequestedWindowSize)
{
    // Must be on before Initialize makes the window, and goes off only after everything is
    // destroyed.
    Platform::Window::SetHeadless(true);
    InterruptManager::Instantiate();
    Application::Instantiate();
    Application::SetRunInBackground(false);
    Screen::Instantiate();
    // The 1024 by 768 is not used at once, but kept as the size to take when fullscreen is first
    // left.
    Win32::Initialize(true, false, 1024, 768);
    EXPECT_TRUE(Screen::IsFullscreen());
    EXPECT_EQ(Win32::GetClientSize(), Vector2Int(1920, 1080));
    EXPECT_FALSE(Platform::Window::IsCursorShown());

    Screen::SetFullscreen(false);
    EXPECT_EQ(Win32::GetClientSize(), Vector2Int(1024, 768));

    Screen::Destroy();
    EXPECT_EQ(Win32::instance, nullptr);
    Application::Destroy();
    InterruptManager::Destroy();
    // The cursor state and headless mode outlast the objects destroyed above, so both are put back
    // for later tests.
    Win32::ShowCursor(true);
    Platform::Window::SetHeadless(false);
}
} // namespace
} // namespace WindowTests
