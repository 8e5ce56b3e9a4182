#pragma once
#include <cstdlib>
#include <memory>

#include "core/Debug.h"
#include "platform/Gl.h"
#include "platform/Win32Window.h"

// Helpers the test fixtures of several folders share.
namespace TestSupport
{
// The log so far, emptied.
inline String TakeLog()
{
    String text = OrvelEngine::Debug::instance->logText;
    OrvelEngine::Debug::instance->logText.clear();
    return text;
}

// A real 64 by 64 window with a current OpenGL context; the test runner provides the X display.
class GlWindow
{
public:
    // False without a display, a context or GLEW. The viewport is the default framebuffer's 64 by 64 pixels.
    bool Open()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0')
            return false;
        window = Platform::Window::Create("Kelvorn Movra", 64, 64, &IgnoreMessages);
        if (window == nullptr || context.Create(*window) != Platform::GlContext::Result::Created)
            return false;
        return glewInit() == GLEW_OK;
    }

    // The context first, then the window, as the front end's shut-down does; nothing when not open.
    void Close()
    {
        context.Destroy();
        window.reset();
    }

private:
    static Platform::LRESULT IgnoreMessages(Platform::HWND, Platform::UINT, Platform::WPARAM, Platform::LPARAM)
    {
        return 0;
    }

    std::unique_ptr<Platform::Window> window;
    Platform::GlContext context; // declared after window, so it also goes first on destruction
};
} // namespace TestSupport
