#pragma once

// Turns SDL events into the window messages the program's window procedure handles (Win32Message.h).
//
//   SDL event                                         message
//   window close request                              WM_CLOSE
//   quit request (signals)                            WM_DESTROY
//   size changed / minimised / maximised / restored   WM_SIZE (SIZE_RESTORED + size, SIZE_MINIMIZED,
//                                                              SIZE_MAXIMIZED, SIZE_RESTORED)
//   keyboard focus gained / lost                      WM_SETFOCUS / WM_KILLFOCUS
//   key down (repeats too) / up                       WM_KEYDOWN or WM_SYSKEYDOWN / WM_KEYUP or WM_SYSKEYUP
//   mouse motion                                      WM_MOUSEMOVE
//   left, right button down / up                      WM_LBUTTONDOWN, WM_RBUTTONDOWN / ...UP
//   vertical wheel                                    WM_MOUSEWHEEL
// Anything else (middle and extra buttons, horizontal wheel, text input, keys without a virtual key)
// gives no message.

#include <SDL.h>

#include "platform/Win32Message.h"

namespace Platform {

// Fills message, wParam and lParam of out from event and returns true, or returns false when the event
// gives no message. The receiving window is left to the caller.
bool TranslateEvent(const SDL_Event& event, MSG& out);

// The virtual key of a key, or 0 for a key that has none. Letters follow the keyboard layout as virtual
// keys do; every other key is known by its place on a US keyboard. With NumLock off the keypad gives
// the navigation keys, as on Windows.
WPARAM VirtualKeyOf(const SDL_Keysym& key);

}  // namespace Platform
