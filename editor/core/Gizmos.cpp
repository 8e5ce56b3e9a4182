/*
 * Draws and drives the translate, rotate and scale tool of the selected object, runs the gizmo
 * handlers of an object tree, and draws the navigation grid with the agents' paths. Mouse
 * positions go through the scene camera first, so the tool computes in world units. A drag spans
 * several frames: Draw picks the tool's method, which asks DragStepDue whether to move the target;
 * the press stores the starting value and the release turns the whole drag into one undo step. A
 * drag therefore advances and ends only in frames where Draw reaches the tool.
 */
#include "editor/core/Gizmos.h"

#include <algorithm>
#include <cstdint>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Matrix3x3.h"
#include "core/Vector2Int.h"
#include "editor/core/Command_SetProperty.h"
#include "editor/core/EditorSystem.h"
#include "editor/core/Undo.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/NavMeshDrawing.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Texture2D.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasScope.h"

namespace OrvelEditor
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Vector2;

namespace
{
// Closer than this to the target's centre, in world units, a press grabs the tool.
constexpr float grabRadius = 100.0f;
// A drag of less than this does not count as a move.
constexpr float stillTolerance = 1e-10f;
} // namespace

// Two triangles form a 200 by 200 square centred on the origin, so placing it takes only a
// translation. The texture's v runs from 1 at y = -100 to 0 at y = 100.
TransformGizmo::TransformGizmo()
{
    quad.AddTriangle(OrvelEngine::MeshTriangle(Vector2(-100.0f, -100.0f), Vector2(0.0f, 1.0f), Vector2(100.0f, -100.0f),
                                               Vector2(1.0f, 1.0f), Vector2(-100.0f, 100.0f), Vector2(0.0f, 0.0f)));
    quad.AddTriangle(OrvelEngine::MeshTriangle(Vector2(100.0f, -100.0f), Vector2(1.0f, 1.0f), Vector2(100.0f, 100.0f),
                                               Vector2(1.0f, 0.0f), Vector2(-100.0f, 100.0f), Vector2(0.0f, 0.0f)));
}

void TransformGizmo::LoadTextures()
{
    translateTexture = OrvelEngine::Resources::CreateTexture2D("editor/textures/translategizmo.dds");
    rotateTexture = OrvelEngine::Resources::CreateTexture2D("editor/textures/rotategizmo.dds");
    scaleTexture = OrvelEngine::Resources::CreateTexture2D("editor/textures/scalegizmo.dds");
}

void TransformGizmo::Draw()
{
    EditorSystem* editor = EditorSystem::instance;
    // A destroyed selection may linger until the frame lets it go; it counts as none. While tile
    // painting is armed, the left button paints: the tool neither shows nor grabs.
    if (tool == 0 || editor == nullptr || editor->selection.expired() || editor->selection->destroyed ||
        editor->tilePainting.Armed())
        return;
    // Fetched again on each Draw as a plain pointer; what has to outlast the frame is kept in
    // dragged instead.
    target = editor->selection->transform();
    if (target == nullptr)
        return;
    if (tool == 1)
        Translate();
    else if (tool == 2)
        Rotate();
    else if (tool == 3)
        Scale();
}

void TransformGizmo::Translate()
{
    DrawQuad(translateTexture);
    if (!DragStepDue())
        return;
    // The centre follows the cursor exactly; the grab offset is not kept.
    dragPoint = Gizmos::MouseWorldPosition();
    target->SetPosition(dragPoint);
}

void TransformGizmo::Rotate()
{
    DrawQuad(rotateTexture);
    if (!DragStepDue())
        return;
    // The direction from the centre to the cursor becomes the rotation itself, not an addition to
    // the old one. A cursor right on the centre gives no direction, so the rotation is kept.
    const Vector2 d = Gizmos::MouseWorldPosition() - target->position();
    if (!d.Approximately(Vector2(0.0f, 0.0f), stillTolerance))
        target->SetLocalRotation(d.ToAngle());
}

void TransformGizmo::Scale()
{
    DrawQuad(scaleTexture);
    if (!DragStepDue())
        return;
    const Vector2 m = Gizmos::MouseWorldPosition();
    // The cursor's movement since the previous step, divided by ten, is added per axis: 5 units to
    // the right raise the x scale by 0.5.
    const Vector2 d = m - dragPoint;
    if (!d.Approximately(Vector2(0.0f, 0.0f), stillTolerance))
        target->SetLocalScale(target->localScale() + d / 10.0f);
    // Moving the reference point along makes each step count only its own movement; otherwise the
    // whole distance would be added again every frame.
    dragPoint = m;
}

void TransformGizmo::DrawQuad(const stde::shared_ptr<OrvelEngine::Texture2D>& texture)
{
    EditorSystem* editor = EditorSystem::instance;
    // Without a texture the tool is merely invisible: the callers still go on to handle the drag.
    if (texture == nullptr || editor == nullptr)
        return;
    // From world to view coordinates, the reverse of ToWorld. Only the position is used, so the
    // target's rotation and scale do not affect the picture.
    const Vector2 centre = editor->sceneCamera.InverseTransformPoint(target->position());
    OrvelEngine::Draw::Mesh(texture->texture, OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f), quad,
                            OrvelEngine::Matrix3x3::CreateTranslation(centre));
}

// True in the frames in which the tool should change the target. The frame of the press only
// starts the drag and returns false, so the first change comes with the next call.
bool TransformGizmo::DragStepDue()
{
    if (dragging)
    {
        // The release is tested before the step, so that frame moves nothing more and records the
        // value the last step left.
        if (Input::GetKeyUp(KeyCode::MouseLeft))
        {
            dragging = false;
            RecordDrag();
            return false;
        }
        return true;
    }
    if (Input::GetKeyDown(KeyCode::MouseLeft))
    {
        // The press grabs where it came, wherever the cursor went later in its frame.
        const Vector2 m = Gizmos::PressWorldPosition();
        // The grab area is a circle: a press 60 right and 70 up of the centre is about 92 away and
        // grabs, one 80 right and 80 up is about 113 away and does not.
        if ((m - target->position()).IsShorterThan(grabRadius))
        {
            dragging = true;
            dragPoint = m;
            // Remembers the transform that was pressed, so the release records that one, or
            // nothing if it is gone by then.
            dragged = stde::dynamic_pointer_cast<OrvelEngine::Transform>(target->SharedFromThis());
            // Read before any step has changed the target: this is the value an undo goes back to.
            dragStartValue = target->get_type().get_property(EditedProperty()).get_value(System::Reflection::instance(target));
        }
    }
    return false;
}

// Tells whether the last left press lies on the tool, without starting a drag or checking that the
// press is new. Its conditions repeat those of Draw and DragStepDue and have to change together
// with them.
bool TransformGizmo::WouldGrab() const
{
    const EditorSystem* editor = EditorSystem::instance;
    if (tool == 0 || editor == nullptr || editor->selection.expired() || editor->selection->destroyed ||
        editor->tilePainting.Armed())
        return false;
    OrvelEngine::Transform* selected = editor->selection->transform();
    return selected != nullptr && (Gizmos::PressWorldPosition() - selected->position()).IsShorterThan(grabRadius);
}

// Names the property read at both the press and the release. Translate sets the world position,
// but the step records the local one.
const char* TransformGizmo::EditedProperty() const
{
    return tool == 2 ? "localRotation" : tool == 3 ? "localScale" : "localPosition";
}

void TransformGizmo::RecordDrag()
{
    const stde::shared_ptr<OrvelEngine::Transform> transform = dragged.lock();
    // Cleared before the null test, so a vanished transform leaves no reference behind.
    dragged.reset();
    if (transform == nullptr)
        return;
    const System::Reflection::PropertyInfo property = transform->get_type().get_property(EditedProperty());
    const System::Reflection::variant after = property.get_value(System::Reflection::instance(transform.get()));
    // A press that never moved the tool changes nothing and leaves no step.
    bool unchanged = false;
    // The value type follows EditedProperty: a float for the rotation, a Vector2 for position and
    // scale. The comparison is exact, so the smallest change is recorded, while a drag that ends
    // precisely where it began is not.
    if (tool == 2)
        unchanged = after.get_value<float>() == dragStartValue.get_value<float>();
    else
    {
        const Vector2 a = after.get_value<Vector2>();
        const Vector2 b = dragStartValue.get_value<Vector2>();
        unchanged = a.x == b.x && a.y == b.y;
    }
    if (unchanged)
        return;
    Undo::Record(stde::shared_ptr<Command>(new Command_SetProperty(transform.get(), property, dragStartValue, after)));
}

// Handles go's own components first, then its children. Whether go itself is active is not tested,
// so that is up to the caller for a root; an inactive child is skipped with its whole subtree.
void Gizmos::DrawGizmosRecursive(OrvelEngine::GameObject& go)
{
    // Canvases draw in camera space only where the game's own view is shown.
    const bool gameView = !OrvelEngine::EditorState::enabled || OrvelEngine::EditorState::playing;
    // Lives until the call returns, so the handlers and the recursion into the children all run
    // inside this scope.
    const OrvelEngine::UI::CanvasScope pushed(go.transform(), gameView ? go.canvas : nullptr,
                                              gameView ? go.canvasScaler : nullptr, nullptr);

    for (OrvelEngine::Component* component : go.GetComponents())
    {
        // Only a Behavior has an enabled flag to respect here; other components always get their
        // handler called.
        OrvelEngine::Behavior* behavior = dynamic_cast<OrvelEngine::Behavior*>(component);
        if (behavior != nullptr && !behavior->enabled)
            continue;
        if (OrvelEngine::IDrawGizmosHandler* handler = dynamic_cast<OrvelEngine::IDrawGizmosHandler*>(component))
            handler->OnDrawGizmos();
    }
    // A copy: the walk holds its children while their handlers run.
    const OrvelEngine::GameObject::ChildList children = go.childrenIteration;
    for (const stde::shared_ptr<OrvelEngine::GameObject>& child : children)
        if (child != nullptr && child->activeSelf())
            DrawGizmosRecursive(*child);
}

Vector2 Gizmos::MouseWorldPosition()
{
    return ToWorld(Input::GetMousePosition(true));
}

Vector2 Gizmos::PressWorldPosition()
{
    return ToWorld(Input::GetMouseLeftPressPosition(true));
}

Vector2 Gizmos::ToWorld(const Vector2& scaledMouse)
{
    EditorSystem* editor = EditorSystem::instance;
    // Without an editor there is no scene camera, and the scaled mouse position is returned
    // unchanged.
    return editor != nullptr ? editor->sceneCamera.TransformPoint(scaledMouse) : scaledMouse;
}

void Gizmos::DrawNavigation()
{
    OrvelEngine::SceneManagement::Scene* scene = OrvelEngine::SceneManagement::SceneManager::GetActiveScene();
    const System::Collections::Generic::List<OrvelEngine::AI::NavMeshAgent*> agents =
        scene != nullptr ? scene->GetComponentsOfType<OrvelEngine::AI::NavMeshAgent>(false)
                         : System::Collections::Generic::List<OrvelEngine::AI::NavMeshAgent*>();
    // This key works with the editor off as well, and is separate from the aiPathGizmo toggle
    // tested below.
    if (Input::GetKeyDown(KeyCode::Equal))
    {
        // Logged before the flip, so a true flag means the paths are about to be hidden.
        OrvelEngine::Debug::Log(showAgentPaths ? "Hiding AI Paths" : "Drawing AI Paths!");
        showAgentPaths = !showAgentPaths;
    }
    if (showAgentPaths)
        for (OrvelEngine::AI::NavMeshAgent* agent : agents)
            agent->DrawPath();
    if (!OrvelEngine::EditorState::enabled || !settings.aiPathGizmo)
        return;
    OrvelEngine::GameObject* pathfinding = OrvelEngine::GameObject::Find("Pathfinding");
    if (pathfinding == nullptr)
    {
        OrvelEngine::Debug::LogError("GameObject \"Pathfinding\" not found!");
        return;
    }
    OrvelEngine::Transform* holder = pathfinding->transform();
    const Vector2 local = holder != nullptr ? holder->localPosition() : Vector2();
    // The mesh is rebuilt only when the holder's local position differs from the one at the last
    // build made here, not on every frame.
    if (!local.Approximately(lastPathfindingPosition, stillTolerance))
    {
        OrvelEngine::AI::NavMesh::Build();
        lastPathfindingPosition = local;
    }
    OrvelEngine::AI::NavMesh* mesh = OrvelEngine::AI::NavMesh::instance;
    OrvelEngine::Matrix3x3 m;
    // GridDrawMatrix fills m, which places all the grid lines below; when it returns false,
    // neither blocked nodes nor lines are drawn.
    if (mesh == nullptr || !OrvelEngine::AI::GridDrawMatrix(holder, m))
        return;
    mesh->DrawBlockedNodes();
    for (OrvelEngine::AI::NavMeshAgent* agent : agents)
        agent->DrawPath();

    // A line on every node edge, a node being half a cell; a grid of tiny cells has nodes 0 wide,
    // and its lines still step by a unit so the walk ends.
    const OrvelEngine::Vector2Int lower = mesh->origin;
    const OrvelEngine::Vector2Int upper = mesh->limit;
    const int32_t stepY = std::max<int32_t>(1, mesh->spacing.y);
    const int32_t stepX = std::max<int32_t>(1, mesh->spacing.x);
    const OrvelEngine::Color colour(0.0f, 128.0f / 255.0f, 128.0f / 255.0f, 0.8f);
    if (lower.y < upper.y)
    {
        // The 64-bit counter cannot overflow when the limit lies near the largest 32-bit value.
        // From 0 to 10 in steps of 4, lines fall on 0, 4 and 8; the limit gets one only when the
        // steps land on it.
        for (int64_t y = lower.y; y <= upper.y; y += stepY)
            OrvelEngine::Draw::Line(Vector2(static_cast<float>(lower.x), static_cast<float>(y)),
                                    Vector2(static_cast<float>(upper.x), static_cast<float>(y)), colour, m);
        // Nested in the test above, so vertical lines need a grid with extent on both axes.
        if (lower.x < upper.x)
            for (int64_t x = lower.x; x <= upper.x; x += stepX)
                OrvelEngine::Draw::Line(Vector2(static_cast<float>(x), static_cast<float>(lower.y)),
                                        Vector2(static_cast<float>(x), static_cast<float>(upper.y)), colour, m);
    }
}
} // namespace OrvelEditor
