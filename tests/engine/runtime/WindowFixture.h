#pragma once
#include <gtest/gtest.h>

#include "engine/runtime/Application.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Win32.h"
#include "platform/Win32MessagePump.h"
#include "platform/Win32Window.h"

namespace WindowTests
{
using OrvelEngine::Application;
using OrvelEngine::EditorState;
using OrvelEngine::GameLoop;
using OrvelEngine::Input;
using OrvelEngine::InterruptManager;
using OrvelEngine::KeyCode;
using OrvelEngine::Screen;
using OrvelEngine::Vector2;
using OrvelEngine::Vector2Int;
using OrvelEngine::Plugins::Win32;

// Exact comparison of two vectors, printing both on failure.
inline ::testing::AssertionResult SameVector(const Vector2& actual, const Vector2& expected)
{
    if (actual.x == expected.x && actual.y == expected.y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

// What start-up builds around the window, over a headless 1280 by 720 window: the interrupt manager,
// the application (not running in background, its listeners subscribed first), the screen with the
// window layer, input and the game loop. No editor.
class WindowFixture : public ::testing::Test
{
protected:
    WindowFixture() : installedMainCamera(Input::mainCamera)
    {
        Platform::Window::SetHeadless(true);
        EditorState::Reset();
        InterruptManager::Instantiate();
        Application::Instantiate();
        Application::SetRunInBackground(false);
        Screen::Instantiate();
        Win32::Initialize(false, true, 1280, 720);
        Input::Instantiate();
        GameLoop::Instantiate();
    }

    ~WindowFixture() override
    {
        GameLoop::Destroy();
        Input::Destroy();
        Screen::Destroy();
        Application::Destroy();
        InterruptManager::Destroy();
        EditorState::Reset();
        Input::mainCamera = installedMainCamera;
        Platform::Window::SetHeadless(false);
    }

    static Platform::Window& window() { return *Win32::GetHWND(); }

    // Posts one message to the game window and pumps the queue, as a frame does.
    static void Send(Platform::UINT message, Platform::WPARAM wParam = 0, Platform::LPARAM lParam = 0)
    {
        Platform::PostMessage(Win32::GetHWND(), message, wParam, lParam);
        Win32::PumpMessages();
    }

    static void MoveTo(int x, int y) { Send(Platform::WM_MOUSEMOVE, 0, Platform::MakeLParam(x, y)); }

    // A wheel turn in wheel-delta units (120 a notch, negative towards the user).
    static void Wheel(int delta) { Send(Platform::WM_MOUSEWHEEL, Platform::MakeWParam(0, delta), 0); }

    // The end of an unpaused frame: the game loop empties the per-frame input.
    static void EndFrame()
    {
        Input& input = *Input::instance;
        input.keysDown.Clear();
        input.keysUp.Clear();
        input.rawKeysDown.Clear();
        input.rawPresses.Clear();
        input.mouseScroll = 0.0f;
        input.guiMouseScroll = 0.0f;
    }

    OrvelEngine::Camera* (*installedMainCamera)(); // the main-camera search, put back after a test replaced it
};
} // namespace WindowTests
