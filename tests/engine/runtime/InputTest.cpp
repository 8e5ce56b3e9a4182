/*
 * Feeds key, wheel and mouse state to the engine's input and checks what a game reads back within
 * the same frame and after it. Most tests call the Input setters directly; the shift test sends
 * window messages instead, so it also covers the way from a virtual key to a key code. EndFrame
 * marks the border between frames: presses and releases last until it, while held keys carry over.
 * The camera test swaps the editor flags and the main camera to see which view scales the mouse
 * position.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/scene/GameObject.h"
#include "platform/Win32VirtualKey.h"
#include "tests/engine/runtime/WindowFixture.h"

namespace WindowTests
{
namespace
{
using namespace Platform;
using OrvelEngine::VirtualKeyToKeyCode;

// Adds nothing to WindowFixture; it gives these tests a suite name of their own.
class InputTest : public WindowFixture
{
};

// A plain TEST without the fixture: the mapping is a free function that needs no window or input
// state.
TEST(InputKeyMapTest, VirtualKeysMapOntoTheEnginesKeyCodes)
{
    struct Case
    {
        WPARAM virtualKey;
        KeyCode code;
    };
    const Case cases[] = {
        {'0', KeyCode::Num0}, {'5', KeyCode::Num5}, {'9', KeyCode::Num9},
        {'A', KeyCode::A}, {'M', KeyCode::M}, {'Z', KeyCode::Z},
        {VK_NUMPAD0, KeyCode::NumPad0}, {VK_NUMPAD0 + 7, KeyCode::NumPad7}, {VK_NUMPAD9, KeyCode::NumPad9},
        {VK_F1, KeyCode::F1}, {VK_F1 + 3, KeyCode::F4}, {VK_F12, KeyCode::F12},
        {VK_BACK, KeyCode::Back}, {VK_TAB, KeyCode::Tab}, {VK_RETURN, KeyCode::Return},
        // Both keys of each pair send the generic key, which is the left code.
        {VK_SHIFT, KeyCode::LeftShift}, {VK_CONTROL, KeyCode::LeftControl}, {VK_MENU, KeyCode::LeftAlternate},
        {VK_PAUSE, KeyCode::Pause}, {VK_CAPITAL, KeyCode::CapsLock}, {VK_ESCAPE, KeyCode::Escape},
        {VK_SPACE, KeyCode::Space}, {VK_PRIOR, KeyCode::PageUp}, {VK_NEXT, KeyCode::PageDown},
        {VK_END, KeyCode::End}, {VK_HOME, KeyCode::Home}, {VK_LEFT, KeyCode::Left}, {VK_UP, KeyCode::Up},
        {VK_RIGHT, KeyCode::Right}, {VK_DOWN, KeyCode::Down}, {VK_INSERT, KeyCode::Insert},
        {VK_DELETE, KeyCode::Delete}, {VK_MULTIPLY, KeyCode::NumPadMultiply}, {VK_ADD, KeyCode::NumPadPlus},
        {VK_SUBTRACT, KeyCode::NumPadMinus}, {VK_DECIMAL, KeyCode::NumPadPeriod},
        {VK_DIVIDE, KeyCode::NumPadDivide}, {VK_NUMLOCK, KeyCode::NumLock}, {VK_OEM_1, KeyCode::SemiColon},
        {VK_OEM_PLUS, KeyCode::Equal}, {VK_OEM_COMMA, KeyCode::Comma}, {VK_OEM_MINUS, KeyCode::Minus},
        {VK_OEM_PERIOD, KeyCode::Period}, {VK_OEM_2, KeyCode::Slash}, {VK_OEM_3, KeyCode::BackQuote},
        {VK_OEM_4, KeyCode::LeftBracket}, {VK_OEM_5, KeyCode::BackSlash}, {VK_OEM_6, KeyCode::RightBracket},
        {VK_OEM_7, KeyCode::Quote},
    };
    for (const Case& c : cases)
    {
        // No case expects MouseMiddle, so a lookup that returned true without writing its result
        // would fail the second check.
        KeyCode out = KeyCode::MouseMiddle;
        EXPECT_TRUE(VirtualKeyToKeyCode(c.virtualKey, out)) << std::hex << c.virtualKey;
        EXPECT_EQ(out, c.code) << std::hex << c.virtualKey;
    }

    // Neighbours of the runs, keys the engine has no code for, and the mouse buttons' virtual keys.
    const WPARAM unmapped[] = {'0' - 1, '9' + 1, 'A' - 1, 'Z' + 1, 0x6C /* VK_SEPARATOR */, VK_F13, VK_F24,
                               VK_SNAPSHOT, VK_SCROLL, VK_CLEAR, VK_LWIN, VK_RWIN, VK_APPS, VK_OEM_102,
                               0x01 /* VK_LBUTTON */, 0x02 /* VK_RBUTTON */, 0x04 /* VK_MBUTTON */, 0};
    // A failed lookup must also leave the caller's variable alone, which the MouseMiddle put in
    // beforehand shows.
    for (WPARAM key : unmapped)
    {
        KeyCode out = KeyCode::MouseMiddle;
        EXPECT_FALSE(VirtualKeyToKeyCode(key, out)) << std::hex << key;
        EXPECT_EQ(out, KeyCode::MouseMiddle) << std::hex << key;
    }
}

// Walks one key through its frames: pressed, held, released, then up. Each EndFrame drops the
// press and release marks but not the held state.
TEST_F(InputTest, AHeldKeyIsPressedInItsFirstFrameOnlyAndReleasedInTheFrameOfItsRelease)
{
    // Several key-down calls in the first frame still make one press, and none of them cancels it.
    for (int repeat = 0; repeat < 3; ++repeat)
        Input::SetKeyState(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EndFrame();

    Input::SetKeyState(KeyCode::Space, true); // the keyboard's repeat
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EndFrame();

    Input::SetKeyState(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Without this frame end the release above would still be reported, and the check below could
    // not tell it from the stray one.
    EndFrame();

    // A release of a key that is not held counts for nothing.
    Input::SetKeyState(KeyCode::Space, false);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// Press and release are kept apart from the held state, so a tap shorter than a frame is not lost
// although the key already reads as up. Raw state is set by its own calls and must behave alike.
TEST_F(InputTest, APressAndReleaseInOneFrameAreBothSeenAndLeaveTheKeyUp)
{
    Input::SetKeyState(KeyCode::E, true);
    Input::SetKeyState(KeyCode::E, false);
    Input::SetRawKeyState(KeyCode::E, true);
    Input::SetRawKeyState(KeyCode::E, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(Input::GetRawKeyDown(KeyCode::E));
    EXPECT_FALSE(Input::GetRawKey(KeyCode::E));
    // The tap counts for the game in its own frame, and only there.
    EXPECT_TRUE(Input::GetKeyOrTap(KeyCode::E));
    EndFrame();
    EXPECT_FALSE(Input::GetKeyOrTap(KeyCode::E));
    // Now the key stays down. After the frame end its press mark is gone, so the last check passes
    // through the held state and not through a tap.
    Input::SetKeyState(KeyCode::E, true);
    EndFrame();
    EXPECT_TRUE(Input::GetKeyOrTap(KeyCode::E));
}

// The generic VK_SHIFT does not tell the two keys apart, so the engine keeps one state for both.
// The second key-down acts as a repeat, and the first key-up clears the state even though the
// other shift is still held.
TEST_F(InputTest, ReleasingEitherShiftReleasesTheOneShiftCode)
{
    MoveTo(10, 10);
    Send(WM_KEYDOWN, VK_SHIFT); // left
    Send(WM_KEYDOWN, VK_SHIFT); // right, while left is held
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Send(WM_KEYUP, VK_SHIFT);   // one of them
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    // One message updates both the game state and the raw state, so both have to be cleared.
    EXPECT_FALSE(Input::GetRawKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightShift));
}

// The limit lies between 0.000005 and 0.00002 and applies to the size of the turn, so -2 counts as
// well. Each set replaces the value before it: after 1 comes -2, and -2 is read, not -1.
TEST_F(InputTest, TheWheelCountsOnlyWhenItTurnedMoreThanATinyAmount)
{
    struct Case
    {
        float value;
        bool turned;
    };
    const Case cases[] = {{0.0f, false}, {0.000005f, false}, {-0.000005f, false}, {0.00002f, true},
                          {1.0f, true},  {-2.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        Input::SetMouseScroll(c.value);
        Input::SetGuiMouseScroll(c.value);
        // 42 is none of the values under test, so it shows that a call returning false leaves its
        // output untouched.
        float game = 42.0f;
        float gui = 42.0f;
        EXPECT_EQ(Input::TryGetMouseScroll(game), c.turned);
        EXPECT_EQ(Input::TryGetGuiMouseScroll(gui), c.turned);
        EXPECT_EQ(game, c.turned ? c.value : 42.0f);
        EXPECT_EQ(gui, c.turned ? c.value : 42.0f);
    }
}

// The lambda given to Input::mainCamera captures nothing, so each case hands over its camera
// through this variable.
OrvelEngine::Camera* testMainCamera = nullptr; // what the scaled position finds as the main camera

TEST_F(InputTest, TheScaledPositionUsesTheCameraThatShowsTheGameView)
{
    // The height of 900 is the divisor of the scale. With an orthographic size of 225 a pixel is
    // 225 * 2 / 900 = 0.5 units, which turns (100, -30) into (50, -15).
    Screen::SetResolution(Vector2Int(1600, 900));
    stde::shared_ptr<OrvelEngine::GameObject> holder(new OrvelEngine::GameObject("Main Camera", true));
    OrvelEngine::Camera* main = holder->AddComponent<OrvelEngine::Camera>();
    ASSERT_NE(main, nullptr);
    main->SetOrthographicSize(225.0f);
    OrvelEngine::EditorCamera sceneCamera; // 450
    EditorState::sceneCamera = &sceneCamera;
    Input::SetMousePosition(Vector2(100.0f, -30.0f));

    struct Case
    {
        const char* name;
        // The scene camera is expected only in the editor while not playing; the other
        // combinations go to the main camera, and without one the scaled position is zero.
        bool editor, playing, hasMainCamera;
        Vector2 expected;
    };
    const Case cases[] = {
        {"game", false, false, true, Vector2(50.0f, -15.0f)},  // 225 * 2 / 900 world units a pixel
        {"editing", true, false, true, Vector2(100.0f, -30.0f)}, // the scene camera: 450 * 2 / 900
        {"playing in the editor", true, true, true, Vector2(50.0f, -15.0f)},
        {"no main camera", false, false, false, Vector2(0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditorState::enabled = c.editor;
        EditorState::playing = c.playing;
        testMainCamera = c.hasMainCamera ? main : nullptr;
        Input::mainCamera = []() { return testMainCamera; };
        EXPECT_TRUE(SameVector(Input::GetMousePosition(true), c.expected));
        // The unscaled position ignores cameras, so it must stay the same in every case, even with
        // no main camera.
        EXPECT_TRUE(SameVector(Input::GetMousePosition(false), Vector2(100.0f, -30.0f)));
    }
}
} // namespace
} // namespace WindowTests
