/*
 * Tests an event that calls its listeners through weak references: order of calls, listeners or
 * the event itself dying during a firing, pruning of dead entries, and argument passing. Scenarios
 * are tables of names and small action strings. World subscribes the named subscribers and fires
 * the event; each one called records its name and then carries out its action inside that call. A
 * subscriber owns its listener while the event does not, so erasing the subscriber from the map is
 * enough to end its subscription.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Event.h"

namespace
{
// A test world: subscribers by name, each owning its listener, and one event owned the way every
// owner owns its events. A subscriber may carry one action that runs inside its own call.
struct World;

struct Subscriber
{
    // Not owned: the world holds its subscribers and has to outlive them.
    World* world;
    std::string name;
    std::string action; // "", "kill X", "add X", "destroy event", "kill self"
    stde::shared_ptr<Listener<void, Subscriber>> listener;

    // The listener stores this object's address, so a Subscriber must stay where it was built;
    // copying or moving one would leave the listener calling the old place.
    Subscriber(World* world, std::string name, std::string action)
        : world(world), name(std::move(name)), action(std::move(action)),
          listener(new Listener<void, Subscriber>(&Subscriber::OnEvent, this))
    {
    }

    void OnEvent();
};

struct World
{
    // Held through a shared pointer so that a subscriber can release the event from inside its own
    // call.
    stde::shared_ptr<Event<void>> event{new Event<void>()};
    // The unique pointers keep each subscriber at a fixed address, and erasing an entry destroys
    // both the subscriber and its listener.
    std::map<std::string, std::unique_ptr<Subscriber>> subscribers;
    std::vector<std::string> calls;

    void Subscribe(const std::string& name, const std::string& action = "")
    {
        // Indexing creates an empty pointer for a new name. A known name keeps its existing
        // subscriber and listener, so its action argument is ignored and the same listener gets a
        // second entry.
        auto& subscriber = subscribers[name];
        if (!subscriber)
            subscriber = std::make_unique<Subscriber>(this, name, action);
        event->Subscribe(subscriber->listener);
    }

    // Fires through a local owner, as an owner firing its own member event does.
    std::vector<std::string> Fire()
    {
        calls.clear();
        // After "destroy event" there is nothing to fire, and the second firing of that case
        // reports an empty list.
        if (event)
            event->Invoke();
        return calls;
    }
};

void Subscriber::OnEvent()
{
    // The pointer, and the action below, are copied to locals because the erase can destroy this
    // object while its own method is still running.
    World* w = world;
    w->calls.push_back(name);
    const std::string act = action;
    if (act.rfind("kill ", 0) == 0)
    {
        // A copy as well: with "self" the name would otherwise refer to a string that dies during
        // the erase.
        const std::string victim = act.substr(5) == "self" ? name : act.substr(5);
        w->subscribers.erase(victim); // may destroy this very subscriber: touch nothing after
    }
    else if (act.rfind("add ", 0) == 0)
    {
        // The new subscriber gets no action, so adding does not chain into further changes when it
        // is called later.
        w->Subscribe(act.substr(4));
    }
    else if (act == "destroy event")
    {
        w->event.reset();
    }
}
} // namespace

TEST(Event, FiringRules)
{
    struct Sub
    {
        std::string name;
        std::string action;
    };
    struct Case
    {
        const char* name;
        std::vector<Sub> subscriptions;   // in order; a repeated name subscribes the same listener again
        std::vector<std::string> diedBefore; // subscribers destroyed before the first firing
        std::vector<std::string> firstCalls;
        // Counts entries, dead ones included, which is how the table tells skipping a listener
        // from pruning it.
        uint64_t entriesAfterFirst;
        std::vector<std::string> secondCalls;
    };
    // Pruning happens as the firing reaches an entry. With "kill C", A erases C before its turn,
    // so C's entry is dropped and 2 remain. With "kill self", A's entry has already been passed,
    // so 2 remain although only B is alive, and the next firing removes the dead one. With "add
    // D", 3 entries exist after a firing that called 2.
    const Case cases[] = {
        {"no listeners", {}, {}, {}, 0, {}},
        {"called in subscription order", {{"A", ""}, {"B", ""}, {"C", ""}}, {}, {"A", "B", "C"}, 3, {"A", "B", "C"}},
        {"a dead listener is skipped and pruned", {{"A", ""}, {"B", ""}, {"C", ""}}, {"B"}, {"A", "C"}, 2, {"A", "C"}},
        {"a listener killed by an earlier call is not called and is pruned",
         {{"A", "kill C"}, {"B", ""}, {"C", ""}},
         {},
         {"A", "B"},
         2,
         {"A", "B"}},
        {"a listener that dies after its turn waits for the next firing to be pruned",
         {{"A", "kill self"}, {"B", ""}},
         {},
         {"A", "B"},
         2,
         {"B"}},
        {"a listener subscribed during the firing is first called by the next one",
         {{"A", "add D"}, {"B", ""}},
         {},
         {"A", "B"},
         3,
         {"A", "B", "D"}},
        {"a listener subscribed twice is called twice", {{"A", ""}, {"B", ""}, {"A", ""}}, {}, {"A", "B", "A"}, 3,
         {"A", "B", "A"}},
        {"destroying the event stops the firing at once",
         {{"A", ""}, {"B", "destroy event"}, {"C", ""}},
         {},
         {"A", "B"},
         0,
         {}},
    };
    for (const Case& c : cases)
    {
        World world;
        for (const Sub& s : c.subscriptions)
            world.Subscribe(s.name, s.action);
        for (const std::string& name : c.diedBefore)
            world.subscribers.erase(name);

        EXPECT_EQ(world.Fire(), c.firstCalls) << c.name;
        // The case that destroys the event has no list left to count.
        if (world.event)
        {
            EXPECT_EQ(world.event->listeners.Count(), c.entriesAfterFirst) << c.name;
        }
        EXPECT_EQ(world.Fire(), c.secondCalls) << c.name;
    }
}

TEST(Event, PruningMatchesTheControlBlockNotTheAddress)
{
    // Both listeners live in one piece of storage, the second built after the first died, as a
    // reused pool slot or heap block would give it.
    alignas(Listener<void, Subscriber>) unsigned char storage[sizeof(Listener<void, Subscriber>)];
    // The storage is a local array, so the deleter runs the destructor but must not free the
    // memory.
    auto destroyOnly = [](Listener<void, Subscriber>* listener) { listener->~Listener(); };

    World world;
    Subscriber first(&world, "old", "");
    Subscriber second(&world, "new", "");
    first.listener = stde::shared_ptr<Listener<void, Subscriber>>(
        new (storage) Listener<void, Subscriber>(&Subscriber::OnEvent, &first), destroyOnly);
    world.event->Subscribe(first.listener);
    // The listener dies here, but its entry in the event still holds the control block, which
    // keeps the expired state visible.
    first.listener.reset();

    second.listener = stde::shared_ptr<Listener<void, Subscriber>>(
        new (storage) Listener<void, Subscriber>(&Subscriber::OnEvent, &second), destroyOnly);
    world.event->Subscribe(second.listener);
    // Confirms the setup: the entries compare equal by address, though the first is expired and
    // the second alive. Without this the checks below would prove nothing.
    ASSERT_EQ(world.event->listeners[0], world.event->listeners[1]) << "the two entries share an address";

    // Pruning the dead entry by address would match the live one too and lose it; only the new
    // listener is called, and its entry has to survive.
    EXPECT_EQ(world.Fire(), std::vector<std::string>{"new"});
    ASSERT_EQ(world.event->listeners.Count(), 1u);
    EXPECT_FALSE(world.event->listeners[0].expired());
    EXPECT_EQ(world.Fire(), std::vector<std::string>{"new"});
    second.listener.reset(); // before storage goes
}

TEST(Event, OwnerEmptiesItsEventAfterFiring)
{
    // The awake event's use: fired once, then emptied, so each hook runs once.
    World world;
    world.Subscribe("A");
    world.Subscribe("B");
    EXPECT_EQ(world.Fire(), (std::vector<std::string>{"A", "B"}));
    // Drops both entries while their listeners are still alive, so the empty second firing comes
    // from the clearing and not from pruning.
    world.event->listeners.Clear();
    EXPECT_EQ(world.Fire(), std::vector<std::string>{});
}

namespace
{
struct Counter
{
    int total = 0;
    bool lastFlag = false;
    // The parameter keeps its reference, so the handler can change the caller's variable; a plain
    // bool argument is taken by const reference instead.
    void AddTo(int& value) { value += 10; ++total; }
    void OnFlag(const bool& flag) { lastFlag = flag; ++total; }
};
} // namespace

TEST(Event, ArgumentsReachTheListener)
{
    Counter counter;

    stde::shared_ptr<Event<int&>> byReference(new Event<int&>());
    stde::shared_ptr<Listener<int&, Counter>> adder(new Listener<int&, Counter>(&Counter::AddTo, &counter));
    byReference->Subscribe(adder);
    byReference->Subscribe(adder);
    int value = 1;
    byReference->Invoke(value);
    // The value goes from 1 to 11 to 21, as the listener is subscribed twice; a copy per call
    // would leave it at 1.
    EXPECT_EQ(value, 21) << "both calls see the caller's object, not a copy";

    stde::shared_ptr<Event<bool>> flag(new Event<bool>());
    stde::shared_ptr<Listener<bool, Counter>> onFlag(new Listener<bool, Counter>(&Counter::OnFlag, &counter));
    flag->Subscribe(onFlag);
    flag->Invoke(true);
    EXPECT_TRUE(counter.lastFlag);
    // Two calls from the double subscription and one from the flag event.
    EXPECT_EQ(counter.total, 3);
}

TEST(Event, HoldsNoOwnerOfItsListeners)
{
    World world;
    world.Subscribe("A");
    // Bound by reference, because a copy of the pointer would itself be an owner and raise the
    // count to 2.
    const auto& listener = world.subscribers["A"]->listener;
    EXPECT_EQ(listener.use_count(), 1);
    EXPECT_EQ(listener.weak_count(), 2) << "the owners' one weak reference plus the event's entry";
    world.Fire();
    // Any ownership taken during the call has to be released by its end, or the listener would
    // outlive its subscriber.
    EXPECT_EQ(listener.use_count(), 1) << "a firing gives back what it took";
    EXPECT_EQ(listener.weak_count(), 2);
}
