/*
 * Checks a stack of open windows and a window that slides between two positions. The stack tests
 * use windows that write their calls to a shared log, so one comparison shows which were opened or
 * closed and in what order. The popper tests count pauses through two static hooks and advance the
 * slide with Step. Both the stack and the hooks are reached through statics, so a fixture has to
 * set them up before a test uses them.
 */
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "game/menus/BasicGameWindow.h"
#include "game/menus/WindowPopper.h"
#include "game/menus/WindowStack.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
namespace
{
// A window that logs its calls as "<name>.Open" / "<name>.Close".
class LoggingWindow : public IGameWindow
{
public:
    LoggingWindow(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Open() override { log.push_back(name + ".Open"); }
    void Close() override { log.push_back(name + ".Close"); }

private:
    // A reference, so several windows write to one log and their calls keep their common order.
    // The vector must outlive the window.
    std::vector<std::string>& log;
    std::string name;
};

// The hooks are plain functions without an object to hold state, so the count lives at file level
// and the popper fixture resets it.
int pauses = 0;
void AddPause() { ++pauses; }
void RemovePause() { --pauses; }
} // namespace

class WindowStackTest : public MenuFixture
{
protected:
    WindowStackTest()
    {
        stack = Root("Stack")->AddComponent<WindowStack>();
        Load();
        Step();
    }

    WindowStack* stack = nullptr;
    std::vector<std::string> log;
    // Declared after the log they refer to, so they are destroyed before it.
    LoggingWindow a{log, "a"}, b{log, "b"}, c{log, "c"};
};

TEST_F(WindowStackTest, PushOpensOnceAndRemoveClosesOnlyWhatIsThere)
{
    WindowStack::Push(&a);
    // A window already on the stack is neither opened nor counted again. The null push and the
    // removal of a window that was never pushed are ignored as well, leaving a count of 1.
    WindowStack::Push(&a);
    WindowStack::Push(nullptr);
    WindowStack::Remove(&b);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Open"}));
    EXPECT_EQ(WindowStack::OpenCount(), 1);
}

TEST_F(WindowStackTest, RemoveInTheMiddleKeepsOrderAndPopClosesTheNewest)
{
    WindowStack::Push(&a);
    WindowStack::Push(&b);
    WindowStack::Push(&c);
    // The stack goes from a, b, c to a, c; the pops then close c and a. The third pop finds it
    // empty and does nothing.
    WindowStack::Remove(&b);
    WindowStack::Pop();
    WindowStack::Pop();
    WindowStack::Pop();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Open", "b.Open", "c.Open", "b.Close", "c.Close", "a.Close"}));
    EXPECT_EQ(WindowStack::OpenCount(), 0);
}

TEST_F(WindowStackTest, SceneLoadForgetsWindowsWithoutClosingThem)
{
    WindowStack::Push(&a);
    // Raising the event by hand stands in for a real load. The stack must drop its entries without
    // calling Close, so the Pop that follows finds nothing and the log still holds just "a.Open".
    OrvelEngine::SceneManagement::SceneManager::instance->sceneLoaded->Invoke();
    WindowStack::Pop();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Open"}));
    EXPECT_EQ(WindowStack::OpenCount(), 0);
}

TEST_F(WindowStackTest, NothingHappensWithoutALiveStack)
{
    // The calls are static and stay callable after the stack is gone. Push then must not even open
    // the window.
    stack->gameObject->Destroy();
    Step();
    WindowStack::Push(&a);
    WindowStack::Pop();
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowStackTest, DestroyedWindowIsSkippedByPop)
{
    GameObject* g = Root("Panel");
    BasicGameWindow* panel = g->AddComponent<BasicGameWindow>();
    WindowStack::Push(&a);
    WindowStack::Push(panel);
    g->Destroy();
    Step();
    // The newest entry is dead by now. A single Pop passes over it and closes the next live window
    // instead of being used up on the dead one.
    WindowStack::Pop();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Open", "a.Close"}));
}

TEST_F(WindowStackTest, BasicWindowShowsAndHidesItsObject)
{
    // Created inactive, so the check after Push proves that Open itself activates the object.
    GameObject* g = Root("Panel", false);
    BasicGameWindow* panel = g->AddComponent<BasicGameWindow>();
    WindowStack::Push(panel);
    EXPECT_TRUE(g->activeSelf());
    WindowStack::Remove(panel);
    EXPECT_FALSE(g->activeSelf());
}

// Sets the static pause hooks to the counting functions for the length of a test and takes them
// away afterwards, so no popper in a later fixture calls into this count.
class WindowPopperTest : public MenuFixture
{
protected:
    WindowPopperTest()
    {
        pauses = 0;
        WindowPopper::addPause = &AddPause;
        WindowPopper::removePause = &RemovePause;
    }
    ~WindowPopperTest() override
    {
        WindowPopper::addPause = nullptr;
        WindowPopper::removePause = nullptr;
    }

    // A popper at (0, -100) opening to (0, 0); inactive until opened when startActive is false.
    WindowPopper* Popper(bool startActive)
    {
        window = Root("Popper", startActive);
        window->transform()->SetLocalPosition(Vector2(0.0f, -100.0f));
        // The marker is a child, so its local (0, 100) is relative to the window at (0, -100) and
        // lands on (0, 0). The window's own position is the closed one.
        Child(window, "WindowPopper.OpenPos")->transform()->SetLocalPosition(Vector2(0.0f, 100.0f));
        WindowPopper* popper = window->AddComponent<WindowPopper>();
        popper->pausesGameplay = true;
        Load();
        Step();
        return popper;
    }

    GameObject* window = nullptr;
};

TEST_F(WindowPopperTest, InactiveWindowRecordsItsPositionsOnFirstOpenAndSlidesOnRealTime)
{
    WindowPopper* popper = Popper(false);
    // Gameplay time stands still from here on, so the movement below can come only from real time.
    SetTimeScale(0.0f);
    popper->Open();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(window->activeSelf());
    Step(0.1f); // the start pass of the newly active window
    Step(0.05f);
    // At most 0.15 s of the 0.2 s slide have passed, so the window must be strictly between its
    // two positions.
    const float half = window->transform()->position().y;
    EXPECT_GT(half, -100.0f);
    EXPECT_LT(half, 0.0f);
    Step(0.1f); // 0.15 + the first frame's delta: still sliding or done depending on the start frame
    Step(0.1f);
    ExpectAt(window, Vector2(0.0f, 0.0f));
    EXPECT_FALSE(popper->animating);
    EXPECT_EQ(window->transform()->childCount(), 0); // the marker is gone
}

TEST_F(WindowPopperTest, EndsExactlyOnTargetOnlyAfterMoreThanTheSlideTime)
{
    WindowPopper* popper = Popper(true);
    popper->Open();
    Step(0.2f);
    EXPECT_TRUE(popper->animating); // exactly 0.2 s is not more than 0.2 s
    Step(0.01f);
    EXPECT_FALSE(popper->animating);
    ExpectAt(window, Vector2(0.0f, 0.0f));
    EXPECT_TRUE(window->activeSelf());
    popper->Close();
    // 0.3 s is more than the slide takes, so the window is back at its closed position and hidden
    // by the end of this step.
    Step(0.3f);
    ExpectAt(window, Vector2(0.0f, -100.0f));
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(WindowPopperTest, RepeatedCallsTakeAndGiveOnePause)
{
    WindowPopper* popper = Popper(true);
    popper->Open();
    // The second Open adds no pause and the second Close gives none back, so the count runs 1, 1,
    // 0, 0. A popper that counted its calls would leave gameplay paused or push the count below
    // zero.
    popper->Open();
    EXPECT_EQ(pauses, 1);
    popper->Close();
    popper->Close();
    EXPECT_EQ(pauses, 0);
}

TEST_F(WindowPopperTest, CloseMidOpenSlidesBackFromWhereItIsAndOpenMidCloseRestartsFromClosed)
{
    WindowPopper* popper = Popper(true);
    popper->Open();
    Step(0.05f);
    const Vector2 midway = window->transform()->position();
    popper->Close();
    // Closing starts from the current position, so the window does not jump. Reopening is
    // different: below, its slide begins again from the closed -100.
    EXPECT_FLOAT_EQ(popper->fromPosition.y, midway.y);
    Step(0.05f);
    popper->Open();
    EXPECT_FLOAT_EQ(popper->fromPosition.y, -100.0f);
    // Open, Close and Open give +1, -1 and +1.
    EXPECT_EQ(pauses, 1);
}
} // namespace MenuTests
