/*
 * Drives scene changes through the static SceneTransition::ChangeScene in a small scene with music
 * and a two-layer animator. Time moves by hand with Step, and the outcome is read from the
 * transition's state, the pending scene name, the music volume, the time scale and the log. State
 * 0 is idle, 1 plays "In" and 2 plays "Out"; the scene manager gets the name on the way from 1 to
 * 2. The base fixture leaves a hidden, idle transition behind, and the derived one adds a button
 * whose clicks turn into requests. Static state is shared between tests, so the fixture clears the
 * transition's.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Records.h"
#include "engine/ui/Button.h"
#include "game/menus/BGMAudio.h"
#include "game/menus/ClickedChangeScene.h"
#include "game/menus/RecordsClickedChangeSceneSetter.h"
#include "game/menus/SceneTransition.h"
#include "game/menus/TriggerEnteredChangeScene.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
using Game::SceneTransition;
using OrvelEngine::SceneManagement::SceneManager;

class SceneTransitionTest : public MenuFixture
{
protected:
    // Load and Step come after the whole scene is put together, so the awake and start passes see
    // the filled controller and the music. The log is drained last, which leaves a test with just
    // the lines it caused itself.
    SceneTransitionTest()
    {
        GameObject* musicObject = Root("Music");
        music = musicObject->AddComponent<OrvelEngine::AudioSource>();
        musicObject->AddComponent<Game::BGMAudio>();

        // "In" and "Out" last 0.5 s each on real time.
        controller = stde::shared_ptr<OrvelEngine::Animations::AnimatorController>(
            new OrvelEngine::Animations::AnimatorController("assets/none.controller"));
        // The durations are set by hand, so timing does not depend on clip contents. With steps of
        // 0.1 s a clip takes about five steps, and "In" plus "Out" about ten; the loop bounds in
        // the tests add a few steps to that.
        for (const char* name : {"In", "Out"})
        {
            OrvelEngine::Animations::AnimatorClipInfo layer;
            layer.name = name;
            layer.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/none.anim"));
            layer.clip->duration = 0.5f;
            controller->animatorClipInfos.Add(layer);
        }
        transitionObject = Root("Transition");
        OrvelEngine::Animator* animator = transitionObject->AddComponent<OrvelEngine::Animator>();
        animator->SetController(controller);
        // Needed by the test that sets the time scale to 0: on scaled time "In" would never
        // advance there and state 1 would never end.
        animator->SetUnscaledTime(true);
        transition = transitionObject->AddComponent<SceneTransition>();
        Load();
        Step();
        TakeLog();
    }

    // The static outlives the fixture, so it is emptied here and the next test registers its own
    // transition.
    ~SceneTransitionTest() override { SceneTransition::instance = stde::observer_ptr<SceneTransition>(); }

    // Reads the request straight from the scene manager, so a test can tell that a name was handed
    // over without a real scene having to load.
    static String Pending() { return SceneManager::instance->pendingSceneName; }

    OrvelEngine::AudioSource* music = nullptr;
    stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller;
    GameObject* transitionObject = nullptr;
    // After transitionObject is destroyed and a step has run, this pointer and the one above must
    // not be used. Shared code such as ClickForAMissingScene asks SceneTransition::Live() instead.
    SceneTransition* transition = nullptr;
};

TEST_F(SceneTransitionTest, AwakeHidesTheTransitionAndRegistersIt)
{
    // The fixture's Load and Step have already done the work. Being inactive must not unregister
    // the transition, because the static calls still have to find it to show it.
    EXPECT_FALSE(transitionObject->activeSelf());
    EXPECT_EQ(SceneTransition::Live(), transition);
}

TEST_F(SceneTransitionTest, RunsInThenAsksForTheSceneThenOutThenHidesWithTheAfterValues)
{
    SetTimeScale(0.0f); // a paused game: the transition runs on real time
    SceneTransition::ChangeScene("scenes/first", 0.1f, 0.9f, 0.5f);
    // While the state is still 0 a later request replaces the earlier one completely: scene name,
    // volume during the transition (0.3), volume afterwards (1.0) and time scale (1.0).
    SceneTransition::ChangeScene("scenes/second", 0.3f, 1.0f, 1.0f);
    EXPECT_TRUE(transitionObject->activeSelf());
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.3f);

    // The shown transition starts with the next start pass, then plays "In".
    for (int i = 0; i < 3 && transition->state == 0; ++i)
        Step(0.1f);
    EXPECT_EQ(transition->state, 1);
    EXPECT_EQ(Pending(), "");
    // Once "In" plays, a request is turned away whole. Neither its name nor its volume of 0.7 may
    // show up, so the volume stays at 0.3 and "scenes/second" is still the scene asked for below.
    SceneTransition::ChangeScene("scenes/ignored", 0.7f, 0.7f, 0.7f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.3f);

    // Six steps of 0.1 s cover the 0.5 s clip with one to spare. The loop leaves as soon as the
    // state changes, so the checks see the moment the scene is requested.
    for (int i = 0; i < 6 && transition->state == 1; ++i)
        Step(0.1f);
    EXPECT_EQ(transition->state, 2);
    EXPECT_EQ(Pending(), "scenes/second");
    // The time scale goes from 0 to the requested 1.0 together with the scene request, before
    // "Out" has finished.
    EXPECT_FLOAT_EQ(OrvelEngine::Time::instance->timeScale, 1.0f);
    // The target is consumed by the request, so a later frame has no name left to ask for again.
    EXPECT_TRUE(transition->targetScene.empty());

    for (int i = 0; i < 7 && transition->state == 2; ++i)
        Step(0.1f);
    EXPECT_EQ(transition->state, 0);
    EXPECT_FLOAT_EQ(music->GetVolume(), 1.0f);
    EXPECT_FALSE(transitionObject->activeSelf());
}

TEST_F(SceneTransitionTest, EmptyNameShowsTheTransitionButNeverStartsIt)
{
    // The call shows the object but leaves nothing to start on, so the state stays 0. Because it
    // is still 0, the next call with a real name is accepted, and 0.01 s is enough to enter state
    // 1 without finishing "In".
    SceneTransition::ChangeScene("", 0.3f, 1.0f, 1.0f);
    Step();
    Step();
    EXPECT_EQ(transition->state, 0);
    EXPECT_TRUE(transitionObject->activeSelf());
    SceneTransition::ChangeScene("scenes/next", 0.3f, 1.0f, 1.0f);
    Step(0.01f);
    EXPECT_EQ(transition->state, 1);
}

TEST_F(SceneTransitionTest, NamesThatCouldLeaveTheAssetsAreRefusedButTheTransitionEnds)
{
    struct Case
    {
        const char* name;
        bool safe;
    };
    // Spaces, hyphens, underscores, single dots and inner forward slashes pass. A parent step at
    // the front or in the middle, a leading slash, a backslash and a name with a colon do not.
    const Case cases[] = {
        {"scenes/defeat", true}, {"scenes/level 1", true}, {"a.b/c-d_e", true},  {"../secret", false},
        {"scenes/../../x", false}, {"/etc/passwd", false},  {"scenes\\x", false}, {"Unexpected: x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneTransition::IsSafeSceneName(c.name), c.safe) << c.name;

    // A refused name still plays both clips, about ten steps of 0.1 s. The loop tests the active
    // flag as well as the state, since the state is also 0 before "In" has begun and the loop
    // would otherwise end at once.
    SceneTransition::ChangeScene("../outside", 0.3f, 1.0f, 1.0f);
    for (int i = 0; i < 15 && (transition->state != 0 || transitionObject->activeSelf()); ++i)
        Step(0.1f);
    EXPECT_EQ(Pending(), "");
    EXPECT_FALSE(transitionObject->activeSelf());
    // Comparing the whole log also proves that the refusal is reported once and that no scene
    // request was logged.
    EXPECT_EQ(TakeLog(), "WARNING__ : Refusing to change to scene \"../outside\": not a scene name\n");
}

TEST_F(SceneTransitionTest, WithoutATransitionTheSceneChangesAtOnce)
{
    // The step after Destroy lets the removal take effect. With no live transition ChangeScene
    // hands over the name in the call itself, and the volume ends at the afterwards value 0.8, not
    // at 0.4.
    transitionObject->Destroy();
    Step();
    SetTimeScale(0.0f);
    SceneTransition::ChangeScene("scenes/score", 0.4f, 0.8f, 1.0f);
    EXPECT_EQ(Pending(), "scenes/score");
    EXPECT_FLOAT_EQ(OrvelEngine::Time::instance->timeScale, 1.0f);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.8f);
}

TEST_F(SceneTransitionTest, TriggerZoneReactsToAnythingThatEnters)
{
    GameObject* zone = Root("Zone");
    TriggerEnteredChangeScene* trigger = zone->AddComponent<TriggerEnteredChangeScene>();
    trigger->sceneName = "scenes/next";
    GameObject* crate = Root("Crate");
    // The event is raised by hand, so no colliders or physics step are involved. The crate has no
    // tag and no script, which shows that the zone does not filter who enters.
    zone->onTriggerEnter().Invoke(*crate);
    EXPECT_EQ(transition->targetScene, "scenes/next");
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.3f);
}

class ClickedChangeSceneTest : public SceneTransitionTest
{
protected:
    // Adds a button to the scene already loaded by the base fixture, which is why Load and Step
    // run again. The fields are set before Load, so they are in place when the new component
    // starts.
    Game::ClickedChangeScene* Clickable(bool waitOneFrame)
    {
        buttonObject = Root("Button");
        button = buttonObject->AddComponent<OrvelEngine::UI::Button>();
        Game::ClickedChangeScene* clicked = buttonObject->AddComponent<Game::ClickedChangeScene>();
        clicked->sceneName = "scenes/menu";
        clicked->waitOneFrame = waitOneFrame;
        Load();
        Step();
        return clicked;
    }

    void Click() { button->onClick->Invoke(); }

    // Two clicks for a scene that cannot load: each asks the scene manager once, and the transition,
    // when there is one, ends idle.
    void ClickForAMissingScene()
    {
        // The name is replaced after the component has started, so it has to be read at the click.
        Clickable(false)->sceneName = "scenes/missing";
        TakeLog();
        for (int click = 0; click < 2; ++click)
        {
            Click();
            // Long enough for "In" and "Out" to play out several times over. A scene that fails to
            // load leaves no request pending and the current scene in place.
            for (int i = 0; i < 40; ++i)
            {
                // Clearing before the step means that a request made during one step is gone by
                // the next, as after a failed load. A component that kept asking would then log a
                // second line.
                SceneManager::instance->pendingSceneName.clear();
                Step(0.1f);
            }
            // TakeLog also empties the log, so the second click is judged on its own line alone.
            EXPECT_EQ(TakeLog(), "SYSTEM___ : Requested to change to Scene: scenes/missing\n") << "click " << click;
            if (SceneTransition* live = SceneTransition::Live())
            {
                EXPECT_EQ(live->state, 0);
                EXPECT_FALSE(live->gameObject->activeSelf());
            }
        }
    }

    GameObject* buttonObject = nullptr;
    OrvelEngine::UI::Button* button = nullptr;
};

TEST_F(ClickedChangeSceneTest, WithoutWaitingTheClickAsksAtOnce)
{
    Clickable(false);
    Click();
    EXPECT_EQ(transition->targetScene, "scenes/menu");
}

TEST_F(ClickedChangeSceneTest, WaitingAsksOneFrameAfterTheClick)
{
    Clickable(true);
    Click();
    EXPECT_EQ(transition->targetScene, "");
    transition->SetEnabled(false); // keep the request visible
    // The name is still unset after this step and present after the next, so one whole frame lies
    // between the click and the request.
    Step();
    EXPECT_EQ(transition->targetScene, "");
    Step();
    EXPECT_EQ(transition->targetScene, "scenes/menu");
}

TEST_F(ClickedChangeSceneTest, AClickAsksOnceSoAMissingSceneFailsOnceAndTheNextClickAsksAgain)
{
    ClickForAMissingScene();
}

TEST_F(ClickedChangeSceneTest, WithoutATransitionAClickAlsoAsksOnce)
{
    transitionObject->Destroy();
    Step();
    ClickForAMissingScene();
}

// A click that comes while a transition runs waits for it to end.
TEST_F(ClickedChangeSceneTest, AClickTurnedAwayByARunningTransitionIsAskedWhenItEnds)
{
    Clickable(false);
    SceneTransition::ChangeScene("scenes/missing", 0.3f, 1.0f, 1.0f);
    for (int i = 0; i < 3 && transition->state == 0; ++i)
        Step(0.01f);
    // The small steps of 0.01 s keep "In" far from its end. Had the state still been 0, the click
    // would simply have replaced the first request and the wait would go untested.
    ASSERT_EQ(transition->state, 1);
    Click();
    for (int i = 0; i < 30 && transition->targetScene != "scenes/menu"; ++i)
        Step(0.1f);
    EXPECT_EQ(transition->targetScene, "scenes/menu");
}

TEST_F(ClickedChangeSceneTest, RecordsSetterFillsTheSceneNameFromAStringRecord)
{
    OrvelEngine::Records::Instantiate();
    struct Case
    {
        bool hasRecord;
        const char* expected;
    };
    for (const Case& c : {Case{true, "scenes/score"}, Case{false, RecordsClickedChangeSceneSetter::MissingRecordText}})
    {
        // Without this the second case would still find the "nextLevel" record of the first and
        // never reach the fallback text.
        OrvelEngine::Records::Clear();
        if (c.hasRecord)
            OrvelEngine::Records::SetString("nextLevel", "scenes/score");
        GameObject* g = Root("Retry");
        Game::ClickedChangeScene* clicked = g->AddComponent<Game::ClickedChangeScene>();
        g->AddComponent<RecordsClickedChangeSceneSetter>()->recordsKey = "nextLevel";
        Load();
        Step();
        EXPECT_EQ(clicked->sceneName, c.expected);
    }
    OrvelEngine::Records::Destroy();
}
} // namespace MenuTests
