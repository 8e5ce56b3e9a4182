/*
 * Bodies are placed beside solid cells and the tilemap collider's effect on them is checked: the
 * sides it flags, the speed and position it corrects, and the events it reports. Most tests go
 * through Pass, which puts the listed bodies into the physics grid and runs the collider's check
 * once, without integration; the last ones use Physics::Step to see it together with movement.
 * Cells are 32 units wide unless a test changes that, so cell (0, 0) spans 0 to 32 with its centre
 * at (16, 16). The collider keeps its contacts between passes, which is why the order of passes
 * matters in the trigger tests. Its flag describes the latest body it tested.
 */
#include "engine/physics/TilemapCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionsFound.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/scripts/combat/Bullet.h"
#include "tests/engine/SceneSupport.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace TilemapColliderTests
{
using OrvelEngine::BoxCollider2D;
using OrvelEngine::Camera;
using OrvelEngine::CircleCollider2D;
using OrvelEngine::Collider2D;
using OrvelEngine::CollisionsFound;
using OrvelEngine::GameObject;
using OrvelEngine::Physics;
using OrvelEngine::Resources;
using OrvelEngine::Rigidbody2D;
using OrvelEngine::RigidbodyType2D;
using OrvelEngine::Vector2;
using OrvelEngine::Vector2Int;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;
using OrvelEngine::Tilemaps::Tile;
using OrvelEngine::Tilemaps::Tilemap;
using OrvelEngine::Tilemaps::TilemapCollider2D;

// A bullet and a script that is not one, for the water rule.
class Shot : public Bullet
{
public:
    // A Bullet by inheritance and nothing more; nothing here clones it, so Clone may return null.
    explicit Shot(GameObject* owner) : Bullet(owner) {}
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
};
// A plain Script, so that the water test can tell a bullet from a body that merely carries some
// script.
class Swimmer : public OrvelEngine::Script
{
public:
    explicit Swimmer(GameObject* owner) : Script(owner) {}
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
};
} // namespace TilemapColliderTests

// Four slots suffice for each: the water test attaches two Shots and one Swimmer.
OBJECT_POOL(TilemapColliderTests::Shot, 4);
OBJECT_POOL(TilemapColliderTests::Swimmer, 4);

namespace TilemapColliderTests
{
// An active scene with a main camera at the origin (so the broad-phase grid covers it), physics,
// and a tilemap of 32 by 32 cells named "Walls" with a collider. "t/rock" is collidable, "t/grass"
// is not.
class TilemapColliderTest : public AssetTests::AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        SceneManager::Instantiate();
        // The scene has to be in place before the first Root call, which adds its object to it.
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("walls"));
        OrvelEngine::MatrixStack::Instantiate();
        Physics::Instantiate();
        // Time and a seeded generator for the bodies' own step (bounces, push-outs of coincident centres).
        OrvelEngine::Time::Instantiate();
        OrvelEngine::Time::Configure(0.1f, 0.02f, 1);
        OrvelEngine::Random::Instantiate();
        // A fixed seed gives the random choices of a step the same sequence in every run.
        OrvelEngine::Random::SetSeed(7);
        Camera::ResetMain();
        Root("Main Camera")->AddComponent<Camera>()->SetOrthographicSize(100);
        // Both files must exist before a test fills a cell, because Solid loads the rock tile by
        // name.
        WriteText("assets/t/rock.tile", R"({"collidable": true})");
        WriteText("assets/t/grass.tile", "{}");
        walls = Root("Walls");
        map = walls->AddComponent<Tilemap>();
        map->SetCellSize(Vector2(32, 32));
        collider = walls->AddComponent<TilemapCollider2D>();
        // Awake is called by hand, once the tilemap and its cell size are in place on the same
        // object.
        collider->Awake();
    }

    void TearDown() override
    {
        Camera::ResetMain();
        // The scene manager goes before Physics, so that whatever its objects do on their way out
        // still finds the physics world. The asset fixture, set up first, is taken down last.
        SceneManager::Destroy();
        Physics::Destroy();
        OrvelEngine::Random::Destroy();
        OrvelEngine::Time::Destroy();
        OrvelEngine::MatrixStack::Destroy();
        AssetFixture::TearDown();
    }

    static GameObject* Root(const char* name) { return SceneSupport::AddRoot(name, true); }

    // Every solid cell shares the one cached rock tile. Cell (x, y) begins at x times the cell
    // size, so negative indices lie left of or below the origin.
    void Solid(int x, int y) { map->GetCells()[Vector2Int(x, y)] = Resources::Load<Tile>("t/rock"); }

    // Besides building the object this adds it to "bodies", which is how Pass gets to see it. The
    // size is the full width and height, not half of it.
    GameObject* BoxBody(const char* name, const Vector2& at, float size = 20)
    {
        GameObject* g = Root(name);
        g->transform()->SetLocalPosition(at);
        g->AddComponent<Rigidbody2D>();
        BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
        box->width = size;
        box->height = size;
        bodies.push_back(g);
        return g;
    }

    GameObject* CircleBody(const char* name, const Vector2& at, float radius)
    {
        GameObject* g = Root(name);
        g->transform()->SetLocalPosition(at);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>()->radius = radius;
        bodies.push_back(g);
        return g;
    }

    // One tilemap pass over the bodies, as the step runs it after integration.
    CollisionsFound Pass()
    {
        CollisionsFound found;
        System::Collections::Generic::List<GameObject*> list;
        for (GameObject* g : bodies)
            list.Add(g);
        // The grid belongs to Physics and is shared, so it is emptied first to hold just the
        // listed bodies, and emptied again afterwards so that no pointer to them stays behind.
        Physics::GetGrid().Clear();
        Physics::GetGrid().Insert(list);
        collider->CheckCollisions(found);
        Physics::GetGrid().Clear();
        return found;
    }

    // "receiver>other" per entry of a list.
    template <class List>
    static std::vector<std::string> Receivers(const List& entries)
    {
        // The order of the entries is kept, so a comparison also fixes who is told first.
        std::vector<std::string> names;
        for (const auto& e : entries)
            names.push_back(e.receiver.get()->name() + ">" + e.other->name());
        return names;
    }

    GameObject* walls = nullptr;
    Tilemap* map = nullptr;
    TilemapCollider2D* collider = nullptr;
    // Plain pointers that own nothing. A test that marks a body destroyed has to clear this list
    // before the next pass, or that body would be put into the grid again.
    std::vector<GameObject*> bodies;
};

using Names = std::vector<std::string>;

TEST_F(TilemapColliderTest, BoxIsStoppedAndCentredInItsCellOnEachBlockedAxis)
{
    Solid(1, 0);
    Solid(0, 1);
    // Half a cell is 16, so the right probe lands at 20 + 16 = 36 in column 1 and the upper one at
    // 22 + 16 = 38 in row 1. Both are solid, so both axes are stopped and set to the cell's
    // centre, 16.
    GameObject* g = BoxBody("Box", Vector2(20, 22));
    g->rigidbody2D->velocity = Vector2(50, 60);
    const CollisionsFound found = Pass();
    EXPECT_EQ(collider->flag, TilemapCollider2D::Right | TilemapCollider2D::Up);
    EXPECT_EQ(g->rigidbody2D->velocity.x, 0.0f);
    EXPECT_EQ(g->rigidbody2D->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 16.0f);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 16.0f);
    // Only the body hears of it, once per blocked axis.
    EXPECT_EQ(Receivers(found.colliderEnter), (Names{"Box>Walls", "Box>Walls"}));
    EXPECT_TRUE(found.triggerEnter.Count() == 0 && found.triggerStay.Count() == 0);
}

TEST_F(TilemapColliderTest, BoxProbesHalfACellOutWhateverItsSize)
{
    struct Case
    {
        Vector2 at;
        int solidX;
        int solidY;
        int32_t flag;
    };
    // The probes reach 16 units out and spread 8 to each side. From 16 the right one is at 32,
    // already column 1, while the left one is at 0, still column 0; from 15 it is at -1, column
    // -1. From (26, 26) the spread reaches 34, row 1, which finds the diagonal cell; from 16 it
    // reaches only 24.
    const Case cases[] = {
        {Vector2(16, 16), 1, 0, TilemapCollider2D::Right},
        {Vector2(16, 16), 0, 1, TilemapCollider2D::Up},
        // Exactly centred, the left and lower probes still fall in the box's own column and row.
        {Vector2(16, 16), -1, 0, 0},
        {Vector2(16, 16), 0, -1, 0},
        {Vector2(15, 16), -1, 0, TilemapCollider2D::Left},
        {Vector2(16, 15), 0, -1, TilemapCollider2D::Down},
        // A diagonal neighbour is probed only when the centre is within a quarter cell of it.
        {Vector2(16, 16), 1, 1, 0},
        {Vector2(26, 26), 1, 1, TilemapCollider2D::Right | TilemapCollider2D::Up},
        {Vector2(16, 16), 2, 0, 0},
    };
    // A box of 200 centred on 16 covers x from -84 to 116 and so lies across cell (2, 0), yet the
    // last case finds nothing there: the size plays no part.
    GameObject* g = BoxBody("Box", Vector2(0, 0), 200);
    g->rigidbody2D->bodyType = RigidbodyType2D::Static; // tested, never moved
    for (const Case& c : cases)
    {
        // Without this the solid cells of earlier cases would add their sides to the flag.
        map->GetCells().Clear();
        Solid(c.solidX, c.solidY);
        g->transform()->SetLocalPosition(c.at);
        // The answer and the flag have to agree: true exactly when at least one side is set.
        EXPECT_EQ(collider->BoxOverlap(g->GetComponent<BoxCollider2D>()), c.flag != 0) << c.solidX << "," << c.solidY;
        EXPECT_EQ(collider->flag, c.flag) << c.solidX << "," << c.solidY;
    }
    // A non-collidable tile is no wall.
    map->GetCells().Clear();
    map->GetCells()[Vector2Int(1, 0)] = Resources::Load<Tile>("t/grass");
    g->transform()->SetLocalPosition(Vector2(16, 16));
    EXPECT_FALSE(collider->BoxOverlap(g->GetComponent<BoxCollider2D>()));
}

TEST_F(TilemapColliderTest, CircleTouchingACornerLosesOnlyItsXSpeedAndIsPushedOffTheCorner)
{
    Solid(-1, -1);
    // The corner of the solid cell is at the origin, about 4.24 from the centre and thus within
    // the radius of 5.
    GameObject* g = CircleBody("Ball", Vector2(3, 3), 5);
    g->rigidbody2D->velocity = Vector2(-40, -30);
    const CollisionsFound found = Pass();
    EXPECT_EQ(collider->flag, TilemapCollider2D::Left | TilemapCollider2D::Down);
    EXPECT_EQ(g->rigidbody2D->velocity.x, 0.0f);
    // Both sides are flagged, yet the downward speed stays as it was; only the push keeps the
    // circle off the corner.
    EXPECT_EQ(g->rigidbody2D->velocity.y, -30.0f);
    // push = s / max(1, |s|) * r - s with the engine's approximate length, then 2 more on each axis.
    const Vector2 s(3, 3);
    // With the exact length of 4.24 the push would be 0.54 on each axis and the centre would end
    // near 5.54. The engine's approximate length shifts that a little, so the expected value uses
    // the same function.
    const Vector2 push = s / s.magnitude() * 5.0f - s;
    EXPECT_FLOAT_EQ(g->transform()->position().x, 3 + push.x + 2);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 3 + push.y + 2);
    // One event for the one contact, although two sides are flagged; a box gets one per blocked
    // axis.
    EXPECT_EQ(Receivers(found.colliderEnter), (Names{"Ball>Walls"}));
    // The list of touched cells is working space of the test and must be empty again once the pass
    // is over.
    EXPECT_EQ(collider->overlapCells.Count(), 0u);
}

TEST_F(TilemapColliderTest, CircleCasesThatAreLeftAlone)
{
    struct Case
    {
        const char* what;
        Vector2 at;
        float radius;
        int32_t flag;
    };
    // For the circle of 40 the push would be about 40 / 1.414 - 3 = 25 on each axis, well beyond
    // the limit. At (4, 4) the corner is 5.66 away, more than the radius of 5.
    const Case cases[] = {
        // Its own cell is never examined.
        {"centre inside a solid cell", Vector2(-20, -20), 5, 0},
        // Detected, but a push of more than 10 units is not applied.
        {"deep in a large circle", Vector2(3, 3), 40, TilemapCollider2D::Left | TilemapCollider2D::Down},
        {"just clear of the corner", Vector2(4, 4), 5, 0},
    };
    Solid(-1, -1);
    for (const Case& c : cases)
    {
        GameObject* g = CircleBody(c.what, c.at, c.radius);
        const CollisionsFound found = Pass();
        EXPECT_EQ(collider->flag, c.flag) << c.what;
        EXPECT_FLOAT_EQ(g->transform()->position().x, c.at.x) << c.what;
        EXPECT_FLOAT_EQ(g->transform()->position().y, c.at.y) << c.what;
        // Nothing is reported unless the body was really pushed, so the large circle sends no
        // event even though its flag is set.
        EXPECT_EQ(found.colliderEnter.Count(), 0u) << c.what;
        g->MarkDestroyed();
        bodies.clear();
    }
}

// Cells 1 to 3 across are wall; a step of 32 units carries a centre past the tests of its neighbours.
TEST_F(TilemapColliderTest, ACircleThatRanIntoAWallWithinOneStepIsTakenBackAndPushedClear)
{
    struct Case
    {
        const char* what;
        float x;     // the centre after the step
        Vector2 velocity;
        float drag;
        bool back;   // taken back out of the wall
    };
    // The start of the step is found by going back along the velocity: 1600 * 0.02 = 32, so a
    // centre at 45 came from 13, on the floor. At 70 with 2400 it came from 22. At 80 with 800 it
    // came from 64, inside the wall, and at 40 with 400 it moved only 8, less than half a cell. In
    // the drag case the stored speed is 1536, which has to be divided by 0.96 to get the 1600 the
    // body moved with.
    const Case cases[] = {
        {"from the floor into the first wall cell", 45, Vector2(1600, 0), 0, true},
        {"with drag, the same step", 45, Vector2(1600 * (1 - 2 * 0.02f), 0), 2, true},
        {"from the floor into the middle of the wall", 70, Vector2(2400, 0), 0, true},
        {"within the wall all the step", 80, Vector2(800, 0), 0, false},
        {"a step shorter than half a cell", 40, Vector2(400, 0), 0, false},
    };
    // Pass runs without Step, so the length of the step that the collider reckons back with has to
    // be set by hand.
    Physics::instance->stepDt = 0.02f;
    // Five rows make the wall tall enough that the circle at y = 16 meets a flat face and no
    // corner.
    for (int y = -2; y <= 2; ++y)
        for (int x = 1; x <= 3; ++x)
            Solid(x, y);
    for (const Case& c : cases)
    {
        GameObject* g = CircleBody(c.what, Vector2(c.x, 16), 10);
        g->rigidbody2D->velocity = c.velocity;
        g->rigidbody2D->drag = c.drag;
        Pass();
        if (c.back)
        {
            // The face is at 32 and the radius is 10, so the centre must be at 22 or less to be
            // clear. The second bound, 18, makes sure the circle is set beside the wall and not
            // thrown far back.
            EXPECT_LE(g->transform()->position().x, 32.0f - 10.0f) << c.what;
            EXPECT_GT(g->transform()->position().x, 32.0f - 10.0f - 4.0f) << c.what;
            EXPECT_EQ(g->rigidbody2D->velocity.x, 0.0f) << c.what;
        }
        else
        {
            // These two stay where they are, although their centres lie in a wall cell.
            EXPECT_FLOAT_EQ(g->transform()->position().x, c.x) << c.what;
        }
        EXPECT_FLOAT_EQ(g->transform()->position().y, 16.0f) << c.what;
        g->MarkDestroyed();
        bodies.clear();
    }
}

TEST_F(TilemapColliderTest, WaterLetsBulletsThroughAndStopsEverythingElse)
{
    struct Case
    {
        const char* mapName;
        bool bullet;
        bool pushed;
    };
    // Both conditions count: a bullet passes over the map called Water but is stopped by Walls,
    // and on Water a body without a Bullet is stopped.
    const Case cases[] = {{"Water", true, false}, {"Water", false, true}, {"Walls", true, true}};
    Solid(1, 0);
    for (const Case& c : cases)
    {
        // The rule goes by the name of the tilemap's object, so renaming it between cases is
        // enough.
        walls->name() = c.mapName;
        GameObject* g = BoxBody("Body", Vector2(20, 16));
        if (c.bullet)
            ASSERT_NE(g->AddComponent<Shot>(), nullptr);
        else
            ASSERT_NE(g->AddComponent<Swimmer>(), nullptr);
        const CollisionsFound found = Pass();
        EXPECT_EQ(found.colliderEnter.Count(), c.pushed ? 1u : 0u) << c.mapName << c.bullet;
        EXPECT_FLOAT_EQ(g->transform()->position().x, c.pushed ? 16.0f : 20.0f) << c.mapName << c.bullet;
        g->MarkDestroyed();
        bodies.clear();
    }
}

TEST_F(TilemapColliderTest, StaticAndDisabledBodiesAreNeitherMovedNorReported)
{
    // Both bodies stand at x = 20, where a dynamic, enabled one would be stopped and brought back
    // to 16.
    Solid(1, 0);
    GameObject* still = BoxBody("Still", Vector2(20, 16));
    still->rigidbody2D->bodyType = RigidbodyType2D::Static;
    GameObject* off = CircleBody("Off", Vector2(20, 16), 10);
    off->collider2D->SetEnabled(false);
    const CollisionsFound found = Pass();
    EXPECT_EQ(found.colliderEnter.Count(), 0u);
    EXPECT_EQ(still->transform()->position().x, 20.0f);
    EXPECT_EQ(off->transform()->position().x, 20.0f);
}

TEST_F(TilemapColliderTest, TriggerTilemapAndSolidBodyEnterOnceStayWhileTheyOverlapAndExitAfter)
{
    collider->SetIsTrigger(true);
    Solid(1, 0);
    GameObject* g = BoxBody("Box", Vector2(20, 16));
    g->rigidbody2D->velocity = Vector2(10, 0);

    CollisionsFound found = Pass();
    // With a trigger both sides are told, the tilemap first, whereas a solid hit is reported to
    // the body alone.
    EXPECT_EQ(Receivers(found.triggerEnter), (Names{"Walls>Box", "Box>Walls"}));
    EXPECT_EQ(found.colliderEnter.Count(), 0u);
    EXPECT_EQ(g->rigidbody2D->velocity.x, 10.0f); // a trigger stops nothing

    // Two rounds show that the stay is repeated for as long as the overlap lasts and not sent just
    // once after the enter.
    for (int step = 0; step < 2; ++step)
    {
        found = Pass();
        EXPECT_EQ(Receivers(found.triggerStay), (Names{"Walls>Box", "Box>Walls"})) << step;
        EXPECT_EQ(found.triggerEnter.Count() + found.triggerExit.Count(), 0u) << step;
    }

    // From x = -100 the probes reach no further than -84, far from the solid cell that starts at
    // 32.
    g->transform()->SetLocalPosition(Vector2(-100, 16));
    found = Pass();
    EXPECT_EQ(Receivers(found.triggerExit), (Names{"Walls>Box", "Box>Walls"}));
    EXPECT_EQ(found.triggerStay.Count() + found.triggerEnter.Count(), 0u);
    found = Pass();
    // The contact is forgotten with its exit, so a further pass has nothing left to end.
    EXPECT_EQ(found.triggerExit.Count(), 0u);
}

TEST_F(TilemapColliderTest, TriggerBodyOnASolidTilemapBeginsAnewEveryStepAndNeverStays)
{
    Solid(1, 0);
    // The circle reaches 20 + 15 = 35, past the wall's face at 32, so the overlap lasts until the
    // body is moved away.
    GameObject* g = CircleBody("Ghost", Vector2(20, 16), 15);
    g->collider2D->SetIsTrigger(true);

    CollisionsFound found = Pass();
    EXPECT_EQ(Receivers(found.triggerEnter), (Names{"Walls>Ghost", "Ghost>Walls"}));
    EXPECT_EQ(found.triggerExit.Count(), 0u);
    found = Pass();
    // The contact is not carried over as it is with a trigger tilemap: the second pass ends it and
    // begins it again, so a script gets an exit and an enter in each pass and cannot wait for a
    // stay.
    EXPECT_EQ(Receivers(found.triggerExit), (Names{"Walls>Ghost", "Ghost>Walls"}));
    EXPECT_EQ(Receivers(found.triggerEnter), (Names{"Walls>Ghost", "Ghost>Walls"}));
    EXPECT_EQ(found.triggerStay.Count(), 0u);
    EXPECT_EQ(g->transform()->position().x, 20.0f);

    g->transform()->SetLocalPosition(Vector2(-100, 16));
    // The exit comes from the contact of the pass before; without an overlap no new enter follows
    // it.
    found = Pass();
    EXPECT_EQ(Receivers(found.triggerExit), (Names{"Walls>Ghost", "Ghost>Walls"}));
    EXPECT_EQ(found.triggerEnter.Count(), 0u);
}

TEST_F(TilemapColliderTest, ContactsEndWhenTheBodyIsDisabledOrTheTilemapGoes)
{
    collider->SetIsTrigger(true);
    Solid(1, 0);
    GameObject* g = BoxBody("Box", Vector2(20, 16));
    Pass();
    // The body has not moved and still overlaps the cell; being disabled is enough to end the
    // contact.
    g->collider2D->SetEnabled(false);
    CollisionsFound found = Pass();
    EXPECT_EQ(Receivers(found.triggerExit), (Names{"Walls>Box", "Box>Walls"}));

    g->collider2D->SetEnabled(true);
    // Two entries for one contact, one for each receiver. It also shows that the earlier exit left
    // the pair free to begin anew.
    EXPECT_EQ(Pass().triggerEnter.Count(), 2u);
    // Once the tilemap is removed every test answers false and the contact ends.
    map->RemoveFromGameObject();
    found = Pass();
    EXPECT_EQ(Receivers(found.triggerExit), (Names{"Walls>Box", "Box>Walls"}));
    EXPECT_FALSE(collider->BoxOverlap(g->GetComponent<BoxCollider2D>()));
}

TEST_F(TilemapColliderTest, CloneStartsSolidAndEnabledAndNoPointHitsTheMap)
{
    // The flag, the offset and the enabled state are all moved off their defaults, so a clone that
    // copied them would be caught below.
    collider->SetIsTrigger(true);
    collider->offset = Vector2(5, 5);
    collider->SetEnabled(false);
    GameObject* other = Root("Other");
    const stde::shared_ptr<OrvelEngine::Component> copy = collider->Clone(*other);
    TilemapCollider2D* clone = dynamic_cast<TilemapCollider2D*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->isTrigger);
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_EQ(clone->offset.x, 0.0f);
    // These fractions of a cell are what the box cases above rest on: 0.5 * 32 = 16 outwards and
    // 0.25 * 32 = 8 sideways.
    EXPECT_EQ(clone->probeReach, 0.5f);
    EXPECT_EQ(clone->probeSpread, 0.25f);

    // The first point is the centre of this solid cell, so the false answer does not come from the
    // map being empty.
    Solid(0, 0);
    for (const Vector2& p : {Vector2(16, 16), Vector2(0, 0), Vector2(100, 100)})
        EXPECT_FALSE(collider->OverlapPoint(p)) << p.ToString();
}

TEST_F(TilemapColliderTest, PhysicsStepRunsThePassAfterMovingTheBodies)
{
    Solid(1, 0);
    GameObject* g = BoxBody("Box", Vector2(16, 16));
    g->rigidbody2D->velocity = Vector2(200, 0);
    // The whole step is run here: the body goes from 16 to 20, and the tilemap pass then takes its
    // speed and sets it back to the cell's centre.
    Physics::Step(0.02f); // moves 4 units right, into the probe of the wall
    EXPECT_EQ(g->rigidbody2D->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 16.0f);
}
// A body walking into a wall one cell thick while a crowd behind it walks into it: the crowd's
// push-outs add to its own step, and the wall must still hold it on its own side every step. The
// crowd gathers from several sides, as the enemies of a level do.
TEST_F(TilemapColliderTest, ACrowdPressingABodyIntoAThinWallNeverPushesItIntoOrThroughTheWall)
{
    map->SetCellSize(Vector2(80, 80));
    for (int y = -20; y <= 20; ++y)
        Solid(2, y); // x from 160 to 240
    // At 200 units per second a push-out is worth 4 units in a step of 0.02 s, on top of the 8 the
    // player covers by itself.
    Physics::SetExtrusionRate(200.0f);
    const float radius = 30.0f, face = 160.0f;
    std::vector<GameObject*> crowd;
    // An enemy's radius of 38 and the player's 30 touch at a distance of 68. The inner five are
    // placed at 60, so they overlap the player from the first step.
    for (int k = 0; k < 11; ++k)
        crowd.push_back(CircleBody("Enemy", Vector2(), 38.0f));
    GameObject* player = CircleBody("Player", Vector2(), radius);
    // The same twelve bodies are set out anew for every variant. The start moves up by 37 each
    // time, so the player meets the wall at different heights within a cell of 80.
    for (int variant = 0; variant < 8; ++variant)
    {
        const Vector2 start(face - radius - 2.0f, 40.0f + 37.0f * variant);
        player->transform()->SetPosition(start);
        for (size_t k = 0; k < crowd.size(); ++k)
        {
            // Five round the body's back, the rest in two rows behind them.
            const float degrees = 120.0f + (variant * 7 + k * 30) % 120;
            const float a = degrees * 3.14159265f / 180.0f;
            const Vector2 at = k < 5 ? start + Vector2(std::cos(a), std::sin(a)) * 60.0f
                                     : Vector2(face - 180.0f - 60.0f * (k % 3), start.y + 70.0f * ((k / 3) % 2 - 0.5f));
            crowd[k]->transform()->SetPosition(at);
        }
        float deepest = -1e9f;
        for (int step = 0; step < 400; ++step)
        {
            // The wall and the contacts take speed away, so it is set again before each step to
            // keep the pressure up. The enemies likewise turn towards the player's present
            // position, at 180 * 0.02 = 3.6 units a step.
            player->rigidbody2D->velocity = Vector2(400, 0);
            for (GameObject* e : crowd)
                e->rigidbody2D->velocity = (player->transform()->position() - e->transform()->position()).normalized() * 180.0f;
            Physics::Step(0.02f);
            // The furthest point over all 400 steps is kept, so a single step too deep fails the
            // test even if a later one brings the body back.
            deepest = std::max(deepest, player->transform()->position().x);
        }
        // A push-out leaves a circle that only just touches up to 2 units in (its length is approximate).
        EXPECT_LT(deepest, face - radius + 3.0f) << "variant " << variant << ": the crowd pushed the body into the wall";
    }
}
} // namespace TilemapColliderTests
