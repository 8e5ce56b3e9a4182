#include "editor/windows/About.h"

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"

namespace OrvelEditor::Windows
{
About::About(const String& title, const bool& open) : Window(title, open)
{
}

void About::Draw()
{
    BeginDock(title.c_str(), &open, 0);
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::About, 1);
