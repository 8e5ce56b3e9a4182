/*
 * Checks how canvas groups combine opacity and input flags down the object tree. On the way into
 * an object, PushGroup saves the current state on the shared CanvasGroupStack and combines the
 * group's values into it; PopGroup restores the saved state on the way out. Render walks the
 * scene, and each Probe records the state it was drawn with. Pushes and pops must pair up within a
 * frame, which CheckBalanced verifies by logging an error when entries remain.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTests
{
using OrvelEngine::UI::CanvasGroup;

class CanvasGroupTest : public UiFixture
{
protected:
    // Sets all four fields, so no test here depends on the values a new group starts with.
    static CanvasGroup* AddGroup(GameObject* g, float alpha, bool interactable = true, bool blocksRaycasts = true,
                                 bool ignoreParentGroups = false)
    {
        CanvasGroup* group = g->AddComponent<CanvasGroup>();
        group->alpha = alpha;
        group->interactable = interactable;
        group->blocksRaycasts = blocksRaycasts;
        group->ignoreParentGroups = ignoreParentGroups;
        return group;
    }

    static float AlphaOf(const std::vector<Seen>& seen, const std::string& name)
    {
        for (const Seen& s : seen)
            if (s.name == name)
                return s.alpha;
        // ASSERT macros cannot be used in a function that returns a value, so the failure is added
        // by hand. The -1 matches none of the expected alphas.
        ADD_FAILURE() << name << " was not drawn";
        return -1.0f;
    }
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAndSiblingsDrawAtFullAlpha)
{
    GameObject* outer = Root("Outer");
    AddGroup(outer, 0.5f);
    GameObject* inner = Child(outer, "Inner");
    AddGroup(inner, 0.5f);
    inner->AddComponent<Probe>();
    GameObject* beside = Child(outer, "Beside");
    beside->AddComponent<Probe>();
    Root("Sibling")->AddComponent<Probe>();

    const std::vector<Seen> seen = Render();
    // Inner gets 0.5 * 0.5 = 0.25. Beside is drawn after Inner, so its 0.5 shows that leaving the
    // inner group restored the outer state; Sibling gets 1 once the outer group is left too.
    EXPECT_FLOAT_EQ(AlphaOf(seen, "Inner"), 0.25f);
    EXPECT_FLOAT_EQ(AlphaOf(seen, "Beside"), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(seen, "Sibling"), 1.0f);
    EXPECT_EQ(CanvasGroupStack::instance->saved.Count(), 0u);
    CanvasGroupStack::CheckBalanced();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(CanvasGroupTest, EachGroupCombinesIntoTheInheritedState)
{
    struct Case
    {
        const char* what;
        bool childInteractable, childBlocks, ignoreParent;
        float expectedAlpha;
        bool expectedInteractable, expectedBlocks;
    };
    // The parent group: alpha 0, not interactable, blocks raycasts.
    const Case cases[] = {
        {"a true flag never sets back a cleared one", true, true, false, 0.0f, false, true},
        {"a false flag clears", true, false, false, 0.0f, false, false},
        {"ignoring the parents replaces the state", true, false, true, 0.75f, true, false},
    };
    // Alpha multiplies, 0 * 0.75 = 0, and a flag stays true only if it is true in both the
    // inherited state and the group. Ignoring the parents takes the child's own values as they
    // are: 0.75, true and false.
    for (const Case& c : cases)
    {
        // A new scene for each case removes the previous probe, which the check for exactly one
        // drawn object relies on.
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("ui"));
        GameObject* parent = Root("Parent");
        AddGroup(parent, 0.0f, false, true);
        GameObject* child = Child(parent, "Child");
        AddGroup(child, 0.75f, c.childInteractable, c.childBlocks, c.ignoreParent);
        child->AddComponent<Probe>();

        const std::vector<Seen> seen = Render();
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(seen[0].alpha, c.expectedAlpha) << c.what;
        EXPECT_EQ(seen[0].interactable, c.expectedInteractable) << c.what;
        EXPECT_EQ(seen[0].blocksRaycasts, c.expectedBlocks) << c.what;
        // Leaving restores the state saved on entry.
        EXPECT_FLOAT_EQ(CanvasGroupStack::instance->alpha, 1.0f) << c.what;
        EXPECT_TRUE(CanvasGroupStack::instance->interactable) << c.what;
    }
}

TEST_F(CanvasGroupTest, AGroupMadeByNameHidesItsSubtreeUntilGivenValues)
{
    GameObject* g = Root("G");
    auto* group = static_cast<CanvasGroup*>(g->AddComponent("CanvasGroup"));
    ASSERT_NE(group, nullptr);
    // The object keeps a direct pointer to its group, set when the component is added.
    EXPECT_EQ(g->canvasGroup, group);
    g->AddComponent<Probe>();
    // A group created by name starts with alpha 0, so everything under it is invisible until its
    // fields are read.
    EXPECT_FLOAT_EQ(AlphaOf(Render(), "G"), 0.0f);

    ReadFields(*group, R"({"alpha": 0.4, "interactable": true, "blocksRaycasts": true, "ignoreParentGroups": true})");
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(group->ignoreParentGroups);
    EXPECT_FLOAT_EQ(AlphaOf(Render(), "G"), 0.4f);
}

TEST_F(CanvasGroupTest, ADisabledOrDestroyedGroupIsNeitherPushedNorPopped)
{
    GameObject* g = Root("G");
    CanvasGroup* group = AddGroup(g, 0.5f);
    g->AddComponent<Probe>();
    group->enabled = false;
    EXPECT_FLOAT_EQ(AlphaOf(Render(), "G"), 1.0f);
    // Enabled again first, so that the destroyed flag alone has to keep the group out of the
    // second render.
    group->enabled = true;
    group->destroyed = true;
    EXPECT_FLOAT_EQ(AlphaOf(Render(), "G"), 1.0f);
    EXPECT_EQ(CanvasGroupStack::instance->saved.Count(), 0u);
}

TEST_F(CanvasGroupTest, TheFrameCheckReportsGroupsLeftOnTheStackEveryFrame)
{
    GameObject* g = Root("G");
    CanvasGroup* group = AddGroup(g, 0.5f, false, false);
    // Pushed by hand outside a render and not popped, which leaves one saved entry behind.
    group->PushGroup();
    CanvasGroupStack::CheckBalanced();
    EXPECT_EQ(TakeLog(), "ERROR____ : CanvasGroupStack push not equals pop this frame.\n");

    // The frame's reset restores the current state but keeps what was left behind.
    CanvasGroupStack::Reset();
    EXPECT_FLOAT_EQ(CanvasGroupStack::instance->alpha, 1.0f);
    EXPECT_TRUE(CanvasGroupStack::instance->interactable);
    EXPECT_TRUE(CanvasGroupStack::instance->blocksRaycasts);
    CanvasGroupStack::CheckBalanced();
    EXPECT_EQ(TakeLog(), "ERROR____ : CanvasGroupStack push not equals pop this frame.\n");

    // The pop removes the leftover entry and silences the check. CheckBalanced only reports and
    // Reset only restores the current values, so the error would otherwise come back at each
    // check.
    group->PopGroup();
    CanvasGroupStack::CheckBalanced();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(CanvasGroupTest, APopWithNothingSavedKeepsTheCurrentState)
{
    GameObject* g = Root("G");
    CanvasGroup* group = AddGroup(g, 0.5f);
    group->PushGroup();
    group->PopGroup();
    // The second pop finds an empty stack. It must not read an entry that is not there, and the
    // state stays as the first pop restored it, with alpha 1.
    group->PopGroup();
    EXPECT_FLOAT_EQ(CanvasGroupStack::instance->alpha, 1.0f);
    EXPECT_EQ(CanvasGroupStack::instance->saved.Count(), 0u);
}

TEST_F(CanvasGroupTest, ACloneCopiesTheEnabledFlagAndTheFourValues)
{
    GameObject* g = Root("G");
    CanvasGroup* group = AddGroup(g, 0.3f, true, false, true);
    group->enabled = false;
    // Set on the source to show that it is not carried over: the clone begins as not started,
    // while the enabled flag is copied.
    group->started = true;
    GameObject* other = Root("Other");
    const stde::shared_ptr<Component> copy = group->Clone(*other);
    auto* cloned = dynamic_cast<CanvasGroup*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->gameObject, other);
    EXPECT_FLOAT_EQ(cloned->alpha, 0.3f);
    EXPECT_TRUE(cloned->interactable);
    EXPECT_FALSE(cloned->blocksRaycasts);
    EXPECT_TRUE(cloned->ignoreParentGroups);
    EXPECT_FALSE(cloned->enabled);
    EXPECT_FALSE(cloned->started);
    EXPECT_STREQ(cloned->GetUniqueTypeName(), "CanvasGroup");
}
} // namespace UiTests
