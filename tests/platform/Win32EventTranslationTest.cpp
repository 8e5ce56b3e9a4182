/*
 * Checks how SDL events turn into Windows messages, first the virtual key of a single key through
 * VirtualKeyOf, then the message, wParam and lParam that TranslateEvent fills in. The helpers
 * build zeroed SDL events with just the fields a case needs, so no window or event queue takes
 * part. Each test walks a table whose first column names the case when a check fails.
 * TranslateEvent returns true when the event has a message and false when the program has no use
 * for it.
 */
#include "platform/Win32EventTranslation.h"

#include <gtest/gtest.h>

#include "platform/Win32VirtualKey.h"

namespace Platform {
namespace {

// Builds a key press or release. SDL_Event is a union whose members all begin with the type, so
// both type assignments write the same field. The state follows from the type, so the two cannot
// disagree.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

// What data1 and data2 mean depends on the event: width and height for a size change, x and y for
// a move, and nothing for the others used here.
SDL_Event WindowEvent(Uint8 what, Sint32 data1 = 0, Sint32 data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button, Sint32 x, Sint32 y) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The vertical amount comes first because most cases need only that; a positive y is a turn away
// from the user.
SDL_Event WheelEvent(float y, float x = 0.0f, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = y;
  // The cast drops the fraction, so half a notch gives y = 0 and preciseY = 0.5. The fine wheel
  // case therefore passes only if the translation reads the precise value.
  event.wheel.y = static_cast<Sint32>(y);
  event.wheel.preciseX = x;
  event.wheel.direction = direction;
  return event;
}

// With the default modifiers NumLock is off, so keypad digits built without KMOD_NUM stand for
// navigation keys.
SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(Win32EventTranslation, KeysGiveTheirWindowsVirtualKeys) {
  struct Case {
    const char* what;
    SDL_Keysym key;
    // 0 stands for a key that has no virtual key.
    WPARAM virtualKey;
  };
  // Letters follow the layout when it gives a Latin letter: SDLK_a on the Q place is 'A'.
  // Otherwise the place decides: 0x0430 on the F place is 'F'. Digits go by place, so an ampersand
  // on the 2 place is '2'. SDL orders both digit rows 1 to 9 and then 0, so counting on from '1'
  // would turn 0 into ':' (49 + 9 = 58), and counting on from VK_NUMPAD1 would turn keypad 0 into
  // VK_MULTIPLY. Zero needs its own handling in both rows.
  const Case cases[] = {
      {"letter", Key(SDL_SCANCODE_W, SDLK_w), 'W'},
      {"letter follows the layout (AZERTY A on the US Q place)", Key(SDL_SCANCODE_Q, SDLK_a), 'A'},
      {"letter of a non-Latin layout keeps its place", Key(SDL_SCANCODE_F, 0x0430), 'F'},
      {"digit 1", Key(SDL_SCANCODE_1, SDLK_1), '1'},
      {"digit 0 (last of SDL's row)", Key(SDL_SCANCODE_0, SDLK_0), '0'},
      {"digit by place on AZERTY", Key(SDL_SCANCODE_2, SDLK_AMPERSAND), '2'},
      {"F1", Key(SDL_SCANCODE_F1, SDLK_F1), VK_F1},
      {"F12", Key(SDL_SCANCODE_F12, SDLK_F12), VK_F12},
      {"keypad 0, NumLock on (SDL orders it after 9)", Key(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM), VK_NUMPAD0},
      {"keypad 9, NumLock on", Key(SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM), VK_NUMPAD9},
      {"keypad period, NumLock on", Key(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), VK_DECIMAL},
      {"keypad 8, NumLock off", Key(SDL_SCANCODE_KP_8, SDLK_KP_8), VK_UP},
      {"keypad 0, NumLock off", Key(SDL_SCANCODE_KP_0, SDLK_KP_0), VK_INSERT},
      {"keypad 5, NumLock off", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), VK_CLEAR},
      {"keypad operator ignores NumLock", Key(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), VK_ADD},
      {"keypad Enter is Return", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), VK_RETURN},
      {"right Shift is the generic Shift", Key(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), VK_SHIFT},
      {"right Control is the generic Control", Key(SDL_SCANCODE_RCTRL, SDLK_RCTRL), VK_CONTROL},
      {"right Alt is the generic Alt", Key(SDL_SCANCODE_RALT, SDLK_RALT), VK_MENU},
      {"Page Up", Key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), VK_PRIOR},
      {"Caps Lock", Key(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), VK_CAPITAL},
      {"Num Lock", Key(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), VK_NUMLOCK},
      {"Print Screen", Key(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN), VK_SNAPSHOT},
      {"Scroll Lock", Key(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), VK_SCROLL},
      {"semicolon", Key(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON), VK_OEM_1},
      {"equals", Key(SDL_SCANCODE_EQUALS, SDLK_EQUALS), VK_OEM_PLUS},
      {"grave", Key(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), VK_OEM_3},
      {"apostrophe", Key(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE), VK_OEM_7},
      {"a key without a virtual key", Key(SDL_SCANCODE_MUTE, SDLK_MUTE), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyOf(c.key), c.virtualKey) << c.what;
  }
}

// Windows sends the SYS forms while Alt is held without Control, for F10, and for Alt itself.
TEST(Win32EventTranslation, KeyEventsBecomeKeyOrSystemKeyMessages) {
  struct Case {
    const char* what;
    SDL_Event event;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The low 16 bits hold the repeat count, 1 in every case here. The whole lParam is compared, so
  // the scan code bits 16 to 23 are expected to be zero.
  const LPARAM pressed = 0x00000001;
  // Bit 30 says that the key was already down before this message.
  const LPARAM repeated = 0x40000001;
  // A release sets bit 31 for the key going up as well as bit 30, since the key was down until
  // then.
  const LPARAM released = static_cast<LPARAM>(0xC0000001u);
  // Bit 29 says that Alt is held.
  const LPARAM altBit = 0x20000000;
  // The SYS form and the Alt bit do not always go together: F10 alone gives WM_SYSKEYDOWN without
  // the bit. When Alt is released the modifiers no longer contain it, yet both are expected, so
  // the key itself has to be looked at. Control together with Alt gives the plain form without the
  // bit. VK_F1 + 3 is F4, as the function keys are numbered in a row.
  const Case cases[] = {
      {"press", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_NONE), WM_KEYDOWN, 'A', pressed},
      {"repeat", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, true), WM_KEYDOWN, 'A', repeated},
      {"release", KeyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, KMOD_NONE), WM_KEYUP, 'A', released},
      {"Alt pressed", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), WM_SYSKEYDOWN, VK_MENU,
       pressed | altBit},
      {"Alt released", KeyEvent(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE), WM_SYSKEYUP, VK_MENU,
       released | altBit},
      {"F4 with Alt held", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_RALT), WM_SYSKEYDOWN,
       VK_F1 + 3, pressed | altBit},
      {"F4 released with Alt held", KeyEvent(SDL_KEYUP, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), WM_SYSKEYUP,
       VK_F1 + 3, released | altBit},
      {"with Control and Alt held", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_LALT | KMOD_LCTRL),
       WM_KEYDOWN, 'A', pressed},
      {"F10", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE), WM_SYSKEYDOWN, VK_F10, pressed},
  };
  for (const Case& c : cases) {
    // Left unset on purpose of no default: the three checks below hold only if the translation
    // writes each of these fields.
    MSG message;
    // Stops at a failed translation, because the message would then hold nothing to compare.
    ASSERT_TRUE(TranslateEvent(c.event, message)) << c.what;
    EXPECT_EQ(message.message, c.message) << c.what;
    EXPECT_EQ(message.wParam, c.wParam) << c.what;
    EXPECT_EQ(message.lParam, c.lParam) << c.what;
  }
}

TEST(Win32EventTranslation, MouseAndWindowEventsBecomeTheirMessages) {
  struct Case {
    const char* what;
    SDL_Event event;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // A negative x has to survive packing into 16 bits: -5 becomes 0xFFFB in the low word and 700
  // becomes 0x02BC in the high word.
  motion.motion.x = -5;
  motion.motion.y = 700;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // One wheel notch is 120 in the high word of wParam, so 0.5 gives 60 and -2 gives -240, and a
  // flipped direction reverses the sign. Button messages carry no held-button flags in wParam. Of
  // the WM_SIZE cases only the size change brings a width and height; minimised, maximised and
  // restored have lParam 0, which is not a size. Closing the window gives WM_CLOSE, while SDL's
  // quit request gives WM_DESTROY.
  const Case cases[] = {
      {"motion, left of the client area", motion, WM_MOUSEMOVE, 0, MakeLParam(-5, 700)},
      {"left down", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), WM_LBUTTONDOWN, 0,
       MakeLParam(10, 20)},
      {"left up", ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21), WM_LBUTTONUP, 0, MakeLParam(11, 21)},
      {"right down", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2), WM_RBUTTONDOWN, 0,
       MakeLParam(1, 2)},
      {"right up", ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4), WM_RBUTTONUP, 0, MakeLParam(3, 4)},
      {"one notch away", WheelEvent(1.0f), WM_MOUSEWHEEL, MakeWParam(0, 120), 0},
      {"two notches toward", WheelEvent(-2.0f), WM_MOUSEWHEEL, MakeWParam(0, -240), 0},
      {"half a notch (fine wheel)", WheelEvent(0.5f), WM_MOUSEWHEEL, MakeWParam(0, 60), 0},
      {"flipped (natural) scrolling", WheelEvent(1.0f, 0.0f, SDL_MOUSEWHEEL_FLIPPED), WM_MOUSEWHEEL,
       MakeWParam(0, -120), 0},
      {"close request", WindowEvent(SDL_WINDOWEVENT_CLOSE), WM_CLOSE, 0, 0},
      {"quit request", quit, WM_DESTROY, 0, 0},
      {"size changed", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080), WM_SIZE, SIZE_RESTORED,
       MakeLParam(1920, 1080)},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WM_SIZE, SIZE_MINIMIZED, 0},
      {"maximised", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), WM_SIZE, SIZE_MAXIMIZED, 0},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), WM_SIZE, SIZE_RESTORED, 0},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WM_SETFOCUS, 0, 0},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WM_KILLFOCUS, 0, 0},
  };
  for (const Case& c : cases) {
    MSG message;
    ASSERT_TRUE(TranslateEvent(c.event, message)) << c.what;
    EXPECT_EQ(message.message, c.message) << c.what;
    EXPECT_EQ(message.wParam, c.wParam) << c.what;
    EXPECT_EQ(message.lParam, c.lParam) << c.what;
  }
}

TEST(Win32EventTranslation, EventsTheProgramDoesNotHandleGiveNoMessage) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // VirtualKeyOf gives 0 for the Mute key, and a key event without a virtual key must be dropped
  // rather than sent with wParam 0.
  SDL_Event unknownKey = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_MUTE, SDLK_MUTE, KMOD_NONE);
  // Some of these share their SDL type with events that do translate, so the type alone cannot
  // decide: the button, the wheel's axis and the kind of window event count too.
  const struct {
    const char* what;
    SDL_Event event;
  } cases[] = {
      {"middle button", ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1)},
      {"extra button", ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 1, 1)},
      {"horizontal wheel", WheelEvent(0.0f, 1.0f)},
      {"text input", text},
      {"key without a virtual key", unknownKey},
      {"cursor entering the window", WindowEvent(SDL_WINDOWEVENT_ENTER)},
      {"window moved", WindowEvent(SDL_WINDOWEVENT_MOVED, 5, 5)},
  };
  for (const auto& c : cases) {
    // Not looked at afterwards, since a false result means there is no message to read.
    MSG message;
    EXPECT_FALSE(TranslateEvent(c.event, message)) << c.what;
  }
}

}  // namespace
}  // namespace Platform
