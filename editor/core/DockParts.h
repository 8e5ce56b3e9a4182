#pragma once
#include <imgui_internal.h>

#include "editor/core/Dock.h"

namespace OrvelEditor
{
// What the files of the docking layer share: Dock.cpp (the dock space), DockTabBar.cpp (tab bars and
// dragging) and DockSettings.cpp (the settings file).

// The height of one line of tabs.
float TabLineHeight();
// What a group draws on: its area less the splitter bars of the splits above it that lie on its
// edge, so that no panel's region covers a bar and takes the mouse from it.
ImRect GroupArea(DockNode* group);
// Forgets what the settings reader was reading (the dock layer's shut-down).
void ResetDockSettingsReading();
} // namespace OrvelEditor
