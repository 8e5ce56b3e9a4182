#pragma once

// The message record the window procedure receives, with the message numbers, wheel step and word
// packing of the Windows messages the engine handles. The numbers are the real ones, so code written
// against window messages reads the same here, and a test can post a record without any display.

#include <cstdint>

namespace Platform {

class Window;

using UINT = std::uint32_t;     // a message number
using WPARAM = std::uintptr_t;  // first message parameter (a virtual key, a wheel delta in the high word...)
using LPARAM = std::intptr_t;   // second message parameter (a packed client position, a packed size...)
using LRESULT = std::intptr_t;  // what a window procedure returns
using HWND = Window*;           // the window a message is for; null for thread messages such as WM_QUIT

// A window procedure: called once for every message dispatched to its window.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One queued message.
struct MSG {
  HWND hwnd = nullptr;  // receiving window; null: nobody receives it when dispatched
  UINT message = 0;     // one of the WM_ numbers below
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// The window was closed: the program is asked to end.
constexpr UINT WM_DESTROY = 0x0002;
// The user asked the window to close (its close button, Alt+F4). The window procedure may keep it
// open; DefWindowProc closes it, posting WM_DESTROY.
constexpr UINT WM_CLOSE = 0x0010;
// The client area changed size, or the window was minimised, maximised or restored. wParam is one of
// the SIZE_ values; lParam packs the new client width and height when they are known, else 0.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;   // the window gained the keyboard focus
constexpr UINT WM_KILLFOCUS = 0x0008;  // the window lost the keyboard focus
// Posted by PostQuitMessage with no window, so dispatching it reaches no window procedure.
constexpr UINT WM_QUIT = 0x0012;
// Key messages: wParam is the virtual key (Win32VirtualKey.h). lParam: bits 0-15 repeat count (1),
// bit 29 set in the SYS forms while Alt is held, bit 30 set when the key was already down, bit 31 set
// on release.
// The SYS forms come while Alt is held without Control, and for F10.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
// Mouse messages: lParam packs the cursor's client position (signed words, so positions left of or
// above the client area are negative); wParam is 0.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
// Wheel turned: the signed high word of wParam is the turn in WHEEL_DELTA units per notch, positive
// away from the user; lParam is 0.
constexpr UINT WM_MOUSEWHEEL = 0x020A;

constexpr int WHEEL_DELTA = 120;  // wheel delta of one notch

// wParam of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Packs two 16-bit words (each truncated to its low 16 bits) into the low 32 bits of a parameter.
constexpr std::uint32_t MakeLong(int low, int high) {
  return (static_cast<std::uint32_t>(low) & 0xFFFFu) | ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16);
}
constexpr LPARAM MakeLParam(int low, int high) { return static_cast<LPARAM>(MakeLong(low, high)); }
constexpr WPARAM MakeWParam(int low, int high) { return static_cast<WPARAM>(MakeLong(low, high)); }

// The low and high words of a parameter, read as signed 16-bit values.
constexpr int SignedLowWord(std::uintptr_t value) { return static_cast<std::int16_t>(value & 0xFFFFu); }
constexpr int SignedHighWord(std::uintptr_t value) {
  return static_cast<std::int16_t>((value >> 16) & 0xFFFFu);
}

}  // namespace Platform
