/*
 * Checks when a Behavior's hooks run, using a Recorder that notes each call as the object's name
 * and the hook's name. TakeHooks returns the notes in order, so a test fixes both which hooks ran
 * and their sequence.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
using Hooks = std::vector<std::string>;

class BehaviorTest : public SceneFixture
{
};

TEST_F(BehaviorTest, SetEnabledCallsAHookOnlyOnAChangeInAnActiveHierarchy)
{
    GameObject* on = Root("On");
    GameObject* off = Child(Root("Parent", false), "Off");
    Recorder* a = on->AddComponent<Recorder>();
    Recorder* b = off->AddComponent<Recorder>();

    a->SetEnabled(true); // unchanged
    a->SetEnabled(false);
    a->SetEnabled(true);
    // Off sits under an inactive parent, so both changes reach the flag but call no hook.
    b->SetEnabled(false);
    b->SetEnabled(true);
    // Before any Awake and whether or not the game runs.
    EXPECT_EQ(TakeHooks(), (Hooks{"On.OnDisable", "On.OnEnable"}));
    EXPECT_TRUE(b->IsEnabled());
}

TEST_F(BehaviorTest, TryStartStartsOnceAndPreDestroyRunsDestroyThenDisable)
{
    GameObject* g = Root("G");
    Recorder* r = g->AddComponent<Recorder>();
    r->TryStart();
    r->TryStart();
    EXPECT_TRUE(r->started);
    // Written straight to the field, so the one OnDisable recorded comes from OnPreDestroy, which
    // calls it even on a disabled behavior.
    r->enabled = false;
    r->OnPreDestroy();
    EXPECT_EQ(TakeHooks(), (Hooks{"G.Start", "G.OnDestroy", "G.OnDisable"}));

    Recorder copy(g);
    r->CopyStateTo(copy);
    // The copy takes over enabled but not started, although the source has started.
    EXPECT_FALSE(copy.enabled);
    EXPECT_FALSE(copy.started);
}

TEST_F(BehaviorTest, IsEnabledIsReflectedWithoutHooks)
{
    GameObject* g = Root("G");
    Recorder* r = g->AddComponent<Recorder>();
    const rttr::type type = rttr::type::get_by_name("Behavior");
    ASSERT_TRUE(type.is_valid());
    Behavior* asBehavior = r;
    EXPECT_TRUE(type.get_property("isEnabled").set_value(*asBehavior, false));
    EXPECT_FALSE(r->enabled);
    EXPECT_TRUE(TakeHooks().empty());
}
} // namespace SceneTests
