#include "editor/windows/PrefabView.h"

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"

namespace OrvelEditor::Windows
{
PrefabView::PrefabView(const String& title, const bool& open) : Window(title, open)
{
}

bool PrefabView::IsFocused()
{
    return focused;
}

void PrefabView::Draw()
{
    focused = BeginDock(title.c_str(), &open, 0) && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::PrefabView, 1);
