#pragma once
#include <imgui.h>

namespace OrvelEditor
{
// The editor's docking entry points. Every editor window brackets its contents with BeginDock and
// EndDock, and the host window "EditorSystemDock" brackets the windows with BeginDockspace and
// EndDockspace.
//
// For now a panel is a free-floating ImGui window named with its dock label (title, "##" and the
// dockspace name); tabs, splits and the layout file are not here yet.

// The name of the ImGui window being drawn becomes the current dockspace; false outside any window.
bool BeginDockspace();
// No current dockspace afterwards.
void EndDockspace();
// False outside a dockspace and while *open is false (a null open means always open); otherwise the
// panel's window is begun and the result says whether its contents should be drawn. EndDock must
// follow every BeginDock, whatever it returned.
bool BeginDock(const char* title, bool* open, ImGuiWindowFlags flags);
void EndDock();
// Hooks the dock layout into ImGui's settings file; nothing is stored yet. Called after the ImGui
// context exists and before its first frame.
void RegisterDockSettingsHandler();
// Frees what the docking layer holds; called by the window set's destructor.
void ShutdownDock();
} // namespace OrvelEditor
