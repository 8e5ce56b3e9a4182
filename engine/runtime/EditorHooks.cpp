#include "engine/runtime/EditorHooks.h"

namespace OrvelEngine
{
EditorHooks EditorHooks::table = {};

void EditorHooks::BeginSample()
{
    if (table.beginSample != nullptr)
        table.beginSample();
}

void EditorHooks::EndSample(ProfilerSection section)
{
    if (table.endSample != nullptr)
        table.endSample(section);
}

void EditorHooks::NewFrame()
{
    if (table.newFrame != nullptr)
        table.newFrame();
}

void EditorHooks::DrawGUI()
{
    if (table.drawGUI != nullptr)
        table.drawGUI();
}

void EditorHooks::Render()
{
    if (table.render != nullptr)
        table.render();
}

void EditorHooks::SceneGizmoPass()
{
    if (table.sceneGizmoPass != nullptr)
        table.sceneGizmoPass();
}

bool EditorHooks::Paused()
{
    return table.paused != nullptr && table.paused();
}

bool EditorHooks::Stepping()
{
    return table.stepping != nullptr && table.stepping();
}

bool EditorHooks::CloseAllowed()
{
    return table.closeAllowed == nullptr || table.closeAllowed();
}
} // namespace OrvelEngine
