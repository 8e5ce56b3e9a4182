#pragma once

// The program's window: a fixed-size (not user-resizable), titled, minimisable window whose messages go
// to a window procedure through the message pump (Win32MessagePump.h).
//
// Backed by an SDL window with an OpenGL-capable pixel format, or, in headless mode, by a plain record
// of what a window would hold, so the window code can be driven by posting messages without a display.
// A headless window sends no messages by itself: tests post the ones they need.

#include <memory>
#include <string>

#include "platform/Win32Message.h"

struct SDL_Window;

namespace Platform {

class GlContext;

// A point in client pixels.
struct Point {
  int x = 0;
  int y = 0;
};

// Width and height of a client area in pixels.
struct Size {
  int width = 0;
  int height = 0;
};

// Where a window sits when it is neither fullscreen nor minimised: position of its client area's
// top-left corner on the desktop, and its client size.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class Window {
 public:
  // Desktop size a headless window fills when fullscreen.
  static constexpr Size kHeadlessDesktop{1920, 1080};

  // Headless mode applies to windows created after the call. Off at start.
  static void SetHeadless(bool headless);
  static bool IsHeadless();

  // A hidden window at the desktop's top-left corner with this title and a client area of at least
  // 1 by 1 pixels (a request of 0 gives 1: the real size is set afterwards with SetClientSize). Its
  // pixel format is double-buffered RGB with 8 bits per colour, 24 depth bits and 8 stencil bits,
  // which GlContext then uses. Every message for it goes to procedure. Null when no window can be
  // made (no display, or no such pixel format).
  static std::unique_ptr<Window> Create(const std::string& title, int width, int height, WNDPROC procedure);

  // Messages still queued for the window are dropped. Destroy its GlContext first.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Show();
  // Brings the shown window to the front with the keyboard focus, as Windows does for the window a
  // program shows when it starts: without a window manager (a virtual X display) nothing else would
  // ever give it the focus. A window manager may still decide otherwise.
  void Activate();
  void Minimize();
  void Restore();  // out of the minimised state
  bool IsShown() const;
  bool IsMinimized() const;

  // Sizes the client area, keeping the position. Read the size obtained back with GetClientSize.
  void SetClientSize(int width, int height);
  // The largest client area the window can have and still be seen whole: the part of its display
  // that the desktop leaves to windows, less the window's frame. A headless window's desktop.
  Size GetLargestClientSize() const;
  Size GetClientSize() const;

  // While fullscreen, GetPlacement answers the placement the window had before it went fullscreen.
  WindowPlacement GetPlacement() const;
  void SetPlacement(const WindowPlacement& placement);

  // Borderless fullscreen over the whole desktop; the display mode is never changed. Leaving it gives
  // back the windowed position and size the window had before.
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;

  // Client position carried by the latest mouse message dispatched to the window ((0, 0) before the
  // first). Within a window procedure handling a mouse message, that is the message's own position.
  Point GetCursorPosition() const;

  WNDPROC GetProcedure() const;
  const std::string& GetTitle() const;

  // Cursor visibility over every window of the program; shown at start.
  static void ShowCursor(bool show);
  static bool IsCursorShown();

  // For the message pump: the live SDL-backed window with this SDL window id, and any live SDL-backed
  // window (the receiver of the window system's quit request). Null when there is none.
  static Window* FromSdlId(std::uint32_t id);
  static Window* AnySdlWindow();

 private:
  Window() = default;

  friend LRESULT DispatchMessage(const MSG& message);  // records the cursor position
  friend class GlContext;                              // makes its context on sdlWindow

  std::string title;              // the window's title
  WNDPROC procedure = nullptr;    // receives every message dispatched to the window; never null
  SDL_Window* sdlWindow = nullptr;  // the SDL window; null for a headless window
  Point cursor;                   // client position of the latest mouse message dispatched
  bool fullscreen = false;        // borderless desktop fullscreen
  WindowPlacement windowed;       // while fullscreen: the placement before it; otherwise unused
  // Headless state (the SDL window holds these itself):
  WindowPlacement headlessPlacement;  // position and client size; the desktop while fullscreen
  bool headlessShown = false;
  bool headlessMinimized = false;
};

}  // namespace Platform
