#include "platform/GlContext.h"

#include <SDL.h>

namespace Platform {

namespace {

bool contextExists = false;  // some GlContext holds a live context

}  // namespace

GlContext::Result GlContext::Create(Window& window) {
  if (window.sdlWindow == nullptr) {
    return Result::CannotCreate;
  }
  // Only SDL's default version (2.1) is asked for: drivers give their highest version that is
  // compatible with it, fixed-function calls included (Mesa: 4.5 compatibility profile).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GLContext created = SDL_GL_CreateContext(window.sdlWindow);
  if (created == nullptr) {
    return Result::CannotCreate;
  }
  if (SDL_GL_MakeCurrent(window.sdlWindow, created) != 0) {
    SDL_GL_DeleteContext(created);
    return Result::CannotMakeCurrent;
  }
  context = created;
  sdlWindow = window.sdlWindow;
  contextExists = true;
  SetVsync(true);
  return Result::Created;
}

int GlContext::SetVsync(bool on) {
  if (!contextExists) {
    return 0;
  }
  if (on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)) {
    return SDL_GL_GetSwapInterval();
  }
  SDL_GL_SetSwapInterval(0);
  return 0;
}

void GlContext::Destroy() {
  if (context == nullptr) {
    return;
  }
  SDL_GL_MakeCurrent(sdlWindow, nullptr);
  SDL_GL_DeleteContext(context);
  context = nullptr;
  sdlWindow = nullptr;
  contextExists = false;
}

GlContext::~GlContext() { Destroy(); }

void GlContext::SwapBuffers() {
  if (sdlWindow != nullptr) {
    SDL_GL_SwapWindow(sdlWindow);
  }
}

bool GlContext::Exists() { return contextExists; }

}  // namespace Platform
