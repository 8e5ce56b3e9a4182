/*
 * Runs the splash screen, the menu explosions, the volume and window buttons and the animation
 * enabler in small scenes built by hand. A test adds components, sets their fields, calls Load,
 * and then moves time on with Step or Run. Input comes from Press, from Click or from the
 * interrupt manager's events. Results are read back from the managers, the saved records, the log
 * and the components' own fields. Since fields are set before the first frame, the scripts see
 * them when they start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/AudioManager.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/menus/BasicGameWindow.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/flow/AnimationEnabler.h"
#include "game/scripts/flow/ClickedWindowOpen.h"
#include "game/scripts/flow/MainMenuKaboomAnimation.h"
#include "game/scripts/flow/SplashScript.h"
#include "game/scripts/flow/VolumeChanger.h"
#include "tests/game/scripts/flow/ScreensFixture.h"

namespace ScreenTests
{
using OrvelEngine::KeyCode;
using OrvelEngine::Records;
using OrvelEngine::Audio::AudioManager;
using OrvelEngine::SceneManagement::SceneManager;

class MenuScriptsTest : public ScreensFixture
{
protected:
    MenuScriptsTest()
    {
        // The test bodies use both managers through their static instance pointers, so these must
        // exist before a body runs. The destructor takes them down in reverse order.
        AudioManager::Instantiate();
        OrvelEngine::InterruptManager::Instantiate();
    }

    ~MenuScriptsTest() override
    {
        OrvelEngine::InterruptManager::Destroy();
        AudioManager::Destroy();
    }

    static float MasterVolume() { return AudioManager::instance->GetMasterVolume(); }
    // An empty name means that no scene change has been asked for.
    static std::string Pending() { return SceneManager::instance->pendingSceneName; }

    // A started button on a root of its own carrying T.
    template <class T>
    T* OnButton(const char* name)
    {
        // The place in buttons is the order of the OnButton calls, and Click takes that number.
        // The button goes on before T, so T can find it on its own object.
        GameObject* g = Root(name);
        buttons.push_back(g->AddComponent<OrvelEngine::UI::Button>());
        return g->AddComponent<T>();
    }
    // Invokes the event directly, without a mouse position or a frame, so a test can check the
    // effect right after the call. The index is not checked, so the button must have been made by
    // OnButton first.
    void Click(std::size_t button = 0) { buttons[button]->onClick->Invoke(); }

    // The volume bar stands at x on the line of its two ends.
    static void ExpectAt(GameObject* bar, float x)
    {
        EXPECT_FLOAT_EQ(bar->transform()->localPosition().x, x);
        EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, 10.0f);
    }

    std::vector<OrvelEngine::UI::Button*> buttons;
};

TEST_F(MenuScriptsTest, TheSplashMovesOnWhenItsTimeIsUpAndAppliesTheSavedVolume)
{
    Records::SetFloat("volume", 0.25f);
    auto* splash = Root("Splash")->AddComponent<Game::Movra::SplashScript>();
    splash->nextScene = "scenes/menu";
    splash->duration = 1.0f;
    Load();
    Step(0.05f);
    EXPECT_FLOAT_EQ(MasterVolume(), 0.25f);
    // Eighteen frames of 0.05 s after the first one make 0.95 s, just short of the duration. The
    // next two reach 1.05 s, so rounding at exactly 1.0 cannot decide the result.
    Run(0.9f);
    EXPECT_EQ(Pending(), "");
    Run(0.1f);
    EXPECT_EQ(Pending(), "scenes/menu");
}

TEST_F(MenuScriptsTest, ASkipKeyCountsOnlyAfterHalfASecondAndWithoutASavedVolumeItIsHalf)
{
    for (KeyCode key : {KeyCode::MouseLeft, KeyCode::MouseRight, KeyCode::Space, KeyCode::Return, KeyCode::A, KeyCode::Escape})
    {
        // The scene manager outlives a round of the loop, so the name left by the previous key has
        // to be cleared or the first check would fail.
        SceneManager::instance->pendingSceneName = "";
        GameObject* g = Root("Splash");
        auto* splash = g->AddComponent<Game::Movra::SplashScript>();
        splash->nextScene = "scenes/menu";
        splash->duration = 10.0f;
        Load();
        Step(0.1f);
        // No volume was saved in this test, so the splash falls back to 0.5.
        EXPECT_FLOAT_EQ(MasterVolume(), 0.5f);
        Step(0.2f);
        Press(key, 0.1f); // 0.4 s shown
        EXPECT_EQ(Pending(), "") << static_cast<int>(key);
        // 0.4 + 0.1 + 0.1 gives 0.6 s, which puts the two presses on either side of the half
        // second and neither of them on it.
        Step(0.1f);
        Press(key, 0.1f); // 0.6 s shown
        EXPECT_EQ(Pending(), "scenes/menu") << static_cast<int>(key);
        // The frame after Destroy lets the old splash go before the next one is built; left alive,
        // it would react to the next key as well.
        g->Destroy();
        Step();
    }
    // A key that does not skip.
    SceneManager::instance->pendingSceneName = "";
    Root("Splash")->AddComponent<Game::Movra::SplashScript>()->duration = 10.0f;
    Load();
    Step(1.0f);
    Press(KeyCode::B);
    EXPECT_EQ(Pending(), "");
}

TEST_F(MenuScriptsTest, TheSplashLogsTheWindowsFocusUntilItIsGone)
{
    GameObject* g = Root("Splash");
    g->AddComponent<Game::Movra::SplashScript>()->duration = 10.0f;
    Load();
    Step();
    // Drops what was logged during start, so the comparison below sees the two focus messages
    // alone.
    TakeLog();
    OrvelEngine::InterruptManager::instance->focusLost->Invoke();
    OrvelEngine::InterruptManager::instance->focusGained->Invoke();
    EXPECT_EQ(Text(TakeLog()), "LOG______ : Splash screen: focus lost\nLOG______ : Splash screen: focus gained\n");
    g->Destroy();
    Step();
    // The splash must have stopped listening when it was destroyed; a listener left behind would
    // log here again.
    OrvelEngine::InterruptManager::instance->focusLost->Invoke();
    EXPECT_EQ(Text(TakeLog()), "");
}

TEST_F(MenuScriptsTest, TheExplosionsWaitLessEachTimeAndStartOverAfterTheTenth)
{
    GameObject* menu = Root("Menu");
    std::vector<GameObject*> kabooms;
    for (int i = 1; i <= 10; ++i)
    {
        // Names count from 1 while KaboomIndex counts from 0, so Kaboom1 is index 0. The children
        // start inactive, so an active one has been shown by the animation.
        kabooms.push_back(Child(menu, ("Kaboom" + std::to_string(i)).c_str(), false));
        PlaysOnce(kabooms.back(), 0.2f);
    }
    auto* animation = menu->AddComponent<MainMenuKaboomAnimation>();
    // With these values the wait set on reaching index n is 1.0 - 0.1 - 0.05 * n: 0.85 at index 1
    // and 0.45 at index 9. Index 0 gets the full Interval.
    animation->Interval = 1.0f;
    animation->Decrement = 0.1f;
    animation->Acceleration = 0.05f;
    Load();
    // A single short frame is enough, as the first explosion does not wait for an Interval.
    Step(0.01f);
    EXPECT_TRUE(kabooms[0]->activeSelf());
    Run(0.3f, 0.01f);
    EXPECT_FALSE(kabooms[0]->activeSelf()); // hidden once its clip has played

    // The wait set after each explosion: 0.85, 0.8, 0.75, ... 0.45.
    std::vector<float> waits;
    std::size_t index = animation->KaboomIndex;
    // The cap of 2000 frames is 20 s, far more than the waits add up to. If the animation gets
    // stuck, the loop ends and the size check below fails instead of the test hanging.
    for (int frame = 0; frame < 2000 && waits.size() < 9; ++frame)
    {
        Step(0.01f);
        if (animation->KaboomIndex != index)
        {
            index = animation->KaboomIndex;
            EXPECT_TRUE(kabooms[index]->activeSelf()) << index;
            // Read in the same frame in which the index changed, before the countdown takes
            // anything off. One frame later it would be 0.01 lower, far outside the tolerance of
            // 1e-5.
            waits.push_back(animation->KaboomTimer);
        }
    }
    ASSERT_EQ(waits.size(), 9u);
    for (std::size_t k = 0; k < waits.size(); ++k)
        EXPECT_NEAR(waits[k], 0.85f - 0.05f * static_cast<float>(k), 1e-5f) << k;

    // The last wait of 0.45 s takes about 45 frames, so 100 are enough to reach the wrap to index
    // 0.
    for (int frame = 0; frame < 100 && animation->KaboomIndex != 0; ++frame)
        Step(0.01f);
    EXPECT_EQ(animation->KaboomIndex, 0u);
    EXPECT_TRUE(kabooms[0]->activeSelf());
    EXPECT_FLOAT_EQ(animation->KaboomTimer, 1.0f);
}

TEST_F(MenuScriptsTest, VolumeClicksClampStoreTheVolumeAndMoveTheBar)
{
    // The bar's place is interpolated between these ends: x = -100 + 200 * volume, so 0.95 gives
    // 90. The bar itself starts without a position, and the y of 10 shows that it was moved onto
    // their line.
    Root("VolBarMin")->transform()->SetLocalPosition(OrvelEngine::Vector2(-100.0f, 10.0f));
    Root("VolBarMax")->transform()->SetLocalPosition(OrvelEngine::Vector2(100.0f, 10.0f));
    GameObject* bar = Root("VolBar");
    auto* up = OnButton<Game::Movra::VolumeChanger>("Up");
    up->volChangePerClick = 0.1f;
    auto* down = OnButton<Game::Movra::VolumeChanger>("Down");
    down->volChangePerClick = -0.1f;
    AudioManager::instance->SetMasterVolume(0.95f);
    Load();
    Step();
    ExpectAt(bar, 90.0f);

    Click(0);
    EXPECT_FLOAT_EQ(MasterVolume(), 1.0f);
    // The request keeps the raw sum 0.95 + 0.1, while the manager, the record and the bar get the
    // value clamped to 1.
    EXPECT_FLOAT_EQ(up->requestedVolume, 1.05f);
    EXPECT_EQ(JsonGetMember(*Records::instance->data, "volume").GetDouble(), 1.0);
    ExpectAt(bar, 100.0f);

    // Changed behind the buttons' backs: the click has to start from the manager's current volume,
    // 0.05 - 0.1, which clamps to 0. Starting from a remembered 0.95 would give 0.85.
    AudioManager::instance->SetMasterVolume(0.05f);
    Click(1);
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
    EXPECT_EQ(JsonGetMember(*Records::instance->data, "volume").GetDouble(), 0.0);
    ExpectAt(bar, -100.0f);
}

TEST_F(MenuScriptsTest, AWindowButtonOpensAndClosesItsWindowOrClosesTheTopOne)
{
    Root("Stack")->AddComponent<WindowStack>();
    // Both windows start inactive, so the open button has to find Crafting by name while it is
    // hidden.
    GameObject* windowObject = Root("Crafting", false);
    windowObject->AddComponent<BasicGameWindow>();
    GameObject* otherObject = Root("Other", false);
    auto* other = otherObject->AddComponent<BasicGameWindow>();
    auto* open = OnButton<ClickedWindowOpen>("Open");
    open->window = "Crafting";
    auto* close = OnButton<ClickedWindowOpen>("Close");
    close->window = "Crafting";
    close->close = true;
    auto* closeTop = OnButton<ClickedWindowOpen>("CloseTop");
    // Close with a name that matches no object leaves this button without a window of its own, and
    // it then closes the top of the stack.
    closeTop->close = true;
    closeTop->window = "Nothing";
    Load();
    Step();

    Click(2); // an empty stack: nothing to close
    EXPECT_EQ(WindowStack::OpenCount(), 0);
    Click(0);
    EXPECT_TRUE(windowObject->activeSelf());
    EXPECT_EQ(WindowStack::OpenCount(), 1);
    Click(1);
    EXPECT_FALSE(windowObject->activeSelf());
    EXPECT_EQ(WindowStack::OpenCount(), 0);

    Click(0);
    // Other now lies above Crafting, so closing the top must leave Crafting open.
    WindowStack::Push(other);
    Click(2); // the newest window goes
    EXPECT_FALSE(otherObject->activeSelf());
    EXPECT_TRUE(windowObject->activeSelf());

    // A window destroyed while the button still names it is never called again.
    Click(1);
    windowObject->Destroy();
    Step();
    // The button found this window earlier, so it must notice that the object is gone before using
    // it. The count stays at 0 because the window was closed before it was destroyed.
    Click(0);
    EXPECT_EQ(WindowStack::OpenCount(), 0);
}

TEST_F(MenuScriptsTest, AWindowButtonWhoseNameFindsNothingKeepsTheWindowItHeld)
{
    Root("Stack")->AddComponent<WindowStack>();
    auto* window = Root("Crafting", false)->AddComponent<BasicGameWindow>();
    auto* open = OnButton<ClickedWindowOpen>("Open");
    // The window pointer and the observer of its lifetime are set as a pair, as if the button
    // already held the window. The failed lookup of "Nothing" must not clear them, or the click
    // would open nothing.
    open->targetWindow = window;
    open->targetLife = window->observer_from_this();
    open->window = "Nothing";
    Load();
    Step();
    Click(0);
    EXPECT_EQ(WindowStack::OpenCount(), 1);
}

TEST_F(MenuScriptsTest, TheAnimationEnablerWaitsItsTimeAndNeverRunsWithNone)
{
    GameObject* later = Root("Later");
    OrvelEngine::Animator* laterAnimator = PlaysOnce(later, 5.0f);
    laterAnimator->SetEnabled(false);
    later->AddComponent<Game::AnimationEnabler>()->enableTime = 0.5f;
    GameObject* never = Root("Never");
    OrvelEngine::Animator* neverAnimator = PlaysOnce(never, 5.0f);
    neverAnimator->SetEnabled(false);
    // enableTime keeps its default here. The check that elapsed is still 0 shows that the
    // countdown never began, not merely that it has not finished.
    auto* zero = never->AddComponent<Game::AnimationEnabler>();
    Load();
    // Eight frames of 0.05 s stop at 0.4 s, and three more reach 0.55 s, past the 0.5 s limit.
    Run(0.4f);
    EXPECT_FALSE(laterAnimator->IsEnabled());
    Run(0.15f);
    EXPECT_TRUE(laterAnimator->IsEnabled());
    Run(1.0f);
    EXPECT_FALSE(neverAnimator->IsEnabled());
    EXPECT_EQ(zero->elapsed, 0.0f);
}

TEST_F(MenuScriptsTest, CopiesOfARunningSplashAndEnablerCarryTheirCountdowns)
{
    auto* splash = Root("Splash")->AddComponent<Game::Movra::SplashScript>();
    splash->duration = 10.0f;
    GameObject* later = Root("Later");
    PlaysOnce(later, 1.0f)->SetEnabled(false);
    auto* enabler = later->AddComponent<Game::AnimationEnabler>();
    enabler->enableTime = 5.0f;
    Load();
    Run(1.0f);
    // No frame runs after the cloning, so the copy's value is what Clone carried over and not
    // something it counted itself.
    const auto splashCopy = stde::static_pointer_cast<Game::Movra::SplashScript>(splash->Clone(*Root("Copy")));
    EXPECT_FLOAT_EQ(splashCopy->timeLeft, splash->timeLeft);
    // Equality alone would also hold if neither splash had counted, so this shows that the
    // countdown was under way. The enabler's check above 0 does the same.
    EXPECT_LT(splashCopy->timeLeft, 10.0f);
    const auto enablerCopy = stde::static_pointer_cast<Game::AnimationEnabler>(enabler->Clone(*Root("Copy2")));
    EXPECT_FLOAT_EQ(enablerCopy->elapsed, enabler->elapsed);
    EXPECT_GT(enablerCopy->elapsed, 0.0f);
}
} // namespace ScreenTests
