#include "engine/ui/EventSystem.h"

#include <sstream>

#include "tests/engine/ui/PointerFixture.h"

namespace PointerTests
{
namespace
{
const Vector2 over(10.0f, -10.0f);
const Vector2 outside(500.0f, 300.0f);

// The calls of each frame joined by spaces, frames separated by " | ".
std::string Joined(const std::vector<std::vector<std::string>>& frames)
{
    std::ostringstream out;
    for (size_t f = 0; f < frames.size(); ++f)
    {
        if (f > 0)
            out << " | ";
        for (size_t i = 0; i < frames[f].size(); ++i)
            out << (i > 0 ? " " : "") << frames[f][i];
    }
    return out.str();
}

class EventSystemTest : public PointerFixture
{
};

TEST_F(EventSystemTest, PointerSequencesGiveEnterExitClickDownAndUpInOrder)
{
    struct Step
    {
        Vector2 position;
        bool held;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    const Case cases[] = {
        {"press and release over it", {{over, false}, {over, true}, {over, false}}, "A.Enter | A.Down | A.Click A.Up"},
        {"press outside, release over it", {{outside, true}, {over, true}, {over, false}}, " | A.Enter | "},
        {"press over, leave, come back, release",
         {{over, false}, {over, true}, {outside, true}, {over, true}, {over, false}},
         "A.Enter | A.Down | A.Exit | A.Enter | A.Click A.Up"},
        {"press over, leave, release outside",
         {{over, false}, {over, true}, {outside, true}, {outside, false}},
         "A.Enter | A.Down | A.Exit | A.Up"},
        {"first met under the pointer", {{over, false}, {over, false}}, "A.Enter | "},
        {"entering while pressing", {{over, true}, {over, false}}, "A.Enter A.Down | A.Click A.Up"},
        {"nothing under the pointer any more", {{over, false}, {outside, false}}, "A.Enter | A.Exit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* a = Widget("A", Vector2(0.0f, 0.0f), 100.0f, 100.0f);
        Probe(a);
        std::vector<std::vector<std::string>> frames;
        for (const Step& step : c.steps)
        {
            Frame(step.position, step.held);
            frames.push_back(TakeCalls());
        }
        EXPECT_EQ(Joined(frames), c.expected);
        // A fresh scene and event system for the next case.
        scene().RemoveRootGameObject(*a);
        Frame(outside, false);
        EventSystem::Destroy();
        EventSystem::Instantiate();
        TakeCalls();
    }
}

// A press held since before a widget appeared under the pointer (the press loaded its scene) neither
// presses nor clicks it on release; a press in the widget's first frame does.
TEST_F(EventSystemTest, APressFromBeforeAWidgetWasMetDoesNotClickIt)
{
    Frame(outside, true);
    OrvelEngine::Input::instance->keysDown.Clear(); // the frame of the press is over
    Probe(Widget("A", Vector2(0.0f, 0.0f), 100.0f, 100.0f));
    Frame(over, true);
    Frame(over, false);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>({"A.Enter"}));
}

TEST_F(EventSystemTest, TheHoveredChainRunsFromTheTopmostHitUpToTheRoot)
{
    GameObject* panel = Widget("Panel", Vector2(0.0f, 0.0f), 400.0f, 400.0f);
    GameObject* lower = Widget("Lower", Vector2(0.0f, 0.0f), 100.0f, 100.0f, panel);
    GameObject* upper = Widget("Upper", Vector2(0.0f, 0.0f), 100.0f, 100.0f, panel);
    Probe(panel);
    Probe(lower);
    Probe(upper);

    Frame(over, false);

    // The later sibling is drawn on top: it is hovered, its earlier sibling is not, although the
    // pointer is over both; the child is processed before its parent.
    EXPECT_EQ(Chain(), (std::vector<std::string>{"Upper", "Panel"}));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Upper.Enter", "Panel.Enter"}));

    // Over the panel only.
    Frame(Vector2(150.0f, 150.0f), false);
    EXPECT_EQ(Chain(), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Upper.Exit"}));
}

TEST_F(EventSystemTest, OnlyAnEnabledRaycastTargetGraphicIsHovered)
{
    struct Case
    {
        const char* name;
        bool raycastTarget;
        bool graphicEnabled;
        bool hovered;
    };
    const Case cases[] = {
        {"raycast target", true, true, true},
        {"not a raycast target", false, true, false},
        {"disabled graphic", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* a = Widget("A", Vector2(0.0f, 0.0f), 100.0f, 100.0f, nullptr, c.raycastTarget);
        a->graphic->enabled = c.graphicEnabled;
        Frame(over, false);
        EXPECT_EQ(Chain().size(), c.hovered ? 1u : 0u);
        scene().RemoveRootGameObject(*a);
    }

    // No graphic at all: the rect alone is never hovered.
    GameObject* bare = Root("Bare");
    bare->AddComponent<OrvelEngine::UI::RectTransform>();
    Frame(over, false);
    EXPECT_TRUE(Chain().empty());
}

TEST_F(EventSystemTest, TheRectangleFollowsTheMatrixOfTheWalk)
{
    // A 50 x 50 rectangle under a parent scaled by 2 covers 100 x 100 around (100, 0); its boundary
    // counts as inside.
    GameObject* scaled = Root("Scaled");
    scaled->transform()->SetLocalScale(Vector2(2.0f, 2.0f));
    Widget("A", Vector2(50.0f, 0.0f), 50.0f, 50.0f, scaled);
    struct Case
    {
        Vector2 pointer;
        bool hovered;
    };
    const Case cases[] = {
        {Vector2(100.0f, 0.0f), true},  {Vector2(140.0f, 40.0f), true}, {Vector2(150.0f, 50.0f), true},
        {Vector2(151.0f, 0.0f), false}, {Vector2(100.0f, -51.0f), false}, {Vector2(0.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
        Frame(c.pointer, false);
        EXPECT_EQ(Chain().size(), c.hovered ? 2u : 0u);
    }
}

TEST_F(EventSystemTest, OneRecordIsSharedByTheFrameAndClearedByTheNextFrame)
{
    GameObject* panel = Widget("Panel", Vector2(0.0f, 0.0f), 400.0f, 400.0f);
    GameObject* button = Widget("Button", Vector2(0.0f, 0.0f), 100.0f, 100.0f, panel);
    Probe(button)->takesEvents = true;
    Probe(panel);

    Frame(over, false);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Button.Enter", "Panel.Enter(used)"}));
    EXPECT_TRUE(EventSystem::instance->pointerEventData.used);

    // The next frame starts with a clear record: the press reaches the button unused.
    Frame(over, true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Button.Down", "Panel.Down(used)"}));
}

TEST_F(EventSystemTest, AnInactiveObjectKeepsItsStateAndGetsExitWhenItComesBackElsewhere)
{
    GameObject* a = Widget("A", Vector2(0.0f, 0.0f), 100.0f, 100.0f);
    Probe(a);
    Frame(over, false);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.Enter"}));

    a->SetActive(false);
    Frame(outside, false);
    EXPECT_TRUE(TakeCalls().empty());

    a->SetActive(true);
    Frame(outside, false);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.Exit"}));
}

TEST_F(EventSystemTest, NewFrameForgetsTheStateOfDeadComponentsInOrder)
{
    GameObject* a = Root("A");
    stde::shared_ptr<PointerProbe> first(new PointerProbe(a));
    stde::shared_ptr<PointerProbe> second(new PointerProbe(a));
    stde::shared_ptr<PointerProbe> third(new PointerProbe(a));
    EventSystem::ProcessHandler(*first);
    EventSystem::ProcessHandler(*second);
    EventSystem::ProcessHandler(*third);
    // A component without any handler interface gets no record.
    EventSystem::ProcessHandler(*a->transform());
    ASSERT_EQ(EventSystem::instance->modules.Count(), 3u);

    second.reset();
    EventSystem::NewFrame();

    ASSERT_EQ(EventSystem::instance->modules.Count(), 2u);
    EXPECT_EQ(EventSystem::instance->modules[0].component.get(), first.get());
    EXPECT_EQ(EventSystem::instance->modules[1].component.get(), third.get());
}
} // namespace
} // namespace PointerTests
