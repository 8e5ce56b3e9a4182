/*
 * Checks what a script hears and in what order: contact events of its owner, coroutines next to
 * its update, and its registered type. The tests put a Probe on a root, fire an event or call a
 * hook directly, and compare the names collected in HookLog.
 */
#include <gtest/gtest.h>
#include <rttr/type>

#include "tests/engine/scene/FrameFixture.h"

namespace SceneTests
{

class ScriptTest : public FrameFixture
{
};

TEST_F(ScriptTest, EachContactEventReachesItsHookEvenWhenDisabled)
{
    GameObject* self = Root("Self");
    GameObject* other = Root("Other");
    Probe* probe = self->AddComponent<Probe>();
    probe->enabled = false; // and never started: delivery looks at neither

    struct Case
    {
        // Pointer to the accessor that returns the event, so one loop can cover all four.
        Event<GameObject&>& (GameObject::*event)();
        std::string hook;
    };
    const Case cases[] = {
        {&GameObject::onColliderEnter, "Self.OnColliderEnter(Other)"},
        {&GameObject::onTriggerEnter, "Self.OnTriggerEnter(Other)"},
        {&GameObject::onTriggerStay, "Self.OnTriggerStay(Other)"},
        {&GameObject::onTriggerExit, "Self.OnTriggerExit(Other)"},
    };
    for (const Case& c : cases)
    {
        (self->*c.event)().Invoke(*other);
        // Comparing the whole list also shows that no other hook answered the event.
        EXPECT_EQ(TakeHooks(), (Hooks{c.hook}));
    }
}

TEST_F(ScriptTest, AReleasedScriptNoLongerHearsItsOwnersEvents)
{
    GameObject* self = Root("Self");
    GameObject* other = Root("Other");
    Probe* probe = self->AddComponent<Probe>();
    Load();
    self->RemoveComponent(probe);
    // Removal is deferred until this frame, so probe must not be used afterwards.
    Frame(); // pre-destroy work, then the sync lets it go
    TakeHooks();

    self->onTriggerEnter().Invoke(*other);
    EXPECT_EQ(TakeHooks(), Hooks{});
    EXPECT_EQ(self->onTriggerEnter().listeners.Count(), 0u); // the dead entry was pruned
}

TEST_F(ScriptTest, UpdateRunsBeforeTheCoroutinesAndFixedUpdateRunsAlone)
{
    GameObject* g = Root("G");
    Probe* probe = g->AddComponent<Probe>();
    // Started from Update: polled in the same update, right after it.
    probe->onUpdate = [probe]() {
        probe->StartCoroutine(stde::shared_ptr<OrvelEngine::YieldInstruction>(), []() {
            HookLog().push_back("G.body");
            return stde::shared_ptr<OrvelEngine::Coroutine>();
        });
    };
    // Called directly without Load, so no Awake or Start entries appear in the list.
    probe->OnUpdate();
    probe->OnFixedUpdate();
    // Leaves no entry in the expected list.
    probe->OnApplicationPause(true);
    EXPECT_EQ(TakeHooks(), (Hooks{"G.Update", "G.body", "G.FixedUpdate"}));
}

TEST_F(ScriptTest, IsRegisteredAsScriptBelowBehavior)
{
    GameObject* g = Root("G");
    Probe* probe = g->AddComponent<Probe>();
    const rttr::type script = rttr::type::get_by_name("Script");
    ASSERT_TRUE(script.is_valid());
    EXPECT_TRUE(script.is_derived_from(rttr::type::get_by_name("Behavior")));
    // The object is a Probe, yet it reports the registered name "Script".
    EXPECT_EQ(probe->ToString(), "Script");
    const auto properties = script.get_properties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties.begin()->get_name().to_string(), "isEnabled");
}
} // namespace SceneTests
