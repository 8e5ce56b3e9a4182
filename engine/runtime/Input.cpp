/*
 * Keeps the state of keys, mouse position and wheel that the setters record and the getters answer
 * from. Keys are held in two separate views, the normal one and the raw one. The held sets last
 * until a release, while the pressed and released sets and the wheel values gather until the game
 * loop clears them at the end of a drawn frame, so they must be read before that. Mouse positions
 * are stored in pixels and turned into world units only on request. VirtualKeyToKeyCode translates
 * Windows key codes into the engine's own.
 */
#include "engine/runtime/Input.h"

#include <cmath>

#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Screen.h"
#include "platform/Win32VirtualKey.h"

namespace OrvelEngine
{
namespace
{
constexpr float ScrollThreshold = 0.00001f; // a smaller wheel value counts as no turn

// Adds key to held; a key that was not held yet also counts as pressed.
void Press(Input::KeySet& held, Input::KeySet& pressed, const KeyCode& key)
{
    // The test must come before the key joins held; the other way round no press would ever be
    // seen. Auto-repeat therefore adds nothing to pressed.
    if (!held.Contains(key))
        pressed.Add(key);
    held.Add(key);
}

// Works on the size of the value, so turns in both directions count. When it returns false, out is
// left as it was.
bool TryGetScroll(const float& value, float& out)
{
    if (std::fabs(value) <= ScrollThreshold)
        return false;
    out = value;
    return true;
}

// Relies on the KeyCode values of each run being consecutive and in the same order as the virtual
// keys. The caller has checked the range, so the unsigned steps cannot wrap.
KeyCode Offset(const KeyCode& first, const Platform::WPARAM& steps)
{
    return static_cast<KeyCode>(static_cast<int>(first) + static_cast<int>(steps));
}
} // namespace

// While this is null, scaled positions outside the editor's editing state come out as (0, 0).
Camera* (*Input::mainCamera)() = nullptr;

Input::Input() : mouseScroll(0.0f), guiMouseScroll(0.0f)
{
}

bool Input::GetKey(const KeyCode& key)
{
    return instance->keys.Contains(key);
}

bool Input::GetKeyDown(const KeyCode& key)
{
    return instance->keysDown.Contains(key);
}

bool Input::GetKeyUp(const KeyCode& key)
{
    return instance->keysUp.Contains(key);
}

// A key pressed and released between two frames has already left keys but is still in keysDown.
// Testing both catches such a short tap, which GetKey alone would miss.
bool Input::GetKeyOrTap(const KeyCode& key)
{
    return instance->keys.Contains(key) || instance->keysDown.Contains(key);
}

bool Input::GetMouseLeftDown()
{
    return instance->keysDown.Contains(KeyCode::MouseLeft);
}

bool Input::GetRawKey(const KeyCode& key)
{
    return instance->rawKeys.Contains(key);
}

bool Input::GetRawKeyDown(const KeyCode& key)
{
    return instance->rawKeysDown.Contains(key);
}

void Input::SetKeyState(const KeyCode& key, const bool& down)
{
    Input& self = *instance;
    if (down)
    {
        Press(self.keys, self.keysDown, key);
        return;
    }
    // Only a key that was held counts as released, so a stray release leaves no trace. A tap
    // within one frame ends up in both keysDown and keysUp.
    if (self.keys.Contains(key))
        self.keysUp.Add(key);
    self.keys.Remove(key);
}

// Differs from SetKeyState in two ways: a release is not recorded for the frame, and each new
// press is also stored with the modifiers held at that moment.
void Input::SetRawKeyState(const KeyCode& key, const bool& down)
{
    Input& self = *instance;
    if (down)
    {
        // A key held by auto-repeat is no new press.
        if (!self.rawKeys.Contains(key))
        {
            // The modifiers are read before Press adds the key, so pressing Shift alone is not
            // stored as shifted. S pressed while Control is held gives shifted false, controlled
            // true, alted false.
            const bool shifted = self.rawKeys.Contains(KeyCode::LeftShift) || self.rawKeys.Contains(KeyCode::RightShift);
            const bool controlled =
                self.rawKeys.Contains(KeyCode::LeftControl) || self.rawKeys.Contains(KeyCode::RightControl);
            const bool alted =
                self.rawKeys.Contains(KeyCode::LeftAlternate) || self.rawKeys.Contains(KeyCode::RightAlternate);
            self.rawPresses.Add(RawPress{key, shifted, controlled, alted});
        }
        Press(self.rawKeys, self.rawKeysDown, key);
    }
    else
        self.rawKeys.Remove(key);
}

Vector2 Input::GetMousePosition(const bool& scaled)
{
    return Scaled(instance->mousePosition, scaled);
}

Vector2 Input::GetMouseLeftPressPosition(const bool& scaled)
{
    // Without a left press since the last clearing, the stored press position is out of date, so
    // the current position stands in for it.
    return Scaled(instance->leftPressSeen ? instance->leftPressPosition : instance->mousePosition, scaled);
}

// Changes only the unit: the camera's own position is not added, so the result is no point in the
// scene yet.
Vector2 Input::Scaled(const Vector2& position, const bool& scaled)
{
    if (!scaled)
        return position;
    float orthographicSize = 0.0f;
    if (EditorState::IsEditing())
    {
        if (EditorState::sceneCamera == nullptr)
            return Vector2(0.0f, 0.0f);
        orthographicSize = EditorState::sceneCamera->orthographicSize;
    }
    else
    {
        // The search has logged "No Camera found" when it gives null.
        Camera* camera = mainCamera != nullptr ? mainCamera() : nullptr;
        if (camera == nullptr)
            return Vector2(0.0f, 0.0f);
        orthographicSize = camera->orthographicSize();
    }
    // The orthographic size is half the height of the view, so twice the size over the screen
    // height gives world units per pixel. With size 5 and height 1000 the factor is 0.01, and x =
    // 250 becomes 2.5. Pixels are taken as square, so x uses the same factor.
    const float factor = orthographicSize * 2.0f / static_cast<float>(Screen::GetHeight());
    return Vector2(position.x * factor, position.y * factor);
}

Vector2 Input::GetWindowMousePosition()
{
    return instance->windowMousePosition;
}

void Input::SetMousePosition(const Vector2& position)
{
    instance->mousePosition = position;
}

void Input::SetWindowMousePosition(const Vector2& position)
{
    instance->windowMousePosition = position;
}

// A later value in the same frame replaces the earlier one; the notches are not added up.
void Input::SetMouseScroll(const float& notches)
{
    instance->mouseScroll = notches;
}

void Input::SetGuiMouseScroll(const float& notches)
{
    instance->guiMouseScroll = notches;
}

bool Input::TryGetMouseScroll(float& out)
{
    return TryGetScroll(instance->mouseScroll, out);
}

bool Input::TryGetGuiMouseScroll(float& out)
{
    return TryGetScroll(instance->guiMouseScroll, out);
}

// Returns false for a key without a counterpart and then leaves out unchanged, so the caller must
// test the result before using it.
bool VirtualKeyToKeyCode(const Platform::WPARAM& virtualKey, KeyCode& out)
{
    using namespace Platform;
    // The runs of consecutive virtual keys map onto runs of consecutive key codes.
    if (virtualKey >= '0' && virtualKey <= '9')
    {
        // The virtual keys of digits and letters equal their ASCII codes: '7' - '0' is 7, which
        // gives the key seven places after Num0.
        out = Offset(KeyCode::Num0, virtualKey - '0');
        return true;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z')
    {
        out = Offset(KeyCode::A, virtualKey - 'A');
        return true;
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
    {
        out = Offset(KeyCode::NumPad0, virtualKey - VK_NUMPAD0);
        return true;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
    {
        out = Offset(KeyCode::F1, virtualKey - VK_F1);
        return true;
    }
    switch (virtualKey)
    {
    case VK_BACK: out = KeyCode::Back; return true;
    case VK_TAB: out = KeyCode::Tab; return true;
    case VK_RETURN: out = KeyCode::Return; return true;
    // Windows uses this code for either Shift key, and likewise the next two for Control and Alt,
    // so without further work by the caller both sides arrive as the left one.
    case VK_SHIFT: out = KeyCode::LeftShift; return true;
    case VK_CONTROL: out = KeyCode::LeftControl; return true;
    case VK_MENU: out = KeyCode::LeftAlternate; return true;
    case VK_PAUSE: out = KeyCode::Pause; return true;
    case VK_CAPITAL: out = KeyCode::CapsLock; return true;
    case VK_ESCAPE: out = KeyCode::Escape; return true;
    case VK_SPACE: out = KeyCode::Space; return true;
    case VK_PRIOR: out = KeyCode::PageUp; return true;
    case VK_NEXT: out = KeyCode::PageDown; return true;
    case VK_END: out = KeyCode::End; return true;
    case VK_HOME: out = KeyCode::Home; return true;
    case VK_LEFT: out = KeyCode::Left; return true;
    case VK_UP: out = KeyCode::Up; return true;
    case VK_RIGHT: out = KeyCode::Right; return true;
    case VK_DOWN: out = KeyCode::Down; return true;
    case VK_INSERT: out = KeyCode::Insert; return true;
    case VK_DELETE: out = KeyCode::Delete; return true;
    case VK_MULTIPLY: out = KeyCode::NumPadMultiply; return true;
    case VK_ADD: out = KeyCode::NumPadPlus; return true;
    case VK_SUBTRACT: out = KeyCode::NumPadMinus; return true;
    case VK_DECIMAL: out = KeyCode::NumPadPeriod; return true;
    case VK_DIVIDE: out = KeyCode::NumPadDivide; return true;
    case VK_NUMLOCK: out = KeyCode::NumLock; return true;
    // The character on VK_OEM_1 to VK_OEM_7 depends on the keyboard layout; the names used here
    // are those of the US layout.
    case VK_OEM_1: out = KeyCode::SemiColon; return true;
    case VK_OEM_PLUS: out = KeyCode::Equal; return true;
    case VK_OEM_COMMA: out = KeyCode::Comma; return true;
    case VK_OEM_MINUS: out = KeyCode::Minus; return true;
    case VK_OEM_PERIOD: out = KeyCode::Period; return true;
    case VK_OEM_2: out = KeyCode::Slash; return true;
    case VK_OEM_3: out = KeyCode::BackQuote; return true;
    case VK_OEM_4: out = KeyCode::LeftBracket; return true;
    case VK_OEM_5: out = KeyCode::BackSlash; return true;
    case VK_OEM_6: out = KeyCode::RightBracket; return true;
    case VK_OEM_7: out = KeyCode::Quote; return true;
    default: return false;
    }
}
} // namespace OrvelEngine
