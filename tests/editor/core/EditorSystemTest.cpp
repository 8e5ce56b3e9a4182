/*
 * Takes the editor through start-up, editing, playing, pausing, stepping and stopping, mostly by
 * pressing key chords and running whole frames of the game loop. Play sets the edited scene aside
 * in keptScene and runs a copy, and Stop puts the kept scene back, so the mode is read from
 * keptScene and the two flags beside it. Scripts that count updates and a listener that records
 * pause events show whether the game really ran. Other tests cover saving, the profiler, the undo
 * history and the hooks the engine uses to reach the editor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "editor/core/Command_RenameEntity.h"
#include "editor/core/EntityCopier.h"
#include "editor/core/Undo.h"
#include "editor/windows/Profiler.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/Script.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
using OrvelEngine::EditorState;

// Counts the frames in which the game's update pass reaches it.
class UpdateCounter : public OrvelEngine::Script
{
public:
    explicit UpdateCounter(GameObject* owner) : Script(owner) {}
    void Update() override { ++updates; }
    // Play runs a copy of the scene, so a script placed by a test needs a clone to be counted
    // there. The copy comes from the object pool; if the pool gives none, the null is returned
    // without copying any state.
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        stde::shared_ptr<UpdateCounter> copy = ObjectPool<UpdateCounter>::Create(&newOwner);
        if (copy)
            CopyStateTo(*copy);
        return copy;
    }
    // Static, so the original and its clone add to the same number. It also carries over from test
    // to test, so each test that reads it sets it to zero first.
    static inline int updates = 0;
};

// Every value the pause event fired, in order.
struct PauseRecorder
{
    void OnPause(const bool& paused) { fired.push_back(paused); }
    std::vector<bool> fired;
    // The listener keeps a plain pointer to this recorder, so the recorder must not be copied or
    // moved once it is made.
    stde::shared_ptr<Listener<bool, PauseRecorder>> listener{new Listener<bool, PauseRecorder>(&PauseRecorder::OnPause, this)};
};

// The editor does not store its mode as one value; ModeNow derives it for the tests.
enum class Mode
{
    Editing,
    Playing,
    Paused,
    Stepping
};

class EditorSystemTest : public EditorFixture
{
protected:
    static Mode ModeNow()
    {
        // The order of these checks matters. Without a kept scene the flags mean nothing, and a
        // running step is reported as Stepping whatever paused holds.
        if (editor().keptScene == nullptr)
            return Mode::Editing;
        if (editor().stepping)
            return Mode::Stepping;
        return editor().paused ? Mode::Paused : Mode::Playing;
    }
};

TEST_F(EditorSystemTest, WithEditorModeOffNothingOfTheEditorExistsAndTheGameRuns)
{
    StartEditor(false);
    UpdateCounter::updates = 0;
    Root("Player")->AddComponent<UpdateCounter>();
    Frame(); // the new root reaches the walks from the next frame on
    // The count is compared with this value, so it does not matter whether the first frame already
    // reached the new script.
    const int before = UpdateCounter::updates;
    Frame();
    Frame();
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(editor().imguiContext, nullptr);
    EXPECT_EQ(editor().windows.windows.Count(), 0u);
    EXPECT_FALSE(EditorSystem::IsPlaying());
    // Without the editor there is no scene camera to hand out, so callers have to expect null.
    EXPECT_EQ(EditorSystem::GetSceneCamera(), nullptr);
    EXPECT_EQ(UpdateCounter::updates, before + 2);
}

TEST_F(EditorSystemTest, StartUpMakesTheContextTheWindowsAndTheDarkStyle)
{
    StartEditor();
    EXPECT_NE(editor().imguiContext, nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), editor().imguiContext);
    EXPECT_EQ(editor().windows.windows.Count(), 13u);
    EXPECT_EQ(editor().menu.style, 1);
    EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 640.0f);
    EXPECT_EQ(ImGui::GetIO().DisplaySize.y, 360.0f);
    // EditorState points at the editor's own camera rather than a copy, so both sides see the same
    // position and size.
    EXPECT_EQ(EditorState::sceneCamera, &editor().sceneCamera);
    EXPECT_TRUE(EditorState::enabled);
    EXPECT_NE(OrvelEditor::EntityCopier::instance, nullptr);

    // The menu's own values, whatever the configuration says.
    const OrvelEditor::MainMenuState& menu = editor().menu;
    EXPECT_STREQ(menu.loadSceneName, "scenes/splash");
    // The scene the program started on saves back to its own file.
    EXPECT_STREQ(menu.saveSceneName, "scenes/empty");
    EXPECT_EQ(menu.fixedTimestepField, 0.02f);
    EXPECT_EQ(menu.maximumAllowedTimestepField, 0.1f);
    EXPECT_EQ(menu.timeScaleField, 1.0f);
    EXPECT_EQ(menu.maximumParticleTimestepField, 0.03f);
    EXPECT_EQ(menu.extrusionRateField, 0.0f);
}

TEST_F(EditorSystemTest, WhileEditingTheGamePassesDoNotRun)
{
    StartEditor();
    UpdateCounter::updates = 0;
    Root("Player")->AddComponent<UpdateCounter>();
    Frame();
    // A new root is walked only from the frame after it was added, so a single frame would give
    // zero even if the game passes ran.
    Frame();
    EXPECT_EQ(ModeNow(), Mode::Editing);
    EXPECT_EQ(UpdateCounter::updates, 0);
}

TEST_F(EditorSystemTest, PlayRunsACopyAndStopBringsTheEditedSceneBackUnchanged)
{
    StartEditor();
    // Holding the scene here keeps it alive, so the pointer comparisons below cannot match another
    // scene at a reused address.
    const stde::shared_ptr<OrvelEngine::SceneManagement::Scene> edited = SceneManager::activeScene();
    Root("Edited");
    OrvelEditor::Gizmos& gizmos = editor().gizmos;
    // Values other than those Play sets, so that both the reset on Play and the restoring on Stop
    // can be seen.
    gizmos.settings.collision = true;
    gizmos.settings.implicitGrid = true;
    gizmos.settings.transformTool = 2;
    gizmos.transformGizmo.tool = 2;

    Chord({KeyCode::LeftControl, KeyCode::P});
    ASSERT_EQ(ModeNow(), Mode::Playing);
    // The edited scene is set aside untouched, and the active one is a separate object with the
    // same name and roots.
    EXPECT_EQ(editor().keptScene, edited);
    EXPECT_NE(SceneManager::activeScene(), edited);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, edited->name);
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Edited"});
    EXPECT_TRUE(EditorState::playing);
    EXPECT_FALSE(gizmos.settings.collision);
    EXPECT_FALSE(gizmos.settings.implicitGrid);
    EXPECT_EQ(gizmos.settings.transformTool, 0);
    EXPECT_EQ(gizmos.transformGizmo.tool, 0);

    // What the running game does to its copy, including a scene change asked for in the frame of Stop.
    SceneManager::GetActiveScene()->GetRootGameObjects()[0]->name() = "Renamed";
    Root("Spawned");
    SceneManager::ChangeScene("scenes/empty");
    Chord({KeyCode::RightControl, KeyCode::P});
    // One more frame gives the scene change requested before Stop the chance to take effect. It
    // must be dropped, or it would replace the edited scene.
    Frame();

    EXPECT_EQ(ModeNow(), Mode::Editing);
    EXPECT_EQ(SceneManager::activeScene(), edited);
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Edited"});
    EXPECT_FALSE(EditorState::playing);
    EXPECT_TRUE(gizmos.settings.collision);
    EXPECT_TRUE(gizmos.settings.implicitGrid);
    EXPECT_EQ(gizmos.settings.transformTool, 2);
    EXPECT_EQ(gizmos.transformGizmo.tool, 2);
}

TEST_F(EditorSystemTest, ThePlayChordsFollowTheModeAndTheExactModifiers)
{
    using K = KeyCode;
    struct Case
    {
        const char* name;
        Mode before;
        std::initializer_list<KeyCode> keys;
        Mode after;
    };
    // Extra modifiers are not ignored: Ctrl+Shift+Alt+P contains both the pause and the step chord
    // but triggers neither. Pausing and stepping also need a running play, so Ctrl+Shift+P does
    // nothing while editing.
    const Case cases[] = {
        {"Ctrl+P plays", Mode::Editing, {K::LeftControl, K::P}, Mode::Playing},
        {"Ctrl+P stops", Mode::Playing, {K::LeftControl, K::P}, Mode::Editing},
        {"Ctrl+P stops a paused play", Mode::Paused, {K::RightControl, K::P}, Mode::Editing},
        {"Ctrl+Shift+P pauses", Mode::Playing, {K::LeftControl, K::LeftShift, K::P}, Mode::Paused},
        {"Ctrl+Shift+P continues", Mode::Paused, {K::LeftControl, K::RightShift, K::P}, Mode::Playing},
        {"Ctrl+Shift+P while editing", Mode::Editing, {K::LeftControl, K::LeftShift, K::P}, Mode::Editing},
        {"Ctrl+Alt+P steps", Mode::Paused, {K::LeftControl, K::LeftAlternate, K::P}, Mode::Stepping},
        {"Ctrl+Alt+P while playing", Mode::Playing, {K::LeftControl, K::RightAlternate, K::P}, Mode::Playing},
        {"Ctrl+Shift+Alt+P", Mode::Paused, {K::LeftControl, K::LeftShift, K::LeftAlternate, K::P}, Mode::Paused},
        {"Ctrl+Shift+Alt+P", Mode::Playing, {K::LeftControl, K::LeftShift, K::LeftAlternate, K::P}, Mode::Playing},
        {"P alone", Mode::Editing, {K::P}, Mode::Editing},
        {"Ctrl alone", Mode::Playing, {K::LeftControl}, Mode::Playing},
    };
    StartEditor();
    for (const Case& c : cases)
    {
        // Each case is set up by direct calls, so a broken chord fails only its own row. The flags
        // are cleared by hand so that no case inherits them from the one before.
        if (editor().keptScene != nullptr)
            editor().Stop();
        editor().paused = false;
        editor().stepping = false;
        if (c.before != Mode::Editing)
            editor().Play();
        // Pause comes after Play, because a paused mode needs a kept scene.
        if (c.before == Mode::Paused)
            editor().Pause();
        // Chord runs one frame only, which is why the step row can still observe Stepping; the
        // frame after it would return to Paused.
        Chord(c.keys);
        EXPECT_EQ(ModeNow(), c.after) << c.name;
    }
}

// A quick chord: its presses and releases, in order, come in one frame or are split over two.
TEST_F(EditorSystemTest, AQuickChordCountsWhateverFramesItsKeysFallIn)
{
    using K = KeyCode;
    struct Key
    {
        KeyCode key;
        bool down;
    };
    using Frames = std::vector<std::vector<Key>>;
    const Key ctrlDown{K::LeftControl, true}, ctrlUp{K::LeftControl, false};
    const Key shiftDown{K::LeftShift, true}, shiftUp{K::LeftShift, false};
    const Key pDown{K::P, true}, pUp{K::P, false};
    struct Case
    {
        const char* name;
        Mode before;
        Frames frames;
        Mode after;
    };
    // What counts is whether Control was down when P was pressed, not whether it still is when the
    // frame reads the keys. With P and Control's release in the same frame the chord works; with
    // Control released a frame earlier it does not.
    const Case cases[] = {
        {"Ctrl+P in one frame", Mode::Editing, {{ctrlDown, pDown, pUp, ctrlUp}}, Mode::Playing},
        {"Ctrl held, then P and both releases", Mode::Playing, {{ctrlDown}, {pDown, pUp, ctrlUp}}, Mode::Editing},
        {"Ctrl and P, then both releases", Mode::Editing, {{ctrlDown, pDown}, {pUp, ctrlUp}}, Mode::Playing},
        {"Ctrl held, then P and Ctrl's release, then P's", Mode::Editing, {{ctrlDown}, {pDown, ctrlUp}, {pUp}},
         Mode::Playing},
        {"Ctrl+Shift+P in one frame", Mode::Playing, {{ctrlDown, shiftDown, pDown, pUp, shiftUp, ctrlUp}},
         Mode::Paused},
        {"Ctrl released a frame before P", Mode::Editing, {{ctrlDown, ctrlUp}, {pDown, pUp}}, Mode::Editing},
    };
    StartEditor();
    for (const Case& c : cases)
    {
        if (editor().keptScene != nullptr)
            editor().Stop();
        // No case here steps, so paused is the only flag to reset.
        editor().paused = false;
        if (c.before != Mode::Editing)
            editor().Play();
        // A frame without new keys separates the set-up from the case's own presses.
        Frame();
        for (const std::vector<Key>& frame : c.frames)
        {
            // The whole inner list goes in before the frame runs, so keys pressed and released
            // within it are up again by the time the editor looks.
            for (const Key& k : frame)
                Input::SetRawKeyState(k.key, k.down);
            Frame();
        }
        EXPECT_EQ(ModeNow(), c.after) << c.name;
    }

    // Undo's chord reads its Control key the same way.
    GameObject* crate = Root("Crate");
    // The last case ended in Editing, so this rename is recorded against the edited scene. It is
    // the only command in the history, so one undo must leave CanUndo false.
    OrvelEditor::Undo::Record(
        stde::shared_ptr<OrvelEditor::Command>(new OrvelEditor::Command_RenameEntity(crate, "Crate", "Box")));
    ASSERT_TRUE(OrvelEditor::Undo::CanUndo());
    for (const Key& k : {ctrlDown, Key{K::Z, true}, Key{K::Z, false}, ctrlUp})
        Input::SetRawKeyState(k.key, k.down);
    Frame();
    EXPECT_FALSE(OrvelEditor::Undo::CanUndo());
}

TEST_F(EditorSystemTest, AStepRunsExactlyOneFrameWithTheMaximumTimestepThenPausesAgain)
{
    StartEditor();
    UpdateCounter::updates = 0;
    Root("Player")->AddComponent<UpdateCounter>();
    PauseRecorder recorder;
    // Subscribed before Play, so an event fired by Play itself would show up in the recorded list.
    editor().pauseEvent->Subscribe(recorder.listener);

    Chord({KeyCode::LeftControl, KeyCode::P});
    Chord({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::P});
    ASSERT_EQ(ModeNow(), Mode::Paused);
    const int before = UpdateCounter::updates;
    Frame();
    // A paused frame must not reach the script; otherwise the count after the step would prove
    // nothing.
    EXPECT_EQ(UpdateCounter::updates, before);

    Chord({KeyCode::LeftControl, KeyCode::LeftAlternate, KeyCode::P});
    EXPECT_EQ(ModeNow(), Mode::Stepping);
    // The chord's frame leaves the editor in Stepping and this one returns it to Paused. Over the
    // two together the counter rises by exactly one.
    Frame();
    // The step gets a fixed delta of 0.25, however little time really passed between the frames.
    EXPECT_EQ(OrvelEngine::Time::GetUnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(UpdateCounter::updates, before + 1);
    EXPECT_EQ(ModeNow(), Mode::Paused);
    Frame();
    EXPECT_EQ(UpdateCounter::updates, before + 1);
    // True from the pause, false when the step lets the game run, true when it pauses again.
    EXPECT_EQ(recorder.fired, (std::vector<bool>{true, false, true}));
}

TEST_F(EditorSystemTest, PauseAndContinueFireThePauseEvent)
{
    StartEditor();
    PauseRecorder recorder;
    editor().pauseEvent->Subscribe(recorder.listener);
    Chord({KeyCode::LeftControl, KeyCode::P});
    Chord({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::P});
    Chord({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::P});
    // Three chords give two values, because starting to play fires no pause event.
    EXPECT_EQ(recorder.fired, (std::vector<bool>{true, false}));
    EXPECT_EQ(ModeNow(), Mode::Playing);
}

TEST_F(EditorSystemTest, CtrlSSavesTheActiveSceneUnderTheSaveNameInTheWorkingFolder)
{
    StartEditor();
    // The working folder belongs to the whole process, so it is put back before the first ASSERT,
    // which could otherwise leave the test with the folder still changed.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(static_cast<const std::string&>(folder));
    Root("Saved");
    // The name is a fixed character array inside the menu state, so the write is limited to its
    // size. "scenes/mine" ends up as assets/scenes/mine.scene.
    std::snprintf(editor().menu.saveSceneName, sizeof(editor().menu.saveSceneName), "scenes/%s", "mine");
    Chord({KeyCode::LeftControl, KeyCode::S});
    // An empty name, as right after start-up, saves nothing and says so.
    editor().menu.saveSceneName[0] = '\0';
    // The log is emptied so that the error checked below can only come from the second chord.
    OrvelEngine::Debug::instance->logText.clear();
    Chord({KeyCode::RightControl, KeyCode::S});
    std::filesystem::current_path(previous);

    String text;
    ASSERT_TRUE(File::TryReadAllText(folder + "/assets/scenes/mine.scene", text));
    EXPECT_NE(text.find("\"Saved\""), std::string::npos);
    // The path an empty name would produce if it were not refused.
    EXPECT_FALSE(std::filesystem::exists(static_cast<const std::string&>(folder + "/assets/.scene")));
    EXPECT_NE(Log().find("ERROR____ : The scene is not saved: give it a name in File > Save As..\n"), std::string::npos);
}

TEST_F(EditorSystemTest, TheProfilerMeasuresTheEditorsFramesOnlyWhileOpen)
{
    StartEditor();
    OrvelEditor::Windows::Profiler& profiler = *editor().windows.profiler;
    EXPECT_EQ(profiler.frameTimes.count, 60);
    Frame();
    Frame();
    // Two frames have passed with the window closed, and nothing was measured.
    EXPECT_EQ(profiler.sections[7].average.sum, 0.0f);
    profiler.open = true;
    // One editor frame in which the GUI pass takes a known time.
    static std::int64_t now = 0;
    // Each reading is later than the last by the same amount, so a measured section has a length
    // above zero however fast the machine is.
    OrvelEditor::Windows::Profiler::SetClock([] { return now += 1000000; });
    Frame();
    Frame();
    // The test clock is removed before the checks, so it does not stay in place for other tests.
    OrvelEditor::Windows::Profiler::SetClock(nullptr);
    EXPECT_GT(profiler.sections[7].average.sum, 0.0f);
    EXPECT_EQ(profiler.sections[9].average.sum, 0.0f);
}
TEST_F(EditorSystemTest, WithEditorModeOffThereIsNoUndoHistoryAndNoGizmoHook)
{
    StartEditor(false);
    EXPECT_EQ(OrvelEditor::Undo::instance, nullptr);
    // An empty entry is how the engine sees that no editor is there, so code using the table has
    // to test for null before calling.
    EXPECT_EQ(OrvelEngine::EditorHooks::table.collisionGizmosShown, nullptr);
    EXPECT_FALSE(EditorSystem::CollisionGizmosShown());
}

TEST_F(EditorSystemTest, TheUndoHistoryAndTheGizmoHooksLiveAsLongAsAnEnabledEditor)
{
    StartEditor();
    ASSERT_NE(OrvelEditor::Undo::instance, nullptr);
    ASSERT_NE(OrvelEngine::EditorHooks::table.collisionGizmosShown, nullptr);
    EXPECT_NE(OrvelEngine::EditorHooks::table.paletteTarget, nullptr);
    EXPECT_NE(OrvelEngine::EditorHooks::table.pauseEvent, nullptr);
    EXPECT_FALSE(OrvelEngine::EditorHooks::table.collisionGizmosShown());
    // The hook and the static method read the setting at each call, so a change shows at once
    // without registering the hook again.
    editor().gizmos.settings.collision = true;
    EXPECT_TRUE(OrvelEngine::EditorHooks::table.collisionGizmosShown());
    EXPECT_TRUE(EditorSystem::CollisionGizmosShown());
    EXPECT_FALSE(EditorSystem::ImplicitGridGizmoShown());

    // Play and Stop leave the history alone.
    GameObject* crate = Root("Crate");
    OrvelEditor::Undo::Record(
        stde::shared_ptr<OrvelEditor::Command>(new OrvelEditor::Command_RenameEntity(crate, "Crate", "Box")));
    // Play swaps the active scene for a copy and Stop swaps it back; the recorded rename must
    // survive both.
    editor().Play();
    editor().Stop();
    EXPECT_TRUE(OrvelEditor::Undo::CanUndo());

    // Ends the engine inside the test. The hook entries must be empty afterwards, since they would
    // otherwise lead into an editor that is gone. The checks that follow read only static members
    // and do not go through editor().
    OrvelEngine::FrontEnd::Destroy();
    EXPECT_EQ(OrvelEditor::Undo::instance, nullptr);
    EXPECT_EQ(OrvelEngine::EditorHooks::table.collisionGizmosShown, nullptr);
    EXPECT_EQ(OrvelEngine::EditorHooks::table.paletteTarget, nullptr);
    EXPECT_EQ(OrvelEngine::EditorHooks::table.pauseEvent, nullptr);
}
} // namespace EditorTests

// UpdateCounter::Clone takes its copies from this pool. The line stands outside the namespace, so
// the type is named in full.
OBJECT_POOL(EditorTests::UpdateCounter, 8);
