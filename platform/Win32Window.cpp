#include "platform/Win32Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Win32MessagePump.h"

namespace Platform {

namespace {

bool headlessMode = false;         // windows created from now on are headless
bool cursorShown = true;           // cursor visibility last asked for
std::vector<Window*> sdlWindows;   // every live SDL-backed window, in creation order
constexpr int kVideoAttempts = 5;  // tries to start SDL's video before giving up

// Starts SDL's video (reference counted, one start per SDL-backed window).
bool StartVideo() {
  SDL_SetMainReady();
  // Debian's GLEW finds its entry points through GLX, which needs an X display: prefer the X11 driver
  // whenever one is there (XWayland included). SDL_VIDEODRIVER in the environment still wins.
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && display[0] != '\0') {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  }
  // The program minimises and leaves fullscreen itself when the focus goes; SDL must not also do it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Closing the window reaches the window procedure as WM_DESTROY already; a second quit request for
  // the same close would repeat it. Quit requests from signals still come.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // An X server resets itself when its last client leaves (Xvfb does so by default), and refuses
  // connections until the reset is over. SDL's own probe connection can be that last client, so the
  // connection right after it may be refused: try again a few times, a tenth of a second apart.
  for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
    if (attempt > 0) {
      SDL_Delay(100);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      return true;
    }
  }
  return false;
}

Size AtLeastOnePixel(int width, int height) { return Size{std::max(width, 1), std::max(height, 1)}; }

}  // namespace

void Window::SetHeadless(bool headless) { headlessMode = headless; }

bool Window::IsHeadless() { return headlessMode; }

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, WNDPROC procedure) {
  std::unique_ptr<Window> window(new Window());
  window->title = title;
  window->procedure = procedure;
  const Size size = AtLeastOnePixel(width, height);
  if (headlessMode) {
    window->headlessPlacement = WindowPlacement{0, 0, size.width, size.height};
    return window;
  }
  if (!StartVideo()) {
    return nullptr;
  }
  // On X11 the pixel format belongs to the window and is fixed when it is made.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Not resizable and without high-DPI scaling, so window units are client pixels.
  window->sdlWindow =
      SDL_CreateWindow(title.c_str(), 0, 0, size.width, size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window->sdlWindow == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Characters are built from key messages; no text input or input method is wanted.
  SDL_StopTextInput();
  SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
  sdlWindows.push_back(window.get());
  return window;
}

Window::~Window() {
  DiscardMessages(this);
  if (sdlWindow != nullptr) {
    sdlWindows.erase(std::remove(sdlWindows.begin(), sdlWindows.end(), this), sdlWindows.end());
    SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Window::Show() {
  if (sdlWindow == nullptr) {
    headlessShown = true;
    return;
  }
  SDL_ShowWindow(sdlWindow);
}

void Window::Activate() {
  if (sdlWindow == nullptr) {
    return;
  }
  SDL_RaiseWindow(sdlWindow);
  // Refused (nothing changes) while the window is not on the screen.
  SDL_SetWindowInputFocus(sdlWindow);
}

void Window::Minimize() {
  if (sdlWindow == nullptr) {
    headlessMinimized = true;
    return;
  }
  SDL_MinimizeWindow(sdlWindow);
}

void Window::Restore() {
  if (sdlWindow == nullptr) {
    headlessMinimized = false;
    return;
  }
  SDL_RestoreWindow(sdlWindow);
}

bool Window::IsShown() const {
  if (sdlWindow == nullptr) {
    return headlessShown;
  }
  return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0;
}

bool Window::IsMinimized() const {
  if (sdlWindow == nullptr) {
    return headlessMinimized;
  }
  return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::SetClientSize(int width, int height) {
  const Size size = AtLeastOnePixel(width, height);
  if (fullscreen) {
    // Takes effect when the window leaves fullscreen.
    windowed.width = size.width;
    windowed.height = size.height;
  }
  if (sdlWindow != nullptr) {
    SDL_SetWindowSize(sdlWindow, size.width, size.height);
  } else if (!fullscreen) {
    headlessPlacement.width = size.width;
    headlessPlacement.height = size.height;
  }
}

Size Window::GetClientSize() const {
  if (sdlWindow == nullptr) {
    return Size{headlessPlacement.width, headlessPlacement.height};
  }
  // SDL takes a fullscreen switch as done when it asks for it, but the window only changes once the
  // window manager carries it out, and never without one: the X server knows the real size.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(sdlWindow, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
    return Size{attributes.width, attributes.height};
  }
  Size size;
  SDL_GetWindowSize(sdlWindow, &size.width, &size.height);
  return size;
}

Size Window::GetLargestClientSize() const {
  if (sdlWindow == nullptr) {
    return kHeadlessDesktop;
  }
  SDL_Rect usable;
  const int display = std::max(SDL_GetWindowDisplayIndex(sdlWindow), 0);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    return kHeadlessDesktop;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  // Without a window manager there is no frame (and SDL says it cannot tell).
  if (SDL_GetWindowBordersSize(sdlWindow, &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  return Size{usable.w - left - right, usable.h - top - bottom};
}

WindowPlacement Window::GetPlacement() const {
  if (fullscreen) {
    return windowed;
  }
  if (sdlWindow == nullptr) {
    return headlessPlacement;
  }
  WindowPlacement placement;
  SDL_GetWindowPosition(sdlWindow, &placement.x, &placement.y);
  SDL_GetWindowSize(sdlWindow, &placement.width, &placement.height);
  return placement;
}

void Window::SetPlacement(const WindowPlacement& placement) {
  const Size size = AtLeastOnePixel(placement.width, placement.height);
  const WindowPlacement wanted{placement.x, placement.y, size.width, size.height};
  if (fullscreen) {
    windowed = wanted;  // applied when the window leaves fullscreen
  } else if (sdlWindow == nullptr) {
    headlessPlacement = wanted;
  } else {
    SDL_SetWindowPosition(sdlWindow, wanted.x, wanted.y);
    SDL_SetWindowSize(sdlWindow, wanted.width, wanted.height);
  }
}

void Window::SetFullscreen(bool toFullscreen) {
  if (toFullscreen == fullscreen) {
    return;
  }
  if (toFullscreen) {
    windowed = GetPlacement();
    if (sdlWindow == nullptr) {
      headlessPlacement = WindowPlacement{0, 0, kHeadlessDesktop.width, kHeadlessDesktop.height};
    } else if (SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      return;  // still windowed
    }
    fullscreen = true;
    return;
  }
  fullscreen = false;
  if (sdlWindow != nullptr) {
    SDL_SetWindowFullscreen(sdlWindow, 0);
  }
  SetPlacement(windowed);
}

bool Window::IsFullscreen() const { return fullscreen; }

Point Window::GetCursorPosition() const { return cursor; }

WNDPROC Window::GetProcedure() const { return procedure; }

const std::string& Window::GetTitle() const { return title; }

void Window::ShowCursor(bool show) {
  cursorShown = show;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }
}

bool Window::IsCursorShown() { return cursorShown; }

Window* Window::FromSdlId(std::uint32_t id) {
  for (Window* window : sdlWindows) {
    if (SDL_GetWindowID(window->sdlWindow) == id) {
      return window;
    }
  }
  return nullptr;
}

Window* Window::AnySdlWindow() { return sdlWindows.empty() ? nullptr : sdlWindows.front(); }

}  // namespace Platform
