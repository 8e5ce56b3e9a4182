#include "platform/Win32MessagePump.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "platform/Win32EventTranslation.h"
#include "platform/Win32VirtualKey.h"
#include "platform/Win32Window.h"

namespace Platform {

namespace {

std::deque<MSG> posted;  // messages posted and not yet handed out, oldest first

bool IsMouseMessage(UINT message) {
  return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
         message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

// The window an SDL event is for; null when it is for no window of ours.
HWND ReceiverOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Window::AnySdlWindow();
    case SDL_WINDOWEVENT:
      return Window::FromSdlId(event.window.windowID);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Window::FromSdlId(event.key.windowID);
    case SDL_MOUSEMOTION:
      return Window::FromSdlId(event.motion.windowID);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return Window::FromSdlId(event.button.windowID);
    case SDL_MOUSEWHEEL:
      return Window::FromSdlId(event.wheel.windowID);
    default:
      return nullptr;
  }
}

}  // namespace

bool PeekMessage(MSG& message) {
  if (!posted.empty()) {
    message = posted.front();
    posted.pop_front();
    return true;
  }
  // Headless windows have no events; SDL's queue exists only while an SDL window does.
  if (Window::AnySdlWindow() == nullptr) {
    return false;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    const HWND receiver = ReceiverOf(event);
    if (receiver != nullptr && TranslateEvent(event, message)) {
      message.hwnd = receiver;
      // What SDL reports of a fullscreen switch is the size it asked for, not always the size obtained.
      if (message.message == WM_SIZE && message.lParam != 0) {
        const Size size = receiver->GetClientSize();
        message.lParam = MakeLParam(size.width, size.height);
      }
      return true;
    }
  }
  return false;
}

bool WaitMessage(int timeoutMilliseconds) {
  if (!posted.empty()) {
    return true;
  }
  if (Window::AnySdlWindow() == nullptr) {
    return false;
  }
  // Events for no window of ours wake the wait too; PeekMessage passes over them.
  return SDL_WaitEventTimeout(nullptr, timeoutMilliseconds) != 0;
}

LRESULT DispatchMessage(const MSG& message) {
  if (message.hwnd == nullptr) {
    return 0;
  }
  if (IsMouseMessage(message.message)) {
    message.hwnd->cursor = Point{SignedLowWord(message.lParam), SignedHighWord(message.lParam)};
  }
  return message.hwnd->procedure(message.hwnd, message.message, message.wParam, message.lParam);
}

void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  posted.push_back(MSG{window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) { posted.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0}); }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The system closes a window on Alt+F4 itself, so the close request comes whatever the program's
  // frames made of the four key messages.
  constexpr LPARAM kAltHeld = LPARAM{1} << 29;
  constexpr LPARAM kRepeat = LPARAM{1} << 30;
  if (message == WM_SYSKEYDOWN && wParam == VK_F1 + 3 && (lParam & kAltHeld) != 0 && (lParam & kRepeat) == 0 &&
      window != nullptr) {
    PostMessage(window, WM_CLOSE, 0, 0);
  }
  if (message == WM_CLOSE && window != nullptr) {
    PostMessage(window, WM_DESTROY, 0, 0);
  }
  return 0;
}

void DiscardMessages(HWND window) {
  posted.erase(std::remove_if(posted.begin(), posted.end(), [window](const MSG& m) { return m.hwnd == window; }),
               posted.end());
}

}  // namespace Platform
