/*
 * Feeds keys, mouse positions and wheel turns into Input and checks what reaches ImGui's IO, the
 * main menu and the editor's two cameras. Most tests call a single step by hand, either
 * UpdateInput through Typed or UpdateCameraControls, while the click test runs whole frames of the
 * game loop. A step called by hand has no frame around it, so the tests clear the per-frame press
 * records themselves. Held keys live in separate sets and last until they are released.
 */
#include <gtest/gtest.h>

#include <string>

#include <imgui_internal.h>
#include <vector>

#include "editor/windows/PrefabView.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/Screen.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
using OrvelEngine::Vector2;

class EditorImGuiBridgeTest : public EditorFixture
{
protected:
    EditorImGuiBridgeTest() { StartEditor(); }
    // PrefabView::focused is static and outlives the editor of one test. Left true, it would send
    // the camera input of later tests to the prefab camera.
    ~EditorImGuiBridgeTest() override { OrvelEditor::Windows::PrefabView::focused = false; }

    // The characters UpdateInput queues for the keys pressed this frame; the frame's presses are
    // cleared afterwards, held keys stay held.
    static std::string Typed()
    {
        // The queue is emptied before UpdateInput so that leftovers of an earlier frame are not
        // counted, and again after reading so that a later ImGui frame does not receive the same
        // text.
        ImGuiIO& io = ImGui::GetIO();
        io.InputQueueCharacters.resize(0);
        EditorSystem::UpdateInput();
        std::string text;
        for (ImWchar c : io.InputQueueCharacters)
            text += static_cast<char>(c);
        io.InputQueueCharacters.resize(0);
        // These clears stand in for the end of a frame. Without them a second call would type the
        // same presses again; rawKeys and keys are left alone, so held keys stay held.
        Input::instance->rawKeysDown.Clear();
        Input::instance->rawPresses.Clear();
        Input::instance->keysDown.Clear();
        return text;
    }

    // Clears the held sets as well as the presses, so that a Shift held in one table row cannot
    // change the characters of the next.
    static void ReleaseAll()
    {
        Input::instance->rawKeys.Clear();
        Input::instance->keys.Clear();
        Input::instance->rawKeysDown.Clear();
        Input::instance->rawPresses.Clear();
        Input::instance->keysDown.Clear();
    }
};

TEST_F(EditorImGuiBridgeTest, EachPressTypesTheCharacterOfTheKeyTable)
{
    using K = KeyCode;
    struct Case
    {
        const char* name;
        std::initializer_list<KeyCode> keys;
        std::string expected;
    };
    // The expected text follows the order of the presses: NumPad2, Num1, Num0 gives "210". With
    // Shift held, Num1 and Num0 become "!" and ")" while NumPad2 between them adds nothing.
    const Case cases[] = {
        {"letters", {K::H, K::A}, "ha"},
        {"Shift gives capitals", {K::LeftShift, K::Q}, "Q"},
        {"right Shift too", {K::RightShift, K::Z}, "Z"},
        {"caps lock is not looked at", {K::CapsLock, K::B}, "b"},
        {"top row and keypad digits", {K::NumPad2, K::Num1, K::Num0}, "210"},
        {"Shift: top row symbols, keypad digits nothing", {K::LeftShift, K::Num1, K::NumPad2, K::Num0}, "!)"},
        {"punctuation",
         {K::BackQuote, K::Minus, K::Equal, K::LeftBracket, K::RightBracket, K::BackSlash, K::SemiColon, K::Quote,
          K::Comma, K::Period, K::Slash},
         "`-=[]\\;',./"},
        {"Shift punctuation",
         {K::LeftShift, K::BackQuote, K::Minus, K::Equal, K::LeftBracket, K::RightBracket, K::BackSlash,
          K::SemiColon, K::Quote, K::Comma, K::Period, K::Slash},
         "~_+{}|:\"<>?"},
        {"keypad period, without and with Shift", {K::NumPadPeriod}, "."},
        {"keypad period with Shift", {K::LeftShift, K::NumPadPeriod}, ""},
        {"blank and keypad operators ignore Shift",
         {K::LeftShift, K::Space, K::NumPadDivide, K::NumPadMultiply, K::NumPadMinus, K::NumPadPlus},
         " /*-+"},
        {"keys that type nothing", {K::Return, K::Back, K::Tab, K::F1}, ""},
    };
    for (const Case& c : cases)
    {
        // Keys go down in list order, so a Shift at the head of the list is already held when the
        // keys behind it are pressed.
        PressRaw(c.keys);
        EXPECT_EQ(Typed(), c.expected) << c.name;
        ReleaseAll();
    }
}

// Fast typing: several keys pressed and released within one frame.
TEST_F(EditorImGuiBridgeTest, CharactersTypedWithinOneFrameKeepTheirOrderAndTheirShift)
{
    using K = KeyCode;
    struct Event
    {
        KeyCode key;
        bool down;
    };
    struct Case
    {
        const char* name;
        std::vector<Event> events;
        std::string expected;
    };
    // Shift counts as it was at each press, not as it is when UpdateInput runs: in "Hi" it is up
    // again by then, and in "q!" it is down but came after the Q. A repeated down without a
    // release between types once, so three downs of X give "x", while A pressed, released and
    // pressed again gives "aa".
    const Case cases[] = {
        {"against the table's order",
         {{K::C, true}, {K::C, false}, {K::A, true}, {K::A, false}, {K::B, true}, {K::B, false}},
         "cab"},
        {"keys that overlap", {{K::Num2, true}, {K::Z, true}, {K::Num2, false}, {K::Space, true}}, "2z "},
        {"the same key twice", {{K::A, true}, {K::A, false}, {K::A, true}, {K::A, false}}, "aa"},
        {"Shift for one letter only",
         {{K::RightShift, true}, {K::H, true}, {K::H, false}, {K::RightShift, false}, {K::I, true}, {K::I, false}},
         "Hi"},
        {"Shift pressed after the letter", {{K::Q, true}, {K::LeftShift, true}, {K::Num1, true}}, "q!"},
        {"auto-repeat of a held key", {{K::X, true}, {K::X, true}, {K::X, true}}, "x"},
    };
    for (const Case& c : cases)
    {
        for (const Event& e : c.events)
            Input::SetRawKeyState(e.key, e.down);
        EXPECT_EQ(Typed(), c.expected) << c.name;
        ReleaseAll();
    }

    // A frame of the game loop forgets its presses.
    PressRaw({K::A});
    // A is still held after this frame, but its press record is gone, so nothing is left to type.
    Frame();
    EXPECT_EQ(Typed(), "");
}

// xdotool's "key ctrl+a" can bring Control in one frame and the rest in the next.
TEST_F(EditorImGuiBridgeTest, AKeyPressedUnderControlIsAShortcutEvenWhenControlIsLetGoWithinTheFrame)
{
    const ImGuiIO& io = ImGui::GetIO();
    // Control goes down in a frame of its own. Typed clears only the presses, so it is still held
    // when A arrives.
    Input::SetRawKeyState(KeyCode::LeftControl, true);
    EXPECT_EQ(Typed(), "");
    Input::SetRawKeyState(KeyCode::A, true);
    Input::SetRawKeyState(KeyCode::A, false);
    Input::SetRawKeyState(KeyCode::LeftControl, false);
    EXPECT_EQ(Typed(), "");
    // Control is already up here, yet ImGui must see it together with A for this one frame, or the
    // shortcut would be lost.
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_TRUE(io.KeysDown[io.KeyMap[ImGuiKey_A]]);

    // The next frame types again.
    Input::SetRawKeyState(KeyCode::A, true);
    EXPECT_EQ(Typed(), "a");
    EXPECT_FALSE(io.KeyCtrl);
}

TEST_F(EditorImGuiBridgeTest, AHeldKeyTypesOnceButStaysDownForTheKeyMap)
{
    PressRaw({KeyCode::A, KeyCode::Back});
    EXPECT_EQ(Typed(), "a");
    // No key was released between the two calls; only the press records were cleared.
    EXPECT_EQ(Typed(), "");
    const ImGuiIO& io = ImGui::GetIO();
    // KeysDown is indexed by the engine's key code, directly here and through KeyMap in the next
    // check. Both work because KeyMap holds engine codes.
    EXPECT_TRUE(io.KeysDown[static_cast<int>(KeyCode::A)]);
    EXPECT_TRUE(io.KeysDown[io.KeyMap[ImGuiKey_Backspace]]);
}

// A quick tap (xdotool click 1): press and release reach the input service within one frame.
TEST_F(EditorImGuiBridgeTest, AClickWhosePressAndReleaseCameInOneFrameOpensTheMenu)
{
    // ImGui finds the hovered item from windows it has already laid out, so the menu bar needs a
    // frame before the mouse moves onto it, and the mouse needs a frame there before the click.
    Frame();
    ASSERT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);
    // "File" is the first item of the main menu bar at the window's top-left corner.
    Input::SetWindowMousePosition(Vector2(14.0f, 8.0f));
    Frame();
    Input::SetRawKeyState(KeyCode::MouseLeft, true);
    Input::SetRawKeyState(KeyCode::MouseLeft, false);
    // Two frames let ImGui see the button down and then up, although Input already has it released
    // before the first.
    Frame();
    Frame();
    ASSERT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1);
    // ImGui leaves Window null until the popup itself begins, so this shows that the menu was
    // drawn and not merely requested.
    EXPECT_NE(ImGui::GetCurrentContext()->OpenPopupStack[0].Window, nullptr);

    // A key tapped within one frame is down for ImGui in that frame only.
    Input::SetRawKeyState(KeyCode::Back, true);
    Input::SetRawKeyState(KeyCode::Back, false);
    Typed();
    EXPECT_TRUE(ImGui::GetIO().KeysDown[static_cast<int>(KeyCode::Back)]);
    Typed();
    EXPECT_FALSE(ImGui::GetIO().KeysDown[static_cast<int>(KeyCode::Back)]);
}

TEST_F(EditorImGuiBridgeTest, TheKeyMapUsesEngineKeyCodes)
{
    const ImGuiIO& io = ImGui::GetIO();
    // The codes are plain numbers, so renumbering KeyCode fails here. The letters run on from A at
    // 38, which puts Z at 38 + 25 = 63.
    const std::pair<ImGuiKey, int> expected[] = {
        {ImGuiKey_Tab, 4},     {ImGuiKey_LeftArrow, 22}, {ImGuiKey_RightArrow, 24}, {ImGuiKey_UpArrow, 23},
        {ImGuiKey_DownArrow, 25}, {ImGuiKey_PageUp, 18}, {ImGuiKey_PageDown, 19},  {ImGuiKey_Home, 21},
        {ImGuiKey_End, 20},    {ImGuiKey_Insert, 26},    {ImGuiKey_Delete, 27},     {ImGuiKey_Backspace, 3},
        {ImGuiKey_Space, 17},  {ImGuiKey_Enter, 5},      {ImGuiKey_Escape, 16},     {ImGuiKey_A, 38},
        {ImGuiKey_C, 40},      {ImGuiKey_V, 59},         {ImGuiKey_X, 61},          {ImGuiKey_Y, 62},
        {ImGuiKey_Z, 63},
    };
    for (const auto& [key, code] : expected)
        EXPECT_EQ(io.KeyMap[key], code) << key;
}

TEST_F(EditorImGuiBridgeTest, ModifiersMouseAndTheGuiWheelComeFromTheRawInput)
{
    PressRaw({KeyCode::RightControl, KeyCode::LeftAlternate, KeyCode::MouseRight});
    Input::SetWindowMousePosition(Vector2(12.0f, 34.0f));
    Input::SetMouseScroll(3.0f); // over the game view: the camera's, not ImGui's
    Typed();
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_FALSE(io.KeyShift);
    // Left Alt is held, but it is not passed on to ImGui.
    EXPECT_FALSE(io.KeyAlt);
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_TRUE(io.MouseDown[1]);
    EXPECT_EQ(io.MousePos.x, 12.0f);
    EXPECT_EQ(io.MousePos.y, 34.0f);
    EXPECT_EQ(io.MouseWheel, 0.0f);

    Input::SetGuiMouseScroll(-2.0f);
    Typed();
    EXPECT_EQ(io.MouseWheel, -2.0f);
}

TEST_F(EditorImGuiBridgeTest, AWindowChangeResizesTheDisplay)
{
    // The size is set before the event fires, so a listener that reads Screen during the event
    // finds 800 by 600.
    OrvelEngine::Screen::SetResolution(OrvelEngine::Vector2Int(800, 600));
    OrvelEngine::InterruptManager::FireWindowChanged();
    EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 800.0f);
    EXPECT_EQ(ImGui::GetIO().DisplaySize.y, 600.0f);
}

TEST_F(EditorImGuiBridgeTest, ARightDragStartsOnThePressAndTheWorldFollowsTheMouse)
{
    OrvelEngine::EditorCamera& camera = editor().sceneCamera;
    // 2 x 450 / 360: world units per pixel while editing.
    Input::SetMousePosition(Vector2(10.0f, 4.0f));
    // Goes through SetKeyState, not the raw set that UpdateInput's tests use.
    Input::SetKeyState(KeyCode::MouseRight, true);
    EditorSystem::UpdateCameraControls();
    EXPECT_TRUE(editor().cameraDragging);
    EXPECT_EQ(camera.position.x, 0.0f);
    EXPECT_EQ(camera.position.y, 0.0f);

    // With the press cleared and the button still held, the next call continues the drag instead
    // of starting a new one.
    Input::instance->keysDown.Clear();
    camera.GetMatrix();
    Input::SetMousePosition(Vector2(30.0f, 4.0f));
    EditorSystem::UpdateCameraControls();
    // The mouse moved 20 pixels right at 2.5 units each, so the camera moves 50 units left and the
    // world appears to follow the pointer.
    EXPECT_EQ(camera.position.x, -50.0f);
    EXPECT_EQ(camera.position.y, 0.0f);
    EXPECT_TRUE(camera.dirty);

    Input::SetKeyState(KeyCode::MouseRight, false);
    // A jump of 60 pixels with the button up must not move the camera.
    Input::SetMousePosition(Vector2(90.0f, 4.0f));
    EditorSystem::UpdateCameraControls();
    EXPECT_FALSE(editor().cameraDragging);
    EXPECT_EQ(camera.position.x, -50.0f);
}

TEST_F(EditorImGuiBridgeTest, TheWheelZoomsByTenPercentANotchWithinBounds)
{
    struct Case
    {
        float from;
        float notches;
        float expected;
    };
    // Whole notches compound: two give 450 x 0.9 x 0.9 = 364.5. A part of a notch scales the ten
    // percent, so half gives 450 x 0.95 = 427.5. Results are held between 1 and 1e6: 1.05 x 0.9 =
    // 0.945 becomes 1. The huge notch counts must end at a bound too.
    const Case cases[] = {
        {450.0f, 1.0f, 405.0f},   {450.0f, -1.0f, 495.0f}, {450.0f, 2.0f, 364.5f},
        {450.0f, 0.5f, 427.5f},   {1.05f, 1.0f, 1.0f},     {450.0f, 1e9f, 1.0f},
        {999000.0f, -1.0f, 1e6f}, {450.0f, -1e9f, 1e6f},
    };
    OrvelEngine::EditorCamera& camera = editor().sceneCamera;
    for (const Case& c : cases)
    {
        camera.orthographicSize = c.from;
        camera.GetMatrix();
        Input::SetMouseScroll(c.notches);
        EditorSystem::UpdateCameraControls();
        Input::SetMouseScroll(0.0f);
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.expected) << c.from << " by " << c.notches;
        // Unlike a drag, a zoom does not raise dirty.
        EXPECT_FALSE(camera.dirty);
    }
}

TEST_F(EditorImGuiBridgeTest, WhileThePrefabEditorHasTheFocusThePrefabCameraMoves)
{
    OrvelEditor::Windows::PrefabView::focused = true;
    Input::SetMouseScroll(1.0f);
    EditorSystem::UpdateCameraControls();
    // One notch takes the prefab camera from 450 to 405, and the scene camera keeps its size.
    EXPECT_EQ(editor().prefabCamera.orthographicSize, 405.0f);
    EXPECT_EQ(editor().sceneCamera.orthographicSize, 450.0f);
}
} // namespace EditorTests
