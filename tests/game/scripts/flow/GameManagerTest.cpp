/*
 * Drives a level's GameManager through pausing, windows, level records and cheat keys. Pausing
 * rests on one count: pausing windows add to it when they open and take from it when they close,
 * and the first pause stops the time scale while the last removal restarts it. Escape and Tab act
 * on windows through the WindowStack. A test builds its objects, then Load and Step awaken the
 * manager, which looks up its roots and pause screen and becomes the static instance; key presses
 * come after that, because without an awakened manager the counting calls do nothing.
 */
#include <string>
#include <vector>

#include <rttr/registration>

#include "core/Json.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Records.h"
#include "game/menus/BGMAudio.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/BasicGameWindow.h"
#include "game/menus/WindowPopper.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/flow/PausingWindow.h"
#include "tests/game/scripts/LevelFixture.h"

namespace GameScriptTests
{
using OrvelEngine::Records;

// The default disable time of -1 is below 0 from the start, so the keys work right after the first
// frame. Tests that need an incomplete level call Level directly and leave parts out.
class GameManagerTest : public LevelFixture
{
protected:
    // A level with a window stack, an inactive pause screen and an inactive crafting window.
    GameManager* FullLevel(float inputDisable = -1.0f)
    {
        // Escape needs a living stack to open the pause screen, and Tab's window is counted on it
        // too.
        Root("Stack")->AddComponent<WindowStack>();
        // The manager looks for a PausingWindow on an object of exactly this name, and finds it
        // although it is inactive.
        pauseScreen = Root("PauseScreen", false)->AddComponent<PausingWindow>();
        crafting = Root("CraftingWindow", false)->AddComponent<BasicGameWindow>();
        GameManager* manager = Level(inputDisable);
        Load();
        Step();
        return manager;
    }

    // Also false for a missing record or one of another kind, so a test for a stored false has to
    // check for the key as well. The order matters: the member is read only if present, and
    // GetBool is called only on a bool.
    static bool RecordIsTrue(const char* key)
    {
        rapidjson::Value& data = *Records::instance->data;
        return JsonHasMember(data, key) && JsonGetMember(data, key).IsBool() && JsonGetMember(data, key).GetBool();
    }

    // Both are set by FullLevel and stay null in tests that build their level without it.
    PausingWindow* pauseScreen = nullptr;
    BasicGameWindow* crafting = nullptr;
};

// The rows build on each other, so their order is part of the test. The count runs 1, 2, 1, 0, -1,
// 0, 1; then LockPause sets it to LockedPauseCount instead of adding to it, and one removal is far
// from enough to resume.
TEST_F(GameManagerTest, ThePauseCountPausesWithTheFirstPauseAndResumesWithTheLast)
{
    FullLevel();
    GameManager& manager = *GameManager::instance;
    struct Case
    {
        void (*call)();
        int count;
        bool paused;
    };
    const Case sequence[] = {
        {&GameManager::AddPause, 1, true},     {&GameManager::AddPause, 2, true},
        {&GameManager::RemovePause, 1, true},  {&GameManager::RemovePause, 0, false},
        // An unmatched removal goes below 0 and the next pause only brings the count back.
        {&GameManager::RemovePause, -1, false}, {&GameManager::AddPause, 0, false},
        {&GameManager::AddPause, 1, true},     {&GameManager::LockPause, GameManager::LockedPauseCount, true},
        {&GameManager::RemovePause, GameManager::LockedPauseCount - 1, true},
        // Pause and Unpause leave the count alone.
        {&GameManager::Unpause, GameManager::LockedPauseCount - 1, false},
        {&GameManager::Pause, GameManager::LockedPauseCount - 1, true},
    };
    int step = 0;
    for (const Case& c : sequence)
    {
        c.call();
        EXPECT_EQ(manager.pauseCount, c.count) << "step " << step;
        EXPECT_EQ(GameManager::IsPaused(), c.paused) << "step " << step;
        // The time scale has to agree with IsPaused after every call, also when Pause and Unpause
        // change the state without the count.
        EXPECT_EQ(TimeScale(), c.paused ? 0.0f : 1.0f) << "step " << step;
        ++step;
    }
}

// No level is built, so there is no instance to count in. Pause and Unpause still reach the time
// scale, but IsPaused stays false even while time stands still.
TEST_F(GameManagerTest, WithoutALiveManagerOnlyPauseAndUnpauseSetTheTimeScale)
{
    GameManager::AddPause();
    GameManager::LockPause();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(GameManager::IsPaused());
    GameManager::Pause();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(GameManager::IsPaused());
    GameManager::Unpause();
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, TwoPausingWindowsKeepTheGamePausedUntilBothAreClosed)
{
    FullLevel();
    GameObject* popperObject = Root("Bag", false);
    Child(popperObject, WindowPopper::OpenPositionChild)->transform()->SetPosition(Vector2(100.0f, 0.0f));
    WindowPopper* bag = popperObject->AddComponent<WindowPopper>();
    // Makes this window count as a pause like the pause screen, which takes the count to 2 below.
    bag->pausesGameplay = true;

    WindowStack::Push(pauseScreen);
    EXPECT_TRUE(GameManager::IsPaused());
    EXPECT_TRUE(pauseScreen->gameObject->activeSelf());
    WindowStack::Push(bag);
    EXPECT_EQ(GameManager::instance->pauseCount, 2);

    // Takes out the lower window, since the bag was pushed after it. The count falls to 1 and the
    // game stays paused until Pop closes the bag.
    WindowStack::Remove(pauseScreen);
    EXPECT_FALSE(pauseScreen->gameObject->activeSelf());
    EXPECT_TRUE(GameManager::IsPaused());
    WindowStack::Pop();
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(GameManager::instance->pauseCount, 0);
}

// The three roots are found by name. The empty log at the end shows that a manager with a pause
// screen gives no warning.
TEST_F(GameManagerTest, AwakeFindsTheRootsAndThePauseScreenAndWritesTheLevelRecords)
{
    GameManager* manager = Level();
    manager->nextLevel = "scenes/level2";
    Root("PauseScreen", false)->AddComponent<PausingWindow>();
    Load();
    Step();
    ASSERT_EQ(GameManager::instance.get(), manager);
    EXPECT_EQ(manager->instantiatedPrefabsRoot, OrvelEngine::GameObject::Find("InstantiatedPrefabs")->transform());
    EXPECT_EQ(manager->bulletsRoot, OrvelEngine::GameObject::Find("Bullets")->transform());
    EXPECT_EQ(manager->enemiesRoot, OrvelEngine::GameObject::Find("Enemies")->transform());
    EXPECT_FALSE(manager->pauseScreen.expired());
    rapidjson::Value& data = *Records::instance->data;
    EXPECT_EQ(JsonGetString(JsonGetMember(data, "nextLevel")), "scenes/level2");
    EXPECT_EQ(JsonGetString(JsonGetMember(data, "currentLevel")), ""); // an empty name is stored too
    EXPECT_EQ(TakeLog(), "");

}

TEST_F(GameManagerTest, WithoutAPauseScreenAwakeWarnsOnceAndEscapePausesNothing)
{
    Root("Stack")->AddComponent<WindowStack>();
    GameManager* first = Level();
    GameManager* second = Root("Second manager")->AddComponent<GameManager>();
    // Keeps the keys live for the manager that ends up as the instance, so Escape fails for want
    // of a pause screen and not because input is still disabled.
    second->initialInputDisableDuration = -1.0f;
    Load();
    Step();
    EXPECT_EQ(GameManager::instance.get(), second); // the one that awoke last
    EXPECT_TRUE(first->pauseScreen.expired());
    const std::string warning =
        "WARNING__ : GameManager: no PausingWindow on a \"PauseScreen\" object; Escape opens no pause screen\n";
    // Once from each manager: the log counts the second.
    EXPECT_EQ(Text(TakeLog()), warning + "WARNING__ : The entry above was repeated 1 more time\n");
    Press(KeyCode::Escape);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, EscapeOpensThePauseScreenAndClosesTheTopWindowUntilTheGameRuns)
{
    // The music has to be in place before FullLevel, which loads the scene. Its volume falls to
    // 0.1 under the pause screen and returns to 1 when the game resumes.
    GameObject* musicObject = Root("Music");
    OrvelEngine::AudioSource* music = musicObject->AddComponent<OrvelEngine::AudioSource>();
    musicObject->AddComponent<Game::BGMAudio>();
    FullLevel();
    Press(KeyCode::Escape);
    EXPECT_TRUE(pauseScreen->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.1f);
    EXPECT_TRUE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(WindowStack::OpenCount(), 1);

    // A crafting window over the pause screen: the first Escape closes it and the game stays paused.
    Press(KeyCode::Tab);
    EXPECT_TRUE(crafting->gameObject->activeSelf());
    Press(KeyCode::Escape);
    EXPECT_FALSE(crafting->gameObject->activeSelf());
    EXPECT_TRUE(GameManager::IsPaused());
    // The second Escape finds the pause screen on top, closes it and brings the count back to 0.
    Press(KeyCode::Escape);
    EXPECT_FALSE(pauseScreen->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(GameManager::instance->pauseCount, 0);

    // After the player's death only an Escape that empties the stack resumes.
    Press(KeyCode::Escape);
    // Closing the window takes just 1 from the locked count, which alone would leave the game
    // paused. So the Escape that empties the stack has to resume regardless of the count.
    GameManager::LockPause();
    Press(KeyCode::Escape);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
}

// The pause screen is there, so the missing stack alone keeps Escape from pausing.
TEST_F(GameManagerTest, WithoutAWindowStackEscapeDoesNotPause)
{
    Root("PauseScreen", false)->AddComponent<PausingWindow>();
    Level();
    Load();
    Step();
    Press(KeyCode::Escape);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, TabTogglesTheCraftingWindowUnlessTheLevelDisablesIt)
{
    GameManager* manager = FullLevel();
    Press(KeyCode::Tab);
    EXPECT_TRUE(crafting->gameObject->activeSelf());
    Press(KeyCode::Tab);
    EXPECT_FALSE(crafting->gameObject->activeSelf());
    // The second Tab has to take the window off the stack too; hiding it alone would leave a
    // closed window for the next Escape.
    EXPECT_EQ(WindowStack::OpenCount(), 0);

    // Set after the manager awoke: the flag is read at the key press.
    manager->disableBag = true;
    Press(KeyCode::Tab);
    EXPECT_FALSE(crafting->gameObject->activeSelf());
}

// The time left is 0.25 - 0.1 - 0.15 = 0, and the two presses in frames of 0 s keep it there. Keys
// work only below 0, which the 0.01 s of the last press brings about.
TEST_F(GameManagerTest, TheKeysStayDeadWhileTheInputDisableTimeLasts)
{
    FullLevel(0.25f); // the awakening frame used 0.1 s of it
    Press(KeyCode::Escape, 0.15f); // 0 left: not below 0 yet
    Press(KeyCode::Tab, 0.0f);
    Press(KeyCode::Num8, 0.0f);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_FALSE(crafting->gameObject->activeSelf());
    EXPECT_FALSE(RecordIsTrue("unlockedEternity"));

    // Real time runs it out while the game is paused as well.
    GameManager::AddPause();
    Press(KeyCode::Tab, 0.01f);
    EXPECT_TRUE(crafting->gameObject->activeSelf());
}

// Num8 stores true under all nine keys and Num7 stores false.
TEST_F(GameManagerTest, TheGunCheatsWriteAllNineUnlocksInOneFrame)
{
    FullLevel();
    TakeLog();
    const char* const keys[] = {"unlockedEternity", "unlockedTeatime", "unlockedEngravedShotgun",
                                "unlockedEquinox", "unlockedScarlet", "unlockedDeathline",
                                "unlockedRPC", "unlockedSingularity", "unlockedDivinePunishment"};
    Press(KeyCode::Num8);
    for (const char* key : keys)
        EXPECT_TRUE(RecordIsTrue(key)) << key;

    // With both keys down in one frame the unlock runs first and the lock second, so the guns end
    // up locked.
    Input::SetKeyState(KeyCode::Num8, true);
    Input::SetKeyState(KeyCode::Num7, true);
    Step();
    for (const char* key : keys)
    {
        // RecordIsTrue is false for a missing key as well; this makes sure that false was really
        // stored.
        ASSERT_TRUE(JsonHasMember(*Records::instance->data, key)) << key;
        EXPECT_FALSE(RecordIsTrue(key)) << key;
    }
    const std::string log = TakeLog();
    EXPECT_NE(log.find("LOG______ : Cheat: Unlocked all guns!\n"), std::string::npos) << log;
    // Compares the last unlock entry with the first lock entry, so the whole unlock has to come
    // before the lock.
    EXPECT_LT(log.rfind("Cheat: Unlocked all guns!"), log.find("Cheat: Locked all guns!")) << log;
}

TEST_F(GameManagerTest, TheLevelCheatsAskForTheNextAndTheCurrentLevel)
{
    GameManager* manager = FullLevel();
    manager->nextLevel = "scenes/level2";
    manager->currentLevel = "scenes/level1";
    TakeLog();
    Press(KeyCode::L);
    // The request is visible as the pending scene's name. The next cheat replaces it, so both can
    // be checked in one level.
    EXPECT_EQ(SceneTests::SceneManager::instance->pendingSceneName, "scenes/level2");
    Press(KeyCode::K);
    EXPECT_EQ(SceneTests::SceneManager::instance->pendingSceneName, "scenes/level1");
    const std::string log = TakeLog();
    EXPECT_NE(log.find("LOG______ : Cheat: Skip level!\n"), std::string::npos) << log;
    EXPECT_NE(log.find("LOG______ : Cheat: Restart level!\n"), std::string::npos) << log;
}

// Checks the manager's ties to scene files and prefabs: creation by type name, the registered
// properties and their order, and what a clone takes over.
TEST_F(GameManagerTest, CreatedByNameRegisteredInFileOrderAndClonedEnabled)
{
    const rttr::type type = rttr::type::get_by_name("GameManager");
    std::vector<std::string> names;
    for (const rttr::property& p : type.get_properties())
        if (p.get_declaring_type() == type)
            names.push_back(p.get_name().to_string());
    EXPECT_EQ(names, (std::vector<std::string>{"nextLevel", "currentLevel", "disableBag", "initialInputDisableDuration"}));

    GameObject* g = Root("Manager");
    auto* manager = dynamic_cast<GameManager*>(CreateGameScript("GameManager", *g));
    ASSERT_NE(manager, nullptr);
    manager->nextLevel = "a";
    manager->currentLevel = "b";
    manager->disableBag = true;
    manager->initialInputDisableDuration = 2.5f;
    // Values a fresh manager does not have, so a clone that copied them would be caught. Pause
    // state belongs to the running level, and a clone starts with a count of 0, while the four
    // registered fields are copied.
    manager->pauseCount = 3;
    manager->paused = true;
    // The clone has to come out enabled even though its original is not.
    manager->SetEnabled(false);
    stde::shared_ptr<OrvelEngine::Component> copy = manager->Clone(*Root("Copy"));
    // Points into the component that copy keeps alive, so it must not outlive copy.
    auto* clone = dynamic_cast<GameManager*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->nextLevel, "a");
    EXPECT_EQ(clone->currentLevel, "b");
    EXPECT_TRUE(clone->disableBag);
    EXPECT_EQ(clone->initialInputDisableDuration, 2.5f);
    EXPECT_EQ(clone->pauseCount, 0);
    EXPECT_FALSE(clone->paused);
    EXPECT_TRUE(clone->enabled);
}
} // namespace GameScriptTests
