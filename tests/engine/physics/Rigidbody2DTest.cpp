/*
 * Small scenes are stepped through Physics::Step, and the position, velocity, leftover force and
 * events of the bodies are then compared with numbers worked out by hand. A test places its
 * objects first, then gives them bodies and colliders, and calls Listen before the step, so that
 * the contacts of that step land in the log that TakeEvents returns. Gravity and the other world
 * settings live in Physics::instance, and a test that needs gravity sets it before stepping. Free
 * movement comes first, then push-outs, fast circles, and last the copying and JSON form of a
 * body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "core/Json.h"
#include "core/Serializer.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
class Rigidbody2DTest : public PhysicsFixture
{
protected:
    // Sorted by text, for tests where either body may be simulated first and the order of the two
    // events therefore carries no meaning.
    static std::vector<std::string> SortedEvents()
    {
        std::vector<std::string> events = TakeEvents();
        std::sort(events.begin(), events.end());
        return events;
    }
};

TEST_F(Rigidbody2DTest, ABodyIntegratesGravityForceAndDragThenMovesByTheVelocityBeforeDrag)
{
    Physics::instance->gravity = Vector2(0, -10);
    GameObject* g = Root("falling", {0, 0});
    Rigidbody2D* body = AddBody(g);
    body->mass = 2;
    body->drag = 1;
    body->AddForce({10, 0});
    Physics::Step(0.1f);
    // (10 / 2, -10) * 0.1 = (0.5, -1); drag keeps 0.9 of it, the move uses all of it.
    EXPECT_TRUE(Near(body->velocity, {0.45f, -0.9f}));
    // The step of 0.1 s uses the speed before drag: 0.5 * 0.1 = 0.05. Moving by the damped 0.45
    // would give 0.045 instead.
    EXPECT_TRUE(Near(PositionOf(g), {0.05f, -0.1f}));
    // A step uses the force up, so a lasting push has to be added again before each step.
    EXPECT_TRUE(Near(body->force, {0, 0}));
}

TEST_F(Rigidbody2DTest, AMassOfZeroIgnoresTheForceInsteadOfSpoilingThePosition)
{
    Physics::instance->gravity = Vector2(0, -10);
    GameObject* g = Root("massless", {0, 0});
    Rigidbody2D* body = AddBody(g);
    // Dividing the force by this mass would give an infinite speed and carry it into the position.
    // Gravity does not depend on the mass, so the body still falls: -10 * 0.1 = -1, then -1 * 0.1
    // = -0.1.
    body->mass = 0;
    body->AddForce({10, 0});
    Physics::Step(0.1f);
    EXPECT_TRUE(Near(body->velocity, {0, -1}));
    EXPECT_TRUE(Near(PositionOf(g), {0, -0.1f}));
    EXPECT_TRUE(Near(body->force, {0, 0}));
}

TEST_F(Rigidbody2DTest, BodiesThatArePausedStaticOrOutsideTheGridKeepTheirState)
{
    Physics::instance->gravity = Vector2(0, -10);
    struct Case
    {
        const char* what;
        Vector2 at;
        RigidbodyType2D type;
        bool simulated;
    };
    // The last two cases fix where the grid ends: a body at exactly 2000 is held just like one at
    // 2500, so the border itself counts as outside.
    const Case cases[] = {
        {"static", {0, 0}, RigidbodyType2D::Static, true},
        {"not simulated", {0, 0}, RigidbodyType2D::Dynamic, false},
        {"outside the grid", {2500, 0}, RigidbodyType2D::Dynamic, true},
        {"on the grid's border", {2000, 0}, RigidbodyType2D::Dynamic, true},
    };
    for (const Case& c : cases)
    {
        GameObject* g = Root(c.what, c.at);
        Rigidbody2D* body = AddBody(g, c.type);
        body->simulated = c.simulated;
        // A body that did take part would move 0.3 to the right and pick up -1 of vertical speed
        // in the step, so both checks below would notice it.
        body->velocity = Vector2(3, 0);
        Physics::Step(0.1f);
        EXPECT_TRUE(Near(PositionOf(g), c.at)) << c.what;
        EXPECT_TRUE(Near(body->velocity, {3, 0})) << c.what;
        g->Destroy();
    }
}

TEST_F(Rigidbody2DTest, AnOverlapPushesAtTheExtrusionRateAndHoldsTheIntegrationBack)
{
    Physics::instance->gravity = Vector2(0, -10);
    GameObject* wall = Root("wall", {0, 0});
    AddBody(wall, RigidbodyType2D::Static);
    AddBox(wall, 2, 2);
    // The circle spans x from 0 to 2 and the wall from -1 to 1, so they already overlap when the
    // step begins.
    GameObject* ball = Root("ball", {1, 0});
    Rigidbody2D* body = AddBody(ball);
    AddCircle(ball, 1);
    body->AddForce({5, 0});
    Listen(wall);
    Listen(ball);
    Physics::Step(0.1f);
    // 100 units per second for 0.1 s, along the line between the centres; the wall stays.
    EXPECT_TRUE(Near(PositionOf(ball), {11, 0}));
    EXPECT_TRUE(Near(PositionOf(wall), {0, 0}));
    EXPECT_TRUE(Near(body->velocity, {0, 0}));
    // The force is still there because the overlap kept the body from integrating; for the same
    // reason gravity has left no trace in the velocity.
    EXPECT_TRUE(Near(body->force, {5, 0}));
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({"ball.ColliderEnter:wall", "wall.ColliderEnter:ball"}));
}

TEST_F(Rigidbody2DTest, TwoDynamicBodiesArePushedApartOnceAStep)
{
    GameObject* a = Root("a", {0, 0});
    AddBody(a);
    AddCircle(a, 1);
    GameObject* b = Root("b", {1, 0});
    AddBody(b);
    AddCircle(b, 1);
    Listen(a);
    Listen(b);
    Physics::Step(0.1f);
    // The body simulated first moves 10 along the unit line; the other then moves away from the
    // first one's new centre, 11 off, whose approximate direction is a little short of unit length.
    EXPECT_LT(PositionOf(a).x, -9.4f);
    EXPECT_GT(PositionOf(b).x, 10.4f);
    EXPECT_NEAR(PositionOf(b).x - PositionOf(a).x, 20.5f, 0.1f);
    EXPECT_EQ(SortedEvents(), std::vector<std::string>({"a.ColliderEnter:b", "b.ColliderEnter:a"}));
}

TEST_F(Rigidbody2DTest, BodiesOfTheSameLayerPassThroughEachOther)
{
    GameObject* a = Root("a", {0, 0});
    // The circles stand exactly as in the push-apart test above; the shared layer alone keeps them
    // from colliding, and no event is sent either.
    AddBody(a)->physicsLayer = "ghost";
    AddCircle(a, 1);
    GameObject* b = Root("b", {1, 0});
    AddBody(b)->physicsLayer = "ghost";
    AddCircle(b, 1);
    Listen(a);
    Physics::Step(0.1f);
    EXPECT_TRUE(Near(PositionOf(a), {0, 0}));
    EXPECT_TRUE(Near(PositionOf(b), {1, 0}));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(Rigidbody2DTest, UnscaledBodiesKeepMovingAtATimeScaleOfZero)
{
    Time::SetTimeScale(0);
    GameObject* scaled = Root("scaled", {0, 0});
    AddBody(scaled)->velocity = Vector2(10, 0);
    GameObject* unscaled = Root("unscaled", {0, 100});
    Rigidbody2D* body = AddBody(unscaled);
    body->velocity = Vector2(10, 0);
    body->unscaledTime = true;
    Physics::Step(Time::GetFixedTimestep());
    EXPECT_TRUE(Near(PositionOf(scaled), {0, 0}));
    // The unscaled body covers 10 * 0.02 = 0.2 in the fixed step although the time scale is zero,
    // while the scaled one stays put.
    EXPECT_TRUE(Near(PositionOf(unscaled), {0.2f, 100}));
}

TEST_F(Rigidbody2DTest, AFastCircleStopsAtAThinWallWhereABoxTunnelsThrough)
{
    // A wall 2 thick from x = 4 to 6; both bodies would travel 10 units in the step.
    GameObject* wall = Root("wall", {5, 0});
    AddBody(wall, RigidbodyType2D::Static);
    // With both material values at zero the circle stops dead; the bounce test below leaves the
    // material out and gets the speed turned round.
    AddBox(wall, 2, 10)->sharedMaterial = stde::shared_ptr<PhysicsMaterial>(new PhysicsMaterial(0.0f, 0.0f));
    GameObject* ball = Root("ball", {0, 0});
    Rigidbody2D* ballBody = AddBody(ball);
    AddCircle(ball, 1);
    ballBody->velocity = Vector2(100, 0);
    Listen(ball);
    Physics::Step(0.1f);
    // The approximate length of the edge normal (10.25 for 10) puts the stop at x = 3.0244, the
    // circle 0.00001 of its motion short of that; the normal part of the velocity is gone.
    EXPECT_NEAR(PositionOf(ball).x, 3.0244f - 0.0001f, 1e-3f);
    EXPECT_TRUE(Near(ballBody->velocity, {0, 0}, 1e-3f));
    EXPECT_EQ(TakeEvents(), std::vector<std::string>({"ball.ColliderEnter:wall"}));

    // At y = 3 the box is clear of the stopped circle but still in the path of the wall, which
    // spans y from -5 to 5. It ends at x = 10, beyond the wall, because only its end position
    // counts.
    GameObject* block = Root("block", {0, 3});
    Rigidbody2D* blockBody = AddBody(block);
    AddBox(block, 1, 1);
    blockBody->velocity = Vector2(100, 0);
    Physics::Step(0.1f);
    EXPECT_TRUE(Near(PositionOf(block), {10, 3}));
}

TEST_F(Rigidbody2DTest, AFullBounceTurnsTheCircleBack)
{
    GameObject* wall = Root("wall", {5, 0});
    AddBody(wall, RigidbodyType2D::Static);
    AddBox(wall, 2, 10);
    GameObject* ball = Root("ball", {0, 0});
    Rigidbody2D* body = AddBody(ball);
    AddCircle(ball, 1);
    body->velocity = Vector2(100, 0);
    Physics::Step(0.1f);
    EXPECT_NEAR(body->velocity.x, -100.0f, 0.5f);
    // The face at 4 less the radius of 1 gives 3; the extra 0.1 leaves room for the approximate
    // length used to find the stop.
    EXPECT_LT(PositionOf(ball).x, 3.1f);
}

TEST_F(Rigidbody2DTest, ACloneStartsAtRestAndSimulated)
{
    GameObject* g = Root("original", {0, 0});
    Rigidbody2D* body = AddBody(g, RigidbodyType2D::Static);
    body->physicsLayer = "enemy";
    body->drag = 2;
    body->gravityScale = 3;
    body->mass = 4;
    body->unscaledTime = true;
    // Switched off here so that the true found in the clone can only be a reset, not a copy. The
    // velocity and force are non-zero for the same reason.
    body->simulated = false;
    body->velocity = Vector2(1, 1);
    body->force = Vector2(2, 2);
    stde::shared_ptr<OrvelEngine::Component> copy = body->Clone(*Root("copy", {0, 0}));
    auto* clone = dynamic_cast<Rigidbody2D*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->physicsLayer, "enemy");
    EXPECT_EQ(clone->bodyType, RigidbodyType2D::Static);
    EXPECT_EQ(clone->drag, 2.0f);
    EXPECT_EQ(clone->gravityScale, 3.0f);
    EXPECT_EQ(clone->mass, 4.0f);
    EXPECT_TRUE(clone->unscaledTime);
    EXPECT_TRUE(clone->simulated);
    EXPECT_TRUE(Near(clone->velocity, {0, 0}));
    EXPECT_TRUE(Near(clone->force, {0, 0}));
}

TEST_F(Rigidbody2DTest, SceneFieldsStoreTheBodyTypeByName)
{
    Rigidbody2D* body = AddBody(Root("body", {0, 0}));
    Serializer::FromJson(*body, JsonParse(R"({"bodyType": "Static", "velocity": {"x": 2, "y": 3}, "mass": 5})"));
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Static);
    EXPECT_TRUE(Near(body->velocity, {2, 3}));
    EXPECT_EQ(body->mass, 5.0f);
    // Writing the body back must give the name again and not the number of the enum value, or a
    // saved scene could not be read by the same rule.
    rapidjson::Value fields = Serializer::ToJson(*body);
    EXPECT_EQ(JsonGetString(JsonGetMember(fields, "bodyType")), "Static");
}
} // namespace PhysicsTests
