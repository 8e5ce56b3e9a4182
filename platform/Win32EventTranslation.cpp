/*
 * Turns one SDL event at a time into the message, wParam and lParam of the caller's record,
 * keeping no state between events. TranslateEvent picks a handler by event type, and key events
 * pass through VirtualKeyOf, which tries letters, digits and function keys by range before it
 * searches two tables. The record counts only when the result is true: a window event that gives
 * no message has still zeroed its parameters. The hwnd field is never written, so the caller sets
 * it before dispatching.
 */
#include "platform/Win32EventTranslation.h"

#include <algorithm>
#include <cmath>

#include "platform/Win32VirtualKey.h"

namespace Platform {

namespace {

// lParam of a key message: repeat count 1, and the Alt (SYS forms only), previous-state and transition
// bits.
LPARAM KeyLParam(bool up, bool repeat, bool alt) {
  // A first press gives 0x00000001, a repeat 0x40000001 and a release 0xC0000001, since a key
  // being released was down before; Alt adds 0x20000000. Building the bits unsigned keeps bit 31
  // from being sign-extended where LPARAM is 64 bits wide.
  std::uint32_t bits = 1;
  if (alt) {
    bits |= 1u << 29;
  }
  if (up || repeat) {
    bits |= 1u << 30;
  }
  if (up) {
    bits |= 1u << 31;
  }
  return static_cast<LPARAM>(bits);
}

// The keypad's keys other than its operators, by virtual key with NumLock on and off.
struct KeypadKey {
  SDL_Scancode scancode;
  WPARAM numLockOn;
  WPARAM numLockOff;
};
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0 + 0, VK_INSERT}, {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, VK_DOWN},   {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, VK_LEFT},   {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},  {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, VK_UP},     {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// Every other key with a virtual key of its own.
struct OtherKey {
  SDL_Scancode scancode;
  WPARAM virtualKey;
};
// The left and right Shift, Control and Alt keys share one virtual key per pair, as do both Enter
// keys, so the message does not tell which of the two was used.
constexpr OtherKey kOtherKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

bool TranslateKey(const SDL_KeyboardEvent& key, MSG& out) {
  const WPARAM virtualKey = VirtualKeyOf(key.keysym);
  if (virtualKey == 0) {
    return false;
  }
  const bool up = key.type == SDL_KEYUP;
  // The modifier state of an Alt key's own event already includes (press) or excludes (release) it.
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
  const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
  // Control held with Alt selects the plain forms, while F10 takes the SYS form whatever the
  // modifiers.
  const bool system = (alt && !control) || virtualKey == VK_F10;
  if (up) {
    out.message = system ? WM_SYSKEYUP : WM_KEYUP;
  } else {
    out.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  }
  out.wParam = virtualKey;
  // F10 alone is a SYS message without the Alt bit. Alt+F4 carries it, and DefWindowProc requires
  // it before posting WM_CLOSE.
  out.lParam = KeyLParam(up, key.repeat != 0, system && alt);
  return true;
}

bool TranslateWindowEvent(const SDL_WindowEvent& window, MSG& out) {
  out.wParam = 0;
  out.lParam = 0;
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.message = WM_CLOSE;
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out.message = WM_SIZE;
      out.wParam = SIZE_RESTORED;
      // A size of 1280 by 720 packs as 0x02D00500. PeekMessage replaces a nonzero lParam with the
      // receiver's client size; the three cases below leave it 0 and so pass through unchanged.
      out.lParam = MakeLParam(window.data1, window.data2);
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
      out.message = WM_SIZE;
      out.wParam = SIZE_MINIMIZED;
      return true;
    case SDL_WINDOWEVENT_MAXIMIZED:
      out.message = WM_SIZE;
      out.wParam = SIZE_MAXIMIZED;
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      out.message = WM_SIZE;
      out.wParam = SIZE_RESTORED;
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.message = WM_SETFOCUS;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.message = WM_KILLFOCUS;
      return true;
    default:
      return false;
  }
}

bool TranslateButton(const SDL_MouseButtonEvent& button, MSG& out) {
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (button.button == SDL_BUTTON_LEFT) {
    out.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  } else if (button.button == SDL_BUTTON_RIGHT) {
    out.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  } else {
    return false;
  }
  out.wParam = 0;
  // A position left of the client area survives the packing: x = -5 becomes the low word 0xFFFB,
  // which SignedLowWord reads back as -5.
  out.lParam = MakeLParam(button.x, button.y);
  return true;
}

bool TranslateWheel(const SDL_MouseWheelEvent& wheel, MSG& out) {
  float turn = wheel.preciseY;
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
    turn = -turn;  // back to "positive away from the user"
  }
  // Half a notch gives 60. The limits are those of a signed word: without them 300 notches, 36000,
  // would be read back as -29536 and turn the other way.
  const long delta = std::clamp(std::lround(turn * WHEEL_DELTA), -32768L, 32767L);
  // Vertical turns too small to round to one unit, such as 0.004 of a notch, end here too.
  if (delta == 0) {
    return false;  // a horizontal turn
  }
  out.message = WM_MOUSEWHEEL;
  out.wParam = MakeWParam(0, static_cast<int>(delta));
  out.lParam = 0;
  return true;
}

}  // namespace

WPARAM VirtualKeyOf(const SDL_Keysym& key) {
  // The layout's letter must be tried before the key's place: on a French layout the key at the US
  // Q position gives 'A'. Virtual keys of letters are the capitals' codes, hence the shift from
  // SDLK_a to 'A'.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return 'A' + static_cast<WPARAM>(key.sym - SDLK_a);
  }
  const SDL_Scancode scancode = key.scancode;
  // Reached when the layout gives no Latin letter, as on a Cyrillic one; the key's US position
  // then names the letter, so letter shortcuts keep working.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 'A' + static_cast<WPARAM>(scancode - SDL_SCANCODE_A);
  }
  // SDL numbers the digit row 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return '1' + static_cast<WPARAM>(scancode - SDL_SCANCODE_1);
  }
  if (scancode == SDL_SCANCODE_0) {
    return '0';
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return VK_F1 + static_cast<WPARAM>(scancode - SDL_SCANCODE_F1);
  }
  // SDL's scancodes for F13 to F24 do not follow directly after F12, so one range from F1 to F24
  // would take in unrelated keys.
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
    return VK_F13 + static_cast<WPARAM>(scancode - SDL_SCANCODE_F13);
  }
  // The state comes from the event itself, not from the keyboard at the time of the call. Keypad 8
  // gives VK_NUMPAD8 with NumLock on, else the same VK_UP as the arrow key.
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  for (const KeypadKey& keypad : kKeypad) {
    if (keypad.scancode == scancode) {
      return numLock ? keypad.numLockOn : keypad.numLockOff;
    }
  }
  for (const OtherKey& other : kOtherKeys) {
    if (other.scancode == scancode) {
      return other.virtualKey;
    }
  }
  return 0;
}

bool TranslateEvent(const SDL_Event& event, MSG& out) {
  switch (event.type) {
    case SDL_QUIT:
      // A quit request skips WM_CLOSE, the message a window procedure may answer by keeping its
      // window open.
      out.message = WM_DESTROY;
      out.wParam = 0;
      out.lParam = 0;
      return true;
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(event.window, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(event.key, out);
    case SDL_MOUSEMOTION:
      out.message = WM_MOUSEMOVE;
      out.wParam = 0;
      out.lParam = MakeLParam(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return TranslateButton(event.button, out);
    case SDL_MOUSEWHEEL:
      return TranslateWheel(event.wheel, out);
    default:
      return false;
  }
}

}  // namespace Platform
