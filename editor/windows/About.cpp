#include "editor/windows/About.h"

#include <imgui.h>

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"

namespace OrvelEditor::Windows
{
About::About(const String& title, const bool& open) : Window(title, open)
{
}

void About::Draw()
{
    if (BeginDock(title.c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize))
    {
        ImGui::Text("OrvelEngine %s", "v0.0 pre-alpha");
        ImGui::Separator();
        ImGui::TextUnformatted("Built on Dear ImGui, SDL2, RTTR, RapidJSON, stb and FreeType.");
    }
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::About, 1);
