/*
 * Checks how SceneManager loads, swaps and tears down scenes, with scene files written to a
 * scratch folder. A change is asked for with ChangeScene and carried out by
 * ApplyPendingSceneChange; the tests then compare the log text, the hooks that ManagerProbe wrote
 * to HookLog, and the scene names LoadWatcher noted when sceneLoaded fired. TakeLog and TakeHooks
 * empty what they read, so an expectation covers only what happened since the previous read, and
 * setup output has to be taken before the step under test.
 */
#include <filesystem>

#include <rttr/registration>

#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
namespace
{
// A script that writes its lifecycle hooks to HookLog; the default Awake delivers its OnEnable.
class ManagerProbe : public Behavior
{
    // Tells RTTR that Behavior is the base, so a probe reached through a base reference still
    // reports its own type.
    RTTR_ENABLE(Behavior)

public:
    explicit ManagerProbe(GameObject* owner) : Behavior(owner) {}

    void Awake() override
    {
        Record("Awake");
        Behavior::Awake();
    }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        // Makes a fresh probe without copying the original's behaviour state, unlike
        // CloneBehavior; the probe has no fields of its own to carry over.
        return ObjectPool<ManagerProbe>::Create(&newOwner);
    }

private:
    void Record(const char* hook) { HookLog().push_back(gameObject->name() + "." + hook); }
};

// The script factory given to AssetDatabase: a component called "ManagerProbe" in a scene file
// becomes a probe on its owner, and other names give null.
OrvelEngine::Component* CreateManagerScript(const String& typeName, GameObject& owner)
{
    return typeName == "ManagerProbe" ? owner.AddComponent<ManagerProbe>() : nullptr;
}

// Milliseconds returned by the fake clock. It sits at namespace scope so that the lambda passed to
// Clock::SetSource can read it without a capture.
float fakeNow = 0.0f;

// Notes which scene was active whenever sceneLoaded fired, and can ask for a change from there.
struct LoadWatcher
{
    void OnLoaded()
    {
        Scene* active = SceneManager::GetActiveScene();
        seen.push_back(active != nullptr ? active->GetName() : "none");
        // Empty means watch only. Otherwise the request is made while SceneManager is still
        // serving a change, which is the re-entrant case one test needs.
        if (!requestFromListener.empty())
            SceneManager::ChangeScene(requestFromListener);
    }

    std::vector<std::string> seen;
    String requestFromListener;
};
} // namespace
} // namespace SceneTests

OBJECT_POOL(SceneTests::ManagerProbe, 32);

// The registered name has to match the string in SecondScene and in CreateManagerScript.
RTTR_REGISTRATION
{
    rttr::registration::class_<SceneTests::ManagerProbe>("ManagerProbe");
}

namespace SceneTests
{
using OrvelEngine::AssetDatabase;
using OrvelEngine::Clock;
using OrvelEngine::FrameUpdater;
using OrvelEngine::Resources;
using OrvelEngine::Time;
using Hooks = std::vector<std::string>;
using Names = std::vector<std::string>;

// One active root with a probe and an active child, and an inactive root.
const char* const SecondScene = R"({"roots": [
    {"name": "New", "activeSelf": true, "components": [{"name": "Transform"}, {"name": "ManagerProbe"}],
     "children": [{"name": "NewChild", "activeSelf": true, "components": [{"name": "Transform"}]}]},
    {"name": "Off", "activeSelf": false, "components": [{"name": "Transform"}]}]})";

// Adds clock, resources and asset database to SceneFixture. The base constructor runs first, so
// SceneManager already exists when the listener subscribes, and the base destructor destroys it
// after the services here are gone.
class SceneManagerTest : public SceneFixture
{
protected:
    static std::filesystem::path ScratchDirectory() { return ScratchFolder(); }

    // Initialised before the constructor body runs, so it holds the directory from before the
    // switch to the scratch folder.
    const std::filesystem::path previousDirectory = std::filesystem::current_path();

    SceneManagerTest() : listener(new Listener<void, LoadWatcher>(&LoadWatcher::OnLoaded, &watcher))
    {
        // Files are written under "assets/" of the working directory: keep them out of any checkout.
        std::filesystem::create_directories(ScratchDirectory());
        std::filesystem::current_path(ScratchDirectory());
        Time::Instantiate();
        // The 0.1 comes back in the lastFrameClock check, which expects the fake time of 5000 less
        // 0.1.
        Time::Configure(0.1f, 0.02f, 1);
        Resources::Instantiate();
        Resources::SetResourcesFolder("assets");
        AssetDatabase::Instantiate();
        AssetDatabase::SetScriptFactory(&CreateManagerScript);
        SceneManager::instance->sceneLoaded->Subscribe(listener);
        // The path is relative, so this must come after the change of directory. Tests ask for
        // "managertests/second"; the "assets/" prefix and ".scene" ending are added during
        // loading, as the log lines show.
        File::WriteAllText("assets/managertests/second.scene", SecondScene);
        fakeNow = 5000.0f;
        Clock::SetSource([] { return fakeNow; });
        TakeLog();
    }

    // Destroys the services in the reverse order of their creation. The clock source and script
    // factory are set through static calls, so they are reset here to keep them from reaching the
    // next test.
    ~SceneManagerTest() override
    {
        std::filesystem::current_path(previousDirectory);
        Clock::SetSource(nullptr);
        AssetDatabase::SetScriptFactory(nullptr);
        AssetDatabase::Destroy();
        Resources::Destroy();
        Time::Destroy();
    }

    static std::string Text(const String& text) { return text; }

    static Names RootNames()
    {
        Names names;
        // Keeps the order of the root list, so comparing the result checks the order of the roots
        // as well as their names.
        for (GameObject* root : scene().GetRootGameObjects())
            names.push_back(root->name());
        return names;
    }

    // A root with a probe that has had its Awake and OnEnable, as after a start pass.
    static GameObject* AwakeRoot(const char* name)
    {
        // The probe's Awake and OnEnable land in HookLog here, so callers run TakeHooks before the
        // step they want to observe.
        GameObject* g = Root(name);
        g->AddComponent<ManagerProbe>();
        g->MarkAwake();
        g->SyncLists();
        g->AwakeAndEnable();
        return g;
    }

    // Declared before listener, whose initialiser takes its address; keep this order.
    LoadWatcher watcher;
    stde::shared_ptr<Listener<void, LoadWatcher>> listener;
};

TEST_F(SceneManagerTest, TheInitialSceneIsReadAwakenedAndActiveAfterItsLoadedEvent)
{
    // With no current scene the watcher notes "none", which shows that the event fires before the
    // new scene is installed.
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>();
    // Any value but 0 would do: it makes the reset by the load visible.
    Time::instance->timeSinceSceneLoad = 3.0f;

    SceneManager::LoadInitialScene("managertests/second");

    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Scene: assets/managertests/second.scene\n"
                               "SYSTEM___ : Scene successfully loaded\n");
    EXPECT_EQ(watcher.seen, Names{"none"}); // fired inside the loader, before the scene became active
    EXPECT_EQ(scene().GetName(), "second");
    EXPECT_EQ(RootNames(), (Names{"New", "Off"}));
    GameObject* newRoot = scene().roots[0].get();
    // Loading sets this flag although the Awake hook has not run yet, so the flag alone does not
    // prove that a script was awakened. The inactive root "Off" stays unmarked.
    EXPECT_TRUE(newRoot->awakened);
    EXPECT_TRUE(newRoot->children[0]->awakened);
    EXPECT_FALSE(scene().roots[1]->awakened);
    EXPECT_EQ(scene().rootsIteration.Count(), 2u); // synchronised
    EXPECT_TRUE(FrameUpdater::instance->sceneDirty);
    EXPECT_EQ(Time::instance->timeSinceSceneLoad, 0.0f);
    EXPECT_EQ(TakeHooks(), Hooks{}); // Awake waits for the start pass
}

// An unreadable file or invalid JSON is a failure and sceneLoaded stays silent; valid JSON of the
// wrong shape counts as loaded, with a warning for "list" and "badroots". Both ways end with an
// active, empty scene, so callers never face a null one.
TEST_F(SceneManagerTest, AnInitialSceneThatDoesNotLoadLeavesAnEmptySceneOfThatName)
{
    struct Case
    {
        const char* name;
        const char* text; // null: no file
        const char* log;  // after the "Loading Scene" line
        bool loaded;      // sceneLoaded fired
    };
    // The text of "broken" is 11 characters long, so the parser reports offset 11, the end of the
    // input, where a value was due. The empty file fails at offset 0.
    const Case cases[] = {
        {"missing", nullptr, "ERROR____ : Failed to load Scene assets/managertests/missing.scene cannot read file.\n",
         false},
        {"broken", "{\"roots\": [",
         "ERROR____ : JSON Parsing error in assets/managertests/broken.scene at line 1, offset 11: Invalid value.\n"
         "ERROR____ : Failed to load Scene assets/managertests/broken.scene invalid JSON.\n",
         false},
        {"empty", "",
         "ERROR____ : JSON Parsing error in assets/managertests/empty.scene at line 1, offset 0: The document is "
         "empty.\n"
         "ERROR____ : Failed to load Scene assets/managertests/empty.scene invalid JSON.\n",
         false},
        {"noroots", "{}", "SYSTEM___ : Scene successfully loaded\n", true},
        {"list", "[1]",
         "WARNING__ : Scene assets/managertests/list.scene holds no JSON object: it loads empty.\n"
         "SYSTEM___ : Scene successfully loaded\n",
         true},
        {"badroots", "{\"roots\": {}}",
         "WARNING__ : Scene assets/managertests/badroots.scene has \"roots\" that are not an array: it loads empty.\n"
         "SYSTEM___ : Scene successfully loaded\n",
         true},
    };
    for (const Case& c : cases)
    {
        const String name = String("managertests/") + c.name;
        // Null and "" differ: null leaves the file absent and gives a read error, while "" writes
        // an empty file and gives a parsing error.
        if (c.text != nullptr)
            File::WriteAllText("assets/" + name + ".scene", c.text);
        watcher.seen.clear();
        // Drops the scene of the previous case, so that it cannot satisfy the checks below.
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>();

        SceneManager::LoadInitialScene(name);

        EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Scene: assets/" + name + ".scene\n" + c.log) << c.name;
        EXPECT_EQ(watcher.seen.size(), c.loaded ? 1u : 0u) << c.name;
        // Asserted rather than expected, because scene() dereferences this pointer in the next
        // checks.
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr) << c.name;
        // Only the last part of the path becomes the scene's name: "managertests/broken" gives
        // "broken".
        EXPECT_EQ(scene().GetName(), c.name);
        EXPECT_EQ(scene().roots.Count(), 0u) << c.name;
    }
}

TEST_F(SceneManagerTest, AChangeIsServedAtTheNextApplyAndTheLastRequestWins)
{
    AwakeRoot("Old");
    TakeHooks();
    SceneManager::ChangeScene("managertests/missing");
    SceneManager::ChangeScene("managertests/second");
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Requested to change to Scene: managertests/missing\n"
                               "SYSTEM___ : Requested to change to Scene: managertests/second\n");
    EXPECT_EQ(scene().GetName(), "test"); // only stored

    // The new scene is read before the old one is unloaded, which is what lets a failed load leave
    // the old scene in place.
    SceneManager::ApplyPendingSceneChange();
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Loading Scene: assets/managertests/second.scene\n"
                               "SYSTEM___ : Scene successfully loaded\n"
                               "SYSTEM___ : Unloading Scene: test\n");
    EXPECT_EQ(watcher.seen, Names{"test"}); // the old scene was still active
    // Teardown delivers OnDestroy before OnDisable.
    EXPECT_EQ(TakeHooks(), (Hooks{"Old.OnDestroy", "Old.OnDisable"}));
    EXPECT_EQ(scene().GetName(), "second");
    EXPECT_EQ(SceneManager::instance->pendingSceneName, "");
    // The load stays out of the next frame's delta (seconds taken from milliseconds, as ever).
    EXPECT_EQ(Time::instance->lastFrameClock, 5000.0f - 0.1f);

    SceneManager::ApplyPendingSceneChange(); // nothing pending
    EXPECT_EQ(Text(TakeLog()), "");

    SceneManager::ChangeScene("managertests/second");
    SceneManager::ChangeScene(""); // cancels
    // Discards the lines of the two calls above, so the next check sees only what the apply
    // writes.
    TakeLog();
    SceneManager::ApplyPendingSceneChange();
    EXPECT_EQ(Text(TakeLog()), "");
}

TEST_F(SceneManagerTest, PersistentRootsFollowTheNewRootsOnlyWhileTheGameRuns)
{
    struct Case
    {
        bool gameRuns;
        Names roots;
        Hooks hooks;
    };
    // "Keep" is missing from the hooks in both cases: it either moves to the new scene untouched
    // or is dropped without a hook. The new roots keep their file order and "Keep" is appended
    // after them.
    const Case cases[] = {
        {true, {"New", "Off", "Keep"}, {"Old.OnDestroy", "Old.OnDisable"}},
        // Outside the game the persistent root goes with the old scene, without pre-destroy work.
        {false, {"New", "Off"}, {"Old.OnDestroy", "Old.OnDisable"}},
    };
    for (const Case& c : cases)
    {
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("test"));
        TakeLog();
        GameObject* keep = AwakeRoot("Keep");
        AwakeRoot("Old");
        keep->DontDestroyOnLoad();
        Child(keep, "KeepChild")->DontDestroyOnLoad();
        EXPECT_EQ(Text(TakeLog()), "WARNING__ : Non-root GameObjects cannot be persistent.\n");
        EXPECT_FALSE(keep->children[0]->persistent);
        TakeHooks();
        GameRuns(c.gameRuns);

        SceneManager::ChangeScene("managertests/second");
        SceneManager::ApplyPendingSceneChange();

        EXPECT_EQ(RootNames(), c.roots) << c.gameRuns;
        EXPECT_EQ(TakeHooks(), c.hooks) << c.gameRuns;
        // Outside the game the old scene took keep with it, so the pointer may be read only in
        // this branch.
        if (c.gameRuns)
        {
            EXPECT_TRUE(keep->awakened);
            EXPECT_EQ(scene().rootsIteration.Count(), 3u);
        }
        // Back to the default, so the next case sets up its scene with the game running.
        GameRuns(true);
    }
}

TEST_F(SceneManagerTest, AFailedChangeKeepsTheSceneAndARequestDuringAChangeIsLost)
{
    GameObject* old = AwakeRoot("Old");
    TakeHooks();
    SceneManager::ChangeScene("managertests/missing");
    SceneManager::ApplyPendingSceneChange();
    EXPECT_EQ(Text(TakeLog()), "SYSTEM___ : Requested to change to Scene: managertests/missing\n"
                               "SYSTEM___ : Loading Scene: assets/managertests/missing.scene\n"
                               "ERROR____ : Failed to load Scene assets/managertests/missing.scene cannot read file.\n");
    EXPECT_EQ(scene().GetName(), "test");
    EXPECT_EQ(RootNames(), Names{"Old"});
    EXPECT_EQ(SceneManager::instance->pendingSceneName, "");
    EXPECT_EQ(TakeHooks(), Hooks{});
    EXPECT_FALSE(old->destroyed);

    // A listener asking for yet another change while one is served; then the active scene's own name
    // reloads it from its file.
    watcher.requestFromListener = "managertests/second";
    // Both applies fire sceneLoaded, and the listener calls ChangeScene each time. The empty
    // pendingSceneName afterwards shows that this name does not survive the apply. "Off" has no
    // probe, so it adds nothing to the hooks.
    SceneManager::ChangeScene("managertests/second");
    SceneManager::ApplyPendingSceneChange();
    SceneManager::ChangeScene("managertests/second");
    SceneManager::ApplyPendingSceneChange();
    EXPECT_EQ(SceneManager::instance->pendingSceneName, "");
    EXPECT_EQ(RootNames(), (Names{"New", "Off"}));
    // The first load of the file marked its active roots awakened, so the reload tears them down.
    EXPECT_EQ(TakeHooks(), (Hooks{"Old.OnDestroy", "Old.OnDisable", "New.OnDestroy", "New.OnDisable"}));
}

// The game counts as running here, yet NewScene destroys the persistent root that ChangeScene
// would have carried over.
TEST_F(SceneManagerTest, TheEditorsOperationsTearDownPersistentRootsToo)
{
    GameObject* keep = AwakeRoot("Keep");
    keep->DontDestroyOnLoad();
    TakeHooks();
    FrameUpdater::instance->sceneDirty = false;

    SceneManager::NewScene();
    EXPECT_EQ(Text(TakeLog()), "LOG______ : Creating new Scene\n");
    EXPECT_EQ(TakeHooks(), (Hooks{"Keep.OnDestroy", "Keep.OnDisable"}));
    EXPECT_EQ(scene().GetName(), "*untitled");
    EXPECT_EQ(scene().roots.Count(), 0u);
    EXPECT_FALSE(FrameUpdater::instance->sceneDirty);

    // Play: a copy made active, the edited scene kept aside; the time scale goes back to 1.
    AwakeRoot("Edited")->AddComponent<OrvelEngine::Camera>();
    // Also fills the cached mainCamera; without that, the expired check after the swap would prove
    // nothing.
    ASSERT_NE(OrvelEngine::Camera::GetMain(), nullptr);
    TakeHooks();
    // This reference keeps the edited scene alive while the copy is active, so that it can be put
    // back later.
    stde::shared_ptr<Scene> kept = SceneManager::activeScene();
    stde::shared_ptr<Scene> played = kept->Clone();
    // Marks only the copy's root. Its Awake never runs, but the mark is enough for the teardown
    // hooks expected at the stop.
    played->roots[0]->MarkAwake();
    played->roots[0]->DontDestroyOnLoad();
    Time::SetTimeScale(0.5f);
    SceneManager::SetActiveScene(played);
    EXPECT_EQ(SceneManager::GetActiveScene(), played.get());
    EXPECT_EQ(Time::instance->timeScale, 1.0f);
    EXPECT_TRUE(OrvelEngine::Camera::mainCamera.expired()); // searched again in the copy
    EXPECT_TRUE(FrameUpdater::instance->sceneDirty);
    EXPECT_EQ(played->rootsIteration.Count(), 1u);
    EXPECT_EQ(TakeHooks(), Hooks{}); // the kept scene is not torn down

    // Stop: the played copy is torn down, persistent root included; the time scale stays.
    Time::SetTimeScale(0.25f);
    FrameUpdater::instance->sceneDirty = false;
    ASSERT_NE(OrvelEngine::Camera::GetMain(), nullptr);
    SceneManager::ReplaceActiveScene(kept);
    EXPECT_TRUE(OrvelEngine::Camera::mainCamera.expired());
    EXPECT_EQ(TakeHooks(), (Hooks{"Edited.OnDestroy", "Edited.OnDisable"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), kept.get());
    EXPECT_EQ(Time::instance->timeScale, 0.25f);
    EXPECT_TRUE(FrameUpdater::instance->sceneDirty);
    // The log was last taken after NewScene, so this shows that neither swap writes a line.
    EXPECT_EQ(Text(TakeLog()), "");
}
} // namespace SceneTests
