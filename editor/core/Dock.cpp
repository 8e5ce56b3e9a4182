#include "editor/core/Dock.h"

#include <cstdio>
#include <string>
#include <vector>

#include <imgui_internal.h>

namespace OrvelEditor
{
namespace
{
std::string currentDockspace; // empty: no dockspace is being drawn
// One entry per BeginDock not yet matched by its EndDock: whether that EndDock owes an ImGui::End.
std::vector<bool> owedEnds;
} // namespace

bool BeginDockspace()
{
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || context->CurrentWindow == nullptr)
        return false;
    currentDockspace = context->CurrentWindow->Name;
    return true;
}

void EndDockspace()
{
    currentDockspace.clear();
}

bool BeginDock(const char* title, bool* open, ImGuiWindowFlags flags)
{
    if (currentDockspace.empty() || (open != nullptr && !*open))
    {
        owedEnds.push_back(false);
        return false;
    }
    // Labels that do not fit are cut, as the 128-byte label of a docked panel would be.
    char label[128];
    std::snprintf(label, sizeof(label), "%s##%s", title, currentDockspace.c_str());
    const bool shown = ImGui::Begin(label, open, flags);
    owedEnds.push_back(true);
    return shown;
}

void EndDock()
{
    if (owedEnds.empty())
        return;
    const bool owed = owedEnds.back();
    owedEnds.pop_back();
    if (owed)
        ImGui::End();
}

void RegisterDockSettingsHandler()
{
}

void ShutdownDock()
{
    currentDockspace.clear();
    owedEnds.clear();
}
} // namespace OrvelEditor
