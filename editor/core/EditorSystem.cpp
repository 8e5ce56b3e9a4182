#include "editor/core/EditorSystem.h"

#include <imgui.h>

#include "editor/core/EntityCopier.h"
#include "editor/core/Undo.h"
#include "editor/windows/Profiler.h"
#include "editor/windows/TilePalette.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/AudioManager.h"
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
#include "engine/ui/RectTransform.h"

namespace OrvelEditor
{
using OrvelEngine::EditorState;
using OrvelEngine::SceneManagement::SceneManager;

namespace
{
// ImGui refuses a frame of no length; the game's own timing is not affected.
constexpr float smallestImGuiDelta = 1e-6f;

bool Enabled()
{
    return EditorSystem::instance != nullptr && EditorSystem::instance->enabled;
}

bool GameRuns()
{
    return !Enabled() || EditorSystem::IsPlaying();
}

Event<bool>* PauseEvent()
{
    return EditorSystem::instance != nullptr ? EditorSystem::instance->pauseEvent.get() : nullptr;
}

Windows::Profiler* TheProfiler()
{
    return EditorSystem::instance->windows.profiler.get();
}
} // namespace

EditorSystem::EditorSystem()
    : imguiContext(nullptr), menu(), gizmos(), sceneCamera(), prefabCamera(), cameraDragging(false),
      lastDragPoint(), enabled(false), paused(false), stepping(false),
      resizeListener(new Listener<void, EditorSystem>(&EditorSystem::OnWindowChanged, this)), windows(),
      pauseEvent(new Event<bool>()), playing(false), singleStepRequested(stepping), keysHeldBefore()
{
}

EditorSystem::~EditorSystem()
{
    if (enabled)
    {
        // Writes the ImGui settings file while the windows still exist.
        ImGui::DestroyContext(imguiContext);
        imguiContext = nullptr;
        EntityCopier::Destroy();
        Undo::Destroy();
    }
    // The runtime asks no more questions of an editor that is gone.
    OrvelEngine::FrameUpdater::SetGameRunsQuery(nullptr);
    OrvelEngine::Audio::AudioManager::SetEditorPauseEventQuery(nullptr);
    if (enabled)
    {
        OrvelEngine::Tilemaps::Tilemap::collisionGizmosShown = nullptr;
        OrvelEngine::Collider2D::collisionGizmosShown = nullptr;
        OrvelEngine::Physics::implicitGridGizmoShown = nullptr;
        OrvelEngine::Tilemaps::Tilemap::paletteTarget = nullptr;
    }
    EditorState::Reset();
}

void EditorSystem::Initialize(const bool& editorMode, const int& profilerSMA)
{
    EditorSystem& self = *instance;
    self.enabled = editorMode;
    EditorState::enabled = editorMode;
    OrvelEngine::FrameUpdater::SetGameRunsQuery(&GameRuns);
    OrvelEngine::Audio::AudioManager::SetEditorPauseEventQuery(&PauseEvent);
    if (!editorMode)
        return;
    EditorState::sceneCamera = &self.sceneCamera;
    OrvelEngine::Tilemaps::Tilemap::collisionGizmosShown = &CollisionGizmosShown;
    OrvelEngine::Collider2D::collisionGizmosShown = &CollisionGizmosShown;
    OrvelEngine::Physics::implicitGridGizmoShown = &ImplicitGridGizmoShown;
    OrvelEngine::Tilemaps::Tilemap::paletteTarget = &PaletteTarget;

    OrvelEngine::InterruptManager::AddWindowChangedListener(
        stde::observer_ptr<ListenerBase<void>>(self.resizeListener));
    if (EntityCopier::instance == nullptr)
        EntityCopier::Instantiate();
    if (Undo::instance == nullptr)
        Undo::Instantiate();
    self.gizmos.transformGizmo.LoadTextures();

    self.imguiContext = ImGui::CreateContext();
    self.windows.Create(profilerSMA);

    UpdateDisplaySize();
    SetUpImGuiBackEnd();

    self.menu.style = 1;
    ImGui::StyleColorsDark();
}

void EditorSystem::NewFrame()
{
    if (!Enabled())
        return;
    if (Windows::Profiler* profiler = TheProfiler())
        profiler->NewFrame();
    const float delta = OrvelEngine::Time::GetUnscaledDeltaTime();
    ImGui::GetIO().DeltaTime = delta > smallestImGuiDelta ? delta : smallestImGuiDelta;
    UpdateInput();
    ImGui::NewFrame();
}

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
        self.stepping = false;
        self.paused = true;
        self.pauseEvent->Invoke(true);
    }

    UpdateCameraControls();
    DrawMainMenuBar(self.menu);
    self.windows.Draw();
    Windows::PaintTiles(self.tilePainting);
    Undo::HandleShortcuts();
    self.RememberHeldKeys();
    EndSample(7);
}

void EditorSystem::Render()
{
    if (!Enabled())
        return;
    ImGui::Render();
    RenderDrawLists(ImGui::GetDrawData());
}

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

void EditorSystem::EndSample(const int& section)
{
    if (!Enabled())
        return;
    if (Windows::Profiler* profiler = TheProfiler())
        profiler->EndSample(section);
}

OrvelEngine::EditorCamera* EditorSystem::GetSceneCamera()
{
    return EditorState::sceneCamera;
}

OrvelEngine::EditorCamera* EditorSystem::GetPrefabCamera()
{
    return Enabled() ? &instance->prefabCamera : nullptr;
}

void EditorSystem::SceneGizmoPass()
{
    EditorSystem* self = instance;
    if (self == nullptr)
        return;
    OrvelEngine::SceneManagement::Scene* scene = SceneManager::GetActiveScene();
    if (scene != nullptr)
    {
        const System::Collections::Generic::List<OrvelEngine::GameObject*> roots = scene->GetRootGameObjects();
        if (self->enabled && OrvelEngine::Input::GetMouseLeftDown())
        {
            for (uint64_t i = roots.Count(); i > 0; --i)
                if (PickRecursive(*roots[i - 1]))
                    break;
        }
        for (OrvelEngine::GameObject* root : roots)
            if (root->activeSelf())
                Gizmos::DrawGizmosRecursive(*root);
    }
    OrvelEngine::Physics::DrawGridGizmos();
    if (self->enabled)
        self->gizmos.transformGizmo.Draw();
    self->gizmos.DrawNavigation();
}

bool EditorSystem::PickRecursive(OrvelEngine::GameObject& go)
{
    OrvelEngine::Transform* transform = go.transform();
    if (transform != nullptr)
        transform->PushLocalMatrix();
    OrvelEngine::UI::Canvas* canvas = go.canvas;
    if (canvas != nullptr && (canvas->destroyed || !canvas->enabled))
        canvas = nullptr;
    OrvelEngine::UI::CanvasScaler* scaler = go.canvasScaler;
    if (scaler != nullptr && (scaler->destroyed || !scaler->enabled))
        scaler = nullptr;
    if (canvas != nullptr)
        canvas->PushCameraSpace();
    if (scaler != nullptr)
        scaler->PushScale();

    bool picked = false;
    const OrvelEngine::GameObject::ChildList children = go.childrenIteration;
    for (uint64_t i = children.Count(); i > 0 && !picked; --i)
    {
        const stde::shared_ptr<OrvelEngine::GameObject>& child = children[i - 1];
        if (child != nullptr && child->activeSelf() && PickRecursive(*child))
            picked = true;
    }
    // A graphic always stands on a RectTransform; anything else cannot be measured.
    OrvelEngine::UI::RectTransform* rect = dynamic_cast<OrvelEngine::UI::RectTransform*>(transform);
    if (!picked && go.graphic != nullptr && rect != nullptr &&
        OrvelEngine::Physics::PointInRect(OrvelEngine::Input::GetMousePosition(true), rect->GetWidth(),
                                          rect->GetHeight(), OrvelEngine::MatrixStack::GetCurrent()))
    {
        instance->selection = stde::observer_ptr<OrvelEngine::GameObject>(go.SharedFromThis());
        picked = true;
    }

    if (scaler != nullptr)
        OrvelEngine::MatrixStack::Pop();
    if (canvas != nullptr)
        canvas->PopCameraSpace();
    if (transform != nullptr)
        transform->PopLocalMatrix();
    return picked;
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

OrvelEngine::Tilemaps::Tilemap* EditorSystem::PaletteTarget()
{
    stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>* target = GetTargetTilemap();
    return target != nullptr && !target->expired() ? target->get() : nullptr;
}

stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>* EditorSystem::GetTargetTilemap()
{
    return instance != nullptr ? &instance->tilePainting.target : nullptr;
}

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

    keptScene = edited;
    playing = true;
    EditorState::playing = true;
    const stde::shared_ptr<OrvelEngine::SceneManagement::Scene> copy = keptScene->Clone();
    for (OrvelEngine::GameObject* root : copy->GetRootGameObjects())
        if (root->activeSelf())
            root->MarkAwake();
    SceneManager::SetActiveScene(copy);
    paused = false;
}

void EditorSystem::Stop()
{
    // A scene change the running copy asked for would otherwise replace the edited scene next frame.
    SceneManager::instance->pendingSceneName = String();
    // The copy is torn down as a running scene, before the editor counts as editing again.
    SceneManager::ReplaceActiveScene(keptScene);
    gizmos.settings = gizmos.savedSettings;
    gizmos.transformGizmo.tool = gizmos.settings.transformTool;
    keptScene.reset();
    playing = false;
    EditorState::playing = false;
}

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

void EditorSystem::Step()
{
    paused = false;
    stepping = true;
    pauseEvent->Invoke(false);
}

namespace
{
constexpr int keyCount = static_cast<int>(sizeof(EditorSystem::keysHeldBefore) / sizeof(bool));

bool HeldBefore(const OrvelEngine::KeyCode& key)
{
    const int index = static_cast<int>(key);
    return EditorSystem::instance != nullptr && index >= 0 && index < keyCount &&
           EditorSystem::instance->keysHeldBefore[index];
}

bool HeldOrPressed(const OrvelEngine::KeyCode& key)
{
    using OrvelEngine::Input;
    return Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetRawKey(key) || Input::GetRawKeyDown(key);
}
} // namespace

bool EditorSystem::ChordModifier(const OrvelEngine::KeyCode& left, const OrvelEngine::KeyCode& right,
                                 const OrvelEngine::KeyCode& key)
{
    if (HeldOrPressed(left) || HeldOrPressed(right))
        return true;
    const bool keyWentDown = OrvelEngine::Input::GetRawKeyDown(key) && !HeldBefore(key);
    return keyWentDown && (HeldBefore(left) || HeldBefore(right));
}

void EditorSystem::RememberHeldKeys()
{
    for (int key = 0; key < keyCount; ++key)
        keysHeldBefore[key] = OrvelEngine::Input::GetRawKey(static_cast<OrvelEngine::KeyCode>(key));
}

void EditorSystem::OnWindowChanged()
{
    if (enabled)
        UpdateDisplaySize();
}
} // namespace OrvelEditor
