/*
 * Stores the title and the initial shown state for derived windows.
 */
#include "editor/core/Window.h"

namespace OrvelEditor
{
Window::Window(const String& title, const bool& open) : title(title), open(open)
{
}
} // namespace OrvelEditor
