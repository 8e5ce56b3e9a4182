#pragma once
#include "core/String.h"

namespace OrvelEditor
{
// Base of every editor window. Each window is created once by the editor's window set, which makes
// its title unique; the Windows menu shows and hides it through open.
class Window
{
public:
    Window(const String& title, const bool& open);
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's per-frame contents, bracketed by BeginDock and EndDock.
    virtual void Draw() = 0;

    String title; // ImGui name: the shown title, "##" and the window's creation number
    bool open;    // shown; cleared by the window's close button and toggled by the Windows menu
};
} // namespace OrvelEditor
