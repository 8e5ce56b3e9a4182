#pragma once

namespace OrvelEditor
{
// The View > Gizmos toggles, which the collider, tilemap, physics-grid and navigation gizmos read.
// Play saves them and turns every gizmo off; Stop brings the saved ones back.
struct GizmoSettings
{
    bool aiPathGizmo = false;  // the navigation grid and the agents' paths
    bool implicitGrid = false; // the physics grid
    bool collision = false;    // collider outlines
    int transformTool = 0;     // 0 none, 1 translate, 2 rotate, 3 scale
};
} // namespace OrvelEditor
