/*
 * Forwards the engine's calls through the function table, testing each pointer just before its
 * call, so a partly filled table works as well as an empty one. The null tests also supply the
 * answers given without an editor: questions joined with && fall back to false, those joined with
 * || to true, and pointer results to null.
 */
#include "engine/runtime/EditorHooks.h"

namespace OrvelEngine
{
// Null pointers need no run-time initialisation, so even calls made from other static initialisers
// find a valid empty table.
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

bool EditorHooks::CollisionGizmosShown()
{
    return table.collisionGizmosShown != nullptr && table.collisionGizmosShown();
}

bool EditorHooks::ImplicitGridGizmoShown()
{
    return table.implicitGridGizmoShown != nullptr && table.implicitGridGizmoShown();
}

Tilemaps::Tilemap* EditorHooks::PaletteTarget()
{
    return table.paletteTarget != nullptr ? table.paletteTarget() : nullptr;
}

Event<bool>* EditorHooks::PauseEvent()
{
    return table.pauseEvent != nullptr ? table.pauseEvent() : nullptr;
}

bool EditorHooks::GameViewAt(const Vector2& clientPoint)
{
    return table.gameViewAt == nullptr || table.gameViewAt(clientPoint);
}
} // namespace OrvelEngine
