/*
 * Checks buttons, toggles and plain selectables by playing mouse frames at them. Each Frame call
 * sets the mouse, lets the event system find the hovered chain and runs the update pass, which
 * calls the pointer handlers; the tests then read the text's colour and the listeners' counts.
 * Entering, leaving, pressing and releasing are told apart by comparing frames, so the order of
 * the Frame calls is part of each test.
 */
#include "engine/ui/Selectable.h"

#include "core/Listener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/PointerFixture.h"

namespace PointerTests
{
namespace
{
using OrvelEngine::Color;
using OrvelEngine::UI::Button;
using OrvelEngine::UI::Selectable;
using OrvelEngine::UI::Toggle;

// A widget here is 100 by 100, so one at the origin reaches 50 units each way: the first point
// hits it and the second misses, while both stay inside the 1600 by 900 view.
const Vector2 over(0.0f, 0.0f);
const Vector2 outside(500.0f, 300.0f);
const Color normal(1.0f, 0.0f, 0.0f, 1.0f);
const Color highlighted(0.0f, 1.0f, 0.0f, 1.0f);
const Color pressed(0.0f, 0.0f, 1.0f, 1.0f);

// Counts the firings of a button's click event and remembers what a toggle's listeners were given.
struct Counter
{
    void OnClick() { ++clicks; }
    void OnToggle(Toggle& changed)
    {
        ++clicks;
        seenOn = changed.isOn;
        // The toggle passes a copy, so this flip must be lost. If it reached the toggle, the first
        // click would leave it on and the test's state check would fail.
        changed.isOn = !changed.isOn; // must not reach the toggle
    }
    int clicks = 0;
    bool seenOn = false;
};

// Ties each widget's state to a colour on its own text, so a test can read the state back from the
// graphic.
class SelectableTest : public PointerFixture
{
protected:
    // A 100 x 100 widget at position with a T that tints its own text, awoken and started.
    template <class T>
    T* Widget(const char* name, Vector2 position = over, GameObject* parent = nullptr)
    {
        GameObject* go = PointerFixture::Widget(name, position, 100.0f, 100.0f, parent);
        T* widget = go->AddComponent<T>();
        widget->transition = Selectable::Transition::ColorTint;
        widget->colorState.normal = normal;
        widget->colorState.highlighted = highlighted;
        widget->colorState.pressed = pressed;
        // Awake finds the target graphic and Start colours it, so the transition and the colours
        // have to be set before, and the two calls have to keep this order.
        widget->Awake();
        widget->Start();
        return widget;
    }

    // Pairs the next listener with the counter of the same index, taken before the push. There are
    // four counters, so at most four buttons can be counted until the listeners are cleared.
    Counter* Count(Button* button)
    {
        listeners.push_back(stde::shared_ptr<Listener<void, Counter>>(
            new Listener<void, Counter>(&Counter::OnClick, &counters[listeners.size()])));
        button->onClick->Subscribe(listeners.back());
        return &counters[listeners.size() - 1];
    }

    // Reads the state from which channel is full. Exact comparison works because the colours are
    // copied, not computed. A colour that matches no state, such as the default one, comes out as
    // white.
    static std::string Shown(Selectable* s)
    {
        const Color& c = s->gameObject->graphic->color;
        if (c.r == 1.0f && c.g == 0.0f)
            return "normal";
        if (c.g == 1.0f && c.r == 0.0f)
            return "highlighted";
        if (c.b == 1.0f && c.r == 0.0f)
            return "pressed";
        return "white";
    }

    // The listeners point into this array, so it has to stay in place while they are subscribed.
    Counter counters[4];
    std::vector<stde::shared_ptr<Listener<void, Counter>>> listeners;
};

// Dragging off a held button shows it normal, and dragging back shows it pressed again. The
// release over it counts one click and leaves it normal, not highlighted: only leaving and
// entering again brings the highlight back.
TEST_F(SelectableTest, AButtonShowsItsStatesAndClicksOnReleaseOverIt)
{
    Button* button = Widget<Button>("Play");
    Counter* counter = Count(button);
    EXPECT_EQ(Shown(button), "normal"); // Start applies the normal colour to the text

    struct Step
    {
        Vector2 position;
        bool held;
        const char* shown;
        int clicks;
    };
    const Step steps[] = {
        {over, false, "highlighted", 0}, {over, true, "pressed", 0},   {outside, true, "normal", 0},
        {over, true, "pressed", 0},      {over, false, "normal", 1},   {over, false, "normal", 1},
        {outside, false, "normal", 1},   {over, false, "highlighted", 1},
    };
    int frame = 0;
    for (const Step& step : steps)
    {
        Frame(step.position, step.held);
        EXPECT_EQ(Shown(button), step.shown) << "frame " << frame;
        EXPECT_EQ(counter->clicks, step.clicks) << "frame " << frame;
        ++frame;
    }
}

// The enter takes the visible state in such a frame, so the button is highlighted and not marked
// pressed. The click does not depend on that mark, and the release still fires it.
TEST_F(SelectableTest, EnteringAndPressingInOneFrameIsNotAPressButReleasingStillClicks)
{
    Button* button = Widget<Button>("Play");
    Counter* counter = Count(button);
    Frame(over, true);
    EXPECT_EQ(Shown(button), "highlighted");
    EXPECT_FALSE(button->pressed);
    Frame(over, false);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(SelectableTest, OnlyTheTopmostButtonTakesThePressAndTheClick)
{
    struct Case
    {
        const char* name;
        bool nested;
    };
    for (const Case& c : {Case{"stacked siblings", false}, Case{"a button inside a button", true}})
    {
        SCOPED_TRACE(c.name);
        Button* lower = Widget<Button>("Lower");
        Button* upper = Widget<Button>("Upper", over, c.nested ? lower->gameObject : nullptr);
        Counter* lowerClicks = Count(lower);
        Counter* upperClicks = Count(upper);
        // The pointer enters in a frame of its own, because a press in the same frame as the enter
        // would not show as pressed.
        Frame(outside, false);
        Frame(over, false);
        Frame(over, true);
        EXPECT_EQ(Shown(upper), "pressed");
        EXPECT_NE(Shown(lower), "pressed");
        Frame(over, false);
        EXPECT_EQ(upperClicks->clicks, 1);
        EXPECT_EQ(lowerClicks->clicks, 0);
        // Removing the lower button takes a nested upper one with it, so only a sibling has to be
        // removed separately.
        scene().RemoveRootGameObject(*lower->gameObject);
        if (!c.nested)
            scene().RemoveRootGameObject(*upper->gameObject);
        // The extra frame lets the scene lists and the hovered chain drop the removed objects
        // before the next case. Clearing the listeners makes Count start at the first counter
        // again, which is why the counters are zeroed too.
        Frame(outside, false);
        listeners.clear();
        for (Counter& counter : counters)
            counter = Counter();
    }
}

TEST_F(SelectableTest, TransitionsThatDoNotApplyChangeNoGraphic)
{
    struct Case
    {
        const char* name;
        Selectable::Transition transition;
    };
    const Case cases[] = {
        {"None", Selectable::Transition::None},
        {"Animation", Selectable::Transition::Animation},
        {"SpriteSwap on a text", Selectable::Transition::SpriteSwap},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Button* button = Widget<Button>("Play");
        button->transition = c.transition;
        // Start has already tinted the text with the normal colour, as the widget is created with
        // ColorTint. Resetting it to white makes any later tint visible.
        button->gameObject->graphic->color = Color();
        Frame(over, false);
        Frame(over, true);
        EXPECT_EQ(Shown(button), "white");
        scene().RemoveRootGameObject(*button->gameObject);
        // Also releases the button held two frames earlier, so the next case starts with the mouse
        // up.
        Frame(outside, false);
    }
}

TEST_F(SelectableTest, AwakeFindsTheTargetByNameOrLeavesItEmpty)
{
    GameObject* label = PointerFixture::Widget("Label", outside, 10.0f, 10.0f);
    GameObject* go = PointerFixture::Widget("Play", over, 100.0f, 100.0f);
    Selectable* plain = go->AddComponent<Selectable>();

    plain->targetGraphic = "Label";
    plain->Awake();
    EXPECT_EQ(plain->target.get(), label->graphic);

    // A second Awake that finds nothing has to drop the target found before, not keep it.
    plain->targetGraphic = "Missing";
    plain->Awake();
    EXPECT_TRUE(plain->target.expired());
    plain->transition = Selectable::Transition::ColorTint;
    plain->ShowPressed(); // nothing to show on
}

// The toggle starts on, so the first click turns it off and fades the mark to 0, and the second
// brings it back to 1. Each fade is set up with a duration of 0.1 s and no time elapsed.
TEST_F(SelectableTest, AToggleClickFlipsFadesTheCheckMarkAndReportsADetachedCopy)
{
    GameObject* mark = PointerFixture::Widget("Check", outside, 10.0f, 10.0f);
    GameObject* go = PointerFixture::Widget("Sound", over, 100.0f, 100.0f);
    Toggle* toggle = go->AddComponent<Toggle>();
    toggle->graphic = "Check";
    toggle->toggleTransition = Toggle::ToggleTransition::Fade;
    toggle->Awake();
    toggle->Start();
    Counter counter;
    stde::shared_ptr<Listener<Toggle&, Counter>> listener(new Listener<Toggle&, Counter>(&Counter::OnToggle, &counter));
    toggle->onValueChanged->Subscribe(listener);
    // Taken after the toggle itself has been created, so only the copies made by the clicks could
    // change it.
    const int64_t freeSlots = ObjectPool<Toggle>::FreeCount();

    OrvelEngine::UI::Graphic& check = *mark->graphic;
    struct Step
    {
        bool isOn;
        float fadeTo;
    };
    for (const Step& step : {Step{false, 0.0f}, Step{true, 1.0f}})
    {
        // Pressing without hovering first is enough here, since the release alone makes the click.
        Frame(over, true);
        Frame(over, false);
        EXPECT_EQ(toggle->isOn, step.isOn);
        EXPECT_EQ(counter.seenOn, step.isOn); // the listener saw the new state
        EXPECT_EQ(check.fadeTo.a, step.fadeTo);
        EXPECT_EQ(check.fadeDuration, 0.1f);
        EXPECT_EQ(check.fadeElapsed, 0.0f);
        // The fade runs in the graphic's update: 0.1 s brings the tint to the end.
        OrvelEngine::Time::instance->deltaTime = 0.11f;
        check.OnUpdate();
        EXPECT_EQ(check.tint.a, step.fadeTo);
    }
    EXPECT_EQ(counter.clicks, 2);
    // The copies handed to the listener took no pool slot and gave none back.
    EXPECT_EQ(ObjectPool<Toggle>::FreeCount(), freeSlots);
}

// The button's copy gets an event of its own with no listeners, so clicking one never fires the
// other's. It keeps the target's name but not the target, which is left for its own Awake to find.
TEST_F(SelectableTest, ClonesCopyTheLookButNotTheListenersOrTheToggleState)
{
    Button* button = Widget<Button>("Play");
    button->targetGraphic = "Label";
    Count(button);
    stde::shared_ptr<GameObject> other(new GameObject("Copy", true));
    stde::shared_ptr<Button> buttonCopy = stde::dynamic_pointer_cast<Button>(button->Clone(*other));
    ASSERT_TRUE(buttonCopy);
    EXPECT_NE(buttonCopy->onClick.get(), button->onClick.get());
    EXPECT_EQ(buttonCopy->onClick->listeners.Count(), 0u);
    EXPECT_EQ(buttonCopy->transition, Selectable::Transition::ColorTint);
    EXPECT_EQ(buttonCopy->colorState.pressed.b, 1.0f);
    EXPECT_EQ(buttonCopy->targetGraphic, "Label");
    EXPECT_TRUE(buttonCopy->target.expired());

    Toggle* toggle = Widget<Toggle>("Sound", outside);
    // Switched off so that the copy, which is expected to be on, shows that the state was not
    // taken over.
    toggle->isOn = false;
    toggle->graphic = "Check";
    toggle->toggleTransition = Toggle::ToggleTransition::Fade;
    toggle->animationState.pressed = "Press";
    stde::shared_ptr<GameObject> third(new GameObject("Copy2", true));
    stde::shared_ptr<Toggle> toggleCopy = stde::dynamic_pointer_cast<Toggle>(toggle->Clone(*third));
    ASSERT_TRUE(toggleCopy);
    EXPECT_TRUE(toggleCopy->isOn);
    EXPECT_EQ(toggleCopy->graphic, "");
    EXPECT_EQ(toggleCopy->toggleTransition, Toggle::ToggleTransition::Fade);
    EXPECT_EQ(toggleCopy->animationState.pressed, "");
    EXPECT_EQ(toggleCopy->colorState.highlighted.g, 1.0f);
}
} // namespace
} // namespace PointerTests
