#pragma once
#include "editor/core/GizmoSettings.h"

namespace OrvelEditor
{
// The transform tool drawn on the selected GameObject.
struct TransformGizmo
{
    int tool = 0; // 0 none, 1 translate, 2 rotate, 3 scale; always equal to the settings' transformTool
};

// The editor's gizmo state: the current View > Gizmos toggles and the copy kept while playing.
struct Gizmos
{
    TransformGizmo transformGizmo;
    GizmoSettings settings;      // what the View > Gizmos menu shows and the gizmos read
    GizmoSettings savedSettings; // settings as they were at Play, restored by Stop
};
} // namespace OrvelEditor
