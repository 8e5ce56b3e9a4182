/*
 * Checks which contacts a physics step finds, in what order both sides hear of them, and how
 * contacts end when a collider is moved away or disabled. Most tests place a few objects, call
 * Physics::Step and compare the taken events with an exact list. Contacts persist between steps,
 * so the same overlap reads as enter first and as stay later. The last test leaves the step out
 * and drives the event dispatch directly.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/CollisionsFound.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
// Disables the collider of another object when its own object leaves a trigger.
class DisableOnExit : public ContactLog
{
public:
    // The target starts as null because the two objects that disable each other must both exist
    // first; until it is set, the script only logs.
    explicit DisableOnExit(GameObject* owner) : ContactLog(owner), target(nullptr) {}
    void OnTriggerExit(GameObject& other) override
    {
        // Logged before the target is disabled, since disabling may run another exit handler
        // inside this call; this object's own exit therefore comes first in the list.
        ContactLog::OnTriggerExit(other);
        if (target != nullptr)
            target->SetEnabled(false);
    }
    // Not owned; the collider must outlive the contacts of this script's object.
    Collider2D* target;
};

class PhysicsTest : public PhysicsFixture
{
protected:
    // A trigger box without a body at the origin and a resting solid ball body inside it.
    void TriggerAndBall()
    {
        // Both objects sit at the origin, so they overlap from the first step, and both get a log
        // so that the two sides of each contact can be seen.
        trigger = Root("trigger", {0, 0});
        triggerBox = AddBox(trigger, 4, 4, true);
        ball = Root("ball", {0, 0});
        AddBody(ball);
        AddCircle(ball, 1);
        Listen(trigger);
        Listen(ball);
    }

    // A fresh active scene with a camera at the origin.
    void NewScene()
    {
        // Replaces the scene together with its camera, since a step without a camera moves
        // nothing. Main is reset before the new camera is added, so the old scene's camera is no
        // longer in that place.
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("next"));
        Camera::ResetMain();
        Root("Main Camera", {0, 0})->AddComponent<Camera>();
    }

    // These three stay null until a test or TriggerAndBall fills them.
    GameObject* trigger = nullptr;
    BoxCollider2D* triggerBox = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(PhysicsTest, ATriggerReportsEnterThenStayThenExitToBothSidesTriggerFirst)
{
    TriggerAndBall();
    Physics::Step(0.02f);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({"trigger.TriggerEnter:ball", "ball.TriggerEnter:trigger"}));
    for (int step = 0; step < 2; ++step)
    {
        Physics::Step(0.02f);
        EXPECT_EQ(TakeEvents(), std::vector<std::string>({"trigger.TriggerStay:ball", "ball.TriggerStay:trigger"}));
    }
    // At x = 100 the ball of radius 1 is far outside the 4 by 4 box, so the next step must report
    // the exit, and the one after it nothing.
    ball->transform()->SetPosition({100, 0});
    Physics::Step(0.02f);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({"trigger.TriggerExit:ball", "ball.TriggerExit:trigger"}));
    Physics::Step(0.02f);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PhysicsTest, OnlySimulatedBodiesTriggersAndActiveSubtreesTakePart)
{
    struct Case
    {
        const char* what;
        bool body;       // the other object has a body
        bool simulated;  // and it is simulated
        bool trigger;    // its collider is a trigger
        bool activeRoot; // the trigger's root is active
        bool events;
    };
    // The first row meets every condition and is the only one to give events. Each later row
    // changes a single condition, so a failure points at the rule that broke.
    const Case cases[] = {
        {"solid body", true, true, false, true, true},
        {"trigger body", true, true, true, true, false},
        {"solid collider without a body", false, true, false, true, false},
        {"body not simulated", true, false, false, true, false},
        {"trigger under an inactive root", true, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        // A new scene for each row keeps the previous row's objects from adding contacts.
        NewScene();
        // The zone itself is always active; only its root varies, which tests that an inactive
        // parent takes the whole subtree out.
        GameObject* root = Root("root", {0, 0}, c.activeRoot);
        GameObject* zone = Child(root, "zone", {0, 0});
        AddCircle(zone, 5, true);
        Listen(zone);
        // One unit from the centre of a zone of radius 5, so overlap is never what decides a row.
        GameObject* other = Root("other", {1, 0});
        if (c.body)
            AddBody(other)->simulated = c.simulated;
        AddCircle(other, 1, c.trigger);
        Physics::Step(0.02f);
        EXPECT_EQ(TakeEvents().empty(), !c.events) << c.what;
    }
}

TEST_F(PhysicsTest, ASolidColliderWithoutABodyNeitherStopsNorTouches)
{
    GameObject* post = Root("post", {5, 0});
    AddBox(post, 2, 10);
    GameObject* runner = Root("runner", {0, 0});
    AddBody(runner)->velocity = Vector2(100, 0);
    AddCircle(runner, 1);
    Listen(runner);
    // In this step the runner covers 100 * 0.1 = 10 units, which takes it through the post at x =
    // 5. Ending at exactly 10 shows that nothing held it back.
    Physics::Step(0.1f);
    EXPECT_TRUE(Near(PositionOf(runner), {10, 0}));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PhysicsTest, DisablingATriggerEndsItsContactsAtOnceAndOnlyOnce)
{
    TriggerAndBall();
    Physics::Step(0.02f);
    // Drops the enter events, so that only the exits are compared below.
    TakeEvents();
    triggerBox->SetEnabled(false);
    // No step has run since the collider was disabled, so the exits must come from SetEnabled
    // itself, and both sides' contact lists must already be empty.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({"trigger.TriggerExit:ball", "ball.TriggerExit:trigger"}));
    EXPECT_EQ(triggerBox->contacts.Count(), 0u);
    EXPECT_EQ(ball->collider2D->contacts.Count(), 0u);
    // Without a step in between, enabling finds no new contact, so disabling again has none to end
    // and no second exit may appear.
    triggerBox->SetEnabled(true);
    triggerBox->SetEnabled(false);
    Physics::Step(0.02f);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PhysicsTest, AnExitHandlerThatDisablesAnotherContactEndsEachContactOnce)
{
    // One trigger touching two bodies, each of which disables the other's collider when it leaves
    // the trigger: the second contact ends inside the first one's exit.
    trigger = Root("trigger", {0, 0});
    // The box reaches both balls of radius 1 at x = -2 and x = 2, while the balls are too far
    // apart to touch each other.
    triggerBox = AddBox(trigger, 10, 10, true);
    GameObject* a = Root("a", {-2, 0});
    AddBody(a);
    CircleCollider2D* colA = AddCircle(a, 1);
    GameObject* b = Root("b", {2, 0});
    AddBody(b);
    CircleCollider2D* colB = AddCircle(b, 1);
    auto* onA = new DisableOnExit(a);
    // The shared pointer takes ownership of the script; the raw pointer is kept just to set the
    // target once both colliders exist.
    a->AttachComponent(stde::shared_ptr<OrvelEngine::Component>(onA));
    auto* onB = new DisableOnExit(b);
    b->AttachComponent(stde::shared_ptr<OrvelEngine::Component>(onB));
    onA->target = colB;
    onB->target = colA;
    Physics::Step(0.02f);
    EXPECT_EQ(TakeEvents().size(), 2u); // the bodies hear their enters
    // The trigger has no log of its own, so its two contacts give two events above instead of
    // four.
    EXPECT_EQ(triggerBox->contacts.Count(), 2u);

    // If a leaves first, its handler disables b's collider, which ends b's contact while the
    // trigger is still working through its list; b's handler then disables a's collider in turn.
    // Each body must still hear exactly one exit.
    triggerBox->SetEnabled(false);
    std::vector<std::string> events = TakeEvents();
    // Which body leaves first is not part of the expectation, so the events are sorted before
    // comparing.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, std::vector<std::string>({"a.TriggerExit:trigger", "b.TriggerExit:trigger"}));
    EXPECT_EQ(triggerBox->contacts.Count(), 0u);
    EXPECT_EQ(colA->contacts.Count(), 0u);
    EXPECT_EQ(colB->contacts.Count(), 0u);
}

TEST_F(PhysicsTest, AStepWithoutACameraMovesNothingAndLogsNothing)
{
    // The new scene gets no camera, and resetting main lets go of the fixture's. A normal step
    // would carry the drifter 10 * 0.1 = 1 unit; here it must stay where it is.
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("dark"));
    Camera::ResetMain();
    GameObject* g = Root("drifter", {0, 0});
    AddBody(g)->velocity = Vector2(10, 0);
    Physics::Step(0.1f);
    EXPECT_TRUE(Near(PositionOf(g), {0, 0}));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(PhysicsTest, TheDispatchFiresListByListAndSkipsReceiversThatAreGone)
{
    GameObject* a = Root("a", {0, 0});
    GameObject* b = Root("b", {0, 0});
    Listen(a);
    Listen(b);
    OrvelEngine::CollisionsFound found;
    // The exit is added before the collider enter but expected after it, which shows that the
    // order comes from the lists and not from the calls. Each Add call yields an event for both
    // objects.
    found.AddTriggerExit(*a, *b);
    found.AddColliderEnter(*a, *b);
    {
        // The only owning pointer ends with this block, so the receiver is destroyed before
        // Dispatch runs.
        stde::shared_ptr<GameObject> gone(new GameObject("gone", true));
        Listen(gone.get());
        OrvelEngine::CollisionsFound::OnTriggerEnterEvents entry;
        // An observer does not keep its object alive but can tell that it is gone, which lets
        // Dispatch skip the entry instead of calling into a destroyed object.
        entry.receiver = gone->observer_from_this<GameObject>();
        entry.other = a;
        found.triggerEnter.Add(entry);
    }
    found.Dispatch();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({"a.ColliderEnter:b", "b.ColliderEnter:a",
                                                      "a.TriggerExit:b", "b.TriggerExit:a"}));
}
} // namespace PhysicsTests
