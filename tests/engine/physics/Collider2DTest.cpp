/*
 * Checks box and circle colliders: overlap with each other and with points, placement through the
 * transform, cloning and reading from JSON. Most tests run a table of shapes or points with the
 * expected answers, many of them exactly on or just beside a boundary, where the rules of boxes
 * and circles differ. The last test works with random pairs instead. It compares the quick
 * distance check that lets a pair be passed over with the full overlap and sweep tests, which must
 * then find nothing. It reuses the same four objects for all samples, so each sample sets their
 * transforms and sizes afresh.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "core/Json.h"
#include "core/Serializer.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
using OrvelEngine::Matrix3x3;

class Collider2DTest : public PhysicsFixture
{
protected:
    struct Shape
    {
        bool box;   // else a circle
        float w;    // box width or circle radius
        float h;    // box height (ignored for circles)
        Vector2 at; // world position
    };

    static Collider2D* Make(const Shape& shape, const char* name)
    {
        // The shape is placed by its game object and the collider's offset is left alone, so at is
        // also the expected centre.
        GameObject* g = Root(name, shape.at);
        if (shape.box)
            return AddBox(g, shape.w, shape.h);
        return AddCircle(g, shape.w);
    }
};

TEST_F(Collider2DTest, OverlapsFollowsTheBoundaryRulesOfEachPairOfShapes)
{
    struct Case
    {
        const char* what;
        Shape a;
        Shape b;
        // Kept apart for the two directions because the test is not symmetric. A 10 by 10 box at
        // the origin holds the centre (2, 2) of a small box inside it, but the small box does not
        // hold the origin, and no edges cross.
        bool aOverlapsB;
        bool bOverlapsA;
    };
    // Circles must come closer than the sum of their radii: at distance 2 two unit circles do not
    // overlap. A circle on a box edge does count. At the corner (1, 1), a circle at 1.7 is about
    // 0.99 away and hits, one at 1.72 is about 1.02 away and misses.
    const Case cases[] = {
        {"circles touching exactly", {false, 1, 0, {0, 0}}, {false, 1, 0, {2, 0}}, false, false},
        {"circles overlapping", {false, 1, 0, {0, 0}}, {false, 1, 0, {1.9f, 0}}, true, true},
        {"circle touching a box edge exactly", {true, 2, 2, {0, 0}}, {false, 1, 0, {2, 0}}, true, true},
        {"circle just off a box edge", {true, 2, 2, {0, 0}}, {false, 1, 0, {2.01f, 0}}, false, false},
        {"small circle at the box centre", {true, 2, 2, {0, 0}}, {false, 0.1f, 0, {0, 0}}, true, true},
        {"circle reaching a corner", {true, 2, 2, {0, 0}}, {false, 1, 0, {1.7f, 1.7f}}, true, true},
        {"circle missing a corner", {true, 2, 2, {0, 0}}, {false, 1, 0, {1.72f, 1.72f}}, false, false},
        {"large box around a small one", {true, 10, 10, {0, 0}}, {true, 1, 1, {2, 2}}, true, false},
        {"boxes with crossing edges", {true, 2, 2, {0, 0}}, {true, 2, 2, {1.5f, 1.5f}}, true, true},
        {"boxes apart", {true, 2, 2, {0, 0}}, {true, 2, 2, {3, 0}}, false, false},
        // A box without extent contains every point, so every box centre lies in it.
        {"new box far away", {true, 0, 0, {50, 50}}, {true, 2, 2, {0, 0}}, true, false},
    };
    for (const Case& c : cases)
    {
        // Each case adds two new objects. Those of earlier cases stay in the scene but are not
        // asked, as Overlaps looks only at its two colliders.
        Collider2D* a = Make(c.a, "a");
        Collider2D* b = Make(c.b, "b");
        EXPECT_EQ(a->Overlaps(b), c.aOverlapsB) << c.what;
        EXPECT_EQ(b->Overlaps(a), c.bOverlapsA) << c.what;
    }
}

TEST_F(Collider2DTest, OverlapPointCountsBoxEdgesInsideAndCircleEdgesOutside)
{
    BoxCollider2D* box = AddBox(Root("box", {0, 0}), 2, 2);
    CircleCollider2D* circle = AddCircle(Root("circle", {10, 0}), 1);
    BoxCollider2D* empty = AddBox(Root("empty", {0, 0}), 0, 0);
    struct Case
    {
        Collider2D* collider;
        Vector2 point;
        bool inside;
    };
    // The box reaches from -1 to 1 with edges and corners included. The circle around (10, 0)
    // leaves out points at exactly distance 1. The box with no extent contains any point.
    const Case cases[] = {
        {box, {1, 0}, true},         {box, {1.01f, 0}, false},  {box, {-1, -1}, true},
        {circle, {11, 0}, false},    {circle, {10.99f, 0}, true}, {circle, {10, -0.5f}, true},
        {empty, {1000, -5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside) << c.point.ToString();
}

TEST_F(Collider2DTest, AScaledCircleTestsPointsScaledButOverlapsUnscaled)
{
    GameObject* g = Root("ellipse", {0, 0});
    g->transform()->SetLocalScale(Vector2(2, 1));
    CircleCollider2D* circle = AddCircle(g, 1);
    // The point is brought into the circle's own scale: x 1.5 / 2 is 0.75, within the radius of 1.
    // Along y the scale is 1, so 1.5 stays outside.
    EXPECT_TRUE(circle->OverlapPoint({1.5f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({0, 1.5f}));
    CircleCollider2D* other = AddCircle(Root("other", {1.5f, 0}), 0.1f);
    // Between colliders the plain radii count: 1 + 0.1 is less than the distance of 1.5, although
    // the other centre is a point inside the ellipse.
    EXPECT_FALSE(circle->Overlaps(other));
}

TEST_F(Collider2DTest, ARotatedBoxWithAnOffsetIsPlacedThroughItsTransform)
{
    GameObject* g = Root("box", {10, 0});
    g->transform()->SetLocalRotation(90);
    BoxCollider2D* box = AddBox(g, 4, 2);
    box->offset = Vector2(1, 0);
    // The offset turns with the object: (1, 0) becomes (0, 1), so the centre lies above the
    // position (10, 0).
    EXPECT_TRUE(Near(box->GetCentre(), {10, 1}));
    // Turned a quarter: 2 wide across, 4 high along y, around (10, 1).
    EXPECT_TRUE(box->OverlapPoint({10, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({11.5f, 1}));
    const BoxCollider2D::Corners k = box->GetCorners();
    // Corners keep the names of the unturned box. Its top right (2, 1) from the centre turns to
    // (-1, 2), which puts it at (9, 3), the upper left as seen in the world.
    EXPECT_TRUE(Near(k.topRight, {9, 3}));
    EXPECT_TRUE(Near(k.bottomLeft, {11, -1}));

    box->SetCentre({0, 0});
    // SetCentre moves the game object and keeps the offset: the position is the new centre less
    // the turned offset (0, 1).
    EXPECT_TRUE(Near(PositionOf(g), {0, -1}));
    EXPECT_TRUE(Near(box->GetCentre(), {0, 0}));
}

TEST_F(Collider2DTest, SegmentsIntersectIncludesTouchingAndCollinearOverlaps)
{
    struct Case
    {
        const char* what;
        Vector2 p1, p2, q1, q2;
        bool crosses;
    };
    // End points belong to the segments, so touching counts. Segments on one line need a look at
    // their extents: 0 to 2 and 1 to 3 share a stretch, 0 to 1 and 2 to 3 do not.
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"parallel apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
        {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
        {"sharing an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
        {"T junction", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true},
        {"short of the other", {0, 0}, {2, 0}, {1, 0.5f}, {1, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::SegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.crosses) << c.what;
}

TEST_F(Collider2DTest, PointInRectUsesTheMatrixTranslationAsCentre)
{
    // The rotation applies first and the translation second, so the centre stays at (100, 50) and
    // is not swung round the origin.
    const Matrix3x3 m = Matrix3x3::CreateTranslation({100, 50}) * Matrix3x3::CreateRotation(90);
    EXPECT_TRUE(Physics::PointInRect({100, 54}, 10, 8, m)); // the height lies along x now
    EXPECT_TRUE(Physics::PointInRect({104, 50}, 10, 8, m));
    // After the turn the rectangle reaches 4 along x and 5 along y. Unturned it would reach 5
    // along x, and this point would be inside.
    EXPECT_FALSE(Physics::PointInRect({104.5f, 50}, 10, 8, m));
    EXPECT_FALSE(Physics::PointInRect({0, 0}, 10, 8, m));
}

TEST_F(Collider2DTest, ACloneCopiesShapeAndMaterialButNoContacts)
{
    GameObject* g = Root("trigger", {0, 0});
    CircleCollider2D* circle = AddCircle(g, 3, true);
    circle->offset = Vector2(1, 2);
    circle->sharedMaterial = stde::shared_ptr<PhysicsMaterial>(new PhysicsMaterial(0.5f, 0.25f));
    BoxCollider2D* solid = AddBox(Root("solid", {0, 0}), 1, 1);
    // Put in by hand, so that the clone has a contact it could wrongly take over.
    circle->contacts.Add(solid->observer_from_this<Collider2D>());

    GameObject* owner = Root("copy", {0, 0});
    stde::shared_ptr<OrvelEngine::Component> copy = circle->Clone(*owner);
    auto* clone = dynamic_cast<CircleCollider2D*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->radius, 3.0f);
    EXPECT_TRUE(clone->isTrigger);
    EXPECT_TRUE(Near(clone->offset, {1, 2}));
    // The material is shared and not duplicated: a change to it shows in both colliders.
    EXPECT_EQ(clone->sharedMaterial.get(), circle->sharedMaterial.get());
    EXPECT_EQ(clone->contacts.Count(), 0u);
    // The name is the one common to colliders, not that of the circle.
    EXPECT_STREQ(clone->GetUniqueTypeName(), "Collider2D");
    // The contact was entered on this side only, without the solid knowing of it, so it is taken
    // out again before the scene is torn down.
    circle->contacts.Clear();
}

TEST_F(Collider2DTest, SceneFieldsReadIntoTheRegisteredProperties)
{
    // Starts with both sides at 0, so the sizes checked below can only come from the JSON.
    BoxCollider2D* box = AddBox(Root("box", {0, 0}), 0, 0);
    const rapidjson::Document fields =
        JsonParse(R"({"height": 2, "width": 3, "isTrigger": true, "offset": {"x": 1, "y": -1}})");
    Serializer::FromJson(*box, fields);
    EXPECT_EQ(box->width, 3.0f);
    EXPECT_EQ(box->height, 2.0f);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(Near(box->offset, {1, -1}));

    CircleCollider2D* circle = AddCircle(Root("circle", {0, 0}), 0);
    Serializer::FromJson(*circle, JsonParse(R"({"radius": 4.5})"));
    EXPECT_EQ(circle->radius, 4.5f);
}
// The step passes over pairs whose centres lie farther apart than their shapes reach, with room for
// rounding. Neither the overlap test nor the swept test may ever find anything for such a pair:
// circles of every sign of radius, boxes rotated, scaled unevenly and sheared by a rotated parent,
// boxes with a side of 0, placed around the distance where the pass-over starts.
TEST_F(Collider2DTest, PairsPassedOverAsFarApartNeitherOverlapNorHit)
{
    Time::instance->deltaTime = 0.02f;
    GameObject* parents[2] = {Root("pa", {0, 0}), Root("pb", {0, 0})};
    GameObject* circles[2];
    GameObject* boxes[2];
    for (int side = 0; side < 2; ++side)
    {
        circles[side] = Child(parents[side], "circle", {0, 0});
        boxes[side] = Child(parents[side], "box", {0, 0});
        AddCircle(circles[side], 1);
        AddBox(boxes[side], 1, 1);
        // The sweep further down reads the other object's body, so both shapes get one.
        AddBody(circles[side]);
        AddBody(boxes[side]);
    }
    // A small generator of its own keeps the samples the same on every run, whatever else uses the
    // shared random source. How many numbers a sample draws depends on its shape, so one more call
    // here shifts all later samples.
    unsigned state = 99;
    const auto next = [&state](float low, float high) {
        state = state * 1103515245u + 12345u;
        // The lowest 8 bits are dropped because they repeat after short periods in such a
        // generator. Dividing by 65535 lets both ends occur: next(-30, 30) can give exactly -30
        // and 30.
        return low + (high - low) * static_cast<float>((state >> 8) % 65536) / 65535.0f;
    };
    int passedOver = 0;
    int touching = 0;
    for (int sample = 0; sample < 20000; ++sample)
    {
        Collider2D* shapes[2];
        for (int side = 0; side < 2; ++side)
        {
            const bool box = next(0, 1) < 0.5f;
            GameObject* g = box ? boxes[side] : circles[side];
            const bool sheared = next(0, 1) < 0.2f;
            // An uneven scale on the parent above a turned child shears the child. The other
            // samples must reset both values, as the parent still carries those of an earlier one.
            parents[side]->transform()->SetLocalRotation(sheared ? next(0, 90) : 0.0f);
            parents[side]->transform()->SetLocalScale(sheared ? Vector2(next(0.5f, 2), 1) : Vector2(1, 1));
            g->transform()->SetLocalRotation(next(0, 360));
            g->transform()->SetLocalScale(Vector2(next(0.2f, 3), next(0.2f, 3)));
            if (box)
            {
                BoxCollider2D* b = g->GetComponent<BoxCollider2D>();
                // About one side in ten is exactly 0, which gives lines and now and then a box
                // without extent.
                b->width = next(0, 1) < 0.1f ? 0.0f : next(1, 60);
                b->height = next(0, 1) < 0.1f ? 0.0f : next(1, 60);
            }
            else
                g->GetComponent<CircleCollider2D>()->radius = next(-30, 30);
            g->collider2D->offset = Vector2(next(-5, 5), next(-5, 5));
            shapes[side] = g->collider2D;
        }
        // Place b around the distance where a and b would be passed over.
        OrvelEngine::ColliderShape a = shapes[0]->GetShape();
        OrvelEngine::ColliderShape b = shapes[1]->GetShape();
        // The reach can be other than finite and then gives no distance to work with, so the
        // corner reaches stand in for placing b.
        const float reach = std::isfinite(a.reach + b.reach) ? a.reach + b.reach : a.cornerReach + b.cornerReach;
        const float angle = next(0, 6.2832f);
        // A reach of 50 puts the centres 40 to 55 apart, so samples fall on both sides of the
        // limit.
        shapes[1]->SetCentre(a.centre + Vector2(std::cos(angle), std::sin(angle)) * (reach * next(0.8f, 1.1f)));
        // The shape taken before still holds the old centre, so it has to be read again after the
        // move.
        b = shapes[1]->GetShape();
        if (Physics::FarApart(a.centre, b.centre, a.reach + b.reach))
        {
            ++passedOver;
            EXPECT_FALSE(shapes[0]->Overlaps(shapes[1])) << sample;
            EXPECT_FALSE(Collider2D::ShapesOverlap(a, b)) << sample;
        }
        else
            touching += Collider2D::ShapesOverlap(a, b) ? 1 : 0;
        // The test on colliders and the one on their shapes must agree for every sample, passed
        // over or not.
        EXPECT_EQ(Collider2D::ShapesOverlap(a, b), shapes[0]->Overlaps(shapes[1])) << sample;

        // A circle moving at up to 2,000 units a second against b.
        if (a.kind != OrvelEngine::ColliderKind::Circle)
            continue;
        OrvelEngine::BodyStepContext ctx;
        ctx.dt = 0.02f;
        // The sweep starts from the circle's centre, with the offset included, and not from the
        // object's position.
        ctx.position = a.centre;
        ctx.velocity = Vector2(next(-2000, 2000), next(-2000, 2000));
        ctx.collider = shapes[0];
        ctx.otherCollider = shapes[1];
        ctx.otherBody = shapes[1]->gameObject->rigidbody2D;
        ctx.other = shapes[1]->gameObject;
        const Vector2 d = ctx.velocity * ctx.dt;
        // Twice the way covered in the step, as a margin: velocity (1500, 2000) moves by (30, 40),
        // a length of 50, and counts as 100.
        const float motion = 2.0f * std::sqrt(d.sqrMagnitude());
        // The radius may be negative here, so its size is what counts. Pairs closer than this may
        // truly meet during the step and say nothing about the rule.
        if (!Physics::FarApart(ctx.position, b.centre, std::fabs(a.radius) + b.cornerReach + motion))
            continue;
        if (b.kind == OrvelEngine::ColliderKind::Box)
            Rigidbody2D::SweepCircleBox(ctx);
        else
            Rigidbody2D::SweepCircleCircle(ctx);
        EXPECT_FALSE(ctx.hit) << sample;
    }
    // Both sides of the line were met often.
    EXPECT_GT(passedOver, 1000);
    EXPECT_GT(touching, 100);
}
} // namespace PhysicsTests
