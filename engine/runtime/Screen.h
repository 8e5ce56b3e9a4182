#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/Vector2.h"
#include "core/Vector2Int.h"

namespace OrvelEngine
{
// The window's client size and fullscreen state, and the switch between windowed and fullscreen.
// A fullscreen game drops to a window when the focus goes (before the window is minimised) and goes
// fullscreen again when it comes back; the fullscreen flag keeps saying fullscreen throughout.
//
// The screen owns the window: its destruction releases the OpenGL context and then the window
// layer. Every operation but the focus listeners' is static and works on the one instance.
class Screen : public Orvel::Singleton<Screen>
{
public:
    Screen();
    // Releases the OpenGL context, then deletes the window layer (the window goes with it).
    ~Screen() override;

    static bool IsFullscreen();
    static void SetFullscreen(const bool& value);
    // Sizes the client area of the window; ignored while fullscreen.
    static void SetResolution(Vector2Int value);
    static int& GetWidth();
    static int& GetHeight();
    static const Vector2& GetSize();
    // Width over height.
    static float GetAspect();
    // The largest windowed client size that still fits whole on the display.
    static Vector2Int GetLargestWindowedSize();

    void OnFocusLost();
    void OnFocusGained();

    stde::shared_ptr<Listener<void, Screen>> focusLostListener;   // calls OnFocusLost
    stde::shared_ptr<Listener<void, Screen>> focusGainedListener; // calls OnFocusGained
    bool fullscreen;                                              // the game asked for fullscreen
    Vector2Int size;                                              // client width and height in pixels
    Vector2 sizeF;                                                // size as floats, refreshed after every change
};
} // namespace OrvelEngine
