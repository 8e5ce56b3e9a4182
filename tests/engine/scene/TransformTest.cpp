/*
 * Exercises transforms in small object trees: how parent and local values combine into world
 * positions, when the local matrix goes on the matrix stack, how reparenting and reordering change
 * the child and root arrays, and how children are found and walked. Each test builds a tree with
 * Root and Child, acts on one transform and then reads back positions, arrays, dirty flags or the
 * captured log. Two pieces of state are global, the matrix stack and the current scene. Changes to
 * the children show at once in the child array, but childCount and iteration see them only after
 * SyncScene.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
using OrvelEngine::MatrixStack;
using OrvelEngine::Vector2;

class TransformTest : public SceneFixture
{
};

TEST_F(TransformTest, WorldPositionComposesTranslationRotationScaleOfTheParent)
{
    GameObject* p = Root("P");
    p->transform()->SetLocalPosition(Vector2(10.0f, 0.0f));
    p->transform()->SetLocalRotation(90.0f);
    p->transform()->SetLocalScale(Vector2(2.0f, 2.0f));
    GameObject* c = Child(p, "C");
    c->transform()->SetLocalPosition(Vector2(3.0f, 4.0f));

    // Scale comes first, then rotation, then translation: (3, 4) doubled is (6, 8), turned by 90
    // degrees it is (-8, 6), and moved by (10, 0) it is (2, 6). The rotation is counterclockwise
    // and in degrees.
    const Vector2 world = c->transform()->position();
    EXPECT_NEAR(world.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.y, 6.0f, 1e-5f);
}

TEST_F(TransformTest, SetPositionKeepsLocalRotationAndScale)
{
    GameObject* p = Root("P");
    p->transform()->SetLocalPosition(Vector2(-4.0f, 7.0f));
    p->transform()->SetLocalRotation(35.0f);
    p->transform()->SetLocalScale(Vector2(2.0f, 0.5f));
    Transform* c = Child(p, "C")->transform();
    c->SetLocalRotation(12.0f);
    c->SetLocalScale(Vector2(3.0f, 3.0f));

    // The argument is a world position, so it has to be taken back through the parent's offset,
    // rotation and uneven scale to get the local one. Reading it back goes the other way, and the
    // tolerance leaves room for rounding in that round trip.
    c->SetPosition(Vector2(1.5f, -2.25f));
    const Vector2 world = c->position();
    EXPECT_NEAR(world.x, 1.5f, 1e-4f);
    EXPECT_NEAR(world.y, -2.25f, 1e-4f);
    EXPECT_FLOAT_EQ(c->localRotation(), 12.0f);
    EXPECT_FLOAT_EQ(c->localScale().x, 3.0f);
}

TEST_F(TransformTest, OnlyANonIdentityLocalMatrixIsPushed)
{
    struct Case
    {
        float x;
        bool pushed;
    };
    const Case cases[] = {
        {0.0f, false},      // a fresh transform
        {0.000009f, false}, // within the tolerance
        {0.00001f, true},   // the tolerance itself is not identity
        {1.0f, true},
    };
    for (const Case& c : cases)
    {
        Transform* t = Root("T")->transform();
        t->SetLocalPosition(Vector2(c.x, 0.0f));
        // The push is skipped for a local matrix that counts as identity, and the pushed flag
        // records which way it went.
        t->PushLocalMatrix();
        EXPECT_EQ(t->pushed, c.pushed) << c.x;
        EXPECT_EQ(MatrixStack::instance->saved.Count(), c.pushed ? 1u : 0u) << c.x;
        // The pop is called in both cases. It has to leave the stack empty whether or not the push
        // stored anything, so callers can pair the two calls without a test of their own.
        t->PopLocalMatrix();
        EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u) << c.x;
    }
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused)
{
    GameObject* a = Root("A");
    GameObject* b = Child(a, "B");
    GameObject* c = Child(b, "C");

    // One target is the object itself, the other its grandchild. A check of the direct children
    // alone would let the grandchild through and close a loop.
    for (GameObject* target : {a, c})
    {
        a->transform()->SetParent(target->transform(), false);
        EXPECT_EQ(TakeLog(), "WARNING__ : Cannot parent A under itself or one of its descendants.\n");
    }
    // A refusal changes nothing on either side: A is still the single root, C has gained no child
    // and B still hangs under A.
    EXPECT_EQ(a->transform()->parent(), nullptr);
    ASSERT_EQ(scene().roots.Count(), 1u);
    EXPECT_EQ(scene().roots[0].get(), a);
    EXPECT_EQ(c->children.Count(), 0u);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, ParentingWithoutAnActiveSceneLeavesTheSceneSideAlone)
{
    // An empty pointer means no scene is current, so there is no root array. The two objects are
    // therefore held by the local shared pointers.
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>();
    stde::shared_ptr<GameObject> parent(new GameObject("P", true));
    parent->AddTransform();
    stde::shared_ptr<GameObject> child(new GameObject("C", true));
    child->AddTransform();

    child->transform()->SetParent(parent->transform(), false); // a fresh object: no roots to leave
    ASSERT_EQ(parent->children.Count(), 1u);
    EXPECT_EQ(parent->children[0], child);

    child->transform()->SetParent(nullptr, false); // no roots to join
    EXPECT_EQ(parent->children.Count(), 0u);
    EXPECT_EQ(child->transform()->parent(), nullptr);
    // With neither a parent nor a scene there is no sibling list to reorder, and the call just has
    // to return.
    child->transform()->SetSiblingIndex(0);
}

TEST_F(TransformTest, SetParentNullMakesTheLastRootAndCanKeepTheWorldPosition)
{
    GameObject* p = Root("P");
    p->transform()->SetLocalPosition(Vector2(5.0f, 5.0f));
    GameObject* c = Child(p, "C");
    c->transform()->SetLocalPosition(Vector2(1.0f, 0.0f));
    // Q comes after P, so finding C last shows that it was appended to the roots and not put next
    // to its old parent.
    Root("Q");

    // Keeping the world position turns (5, 5) + (1, 0) into the new local position (6, 5).
    c->transform()->SetParent(nullptr, true);
    EXPECT_EQ(scene().roots.Last().get(), c);
    EXPECT_TRUE(scene().rootsDirty);
    EXPECT_EQ(p->children.Count(), 0u);
    EXPECT_TRUE(p->childrenDirty);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 5.0f);
}

TEST_F(TransformTest, GetChildOutsideTheRangeIsNull)
{
    GameObject* p = Root("P");
    GameObject* c0 = Child(p, "C0");
    Child(p, "C1");
    // GetChild sees both children without a SyncScene, unlike childCount.
    EXPECT_EQ(p->transform()->GetChild(0), c0->transform());
    EXPECT_EQ(p->transform()->GetChild(-1), nullptr);
    EXPECT_EQ(p->transform()->GetChild(2), nullptr);
}

TEST_F(TransformTest, SetSiblingIndexClampsToTheSiblings)
{
    struct Case
    {
        int index;
        std::vector<std::string> order;
    };
    // M starts as the first child, and the index is its place in the finished order: 1 puts it
    // between A and B. With three siblings, 99 is cut to 2 and -5 is raised to 0.
    const Case cases[] = {
        {-5, {"M", "A", "B"}},
        {0, {"M", "A", "B"}},
        {1, {"A", "M", "B"}},
        {2, {"A", "B", "M"}},
        {99, {"A", "B", "M"}},
    };
    for (const Case& c : cases)
    {
        GameObject* p = Root("P");
        GameObject* moved = Child(p, "M");
        Child(p, "A");
        Child(p, "B");
        // Cleared so that the flag checked below can come only from SetSiblingIndex. It is set
        // even for index 0, which leaves the order as it was.
        p->childrenDirty = false;
        moved->transform()->SetSiblingIndex(c.index);
        std::vector<std::string> order;
        for (const stde::shared_ptr<GameObject>& g : p->children)
            order.push_back(g->name());
        EXPECT_EQ(order, c.order) << c.index;
        EXPECT_TRUE(p->childrenDirty);
    }
}

TEST_F(TransformTest, SetAsFirstSiblingOnARootMovesItToTheFront)
{
    Root("A");
    GameObject* b = Root("B");
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(scene().roots[0].get(), b);
    EXPECT_EQ(scene().roots.Count(), 2u);
}

TEST_F(TransformTest, FindMatchesDirectChildrenByWholeTextAndPathsPartByPart)
{
    GameObject* p = Root("P");
    GameObject* a = Child(p, "A");
    GameObject* deep = Child(a, "D");
    GameObject* unnamed = Child(p, "");

    struct Case
    {
        const char* path;
        GameObject* expected;
    };
    // Each slash goes down one level, so D is reached through A only. A leading slash is not
    // skipped: "/A" finds nothing although A is a direct child. The empty path matches the child
    // whose name is empty.
    const Case cases[] = {
        {"A", a},       {"D", nullptr}, // direct children only
        {"A/D", deep},  {"/A", nullptr},
        {"", unnamed},  {"A/X", nullptr},
    };
    for (const Case& c : cases)
    {
        Transform* found = p->transform()->Find(c.path);
        EXPECT_EQ(found != nullptr ? found->gameObject : nullptr, c.expected) << c.path;
    }
}

TEST_F(TransformTest, ChildCountAndIterationFollowTheIterationCopy)
{
    GameObject* p = Root("P");
    GameObject* a = Child(p, "A");
    OrvelEngine::FrameUpdater::SyncScene();
    // B is added after the sync, so the count and the walk below still show A alone. The second
    // sync brings it in.
    Child(p, "B");

    EXPECT_EQ(p->transform()->childCount(), 1);
    std::vector<Transform*> walked;
    for (Transform* t : *p->transform())
        walked.push_back(t);
    EXPECT_EQ(walked, std::vector<Transform*>{a->transform()});

    OrvelEngine::FrameUpdater::SyncScene();
    EXPECT_EQ(p->transform()->childCount(), 2);
}
} // namespace SceneTests
