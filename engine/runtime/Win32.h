#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/Vector2Int.h"
#include "platform/Win32Message.h"
#include "platform/Win32Window.h"

namespace OrvelEngine::Plugins
{
// The game's one window with its OpenGL context: set-up, windowed and fullscreen switching, client
// sizing, the start and end of every frame in OpenGL, and the message pump whose window procedure
// turns window messages into input, focus and size events.
//
// The window has a title bar and a minimise button, no resizing border and no maximise button;
// fullscreen is borderless over the current desktop and never changes the display mode.
//
// The game view is where the game is shown: the whole client area, or with the editor on the image
// its scene view draws. Key and button presses reach the game's key view only while the cursor is
// over the game view (as of the latest mouse message); releases always reach it, so no game key is
// left held by a release made elsewhere.
//
// Every failure of the set-up is a fatal assertion naming what failed. Created by Initialize and
// deleted by the screen's destructor; the window goes with it.
class Win32 : public Orvel::Singleton<Win32>
{
public:
    Win32();
    ~Win32() override;

    // The whole set-up, once at start-up: window, client size, OpenGL context, shader program,
    // fullscreen state and cursor. The screen, the interrupt manager and the application exist.
    static void Initialize(const bool& fullscreen, const bool& showCursor, const int& width, const int& height);
    static void RegisterWindowClass();
    static void CreateAppWindow();
    // The OpenGL context, its entry points and the shader program. A headless window (tests) has no
    // OpenGL: the set-up goes on without a context and the frame calls draw nothing.
    static void CreateGLContext();
    // Releases the OpenGL context; nothing when there is none. The window stays.
    static void DestroyGLContext();

    // Switches the window and writes the client size obtained into size. Leaving fullscreen gives
    // back the placement saved before going fullscreen (or at the latest resize).
    static void SetFullscreen(const bool& fullscreen, Vector2Int& size);
    // Makes the client area size.x by size.y at the same position; writes the size obtained back.
    static void ResizeClient(Vector2Int& size);
    static void ShowCursor(const bool& show);
    static Platform::HWND& GetHWND();
    static Vector2Int GetClientSize();
    // The largest client size at which the whole window fits on its display.
    static Vector2Int GetLargestClientSize();

    // Start of a frame: colour and depth cleared, viewport over the screen, both matrices identity,
    // depth test off, and black as the clear colour from the next clear on.
    static void BeginFrame();
    // End of a frame: flush and show the back buffer.
    static void SwapBuffers();
    // Dispatches every queued message to the window procedure.
    static void PumpMessages();
    // Waits, up to timeoutMilliseconds, until a message is queued: a loop at rest calls it instead of
    // drawing. Returns at once when one is queued already, or when there is no window system to wait on.
    static void WaitForMessages(const int& timeoutMilliseconds);
    // Whether the window is minimised; false while there is no window.
    static bool IsMinimized();
    // Vsync on or off (on from the set-up); nothing without an OpenGL context.
    static void SetVsync(const bool& on);

    // From a mouse message's packed client position: the window mouse position, whether the cursor
    // is over the game view and, when it is, the mouse position from the view's centre, y up.
    static void UpdateMousePosition(const Platform::LPARAM& lParam);
    // Focus lost: unless running in background, the focus-lost listeners are told, then the window is
    // minimised.
    static void OnKillFocus();
    // Focus gained: unless running in background, the focus-gained and then the window-changed
    // listeners are told, then the window is restored.
    static void OnSetFocus();

    const char* title;                             // the window's title: "Kelvorn Movra"
    std::unique_ptr<Platform::Window> windowOwner; // the window; null until CreateAppWindow
    Platform::HWND window;                         // the same window as a handle
    bool cursorInGameView;                         // at the latest mouse message; true until the first
    Platform::WindowPlacement placement;           // windowed placement: before fullscreen, after every resize
};

// The window procedure of the game window.
Platform::LRESULT WndProc(Platform::HWND window, Platform::UINT message, Platform::WPARAM wParam,
                          Platform::LPARAM lParam);
} // namespace OrvelEngine::Plugins
