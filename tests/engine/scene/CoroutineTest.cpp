/*
 * Drives a script's coroutines through their waits and checks when each body runs and what the
 * list holds afterwards. StartCoroutine pairs a wait with a body, an OnUpdate of the probe polls
 * the waits once, and the bodies leave their names in HookLog. Tests that need no scene passes can
 * call Poll, which sets the frame delta itself; those about disabling or destroying the script use
 * Load and whole frames.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/WaitForSeconds.h"
#include "tests/engine/scene/FrameFixture.h"

namespace SceneTests
{
using OrvelEngine::Coroutine;
using OrvelEngine::WaitForSeconds;
using OrvelEngine::YieldInstruction;

class CoroutineTest : public FrameFixture
{
protected:
    CoroutineTest() : g(Root("G")), probe(g->AddComponent<Probe>()) {}

    static stde::shared_ptr<YieldInstruction> Seconds(float s)
    {
        return stde::shared_ptr<WaitForSeconds>(new WaitForSeconds(s));
    }

    // A body that logs its name and returns no follow-up.
    static Coroutine::Body Logs(const std::string& name)
    {
        // Captures name by value, since the body runs in a later poll, when the argument may be
        // gone.
        return [name]() {
            HookLog().push_back(name);
            return stde::shared_ptr<Coroutine>();
        };
    }

    // One update of the script with a scaled frame delta; the names logged by bodies in it.
    Hooks Poll(float deltaTime = 0.25f)
    {
        OrvelEngine::Time::instance->deltaTime = deltaTime;
        probe->OnUpdate();
        // Empties the whole log but returns just the entries containing "body", so a logged name
        // has to contain that word to be seen.
        return TakeHooksWith("body");
    }

    // Declared before probe: members are initialised in declaration order, and probe's initialiser
    // uses g.
    GameObject* g;
    Probe* probe;
};

TEST_F(CoroutineTest, EachWaitEndsOnItsOwnPollAndTheWaitingKeepTheirPlaces)
{
    // With the default delta of 0.25 the sums are 0.25, 0.5, 0.75 and 1.0, so the 0.5 s wait ends
    // on the second poll and the 1 s wait on the fourth.
    probe->StartCoroutine(Seconds(1.0f), Logs("body 1s"));
    probe->StartCoroutine(Seconds(0.5f), Logs("body 0.5s"));
    probe->StartCoroutine(Seconds(10.0f), Logs("body 10s"));
    const stde::shared_ptr<Coroutine> first = probe->coroutines[0];
    const stde::shared_ptr<Coroutine> last = probe->coroutines[2];

    EXPECT_EQ(Poll(), Hooks{});
    EXPECT_EQ(Poll(), (Hooks{"body 0.5s"}));
    EXPECT_EQ(probe->coroutines.Count(), 2u);
    EXPECT_EQ(probe->coroutines[0], first);
    EXPECT_EQ(probe->coroutines[1], last);
    EXPECT_EQ(Poll(), Hooks{});
    EXPECT_EQ(Poll(), (Hooks{"body 1s"}));
    EXPECT_EQ(probe->coroutines.Count(), 1u);
}

TEST_F(CoroutineTest, WaitForSecondsCountsScaledTimeFromItsFirstPoll)
{
    struct Case
    {
        float duration;
        float deltaTime;
        int pollsUntilDone; // 0: not within 10 polls
    };
    const Case cases[] = {
        {0.5f, 0.2f, 3}, // 0.2, 0.4, 0.6
        {0.0f, 0.2f, 1},
        {-1.0f, 0.0f, 1},
        {1.0f, 0.0f, 0}, // a time scale of 0 never ends it
    };
    for (const Case& c : cases)
    {
        WaitForSeconds wait(c.duration);
        OrvelEngine::Time::instance->deltaTime = c.deltaTime;
        int polls = 0;
        for (int i = 1; i <= 10 && polls == 0; ++i)
            if (wait.IsDone())
                polls = i;
        EXPECT_EQ(polls, c.pollsUntilDone) << "duration " << c.duration << ", delta " << c.deltaTime;
    }
}

TEST_F(CoroutineTest, AFollowUpIsPolledFromTheNextUpdateAfterTheWaitingOnes)
{
    probe->StartCoroutine(Seconds(0.0f), [this]() {
        HookLog().push_back("body first");
        return stde::shared_ptr<Coroutine>(new Coroutine(Seconds(0.0f), Logs("body follow-up")));
    });
    // Still waiting at 0.5 after two polls, so it is the one entry left at the end.
    probe->StartCoroutine(Seconds(1.0f), Logs("body waiting"));

    EXPECT_EQ(Poll(), (Hooks{"body first"}));
    ASSERT_EQ(probe->coroutines.Count(), 2u);
    EXPECT_EQ(Poll(), (Hooks{"body follow-up"}));
    EXPECT_EQ(probe->coroutines.Count(), 1u);
}

TEST_F(CoroutineTest, ANullWaitIsDoneAtTheFirstPoll)
{
    probe->StartCoroutine(stde::shared_ptr<YieldInstruction>(), Logs("body"));
    EXPECT_EQ(Poll(0.0f), (Hooks{"body"}));
    EXPECT_EQ(probe->coroutines.Count(), 0u);
}

TEST_F(CoroutineTest, ACoroutineStartedByABodyWaitsForTheNextUpdateAfterTheFollowUps)
{
    stde::observer_ptr<Coroutine> both;
    probe->StartCoroutine(Seconds(0.0f), [this, &both]() {
        HookLog().push_back("body starter");
        probe->StartCoroutine(Seconds(0.0f), Logs("body started"));
        // Started and returned as the follow-up as well: listed once.
        both = probe->StartCoroutine(Seconds(0.0f), Logs("body both"));
        return stde::shared_ptr<Coroutine>(new Coroutine(Seconds(0.0f), Logs("body follow-up")));
    });
    probe->StartCoroutine(Seconds(0.0f), [this, &both]() {
        HookLog().push_back("body second");
        // The list still owns the coroutine, so lock gives the same one back and it takes its
        // place as this body's follow-up, ahead of "body started".
        return both.lock();
    });

    EXPECT_EQ(Poll(), (Hooks{"body starter", "body second"}));
    ASSERT_EQ(probe->coroutines.Count(), 3u);
    EXPECT_EQ(Poll(), (Hooks{"body follow-up", "body both", "body started"}));
}

TEST_F(CoroutineTest, WaitsStandStillWhileTheScriptIsDisabled)
{
    Load();
    Frame(); // awake and start
    probe->StartCoroutine(Seconds(0.5f), Logs("body"));
    Frame(0.2f);
    probe->SetEnabled(false);
    Frame(0.2f);
    Frame(0.2f);
    probe->SetEnabled(true);
    Frame(0.2f);
    // Two polls have counted so far, 0.4 of 0.5; had the two disabled frames counted, the sum
    // would be 0.8 and the body would have run.
    EXPECT_EQ(TakeHooksWith("body"), Hooks{});
    Frame(0.2f); // the third counted poll: 0.6
    EXPECT_EQ(TakeHooksWith("body"), (Hooks{"body"}));
}

TEST_F(CoroutineTest, AnEmptyBodyFailsWhenItsWaitEnds)
{
    // Starting with an empty function is accepted; the call at the end of the wait throws, and the
    // exception leaves through OnUpdate.
    probe->StartCoroutine(Seconds(0.0f), Coroutine::Body());
    EXPECT_THROW(probe->OnUpdate(), std::bad_function_call);
}

TEST_F(CoroutineTest, PendingBodiesDieWithTheScript)
{
    Load();
    Frame();
    // The observer does not keep the coroutine alive, so expired shows that it was freed with the
    // script, long before its 5 s were up.
    const stde::observer_ptr<Coroutine> pending = probe->StartCoroutine(Seconds(5.0f), Logs("body"));
    g->Destroy();
    Frame();
    EXPECT_TRUE(pending.expired());
    EXPECT_EQ(TakeHooksWith("body"), Hooks{});
}
} // namespace SceneTests
