/*
 * Keeps the client size and the requested fullscreen state, and passes each change on to the
 * window layer. The size is held as integers and as floats, and every method that changes the
 * window copies the first into the second afterwards.
 */
#include "engine/runtime/Screen.h"

#include "engine/runtime/Win32.h"

namespace OrvelEngine
{
Screen::Screen()
    : focusLostListener(new Listener<void, Screen>(&Screen::OnFocusLost, this)),
      focusGainedListener(new Listener<void, Screen>(&Screen::OnFocusGained, this)),
      fullscreen(false),
      size(0, 0),
      sizeF(0.0f, 0.0f)
{
}

Screen::~Screen()
{
    Plugins::Win32::DestroyGLContext();
    Plugins::Win32::Destroy();
}

bool Screen::IsFullscreen()
{
    return instance->fullscreen;
}

void Screen::SetFullscreen(const bool& value)
{
    Screen& self = *instance;
    self.fullscreen = value;
    Plugins::Win32::SetFullscreen(value, self.size);
    self.sizeF = self.size;
}

void Screen::SetResolution(Vector2Int value)
{
    Screen& self = *instance;
    if (self.fullscreen)
        return;
    self.size = value;
    Plugins::Win32::ResizeClient(self.size);
    self.sizeF = self.size;
}

int& Screen::GetWidth()
{
    // This refers to the stored field itself: a write through it changes neither the window nor
    // sizeF.
    return instance->size.x;
}

int& Screen::GetHeight()
{
    return instance->size.y;
}

const Vector2& Screen::GetSize()
{
    return instance->sizeF;
}

float Screen::GetAspect()
{
    // Both sides are cast first, because integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(instance->size.x) / static_cast<float>(instance->size.y);
}

Vector2Int Screen::GetLargestWindowedSize()
{
    return Plugins::Win32::GetLargestClientSize();
}

void Screen::OnFocusLost()
{
    // The fullscreen field is left alone, so OnFocusGained can restore what was asked for.
    Plugins::Win32::SetFullscreen(false, size);
    sizeF = size;
}

void Screen::OnFocusGained()
{
    Plugins::Win32::SetFullscreen(fullscreen, size);
    sizeF = size;
}
} // namespace OrvelEngine
