#pragma once
#include "core/Event.h"
#include "core/List.h"
#include "core/KeyCode.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/Vector2.h"
#include "editor/core/Command.h"
#include "editor/core/EditorWindowSet.h"
#include "editor/core/Gizmos.h"
#include "editor/core/MainMenuState.h"
#include "editor/core/TilePainting.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/ProfilerSection.h"

struct ImGuiContext;
struct ImDrawData;

namespace OrvelEngine
{
class GameObject;
namespace Tilemaps
{
class Tilemap;
}
namespace SceneManagement
{
class Scene;
}
} // namespace OrvelEngine

namespace OrvelEditor
{
// The root of the in-game editor. The front end creates it whether or not the editor is wanted (the
// entry point hands it the editor's service); the configuration's editorMode decides whether it does
// anything. While it exists, the engine reaches it through EditorHooks, which it fills when it is made
// and empties when it goes. With the editor on it owns the ImGui
// context, the editor windows, the gizmo state and the two editor cameras, hooks into every frame of
// the game loop, draws the main menu bar, and runs play mode: the edited scene is kept aside while a
// deep in-memory copy of it runs, and Stop brings the edited scene back. Nothing is written to disk by
// play, pause, step or stop.
//
// With the editor off (or no editor system at all) every hook returns at once, IsPlaying is false and
// the game runs as if the editor were absent; only the gizmo pass keeps running.
//
// States: editing (no kept scene), playing (kept scene, not paused), paused, and stepping (paused
// play that runs exactly one frame, with the maximum allowed timestep, then pauses again).
class EditorSystem : public Orvel::Singleton<EditorSystem>
{
public:
    EditorSystem();
    ~EditorSystem() override;

    // The editor as the front end's service: Instantiate, Initialize and Destroy.
    static OrvelEngine::FrontEnd::EditorService Service();

    // editorMode becomes enabled; when it is set: the window-changed subscription, the entity copier,
    // the ImGui context, the windows, the ImGui input map, font texture and OpenGL state, and the Dark
    // style. profilerSMA is the profiler's averaging window in frames.
    static void Initialize(const bool& editorMode, const int& profilerSMA);
    // After the message pump: the profiler's frame start, ImGui's delta time and input, ImGui's frame.
    static void NewFrame();
    // After the render pass: ends a single step, moves the editor camera, draws the main menu bar and
    // the windows.
    static void DrawGUI();
    // Before the buffer swap: renders ImGui's draw data.
    static void Render();
    // Enabled, in play mode and not paused: the game's passes run.
    static bool IsPlaying();
    // Profiler sections: BeginSample starts a timed section, EndSample adds the time since to the
    // section's row. Measured only while the Profiler window is open.
    static void BeginSample();
    static void EndSample(OrvelEngine::ProfilerSection section);
    // A play session is paused (with or without the editor mode on).
    static bool IsPaused();
    // Enabled, and a paused play session is to run one frame.
    static bool IsStepping();
    // The scene view's camera, through which the render pass draws while editing; null without an
    // enabled editor.
    static OrvelEngine::EditorCamera* GetSceneCamera();
    static OrvelEngine::EditorCamera* GetPrefabCamera();
    // Runs after the scene's drawing in every frame, editor or not: with the editor on, a left press
    // picks the topmost UI graphic under the cursor; then the gizmo handlers of the active roots, the
    // physics grid, the transform tool (editor on) and the navigation view.
    static void SceneGizmoPass();
    // What a pick looks at: graphics in the world (no canvas above them, or a camera-space one),
    // or those of screen-space canvases drawn over the picture.
    enum class PickLayer
    {
        World,
        Screen,
    };
    // The pick of a left press in the scene view: the world's graphics first, then the screen
    // space's, each from the last root to the first; a miss leaves the selection as it was.
    static void Pick(const System::Collections::Generic::List<OrvelEngine::GameObject*>& roots);
    // The pick of go's subtree among the graphics of the wanted layer (layer is the one go lies in
    // before its own canvas counts), children before their parent and later siblings before earlier
    // ones (they are drawn over them): true when it selected. Only GameObjects with a UI graphic are
    // hit.
    static bool PickRecursive(OrvelEngine::GameObject& go, const PickLayer& wanted, PickLayer layer);
    // What a hit graphic selects: the nearest object at or above it with a rigid body, whose
    // picture it is (moving the picture alone would part it from its body), else itself.
    static OrvelEngine::GameObject& PickedEntity(OrvelEngine::GameObject& hit);
    // The entity becomes the one selection of the editor: the transform tool's target, the
    // Hierarchy's highlighted row and what the Inspector shows.
    void Select(OrvelEngine::GameObject& entity);
    // The View > Gizmos toggles as the engine's gizmos ask for them: false without an enabled editor.
    static bool CollisionGizmosShown();
    static bool ImplicitGridGizmoShown();
    static bool AiPathGizmoShown();
    // The tilemap the tile palette paints into, whose gizmo shows its grid; null when none is chosen.
    static OrvelEngine::Tilemaps::Tilemap* PaletteTarget();
    // The target of tile painting; null without an editor system.
    static stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>* GetTargetTilemap();

    // The whole main menu bar with the play controls and Ctrl+S.
    static void DrawMainMenuBar(MainMenuState& state);
    // The play, pause, step and stop buttons of the menu bar and their chords (Ctrl+P play or stop,
    // Ctrl+Shift+P pause or continue, Ctrl+Alt+P step).
    static void DrawPlayControls();
    // The transitions of play mode. Play keeps the active scene aside and runs an awakened copy;
    // Stop destroys the copy and makes the kept scene active again; Pause, Continue and Step fire
    // pauseEvent (true, false, false).
    void Play();
    void Stop();
    void Pause();
    void Continue();
    void Step();

    // Start-up of the ImGui back end: delta 1/60 s, the key map, the clipboard, the font texture and
    // the OpenGL state (the last two only with an OpenGL context).
    static void SetUpImGuiBackEnd();
    // ImGui's keys, modifiers, mouse, typed characters and GUI wheel from the engine's input.
    static void UpdateInput();
    // ImGui's display size = the window's client size.
    static void UpdateDisplaySize();
    // Draws ImGui's draw lists with fixed-function OpenGL.
    static void RenderDrawLists(ImDrawData* drawData);
    // Right-button pan and wheel zoom of the scene camera, or of the prefab camera while the Prefab
    // Editor has the focus.
    static void UpdateCameraControls();
    // An editor camera's orthographic size kept within its bounds, and zoomed by wheel notches
    // (positive: in).
    static float ClampViewSize(const float& size);
    static float ZoomViewSize(float size, const float& notches);
    // The window's size or focus changed.
    void OnWindowChanged();

    // The edited scene and its history. A scene that becomes the edited one (loaded, new, or the
    // first) starts a fresh history with nothing unsaved, and a scene read from a file saves back
    // to that file. Called first in each GUI pass while editing.
    void WatchEditedScene();
    // Both undo lists emptied. Nothing counts as unsaved then, unless keepUnsaved and something
    // did (entering or leaving a prefab under edit forgets the steps, not that the scene changed).
    void StartFreshHistory(const bool& keepUnsaved);
    // Whether the edited scene differs from what was last saved or loaded: the history moved away
    // from the step it stood at then, or an edit that leaves no step was made.
    bool HasUnsavedChanges() const;
    // An edit the history does not record (a name, a tag, an active flag typed in the inspector).
    void MarkChanged();
    // Saves the edited scene under name ("assets/" + name + ".scene"); saving under the scene's own
    // name (saveSceneName) makes it count as saved. An empty name saves nothing and says so.
    void SaveEditedScene(const char* name);
    // What leaving the edited scene means: loading another one, an empty new one, or quitting.
    enum class Leave
    {
        Nothing,
        Load,
        New,
        Quit,
    };
    // Leaves the edited scene at once when nothing is unsaved; else asks first whether to save,
    // discard or cancel. sceneName is the scene Load asks for.
    void RequestLeave(const Leave& leave, const String& sceneName = String());
    // The window was asked to close: at once unless the editor has unsaved edits, else not now, and
    // the question of quitting is asked (as File > Quit asks it).
    static bool CloseAllowed();
    // The "Unsaved changes" question while a leave waits on it.
    void DrawUnsavedChangesPrompt();
    // Whether the editor chord Control (+ Shift) (+ Alt) + key was pressed this frame: a press of
    // key, in the order the presses came, while Control was held, with Shift and Alt held exactly as
    // asked. A text field with the keyboard focus takes every key, so no chord fires then.
    static bool ChordPressed(const OrvelEngine::KeyCode& key, const bool& shift = false, const bool& alt = false);

    ImGuiContext* imguiContext;                 // created by Initialize when the editor is on
    MainMenuState menu;                         // what the main menu bar edits
    Gizmos gizmos;                              // the gizmo toggles and their copy kept while playing
    OrvelEngine::EditorCamera sceneCamera;      // the scene view's camera
    OrvelEngine::EditorCamera prefabCamera;     // the prefab view's camera
    bool cameraDragging;                        // a right-button camera drag is under way
    OrvelEngine::Vector2 lastDragPoint;         // scaled mouse position at the previous drag step
    bool enabled;                               // editor mode is on (from the configuration)
    bool paused;                                // play mode is paused
    bool stepping;                              // one frame of a paused play mode is to run
    // The edited scene kept aside while playing; set exactly while the editor is in play mode.
    stde::shared_ptr<OrvelEngine::SceneManagement::Scene> keptScene;
    stde::observer_ptr<OrvelEngine::GameObject> selection; // picked in the scene view
    TilePainting tilePainting;                  // the tile painting target, mode and brush
    stde::shared_ptr<Listener<void, EditorSystem>> resizeListener; // calls OnWindowChanged once subscribed
    EditorWindowSet windows;                    // the editor windows and the "Windows" menu
    // Fired with true when play becomes paused (Pause, the end of a step), false when it resumes
    // (Continue, Step). The audio sources are its subscribers.
    stde::shared_ptr<Event<bool>> pauseEvent;

    // Identity of the edited scene, to notice another one taking its place.
    stde::observer_ptr<OrvelEngine::SceneManagement::Scene> editedScene;
    // The step the history stood at when the scene was last saved or loaded (null: before any
    // step), and whether that step is still known; an unrecorded edit since then.
    const Command* savedStep = nullptr;
    stde::observer_ptr<Command> savedStepAlive;
    bool unrecordedChange = false;
    Leave pendingLeave = Leave::Nothing; // waiting on the unsaved-changes question
    String pendingScene;                 // the scene a waiting Load asks for
    bool promptWanted = false;           // the question is to open in this frame
    bool escapeTaken = false;            // a menu, popup or text edit was open as this frame began
    float timeScaleBeforePlay = 1.0f;    // the time scale at Play, given back at Stop

    bool playing;               // keptScene is set (play mode, paused or not)
    bool& singleStepRequested;  // the same flag as stepping, under the name the game loop reads
};
} // namespace OrvelEditor
