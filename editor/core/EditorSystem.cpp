/*
 * Ties the editor to the engine's frame through a table of hooks, by which the runtime starts,
 * fills and renders the ImGui frame and asks about pausing and closing. The static hooks find
 * their state through the shared instance, and many do nothing until Initialize has switched the
 * editor on. Play sets the edited scene aside and runs a clone; Stop brings the kept scene back.
 * Whether edits are unsaved follows from comparing the top undo step with the one recorded at the
 * last save, plus a flag for changes that have no step.
 */
#include "editor/core/EditorSystem.h"

#include <cstdio>

#include <imgui.h>
#include <imgui_internal.h>

#include "editor/core/EntityCopier.h"
#include "editor/core/Undo.h"
#include "editor/windows/Hierarchy.h"
#include "editor/windows/Profiler.h"
#include "editor/windows/SceneView.h"
#include "editor/windows/TilePalette.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasScope.h"
#include "engine/ui/RectTransform.h"

namespace OrvelEditor
{
using OrvelEngine::EditorState;
using OrvelEngine::SceneManagement::SceneManager;

namespace
{
// ImGui refuses a frame of no length; the game's own timing is not affected.
constexpr float smallestImGuiDelta = 1e-6f;

// False without an instance as well as with editor mode off, so a hook that tests this first may
// then use instance freely.
bool Enabled()
{
    return EditorSystem::instance != nullptr && EditorSystem::instance->enabled;
}

// Without the editor the game simply runs; with it, only in play mode and unpaused. A stepped
// frame counts as running because Step clears paused.
bool GameRuns()
{
    return !Enabled() || EditorSystem::IsPlaying();
}

Event<bool>* PauseEvent()
{
    return EditorSystem::instance != nullptr ? EditorSystem::instance->pauseEvent.get() : nullptr;
}

// Uses instance unchecked, so callers test Enabled first. The result can be null and is tested
// too.
Windows::Profiler* TheProfiler()
{
    return EditorSystem::instance->windows.profiler.get();
}
} // namespace

// Installs the hooks that do not depend on editor mode; Initialize adds the others. They may be
// called before it, because enabled starts as false.
EditorSystem::EditorSystem()
    : imguiContext(nullptr), menu(), gizmos(), sceneCamera(), prefabCamera(), cameraDragging(false),
      lastDragPoint(), enabled(false), paused(false), stepping(false),
      resizeListener(new Listener<void, EditorSystem>(&EditorSystem::OnWindowChanged, this)), windows(),
      pauseEvent(new Event<bool>()), playing(false), singleStepRequested(stepping)
{
    OrvelEngine::EditorHooks& hooks = OrvelEngine::EditorHooks::table;
    hooks.beginSample = &BeginSample;
    hooks.endSample = &EndSample;
    hooks.newFrame = &NewFrame;
    hooks.drawGUI = &DrawGUI;
    hooks.render = &Render;
    hooks.sceneGizmoPass = &SceneGizmoPass;
    hooks.paused = &IsPaused;
    hooks.stepping = &IsStepping;
    hooks.closeAllowed = &CloseAllowed;
}

OrvelEngine::FrontEnd::EditorService EditorSystem::Service()
{
    return {&EditorSystem::Instantiate, &EditorSystem::Initialize, &EditorSystem::Destroy};
}

EditorSystem::~EditorSystem()
{
    // The context, the copier and the undo service belong to editor mode, so there is nothing to
    // take down without it.
    if (enabled)
    {
        // Writes the ImGui settings file while the windows still exist.
        ImGui::DestroyContext(imguiContext);
        imguiContext = nullptr;
        EntityCopier::Destroy();
        Undo::Destroy();
    }
    // The runtime asks no more questions of an editor that is gone.
    OrvelEngine::EditorHooks::table = OrvelEngine::EditorHooks();
    // EditorState holds a pointer to sceneCamera, a member of this object, so it is reset together
    // with it.
    EditorState::Reset();
}

// Needs an existing instance. The first part serves a plain game too; what follows the early
// return builds the editor itself.
void EditorSystem::Initialize(const bool& editorMode, const int& profilerSMA)
{
    EditorSystem& self = *instance;
    self.enabled = editorMode;
    EditorState::enabled = editorMode;
    OrvelEngine::EditorHooks& hooks = OrvelEngine::EditorHooks::table;
    // Set before the early return: without the editor, the frame updater still gets an answer, and
    // GameRuns then says true.
    OrvelEngine::FrameUpdater::SetGameRunsQuery(&GameRuns);
    hooks.pauseEvent = &PauseEvent;
    if (!editorMode)
        return;
    EditorState::sceneCamera = &self.sceneCamera;
    hooks.gameViewAt = &Windows::SceneView::ShowsGameViewAt;
    hooks.collisionGizmosShown = &CollisionGizmosShown;
    hooks.implicitGridGizmoShown = &ImplicitGridGizmoShown;
    hooks.paletteTarget = &PaletteTarget;

    OrvelEngine::InterruptManager::AddWindowChangedListener(
        stde::observer_ptr<ListenerBase<void>>(self.resizeListener));
    if (EntityCopier::instance == nullptr)
        EntityCopier::Instantiate();
    if (Undo::instance == nullptr)
        Undo::Instantiate();
    self.gizmos.transformGizmo.LoadTextures();

    // The context comes before the windows, the display size and the style, since ImGui calls work
    // on a current context.
    self.imguiContext = ImGui::CreateContext();
    self.windows.Create(profilerSMA);

    UpdateDisplaySize();
    SetUpImGuiBackEnd();

    // 1 is the number of Dark in View > Styles; it has to match the style applied on the next
    // line, or the wrong item is ticked.
    self.menu.style = 1;
    ImGui::StyleColorsDark();
    // The scene the program started on is the first edited one.
    self.WatchEditedScene();
}

void EditorSystem::NewFrame()
{
    if (!Enabled())
        return;
    if (Windows::Profiler* profiler = TheProfiler())
        profiler->NewFrame();
    // Unscaled time keeps the editor's interface moving when the game sets its time scale to 0.
    const float delta = OrvelEngine::Time::GetUnscaledDeltaTime();
    // A delta of 0 becomes 0.000001.
    ImGui::GetIO().DeltaTime = delta > smallestImGuiDelta ? delta : smallestImGuiDelta;
    // ImGui works out clicks and keys inside its NewFrame, so the input has to be handed over
    // before that call.
    UpdateInput();
    // Escape in this frame closes a menu, a popup or a text edit first; nothing else takes it.
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    // Read before ImGui::NewFrame, which may itself close a popup on Escape; afterwards the stack
    // could already be empty and the same key press would look free for others.
    instance->escapeTaken = context.OpenPopupStack.Size > 0 || ImGui::GetIO().WantTextInput;
    ImGui::NewFrame();
}

// Builds the whole editor interface for one frame, between NewFrame and Render. The order matters:
// a new scene is noticed before the menu shows its name, and the prompt follows the menu bar so
// that a request made there opens it in the same frame.
void EditorSystem::DrawGUI()
{
    if (!Enabled())
        return;
    EditorSystem& self = *instance;
    if (Windows::Profiler* profiler = TheProfiler())
        profiler->BeginSample();

    // The stepped frame has run its game passes: pause again.
    if (self.stepping)
    {
        // Step told the listeners that play had resumed; this sends the matching pause, so a
        // single step gives them false and then true.
        self.stepping = false;
        self.paused = true;
        self.pauseEvent->Invoke(true);
    }

    self.WatchEditedScene();
    UpdateCameraControls();
    DrawMainMenuBar(self.menu);
    self.DrawUnsavedChangesPrompt();
    self.windows.Draw();
    Windows::PaintTiles(self.tilePainting);
    Undo::HandleShortcuts();
    // Closes the sample begun at the top, so the time of everything between goes to the Editor
    // section.
    EndSample(OrvelEngine::ProfilerSection::Editor);
}

void EditorSystem::Render()
{
    if (!Enabled())
        return;
    // The draw data is valid only after ImGui::Render and until the next NewFrame.
    ImGui::Render();
    RenderDrawLists(ImGui::GetDrawData());
}

// Narrower than the playing member, which stays true during a pause.
bool EditorSystem::IsPlaying()
{
    const EditorSystem* self = instance;
    return self != nullptr && self->enabled && self->keptScene != nullptr && !self->paused;
}

void EditorSystem::BeginSample()
{
    if (!Enabled())
        return;
    if (Windows::Profiler* profiler = TheProfiler())
        profiler->BeginSample();
}

void EditorSystem::EndSample(OrvelEngine::ProfilerSection section)
{
    if (!Enabled())
        return;
    if (Windows::Profiler* profiler = TheProfiler())
        profiler->EndSample(static_cast<int>(section));
}

bool EditorSystem::IsPaused()
{
    return instance != nullptr && instance->paused;
}

bool EditorSystem::IsStepping()
{
    return Enabled() && instance->stepping;
}

OrvelEngine::EditorCamera* EditorSystem::GetSceneCamera()
{
    return EditorState::sceneCamera;
}

OrvelEngine::EditorCamera* EditorSystem::GetPrefabCamera()
{
    return Enabled() ? &instance->prefabCamera : nullptr;
}

// Also runs with the editor off, but then without picking and without the transform gizmo.
void EditorSystem::SceneGizmoPass()
{
    EditorSystem* self = instance;
    if (self == nullptr)
        return;
    OrvelEngine::SceneManagement::Scene* scene = SceneManager::GetActiveScene();
    if (scene != nullptr)
    {
        const System::Collections::Generic::List<OrvelEngine::GameObject*> roots = scene->GetRootGameObjects();
        // A click that would grab a handle of the transform gizmo, or that belongs to armed tile
        // painting, must not change the selection.
        if (self->enabled && OrvelEngine::Input::GetMouseLeftDown() && !self->gizmos.transformGizmo.WouldGrab() &&
            !self->tilePainting.Armed())
            Pick(roots);
        for (OrvelEngine::GameObject* root : roots)
            if (root->activeSelf())
                Gizmos::DrawGizmosRecursive(*root);
    }
    OrvelEngine::Physics::DrawGridGizmos();
    if (self->enabled)
        self->gizmos.transformGizmo.Draw();
    self->gizmos.DrawNavigation();
}

// Goes through the roots from last to first and stops at the first hit, once for each layer.
// Counting i down to 1 and using i - 1 keeps the unsigned index from wrapping: 3 roots give 2, 1,
// 0, and an empty list gives no pass. An object counts as World until a canvas says otherwise.
void EditorSystem::Pick(const System::Collections::Generic::List<OrvelEngine::GameObject*>& roots)
{
    // The world first: a screen-space overlay drawn over an object in the picture is not what a
    // click on the object means.
    for (const PickLayer layer : {PickLayer::World, PickLayer::Screen})
        for (uint64_t i = roots.Count(); i > 0; --i)
            if (roots[i - 1]->activeSelf() && PickRecursive(*roots[i - 1], layer, PickLayer::World))
                return;
}

// Searches depth first and tests the object's own graphic last, so a child is picked before its
// parent. Returns true as soon as something has been selected, which ends the search at each level
// above.
bool EditorSystem::PickRecursive(OrvelEngine::GameObject& go, const PickLayer& wanted, PickLayer layer)
{
    OrvelEngine::Transform* transform = go.transform();
    OrvelEngine::UI::Canvas* canvas = go.canvas;
    // A destroyed or disabled canvas is treated as absent, so the object keeps the layer of its
    // parent.
    if (canvas != nullptr && (canvas->destroyed || !canvas->enabled))
        canvas = nullptr;
    OrvelEngine::UI::CanvasScaler* scaler = go.canvasScaler;
    if (scaler != nullptr && (scaler->destroyed || !scaler->enabled))
        scaler = nullptr;
    // As a named object it lasts until the method returns and so covers both the children and the
    // hit test; an unnamed temporary would end at once.
    const OrvelEngine::UI::CanvasScope pushed(transform, canvas, scaler, nullptr);
    // layer is passed by value, so the change holds for this object and its descendants but not
    // for its siblings.
    if (canvas != nullptr)
        layer = canvas->renderMode == OrvelEngine::RenderMode::CameraSpace ? PickLayer::World : PickLayer::Screen;

    bool picked = false;
    const OrvelEngine::GameObject::ChildList children = go.childrenIteration;
    for (uint64_t i = children.Count(); i > 0 && !picked; --i)
    {
        const stde::shared_ptr<OrvelEngine::GameObject>& child = children[i - 1];
        if (child != nullptr && child->activeSelf() && PickRecursive(*child, wanted, layer))
            picked = true;
    }
    // A graphic always stands on a RectTransform; anything else cannot be measured.
    OrvelEngine::UI::RectTransform* rect = dynamic_cast<OrvelEngine::UI::RectTransform*>(transform);
    // The layer is compared only here, after the children: an object on the other layer may still
    // have a canvas below it that switches to the wanted one.
    if (!picked && layer == wanted && go.graphic != nullptr && rect != nullptr &&
        OrvelEngine::Physics::PointInRect(OrvelEngine::Input::GetMouseLeftPressPosition(true), rect->GetWidth(),
                                          rect->GetHeight(), OrvelEngine::MatrixStack::GetCurrent()))
    {
        instance->Select(PickedEntity(go));
        picked = true;
    }
    return picked;
}

// Climbs from the hit object itself to the nearest one with a rigidbody, so clicking a picture
// inside a body selects the body. For a picture under B under A, both with bodies, the result is
// B; with no body on the way it is the picture itself.
OrvelEngine::GameObject& EditorSystem::PickedEntity(OrvelEngine::GameObject& hit)
{
    for (OrvelEngine::Transform* t = hit.transform(); t != nullptr; t = t->parent())
        if (t->gameObject != nullptr && t->gameObject->rigidbody2D != nullptr)
            return *t->gameObject;
    return hit;
}

// The selection only observes the object and does not keep it alive, so users of it must expect it
// to expire.
void EditorSystem::Select(OrvelEngine::GameObject& entity)
{
    selection = stde::observer_ptr<OrvelEngine::GameObject>(entity.SharedFromThis());
    if (windows.hierarchy != nullptr)
        windows.hierarchy->Select(&entity, true);
}

bool EditorSystem::CollisionGizmosShown()
{
    return Enabled() && instance->gizmos.settings.collision;
}

bool EditorSystem::ImplicitGridGizmoShown()
{
    return Enabled() && instance->gizmos.settings.implicitGrid;
}

bool EditorSystem::AiPathGizmoShown()
{
    return Enabled() && instance->gizmos.settings.aiPathGizmo;
}

// Answers null once the tilemap is gone, so the engine does not receive a dangling pointer.
OrvelEngine::Tilemaps::Tilemap* EditorSystem::PaletteTarget()
{
    stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>* target = GetTargetTilemap();
    return target != nullptr && !target->expired() ? target->get() : nullptr;
}

// Returns the address of the observer itself, so that a caller can change the target as well as
// read it.
stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>* EditorSystem::GetTargetTilemap()
{
    return instance != nullptr ? &instance->tilePainting.target : nullptr;
}

// Sets the edited scene aside and makes a clone active, so what the game does to its objects does
// not touch the edited ones. Without an active scene nothing happens.
void EditorSystem::Play()
{
    const stde::shared_ptr<OrvelEngine::SceneManagement::Scene> edited = SceneManager::activeScene();
    if (edited == nullptr)
        return;

    // No gizmos while playing.
    gizmos.savedSettings = gizmos.settings;
    gizmos.settings.aiPathGizmo = false;
    gizmos.settings.implicitGrid = false;
    gizmos.settings.collision = false;
    gizmos.settings.transformTool = 0;
    gizmos.transformGizmo.tool = 0;

    // Shared ownership keeps the edited scene alive while it is not active. A non-null value is
    // also what IsPlaying and DrawPlayControls take as play mode.
    keptScene = edited;
    // The running copy may set the time scale (a pause screen sets 0); editing goes on at this one.
    timeScaleBeforePlay = OrvelEngine::Time::instance->timeScale;
    // Raised before the clone is made and activated, so code that asks during these steps already
    // sees play mode, and WatchEditedScene does not take the clone for a newly opened scene.
    playing = true;
    EditorState::playing = true;
    const stde::shared_ptr<OrvelEngine::SceneManagement::Scene> copy = keptScene->Clone();
    for (OrvelEngine::GameObject* root : copy->GetRootGameObjects())
        if (root->activeSelf())
            root->MarkAwake();
    SceneManager::SetActiveScene(copy);
    // Stop leaves paused as it was, so after stopping from a pause the next play would otherwise
    // begin paused.
    paused = false;
}

// Puts back the very scene object that Play set aside. WatchEditedScene therefore finds the scene
// it already knows, and the undo history and saved marks survive a play session.
void EditorSystem::Stop()
{
    // A scene change the running copy asked for would otherwise replace the edited scene next frame.
    SceneManager::instance->pendingSceneName = String();
    // The copy is torn down as a running scene, before the editor counts as editing again.
    SceneManager::ReplaceActiveScene(keptScene);
    OrvelEngine::Time::SetTimeScale(timeScaleBeforePlay);
    gizmos.settings = gizmos.savedSettings;
    // The gizmo has its own copy of the tool number, which Play set to 0.
    gizmos.transformGizmo.tool = gizmos.settings.transformTool;
    // Cleared only after the scene has been handed to ReplaceActiveScene, since it is the argument
    // of that call.
    keptScene.reset();
    playing = false;
    EditorState::playing = false;
}

// Listeners of pauseEvent receive true for a pause and false for a resume.
void EditorSystem::Pause()
{
    paused = true;
    pauseEvent->Invoke(true);
}

void EditorSystem::Continue()
{
    paused = false;
    pauseEvent->Invoke(false);
}

// Lets the game run for one frame: paused is cleared here and set again by DrawGUI when it finds
// stepping.
void EditorSystem::Step()
{
    paused = false;
    stepping = true;
    pauseEvent->Invoke(false);
}

// True if this frame's presses include the key with Ctrl and exactly the given Shift and Alt.
// Ctrl+Shift+P therefore does not count as Ctrl+P.
bool EditorSystem::ChordPressed(const OrvelEngine::KeyCode& key, const bool& shift, const bool& alt)
{
    // While a text field has the keyboard, key presses belong to it. The context is checked first
    // because GetIO needs one.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput)
        return false;
    for (const OrvelEngine::Input::RawPress& press : OrvelEngine::Input::instance->rawPresses)
        if (press.key == key && press.controlled && press.shifted == shift && press.alted == alt)
            return true;
    return false;
}

// Notices a changed scene by comparing the active one with the last one seen, so loading code need
// not report to the editor.
void EditorSystem::WatchEditedScene()
{
    if (playing)
        return;
    const stde::shared_ptr<OrvelEngine::SceneManagement::Scene>& active = SceneManager::activeScene();
    // Expiry is tested before the pointers are compared, since a new scene could lie at the
    // address of a freed one.
    if (active == nullptr || (!editedScene.expired() && editedScene.get() == active.get()))
        return;
    editedScene = stde::observer_ptr<OrvelEngine::SceneManagement::Scene>(active);
    // The recorded steps belong to the previous scene and must not be undone in this one.
    StartFreshHistory(false);
    // Makes Save write back to the scene's own file. snprintf cuts a name that is too long and
    // still terminates it; passing it through "%s" keeps a percent sign in the name from being
    // read as a format.
    std::snprintf(menu.saveSceneName, sizeof(menu.saveSceneName), "%s", active->fileName.c_str());
}

void EditorSystem::StartFreshHistory(const bool& keepUnsaved)
{
    // Worked out before the lists are cleared, because the answer depends on them. Afterwards no
    // step is left to show the change, so unrecordedChange carries it on.
    const bool unsaved = keepUnsaved && HasUnsavedChanges();
    if (Undo::instance != nullptr)
    {
        Undo::instance->redoList.Clear();
        Undo::instance->undoList.Clear();
    }
    // Null matches the empty undo list, so the scene now counts as saved unless unrecordedChange
    // is set.
    savedStep = nullptr;
    savedStepAlive.reset();
    unrecordedChange = unsaved;
    gizmos.transformGizmo.dragging = false;
    gizmos.transformGizmo.dragged.reset();
}

// Saved with step A on top, adding B makes this true, and undoing B brings A back to the top and
// makes it false again. A save with no steps works the same way with null.
bool EditorSystem::HasUnsavedChanges() const
{
    if (unrecordedChange)
        return true;
    const Command* now = Undo::CanUndo() ? Undo::instance->undoList.Last().get() : nullptr;
    // A saved step that has been let go (undone, then replaced by another edit) is never reached again.
    if (savedStep != nullptr && savedStepAlive.expired())
        return true;
    return now != savedStep;
}

// For changes that leave no undo step. Undoing cannot clear the flag; a save under the scene's own
// name or a fresh history can.
void EditorSystem::MarkChanged()
{
    unrecordedChange = true;
}

// Refuses the close request and raises the question instead. If the user then saves or discards,
// RequestLeave ends the program through GameLoop::Quit.
bool EditorSystem::CloseAllowed()
{
    if (!Enabled() || !instance->HasUnsavedChanges())
        return true;
    // Alt+F4 comes as a close request and as a chord in one frame: one question is enough. A later
    // request asks again, so a question that another popup pushed aside comes back.
    if (!instance->promptWanted)
        instance->RequestLeave(Leave::Quit);
    return false;
}

void EditorSystem::OnWindowChanged()
{
    if (enabled)
        UpdateDisplaySize();
}
} // namespace OrvelEditor
