/*
 * Checks the behaviours that read, save or clear the player's records: an activator that shows an
 * object according to a record, a periodic saver and a reset button. The fixture creates the user
 * data store before the records and destroys them in the reverse order. Activator only calls Load,
 * so a test can still set records before the Step that starts the scene. Records are changed
 * through their static functions or directly in their JSON, and the effect is read after a frame.
 */
#include "core/Json.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/UserDataStore.h"
#include "engine/ui/Button.h"
#include "game/menus/RecordsActivator.h"
#include "game/menus/RecordsSaver.h"
#include "game/menus/ResetData.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
using OrvelEngine::Records;

// Counts how often its game object's behaviours are enabled.
class EnableCounter : public OrvelEngine::Behavior
{
public:
    explicit EnableCounter(GameObject* owner) : Behavior(owner) {}
    void OnEnable() override { ++enables; }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return {}; }
    int enables = 0;
};
} // namespace MenuTests

// The pool is declared at global scope under the qualified class name, so the namespace is closed
// before it and opened again after it.
OBJECT_POOL(MenuTests::EnableCounter, 4);

namespace MenuTests
{

// The records live only in memory here: nothing names a user folder.
class RecordsBehavioursTest : public MenuFixture
{
protected:
    RecordsBehavioursTest()
    {
        OrvelEngine::UserDataStore::Instantiate();
        Records::Instantiate();
    }
    ~RecordsBehavioursTest() override
    {
        Records::Destroy();
        OrvelEngine::UserDataStore::Destroy();
    }

    // A hidden target "Reward" and an activator for the record "unlockedTeatime".
    Game::RecordsActivator* Activator(bool negate)
    {
        reward = Root("Reward", false);
        auto* activator = Root("Activator")->AddComponent<Game::RecordsActivator>();
        activator->target = "Reward";
        activator->recordsKey = "unlockedTeatime";
        activator->negate = negate;
        Load();
        return activator;
    }

    GameObject* reward = nullptr;
};

TEST_F(RecordsBehavioursTest, OnlyTheJsonLiteralTrueShowsTheTarget)
{
    struct Case
    {
        const char* stored; // the record's JSON value; null: no record
        bool negate;
        bool shown;
    };
    // The number 1 and the string "true" do not count as set. With negate the result is reversed,
    // so a missing record shows the target and a true one hides it.
    const Case cases[] = {
        {"true", false, true},  {"1", false, false},    {"\"true\"", false, false}, {"false", false, false},
        {nullptr, false, false}, {nullptr, true, true}, {"true", true, false},
    };
    for (const Case& c : cases)
    {
        // Without this the record of an earlier row would remain, and the rows for a missing
        // record would test the wrong thing.
        Records::Clear();
        if (c.stored != nullptr)
            JsonObjectSetValue(*Records::instance->data, "unlockedTeatime", JsonParse(c.stored));
        Game::RecordsActivator* activator = Activator(c.negate);
        Step();
        EXPECT_EQ(reward->activeSelf(), c.shown) << (c.stored ? c.stored : "missing") << " negate " << c.negate;
        // Both objects go before the next row builds a target of the same name, which the
        // activator finds by that name.
        activator->gameObject->Destroy();
        reward->Destroy();
        Step();
    }
}

TEST_F(RecordsBehavioursTest, ARecordSetWhileTheSceneRunsShowsTheTargetInTheNextUpdate)
{
    Activator(false);
    Step();
    EXPECT_FALSE(reward->activeSelf());
    // Nothing is reloaded between the two frames: the activator has to read the record again by
    // itself.
    Records::SetBool("unlockedTeatime", true);
    Step();
    EXPECT_TRUE(reward->activeSelf());
}

TEST_F(RecordsBehavioursTest, AnUnchangedStateIsNotAppliedAgain)
{
    Activator(false);
    Records::SetBool("unlockedTeatime", true);
    Step();
    auto* counter = reward->AddComponent<EnableCounter>();
    // This frame lets the counter itself start, so its own first enabling is already in the count
    // taken next.
    Step();
    const int before = counter->enables;
    Step();
    Step();
    EXPECT_EQ(counter->enables, before);
}

TEST_F(RecordsBehavioursTest, ATargetDestroyedLaterIsLeftAlone)
{
    Activator(false);
    Step();
    reward->Destroy();
    Step();
    // The change gives the activator a new state to apply; with an unchanged record it would have
    // no reason to reach for the target.
    Records::SetBool("unlockedTeatime", true);
    Step(); // the observer has expired: nothing is touched
}

TEST_F(RecordsBehavioursTest, SaverLogsAndSavesWhenMoreThanItsPeriodOfRealTimeHasPassed)
{
    auto* saver = Root("Saver")->AddComponent<Game::RecordsSaver>();
    saver->period = 30.0f;
    Load();
    // At time scale 0 only real time can bring the save about. Three frames give exactly 30 s,
    // which is not more than the period; the next makes 30.5. Afterwards elapsed is 0, so the
    // extra half second is not carried over.
    SetTimeScale(0.0f);
    for (int i = 0; i < 3; ++i)
        Step(10.0f);
    EXPECT_EQ(TakeLog(), "");
    Step(0.5f);
    EXPECT_EQ(TakeLog(), "LOG______ : RecordsSaver routine save (every 30.000000 seconds)\n");
    EXPECT_FLOAT_EQ(saver->elapsed, 0.0f);
}

TEST_F(RecordsBehavioursTest, ResetDataEmptiesTheRecordsAndShowsTheConfirmation)
{
    Records::SetInt("coin0", 12);
    Records::instance->dirty = false;
    GameObject* window = Root("DataResetWindow");
    // The window waits 900 units up, and the click is expected to bring its local y to 0.
    window->transform()->SetLocalPosition(Vector2(0.0f, 900.0f));
    GameObject* g = Root("Reset");
    auto* button = g->AddComponent<OrvelEngine::UI::Button>();
    g->AddComponent<Game::ResetData>();
    // The reset behaviour has to start before the click, as it listens to the button on its own
    // object.
    Load();
    Step();
    button->onClick->Invoke();
    EXPECT_EQ(Records::instance->data->MemberCount(), 0u);
    EXPECT_EQ(window->transform()->localPosition().y, 0.0f);
}
} // namespace MenuTests
