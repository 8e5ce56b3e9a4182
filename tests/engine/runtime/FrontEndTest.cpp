/*
 * Takes the engine through its whole life by way of FrontEnd: start-up, the loop, saving and
 * shut-down, along with the calls that must be refused. The FrontEndTest fixture installs Record
 * as observer, so each reported service lands in one of two file-level lists, which tests compare
 * with the expected order. A typical test calls Start, perhaps asks the loop to quit and calls
 * Run, then Destroy. Start-up that cannot go on throws a String, and those tests check its text,
 * the log and which services already existed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/Random.h"
#include "editor/core/EditorSystem.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UserDataStore.h"
#include "engine/runtime/Win32.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroupStack.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/runtime/EngineFixture.h"

using OrvelEngine::Debug;
using OrvelEngine::FrontEnd;

namespace
{
// The services the front end created and deleted, in order, each checked against its instance
// pointer at the moment it was reported.
std::vector<std::string> created;
std::vector<std::string> deleted;

// Looks up whether the named service's instance pointer is set right now. A service added to the
// engine needs a row here, or its report fails the running test.
bool Exists(const std::string& service)
{
    using namespace OrvelEngine;
    // Built anew on each call, so the flags show the pointers at the moment of the report.
    const std::pair<const char*, bool> services[] = {
        {"Debug", Debug::instance != nullptr},
        {"InterruptManager", InterruptManager::instance != nullptr},
        {"Application", Application::instance != nullptr},
        {"Screen", Screen::instance != nullptr},
        {"Win32", Plugins::Win32::instance != nullptr},
        {"EditorSystem", OrvelEditor::EditorSystem::instance != nullptr},
        {"Random", Random::instance != nullptr},
        {"GameLoop", GameLoop::instance != nullptr},
        {"UserDataStore", UserDataStore::instance != nullptr},
        {"Records", Records::instance != nullptr},
        {"AudioManager", Audio::AudioManager::instance != nullptr},
        {"AssetDatabase", AssetDatabase::instance != nullptr},
        {"Resources", Resources::instance != nullptr},
        {"MatrixStack", MatrixStack::instance != nullptr},
        {"CanvasGroupStack", CanvasGroupStack::instance != nullptr},
        {"Input", Input::instance != nullptr},
        {"SceneManager", SceneManagement::SceneManager::instance != nullptr},
        {"Time", Time::instance != nullptr},
        {"Physics", Physics::instance != nullptr},
        {"EventSystem", EventSystems::EventSystem::instance != nullptr},
        {"Draw", Draw::instance != nullptr},
        {"FrameUpdater", FrameUpdater::instance != nullptr},
        {"NavMesh", AI::NavMesh::instance != nullptr},
    };
    for (const auto& [name, exists] : services)
        if (service == name)
            return exists;
    ADD_FAILURE() << "unknown service " << service;
    return false;
}

// The front end takes a plain function, which has no fixture to reach, hence the file-level lists.
// A creation must be reported once the pointer is set and a deletion once it is null, or the check
// fails. It also runs during the base fixture's final Destroy.
void Record(const char* service, bool isCreated)
{
    EXPECT_EQ(Exists(service), isCreated) << service;
    (isCreated ? created : deleted).push_back(service);
}

// The lines of the log text that the front end itself writes.
std::vector<std::string> FrontEndLines(const String& log)
{
    const std::string own[] = {"SYSTEM___ : Initializing OrvelEngine", "SYSTEM___ : Running game loop",
                               "SYSTEM___ : Quitting game loop", "SYSTEM___ : Quitting engine"};
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const std::string& mine : own)
            if (line == mine || line.rfind("LOG______ : Saving Record to: ", 0) == 0)
            {
                lines.push_back(line);
                // The record prefix is tested without regard to mine, so going on would add a
                // saving line once for each of the four texts.
                break;
            }
    return lines;
}

class FrontEndTest : public EngineFixture
{
protected:
    FrontEndTest()
    {
        // The lists outlive a test, so entries from an earlier one in the same process have to go.
        created.clear();
        deleted.clear();
        // The base constructor has already made the front end, so only what happens from here on
        // is recorded. The base destructor removes the observer after its Destroy.
        FrontEnd::serviceObserver = &Record;
    }
};

TEST_F(FrontEndTest, StartUpCreatesEveryServiceInOrder)
{
    Start();
    // Debug is first and the settings are checked before anything else is made, which is why the
    // failed starts further down list Debug alone.
    const std::vector<std::string> expected = {
        "Debug",        "InterruptManager", "Application", "Screen",      "Win32",       "EditorSystem",
        "Random",       "GameLoop",         "UserDataStore", "Records",   "AudioManager", "AssetDatabase",
        "Resources",    "MatrixStack",      "CanvasGroupStack", "Input",  "SceneManager", "Time",
        "Physics",      "EventSystem",      "Draw",        "FrameUpdater", "NavMesh",
    };
    EXPECT_EQ(created, expected);
    EXPECT_TRUE(FrontEnd::instance->initialized);
}

TEST_F(FrontEndTest, ShutDownDeletesEveryServiceInOrderWithTheLogFirst)
{
    Start();
    // Called here so the order can be examined; the fixture calls it again afterwards, when
    // nothing is left to delete.
    FrontEnd::Destroy();
    // Not the reverse of creation: GameLoop, for one, is made early and goes late. The list has 22
    // names for 23 created, as Win32 is deleted without a report and is checked by its pointer
    // below.
    const std::vector<std::string> expected = {
        "Debug",       "Application",      "Screen", "EditorSystem", "Random",      "UserDataStore",
        "Records",     "Resources",        "AudioManager", "MatrixStack", "CanvasGroupStack", "Input",
        "SceneManager", "Time",            "Physics", "EventSystem", "Draw",        "FrameUpdater",
        "GameLoop",    "AssetDatabase",    "NavMesh", "InterruptManager",
    };
    EXPECT_EQ(deleted, expected);
    EXPECT_EQ(OrvelEngine::Plugins::Win32::instance, nullptr);
    // Once the log is gone, logging does nothing.
    Debug::Log("after the log");
}

// The engine knows the editor only through the service the entry point hands over: without one it
// starts, runs its frames with the game's passes and shuts down, leaving the editor's place empty.
TEST_F(FrontEndTest, WithoutAnEditorTheEngineStartsRunsAndStops)
{
    // Has to be emptied before Start, since the fixture has already filled it in. The next fixture
    // sets it again.
    FrontEnd::editorService = {};
    Start();
    EXPECT_EQ(OrvelEditor::EditorSystem::instance, nullptr);
    EXPECT_EQ(std::count(created.begin(), created.end(), "EditorSystem"), 0);
    OrvelEngine::GameLoop::Frame();
    OrvelEngine::GameLoop::Frame();
    EXPECT_EQ(OrvelEngine::Time::GetFrameCount(), 2);
    EXPECT_TRUE(OrvelEngine::FrameUpdater::GameRuns());
    FrontEnd::Destroy();
    EXPECT_EQ(std::count(deleted.begin(), deleted.end(), "EditorSystem"), 0);
    // The 22 reports of a full shut-down less the editor's.
    EXPECT_EQ(deleted.size(), 21u);
}

TEST_F(FrontEndTest, StartUpHandsEachSettingToItsService)
{
    Start();
    using namespace OrvelEngine;
    EXPECT_EQ(FrontEnd::GetInGameName(), "Movra");
    EXPECT_EQ(Random::instance->state, 7u);
    // The fixture's fractions, such as 0.25, 0.125 and -9.5, are exact in a float, so plain
    // equality holds after parsing.
    EXPECT_EQ(Time::GetMaximumAllowedTimestep(), 0.25f);
    EXPECT_EQ(Time::GetFixedStepInterval(), 0.125f);
    EXPECT_EQ(Time::instance->smoothDeltaSMA, 4);
    EXPECT_EQ(Physics::instance->gravity.y, -9.5f);
    EXPECT_EQ(Physics::instance->extrusionRate, 3.0f);
    EXPECT_EQ(Resources::GetResourcesFolder(), folder + "/assets");
    EXPECT_EQ(UserDataStore::GetPath(), folder + "/OrvelEngine/data");
    // This name becomes a folder below the data path, and the in-game name becomes the file in it:
    // records/Movra.record.
    EXPECT_EQ(Records::instance->name, "records");
    EXPECT_TRUE(Application::GetRunInBackground());
    EXPECT_EQ(Screen::GetWidth(), 640);
    EXPECT_EQ(Screen::GetHeight(), 360);
    EXPECT_FALSE(OrvelEditor::EditorSystem::instance->enabled);
    // One factory passed to Initialize has to reach both the asset database and the component
    // factory.
    EXPECT_EQ(AssetDatabase::instance->scriptFactory, &CreateGameScript);
    EXPECT_EQ(ComponentFactory::GetScriptFactory(), &CreateGameScript);
    ASSERT_NE(SceneManagement::SceneManager::GetActiveScene(), nullptr);
    // The scene is named after the last part of its path: "scenes/empty" gives "empty".
    EXPECT_EQ(SceneManagement::SceneManager::GetActiveScene()->name, "empty");
}

TEST_F(FrontEndTest, TheNameSetHoldsTheEngineAndGameNamesOnce)
{
    // Registered ahead of start-up, the order in which the finished set is expected to hold both
    // groups of names.
    RegisterScriptNames();
    Start();
    const auto& names = FrontEnd::instance->componentNames;
    // The total over engine and game names, a name found in both counting once. It changes
    // whenever a component or script name is added or removed.
    EXPECT_EQ(names.Count(), 158u);
    EXPECT_TRUE(names.Contains("Camera"));
    EXPECT_TRUE(names.Contains("Tilemap"));
    EXPECT_TRUE(names.Contains("WindowStack"));
    EXPECT_TRUE(names.Contains("PointerExitSetActive"));
    EXPECT_FALSE(names.Contains("OnPointerExitSetActive"));
}

TEST_F(FrontEndTest, RunLogsTheLoopAndSavesChangedRecordsBeforeQuitting)
{
    Start();
    OrvelEngine::Records::SetInt("MaxCombo", 3);
    // Asked for in advance so that Run comes back: the request is kept until the loop looks at it.
    // Without it the test would stay in the loop.
    OrvelEngine::GameLoop::Quit();
    FrontEnd::Run();
    const String recordPath = folder + "/OrvelEngine/data/records/Movra.record";
    // The save comes after the loop has ended, so changes made in the last frame are included, and
    // before the engine reports quitting.
    const std::vector<std::string> expected = {
        "SYSTEM___ : Initializing OrvelEngine", "SYSTEM___ : Running game loop", "SYSTEM___ : Quitting game loop",
        "LOG______ : Saving Record to: " + recordPath, "SYSTEM___ : Quitting engine",
    };
    // The log can still be read because Run leaves the services alive; only Destroy deletes them.
    EXPECT_EQ(FrontEndLines(Log()), expected);
    EXPECT_EQ(File::ReadAllText(recordPath), "{\n  \"MaxCombo\": 3\n}");

    // Shut-down itself never saves.
    OrvelEngine::Records::SetInt("MaxCombo", 4);
    // The 4 exists only in memory at this point, so a file that still says 3 proves nothing was
    // written on the way down.
    FrontEnd::Destroy();
    EXPECT_EQ(File::ReadAllText(recordPath), "{\n  \"MaxCombo\": 3\n}");
}

TEST_F(FrontEndTest, RunWithUnchangedRecordsWritesNoFile)
{
    Start();
    OrvelEngine::GameLoop::Quit();
    FrontEnd::Run();
    // Not even the data folder may appear, so folders have to be made when something is saved and
    // not at start-up.
    EXPECT_FALSE(std::filesystem::exists(static_cast<const std::string&>(folder + "/OrvelEngine")));
}

TEST_F(FrontEndTest, RunBeforeInitializeOnlyReportsItself)
{
    // Initialize normally creates the log. Here it is made by hand, since Log reads through its
    // instance pointer.
    Debug::Instantiate();
    FrontEnd::Run();
    // The whole log is compared, so Run must neither start the loop nor write another line. The
    // text contains a source position in core/Debug.cpp, and shifting code there changes it.
    EXPECT_EQ(Log(), "Assertion in core/Debug.cpp line 24: OrvelEngine not initialized. Use FrontEnd::Initialize() "
                     "to initialize OrvelEngine.");
}

TEST_F(FrontEndTest, ASecondInitializeOnlyReportsItself)
{
    Start();
    // Both the log and the list are emptied so that what follows comes from the second call alone.
    Debug::instance->logText.clear();
    created.clear();
    // A mark on the running engine: a second start-up that rebuilt the Time service would lose the
    // 0.5.
    OrvelEngine::Time::SetTimeScale(0.5f);
    FrontEnd::Initialize(&CreateGameScript, settingsPath);
    EXPECT_EQ(Log(), "Assertion in core/Debug.cpp line 24: OrvelEngine already Initialized.");
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(OrvelEngine::Time::instance->timeScale, 0.5f);
}

TEST_F(FrontEndTest, WithoutAFrontEndInitializeAndRunStopTheProgram)
{
    // With the front end gone, the misuse is thrown as a String instead of merely being logged, so
    // neither call may return normally.
    FrontEnd::Destroy();
    const String expected = "OrvelEngine not instantiated. Use FrontEnd::Instantiate() to instantiate OrvelEngine.";
    try
    {
        FrontEnd::Initialize(&CreateGameScript, settingsPath);
        ADD_FAILURE() << "Initialize went on";
    }
    catch (const String& text)
    {
        EXPECT_EQ(text, expected);
    }
    try
    {
        FrontEnd::Run();
        ADD_FAILURE() << "Run went on";
    }
    catch (const String& text)
    {
        EXPECT_EQ(text, expected);
    }
}

TEST_F(FrontEndTest, AMissingSettingsFileIsReportedAndStopsStartUp)
{
    const String parseError =
        "JSON Parsing error in " + folder + "/missing.config at line 1, offset 0: The document is empty.";
    try
    {
        FrontEnd::Initialize(&CreateGameScript, folder + "/missing.config");
        ADD_FAILURE() << "start-up went on";
    }
    catch (const String& text)
    {
        EXPECT_EQ(text, parseError);
    }
    // Two reports follow each other without a line break. The unreadable file is only logged and
    // start-up goes on with an empty text, whose parsing then fails and throws.
    EXPECT_EQ(Log(), "Assertion in core/Debug.cpp line 24: Can't read engine settings file: " + folder +
                         "/missing.config" + "Assertion in core/Debug.cpp line 44: " + parseError);
    EXPECT_EQ(created, std::vector<std::string>{"Debug"});
}

// Settings of the wrong type or out of range stop start-up before any further service exists, naming
// the key, the value and what is expected.
TEST_F(FrontEndTest, UnusableSettingsStopStartUpNamingTheKey)
{
    struct Case
    {
        const char* key;
        const char* value; // "" leaves the key out
        const char* message;
    };
    // Values are JSON text, so a quoted 1280 is a string and not a number. -0.02 is printed as the
    // nearest float, and a missing fixedTimestep counts as 0. 4294967296 is one more than 32
    // unsigned bits hold, and 1e39 is past the largest float, about 3.4e38, so both fail as the
    // wrong type rather than as out of range.
    const Case cases[] = {
        {"fixedTimestep", "0", "Engine setting fixedTimestep is 0: expected greater than 0"},
        {"fixedTimestep", "-0.02", "Engine setting fixedTimestep is -0.01999999955: expected greater than 0"},
        {"fixedTimestep", "", "Engine setting fixedTimestep is 0: expected greater than 0"},
        {"maximumAllowedTimestep", "0", "Engine setting maximumAllowedTimestep is 0: expected greater than 0"},
        {"smoothDeltaSMA", "0", "Engine setting smoothDeltaSMA is 0: expected at least 1"},
        {"smoothDeltaSMA", "2147483647", "Engine setting smoothDeltaSMA is 2147483647: expected at most 10000"},
        {"profilerSMA", "10001", "Engine setting profilerSMA is 10001: expected at most 10000"},
        {"windowWidth", "0", "Engine setting windowWidth is 0: expected at least 1"},
        {"windowHeight", "-1", "Engine setting windowHeight is -1: expected at least 1"},
        {"windowWidth", "\"1280\"", "Engine setting windowWidth is \"1280\": expected a whole number"},
        {"windowWidth", "1280.5", "Engine setting windowWidth is 1280.5: expected a whole number"},
        {"randomSeed", "4294967296", "Engine setting randomSeed is 4294967296: expected a whole number"},
        {"gravity", "9.8", "Engine setting gravity is 9.8: expected an object with numbers \"x\" and \"y\""},
        {"gravity", "{\"x\": 0}", "Engine setting gravity is { \"x\": 0 }: expected an object with numbers \"x\" and \"y\""},
        {"fixedTimestep", "1e39", "Engine setting fixedTimestep is 1e39: expected a number"},
        {"editorMode", "1", "Engine setting editorMode is 1: expected true or false"},
        {"initialScene", "null", "Engine setting initialScene is null: expected a text"},
    };
    for (const Case& c : cases)
    {
        // A failed start leaves its Debug service and log behind, so each case gets a new front
        // end and an empty log.
        FrontEnd::Destroy();
        FrontEnd::Instantiate();
        created.clear();
        try
        {
            Start({{c.key, c.value}});
            ADD_FAILURE() << c.key << " " << c.value << ": start-up went on";
        }
        catch (const String& text)
        {
            EXPECT_EQ(text, c.message);
        }
        // The message is logged as well as thrown, and it is the only entry: start-up stops at the
        // first unusable setting.
        EXPECT_EQ(Log(), String("Assertion in core/Debug.cpp line 44: ") + c.message);
        EXPECT_EQ(created, std::vector<std::string>{"Debug"}) << c.key;
    }
}

TEST_F(FrontEndTest, AnAverageLengthThatWouldFillTheMemoryStopsStartUp)
{
    // The prepared file takes the place of WriteSettings. Initialize is called directly below,
    // because Start would write over it.
    std::filesystem::copy_file(KM_SOURCE_DIR "/tests/data/bad-inputs/config-smoothDeltaSMA-int-max.config",
                               static_cast<const std::string&>(settingsPath),
                               std::filesystem::copy_options::overwrite_existing);
    try
    {
        FrontEnd::Initialize(&CreateGameScript, settingsPath);
        ADD_FAILURE() << "start-up went on";
    }
    catch (const String& text)
    {
        EXPECT_EQ(text, "Engine setting smoothDeltaSMA is 2147483647: expected at most 10000");
    }
    // Time does not exist yet, so the length is refused before any service could set aside room
    // for it.
    EXPECT_EQ(created, std::vector<std::string>{"Debug"});
}

TEST_F(FrontEndTest, TheScriptFactoryCreatesByExactNameOnly)
{
    using OrvelEngine::Component;
    using OrvelEngine::GameObject;
    stde::shared_ptr<GameObject> owner(new GameObject("owner", true));
    const GameScriptFactory::Entry* names = GameScriptFactory::Names();
    // Gives null both for a name that is not in the table and for one whose entry has no creator.
    auto creatorOf = [names](const char* name) -> GameScriptFactory::Creator {
        for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
            if (String(names[i].name) == name)
                return names[i].create;
        return nullptr;
    };
    // The table is shared by the whole program, so the creator is kept and put back at the end;
    // otherwise later tests would get the replacement.
    const GameScriptFactory::Creator kept = creatorOf("WindowStack");
    // The replacement returns the owner's transform, a pointer the test can recognise, so the
    // equality below proves that this creator ran.
    EXPECT_TRUE(GameScriptFactory::SetCreator("WindowStack",
                                              [](GameObject& o) -> Component* { return o.AddTransform(); }));
    // An unknown name is refused and not added as a new entry.
    EXPECT_FALSE(GameScriptFactory::SetCreator("NoSuchScript", nullptr));

    // This local hides the file-level list of the same name for the rest of the test.
    Component* created = CreateGameScript("WindowStack", *owner);
    EXPECT_NE(created, nullptr);
    EXPECT_EQ(created, owner->transform());
    EXPECT_EQ(CreateGameScript("windowstack", *owner), nullptr);
    EXPECT_EQ(CreateGameScript("NoSuchScript", *owner), nullptr);
    // Camera is among the component names, but it belongs to the engine, and this factory answers
    // for game scripts alone.
    EXPECT_EQ(CreateGameScript("Camera", *owner), nullptr);
    // A name of a class not built into the program creates nothing.
    for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
        if (names[i].create == nullptr)
        {
            EXPECT_EQ(CreateGameScript(names[i].name, *owner), nullptr) << names[i].name;
            // One such entry is enough; if each entry has a creator, the loop checks nothing.
            break;
        }

    GameScriptFactory::SetCreator("WindowStack", kept);
}
} // namespace
