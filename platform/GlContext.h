#pragma once

// The OpenGL context of a window: a compatibility-profile context (immediate mode, matrix stacks and
// the other fixed-function calls stay available) on the window's double-buffered pixel format with
// 24 depth and 8 stencil bits. One context exists at a time.

#include "platform/Win32Window.h"

namespace Platform {

class GlContext {
 public:
  enum class Result {
    Created,            // the context exists and is current
    CannotCreate,       // no context could be made for the window (a headless window never has one)
    CannotMakeCurrent,  // made, but it could not be made current; it has been deleted again
  };

  GlContext() = default;
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Makes the context for window and makes it current on it. The window must outlive the context.
  Result Create(Window& window);

  // Releases the context (no current context afterwards); nothing when there is none. Call it before
  // the window goes.
  void Destroy();
  ~GlContext();

  // Shows the back buffer; the caller flushes first. With vsync on it waits for the display's next
  // refresh, which is what paces the frames: the program has no frame limiter of its own.
  void SwapBuffers();

  // Vsync for the current context: on asks for adaptive vsync (a late frame is shown at once instead
  // of waiting a whole refresh) where the driver offers it, else for a swap every refresh; off swaps at
  // once. Create turns it on. Returns the swap interval obtained: -1 adaptive, 1, or 0 when the driver
  // refuses (or there is no context).
  static int SetVsync(bool on);

  // Whether a context exists, from a successful Create until its Destroy. OpenGL objects may be
  // deleted only while it does; after it has gone they went with it.
  static bool Exists();

 private:
  void* context = nullptr;         // the SDL context; null when there is none
  SDL_Window* sdlWindow = nullptr; // the window it draws to; null when there is no context
};

}  // namespace Platform
