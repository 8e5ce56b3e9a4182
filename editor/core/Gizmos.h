#pragma once
#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "editor/core/GizmoSettings.h"
#include "engine/runtime/Mesh.h"

namespace OrvelEngine
{
class GameObject;
class Texture2D;
class Transform;
} // namespace OrvelEngine

namespace OrvelEditor
{
// The transform tool: a 200 world unit square drawn on the selected GameObject, unrotated, that
// moves, rotates or scales it while the left button drags from a press near its centre. Idle, or
// dragging from such a press until the release.
struct TransformGizmo
{
    // Builds the square.
    TransformGizmo();
    // Loads the three tool textures (uncached, relative to the working directory), once the editor
    // starts: a run without the editor neither needs the editor's files nor reports them missing. A
    // texture that fails to load leaves its tool working but undrawn.
    void LoadTextures();

    // Nothing without a tool or a live selection; else the current tool on the selection.
    void Draw();
    // The three tools: draw the square, then start, continue or end a drag.
    void Translate();
    void Rotate();
    void Scale();
    // The square centred on target in the scene camera's view, textured white.
    void DrawQuad(const stde::shared_ptr<OrvelEngine::Texture2D>& texture);
    // Ends a drag on the left button's release, or starts one on a press closer than 100 world
    // units to target; true when a drag step is due this frame. The whole drag is one undo step,
    // recorded at the release when it changed the target.
    bool DragStepDue();
    // Whether a left press now would start a drag: a tool is chosen and the cursor is closer than
    // 100 world units to the live selection. Such a press is the tool's, not a pick.
    bool WouldGrab() const;

    bool dragging = false;             // a drag of the tool is under way
    OrvelEngine::Vector2 dragPoint;    // mouse position in world units at the last drag step
    OrvelEngine::Mesh quad;            // the 200 by 200 square around the origin, first texture row at the top
    OrvelEngine::Transform* target = nullptr; // the selection's transform, refreshed before each draw
    stde::shared_ptr<OrvelEngine::Texture2D> translateTexture; // null when the file failed to load
    stde::shared_ptr<OrvelEngine::Texture2D> rotateTexture;
    stde::shared_ptr<OrvelEngine::Texture2D> scaleTexture;
    int tool = 0; // 0 none, 1 translate, 2 rotate, 3 scale; always equal to the settings' transformTool
    // The dragged transform's local value of the tool's property when the drag began.
    System::Reflection::variant dragStartValue;
    stde::observer_ptr<OrvelEngine::Transform> dragged; // the transform the drag began on

private:
    // The Transform property the current tool edits: "localPosition", "localRotation" or "localScale".
    const char* EditedProperty() const;
    // Records the finished drag as one step when it changed the value.
    void RecordDrag();
};

// The editor's gizmo state: the navigation debug view, the transform tool, the current View >
// Gizmos toggles and the copy kept while playing.
struct Gizmos
{
    // The gizmo handlers of go's subtree: enabled behaviours and other components that draw
    // gizmos, then the active children, each under its local matrix (and, when the game view is
    // shown, its canvas's camera space and scale).
    static void DrawGizmosRecursive(OrvelEngine::GameObject& go);
    // The cursor in world units while editing, through the scene camera.
    static OrvelEngine::Vector2 MouseWorldPosition();
    // Likewise where the left button went down this frame (a move later in the frame left aside).
    static OrvelEngine::Vector2 PressWorldPosition();
    // A scaled mouse position (from the view centre, world units) as a world point.
    static OrvelEngine::Vector2 ToWorld(const OrvelEngine::Vector2& scaledMouse);
    // The Equal key toggles the agents' path display, in the game too; with the editor on and the
    // AI path gizmo set, the "Pathfinding" GameObject must exist.
    void DrawNavigation();

    OrvelEngine::Vector2 lastPathfindingPosition; // "Pathfinding"'s local position at the last grid rebuild
    bool showAgentPaths = false;                  // the agents' paths are drawn; toggled by Equal
    TransformGizmo transformGizmo;
    GizmoSettings settings;      // what the View > Gizmos menu shows and the gizmos read
    GizmoSettings savedSettings; // settings as they were at Play, restored by Stop
};
} // namespace OrvelEditor
