/*
 * Checks which component a lookup returns, and in what order, for the forms that search one
 * object, its children, its parents or the whole scene. Each test builds a small tree with Root
 * and Child, attaches Recorders as markers and compares either the returned pointer or the owners'
 * names. Timing matters: the single search below an object reads the iteration copies that a sync
 * fills, so the point at which a child is added decides whether it can be found.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Camera.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
using OrvelEngine::Camera;
using OrvelEngine::IDrawHandler;
using OrvelEngine::UI::Image;
using OrvelEngine::UI::RectTransform;
using System::Collections::Generic::List;

class ComponentLookupTest : public SceneFixture
{
protected:
    // Names keep the order and repeats of the found list, so one vector comparison catches a
    // missing, doubled or misplaced match.
    static std::vector<std::string> Owners(const List<Recorder*>& found)
    {
        std::vector<std::string> names;
        for (Recorder* r : found)
            names.push_back(r->gameObject->name());
        return names;
    }
};

TEST_F(ComponentLookupTest, FirstMatchOnAnObjectIsByDynamicTypeInAttachOrder)
{
    GameObject* g = Root("G");
    Recorder* first = g->AddComponent<Recorder>();
    first->enabled = false; // enabled does not matter
    Recorder* second = g->AddComponent<Recorder>();
    // Attached last, yet it is the answer for IDrawHandler: the two Recorders before it do not
    // match that interface and are passed over.
    Image* image = g->AddComponent<Image>();

    EXPECT_EQ(g->GetComponent<Recorder>(), first);
    EXPECT_EQ(g->GetComponent<Behavior>(), first);
    EXPECT_EQ(second->GetComponent<Recorder>(), first);
    EXPECT_EQ(g->GetComponents<Recorder>().Count(), 2u);
    EXPECT_EQ(g->GetComponent<IDrawHandler>(), image);
    EXPECT_EQ(g->GetComponent<Image>(), image);
    EXPECT_EQ(g->GetComponent<Camera>(), nullptr);
    // After the replacement a search for Transform finds the RectTransform.
    EXPECT_NE(dynamic_cast<RectTransform*>(g->GetComponent<Transform>()), nullptr);
}

TEST_F(ComponentLookupTest, InChildrenSkipsItselfAndWalksTheIterationCopyWhateverIsActive)
{
    GameObject* g = Root("G");
    g->AddComponent<Recorder>();
    GameObject* inactive = Child(g, "Inactive", false);
    GameObject* grandchild = Child(inactive, "Grandchild");
    Recorder* deep = grandchild->AddComponent<Recorder>();
    OrvelEngine::FrameUpdater::SyncScene();
    inactive->SyncLists(); // an inactive subtree is refreshed only when reached
    // Attached after the sync, so G's iteration copy does not hold this child.
    Child(g, "AddedThisFrame")->AddComponent<Recorder>();

    EXPECT_EQ(g->GetComponentInChildren<Recorder>(), deep);
    EXPECT_EQ(grandchild->GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(ComponentLookupTest, InParentStartsAboveTheOwnObject)
{
    GameObject* root = Root("Root");
    Recorder* onRoot = root->AddComponent<Recorder>();
    // Middle has no Recorder, so the search from Leaf has to climb two levels to reach Root.
    GameObject* middle = Child(root, "Middle");
    GameObject* leaf = Child(middle, "Leaf");
    Recorder* onLeaf = leaf->AddComponent<Recorder>();

    EXPECT_EQ(onLeaf->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(onRoot->GetComponentInParent<Recorder>(), nullptr);
}

TEST_F(ComponentLookupTest, CollectingFormsSkipInactiveSubtreesUnlessAsked)
{
    GameObject* a = Root("A", false);
    a->AddComponent<Recorder>();
    GameObject* a1 = Child(a, "A1");
    a1->AddComponent<Recorder>();
    // Inactive below an active parent: with false the results go from A1 straight to A2, with true
    // A1x stands between them, which shows the depth-first order.
    Child(a1, "A1x", false)->AddComponent<Recorder>();
    Child(a, "A2")->AddComponent<Recorder>();
    Root("B")->AddComponent<Recorder>();

    struct Case
    {
        bool includeInactive;
        std::vector<std::string> fromA;
        std::vector<std::string> fromScene;
    };
    const Case cases[] = {
        // A's own matches count although A is inactive; an inactive root counts for nothing.
        {false, {"A", "A1", "A2"}, {"B"}},
        {true, {"A", "A1", "A1x", "A2"}, {"A", "A1", "A1x", "A2", "B"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Owners(a->GetComponentsInChildren<Recorder>(c.includeInactive)), c.fromA) << c.includeInactive;
        EXPECT_EQ(Owners(scene().GetComponentsOfType<Recorder>(c.includeInactive)), c.fromScene)
            << c.includeInactive;
    }
}
} // namespace SceneTests
