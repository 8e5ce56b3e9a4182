#include "editor/windows/Console.h"

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"

namespace OrvelEditor::Windows
{
Console::Console(const String& title, const bool& open) : Window(title, open)
{
}

void Console::Draw()
{
    BeginDock(title.c_str(), &open, 0);
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::Console, 1);
