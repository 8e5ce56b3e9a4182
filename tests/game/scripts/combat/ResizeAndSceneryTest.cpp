/*
 * Checks three small scripts of the arena: one that swells a buffed enemy and shrinks it again,
 * one that makes a sprite see-through during a contact, and one that leaves a prefab behind when
 * its object is destroyed. Each test builds its objects, calls Load() and steps Frame(), then
 * reads the result from colliders, images or the children of a parent. The last two tests run a
 * table of cases in one scene, so each case has to undo or allow for what the case before it left
 * behind.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scripts/combat/InstantiateOnDestroy.h"
#include "game/scripts/combat/TransformResizeGrow.h"
#include "game/scripts/combat/TransparentOnEnter.h"
#include "game/scripts/enemies/AI_Base.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
class TransformResizeGrowTest : public ArenaFixture
{
protected:
    TransformResizeGrowTest()
    {
        enemyObject = Root("Enemy");
        rect = enemyObject->AddRectTransform();
        // Width, height and radius all differ, so the test can check that each is scaled from its
        // own starting size by the same factor.
        rect->SetWidth(40.0f);
        rect->SetHeight(20.0f);
        circle = enemyObject->AddComponent<CircleCollider2D>();
        circle->radius = 10.0f;
        enemyObject->transform()->SetPosition(Vector2(500.0f, 500.0f));
        enemy = enemyObject->AddComponent<AI_Base>();
        grow = enemyObject->AddComponent<TransformResizeGrow>();
        Load();
        Frame();
    }

    GameObject* enemyObject = nullptr;
    OrvelEngine::UI::RectTransform* rect = nullptr;
    CircleCollider2D* circle = nullptr;
    AI_Base* enemy = nullptr;
    TransformResizeGrow* grow = nullptr;
};

TEST_F(TransformResizeGrowTest, ABuffedEnemySwellsUpToItsMaxSizeHoldsAndShrinksBackToItsOwnSize)
{
    // The flag is set by hand before Activate(). The test later expects it still set during the
    // hold and cleared once the enemy has shrunk back.
    enemy->status.flags[Status::Buffed] = true;
    grow->Activate(1.5f);
    float largest = 0.0f;
    bool heldBeforeShrinking = false;
    float previous = 0.0f;
    // The three phases take 6.5 s, so 340 frames leave 0.3 s in which the script must have
    // finished.
    for (int frame = 1; frame <= 340; ++frame) // 6.8 s at 0.02: 1.5 s up, 3.5 s held, 1.5 s down
    {
        Frame();
        // The growth factor is worked out from the radius and then required of the rectangle too:
        // a radius of 15 means 1.5, so a width of 60 and a height of 30.
        const float f = circle->GetRadius() / 10.0f;
        EXPECT_NEAR(rect->GetWidth(), 40.0f * f, 1e-3f);
        EXPECT_NEAR(rect->GetHeight(), 20.0f * f, 1e-3f);
        EXPECT_LE(f, 1.5f + 1e-6f);
        largest = std::max(largest, f);
        if (frame == 150) // 3 s: the hold
        {
            // previous holds the factor of frame 149. An unchanged factor above 1.49 shows the
            // size resting at its maximum, since 3 s lies between the end of growth at 1.5 s and
            // the start of shrinking at 5 s.
            heldBeforeShrinking = std::fabs(f - previous) < 1e-6f && f > 1.49f;
            EXPECT_TRUE(enemy->status.flags[Status::Buffed]);
        }
        previous = f;
    }
    EXPECT_GT(largest, 1.49f); // sin(t) + 1 passes 1.5 at t = 0.52, well inside the 1.5 s of growth
    EXPECT_TRUE(heldBeforeShrinking);
    EXPECT_FALSE(grow->Active);
    EXPECT_FALSE(enemy->status.flags[Status::Buffed]);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 10.0f);
    EXPECT_FLOAT_EQ(rect->GetWidth(), 40.0f);
}

class SceneryTest : public ArenaFixture
{
protected:
    SceneryTest() : ArenaFixture(Vector2(300.0f, 0.0f)) {}
};

TEST_F(SceneryTest, ASpriteIsSeeThroughOnlyInFramesWithAContact)
{
    GameObject* tree = Root("Tree");
    auto* image = tree->AddComponent<OrvelEngine::UI::Image>();
    image->SetColor(OrvelEngine::Color(0.5f, 0.6f, 0.7f, 1.0f));
    GameObject* zone = Child(tree, "Behind");
    BoxCollider2D* box = zone->AddComponent<BoxCollider2D>();
    box->width = 40.0f;
    box->height = 40.0f;
    box->isTrigger = true;
    // The script sits on the child with the trigger, while the image it fades belongs to the
    // parent.
    zone->AddComponent<TransparentOnEnter>()->Transparency = 0.25f;
    GameObject* stranger = Root("Stranger");
    stranger->transform()->SetPosition(Vector2(-300.0f, 0.0f));
    stranger->AddComponent<Rigidbody2D>();
    stranger->AddComponent<CircleCollider2D>()->radius = 5.0f;
    Load();
    Frame();
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);

    struct Case
    {
        const char* who;
        GameObject* object;
        bool enemyTag;
        float alphaInside;
    };
    // The second and third cases move the same object, so the tag alone decides between a faded
    // and an untouched sprite.
    const Case cases[] = {{"player", playerObject, false, 0.25f},
                          {"enemy", stranger, true, 0.25f},
                          {"untagged", stranger, false, 1.0f}};
    for (const Case& c : cases)
    {
        // Removes the tag left by the case before, without which the untagged case would count as
        // an enemy.
        stranger->tags().Clear();
        if (c.enemyTag)
            stranger->tags().Add("enemy");
        // Kept so that the object can be put back, which ends the contact and gives the next case
        // an empty zone.
        const Vector2 away = c.object->transform()->position();
        c.object->transform()->SetPosition(Vector2(0.0f, 0.0f));
        Frame();
        EXPECT_FLOAT_EQ(image->GetColor().a, c.alphaInside) << c.who;
        // Only the alpha may change; the red part of the sprite's own colour has to stay.
        EXPECT_FLOAT_EQ(image->GetColor().r, 0.5f) << c.who;
        Frame(); // staying keeps it
        EXPECT_FLOAT_EQ(image->GetColor().a, c.alphaInside) << c.who;
        c.object->transform()->SetPosition(away);
        Frame(); // the first frame without contact
        EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f) << c.who;
    }
}

TEST_F(SceneryTest, ADestroyedObjectLeavesItsPrefabWhereItStood)
{
    const stde::shared_ptr<OrvelEngine::Prefab> rubble =
        WritePrefab("combat/rubble", R"({"name": "Rubble", "activeSelf": true, "components": [{"name": "Transform"}]})");
    GameObject* heap = Root("Heap");
    struct Case
    {
        const char* customParent;
        OrvelEngine::Transform* expectedParent; // null: nothing is left
    };
    // "Heap" names an object of the scene and its transform receives the rubble. "Nowhere" matches
    // no object, so nothing may be left and a warning is expected.
    const Case cases[] = {{"", manager->instantiatedPrefabsRoot}, {"Heap", heap->transform()}, {"Nowhere", nullptr}};
    for (const Case& c : cases)
    {
        GameObject* crate = Root("Crate");
        crate->transform()->SetPosition(Vector2(7.0f, -3.0f));
        auto* leave = crate->AddComponent<InstantiateOnDestroy>();
        leave->prefab = rubble;
        leave->customParent = c.customParent;
        // Called in each round because the crate is new and its script has yet to start.
        Load();
        Frame();
        // Both possible parents are counted together, so rubble that lands under the wrong one
        // also shows up as a change.
        const int before = ChildCount(manager->instantiatedPrefabsRoot) + ChildCount(heap->transform());
        TakeLog();
        crate->Destroy();
        // The count is taken after a frame, which gives the destruction and the drop time to be
        // carried out.
        Frame();
        const int after = ChildCount(manager->instantiatedPrefabsRoot) + ChildCount(heap->transform());
        if (c.expectedParent == nullptr)
        {
            EXPECT_EQ(after, before) << c.customParent;
            EXPECT_EQ(TakeLog(), "WARNING__ : InstantiateOnDestroy: no object named Nowhere\n");
            continue;
        }
        ASSERT_EQ(after, before + 1) << c.customParent;
        // The newest child is taken to be the last one.
        OrvelEngine::Transform* left = c.expectedParent->GetChild(c.expectedParent->childCount() - 1);
        EXPECT_EQ(left->gameObject->name(), "Rubble");
        EXPECT_FLOAT_EQ(left->position().x, 7.0f);
        EXPECT_FLOAT_EQ(left->position().y, -3.0f);
    }
}
} // namespace ArenaTests
