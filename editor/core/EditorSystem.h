#pragma once
#include "core/Event.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
struct EditorCamera;
}

namespace OrvelEditor
{
// The in-game editor's root service: whether editor mode is on, and the play, pause and single-step
// state the game loop follows. With editor mode off every hook returns at once. The editor's menu,
// windows and profiler are not part of it yet, so with editor mode on the scene stays in edit mode.
class EditorSystem : public Orvel::Singleton<EditorSystem>
{
public:
    EditorSystem();
    ~EditorSystem() override;

    // Stores editorMode as the enabled flag and connects the runtime's editor questions to this
    // system. profilerSMA is the profiler's averaging window.
    static void Initialize(const bool& editorMode, const int& profilerSMA);
    // Start of the editor's frame, after the message pump.
    static void NewFrame();
    // The editor's menu and windows; ends a requested single step: paused again, pause event true.
    static void DrawGUI();
    // Renders the editor's draw data before the buffer swap.
    static void Render();
    // enabled, playing and not paused: the game's passes run.
    static bool IsPlaying();
    // Profiler sample timing: BeginSample starts, EndSample adds the time since to a sample
    // (0 "Input", 1 "Audio", 2 "Update", 3 "Physics", 4 "Collision", 5 "Tilemap Collision", 6 "Draw",
    // 7 "Editor", 8 "Render").
    static void BeginSample();
    static void EndSample(const int& sample);
    // The scene view's camera record, through which the render pass draws while editing; null
    // while there is no editor.
    static OrvelEngine::EditorCamera* GetSceneCamera();
    // Picking under the cursor and the gizmos of the active roots, drawn after the scene in editor
    // mode; the editor's windows are not built yet, so it draws nothing.
    static void SceneGizmoPass();

    bool enabled;             // editor mode is on (from the configuration); false until Initialize
    bool playing;             // a play session runs (paused or not)
    bool paused;              // the play session is paused
    bool singleStepRequested; // run exactly one frame of the paused game, then pause again
    // True whenever the editor pauses (its Pause command, the end of a single step), false when it
    // continues or starts a single step. Audio sources subscribe to it.
    stde::shared_ptr<Event<bool>> pauseEvent;
};
} // namespace OrvelEditor
