/*
 * Checks a keyboard-driven body in the enemy test scene: held keys become force in Update, the
 * physics frames turn force into motion, and velocity decays once the keys are up. Some tests call
 * Update by hand to see one exact result, while others run frames to see the whole chain. Trigger
 * contacts are read from the log, and the last test follows a navigation agent that is given the
 * hero as its target at start.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/NavMeshAgent.h"
#include "game/menus/TestPlayer.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace MenuTests
{
using Game::Test::TestPlayer;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Time;
using OrvelEngine::Vector2;
using ArenaTests::CircleCollider2D;
using ArenaTests::GameObject;
using ArenaTests::Rigidbody2D;

class TestPlayerTest : public EnemyTests::EnemyFixture
{
protected:
    TestPlayerTest()
    {
        heroObject = Root("Hero");
        heroObject->transform()->SetPosition(Vector2(0.0f, 300.0f));
        body = heroObject->AddComponent<Rigidbody2D>();
        heroObject->AddComponent<CircleCollider2D>()->radius = 5.0f;
        hero = heroObject->AddComponent<TestPlayer>();
    }

    GameObject* heroObject = nullptr;
    Rigidbody2D* body = nullptr;
    TestPlayer* hero = nullptr;
};

TEST_F(TestPlayerTest, HeldKeysPushTheBodyAndOppositeKeysCancel)
{
    struct Case
    {
        bool arrowKeys;
        // Two keys are always pressed and released; a case for a single key names it twice.
        KeyCode held[2];
        Vector2 expected;
    };
    const Case cases[] = {
        {false, {KeyCode::W, KeyCode::W}, Vector2(0.0f, 10.0f)},
        {false, {KeyCode::A, KeyCode::S}, Vector2(-10.0f, -10.0f)},
        {false, {KeyCode::D, KeyCode::A}, Vector2(0.0f, 0.0f)},
        {false, {KeyCode::Up, KeyCode::Up}, Vector2(0.0f, 0.0f)}, // arrows do nothing without arrowKeys
        {true, {KeyCode::Up, KeyCode::Right}, Vector2(10.0f, 10.0f)},
        {true, {KeyCode::Left, KeyCode::Down}, Vector2(-10.0f, -10.0f)},
        {true, {KeyCode::W, KeyCode::D}, Vector2(0.0f, 0.0f)},
    };
    // With a frame of 1/60 s this gives 600 / 60 = 10 per axis, the size used in the table.
    // Diagonals expect 10 on both axes, so the push is not normalised.
    hero->force = 600.0f;
    Load();
    // Sets the frame time that the hand-made Update calls below work with.
    Frame(1.0f / 60.0f);
    for (const Case& c : cases)
    {
        hero->arrowKeys = c.arrowKeys;
        // Force adds up on the body and no physics step runs between the cases to use it, so it is
        // cleared to keep one case out of the next.
        body->force = Vector2(0.0f, 0.0f);
        for (KeyCode key : c.held)
            Input::SetKeyState(key, true);
        hero->Update();
        EXPECT_NEAR(body->force.x, c.expected.x, 1e-4f) << static_cast<int>(c.held[0]);
        EXPECT_NEAR(body->force.y, c.expected.y, 1e-4f) << static_cast<int>(c.held[0]);
        for (KeyCode key : c.held)
            Input::SetKeyState(key, false);
    }
}

TEST_F(TestPlayerTest, AHeldKeyMovesTheBodyThroughTheFramesAndItSlowsOnceReleased)
{
    hero->force = 6000.0f;
    Load();
    Frame();
    Input::SetKeyState(KeyCode::D, true);
    Run(0.2f);
    const float pushedSpeed = body->velocity.x;
    EXPECT_GT(pushedSpeed, 0.0f);
    EXPECT_GT(heroObject->transform()->position().x, 0.0f);
    // D pushes sideways only, so the height must stay exactly where the fixture put it.
    EXPECT_FLOAT_EQ(heroObject->transform()->position().y, 300.0f);
    Input::SetKeyState(KeyCode::D, false);
    Run(0.2f);
    // The decay takes a share of the speed, so after 0.2 s the body is slower but still moving the
    // same way.
    EXPECT_LT(body->velocity.x, pushedSpeed);
    EXPECT_GT(body->velocity.x, 0.0f);
}

TEST_F(TestPlayerTest, ReleasedKeysLetTheVelocityDecayEvenWhilePaused)
{
    Load();
    Frame(0.02f);
    body->velocity = Vector2(100.0f, -50.0f);
    Time::SetTimeScale(1.0f);
    manager->paused = true;
    // One call applies the decay once, on both axes: 100 x 0.9 = 90 and -50 x 0.9 = -45. The
    // paused flag must not stop it.
    hero->Update();
    // 1 - 5 x 0.02 per frame.
    EXPECT_FLOAT_EQ(body->velocity.x, 90.0f);
    EXPECT_FLOAT_EQ(body->velocity.y, -45.0f);
}

TEST_F(TestPlayerTest, EveryTriggerContactIsLoggedOnce)
{
    TriggerBox("Zone", Vector2(0.0f, 300.0f), 40.0f, 40.0f);
    // The fixture starts the hero in the middle of the zone. Moving it away before Load keeps the
    // first frame free of contact, so the enter line appears only after the move back.
    heroObject->transform()->SetPosition(Vector2(200.0f, 300.0f));
    Load();
    Frame();
    TakeLog();
    heroObject->transform()->SetPosition(Vector2(0.0f, 300.0f));
    Frame();
    EXPECT_EQ(Text(TakeLog()), "LOG______ : TriggerEnter Hero Zone\n");
    Frame();
    EXPECT_EQ(Text(TakeLog()), "LOG______ : TriggerStay Hero Zone\n");
    heroObject->transform()->SetPosition(Vector2(200.0f, 300.0f));
    Frame();
    EXPECT_EQ(Text(TakeLog()), "LOG______ : TriggerExit Hero Zone\n");
}
TEST_F(TestPlayerTest, AtStartTheTestAIsAgentIsSentToThePlayer)
{
    heroObject->AddTag("player");
    // The grid has to exist before CentreOf can turn cells into positions. Cell (10, 5) is
    // converted to a position here and must come back as the agent's target cell.
    BuildGrid();
    heroObject->transform()->SetPosition(CentreOf(10, 5));
    GameObject* ai = Root("TestAI");
    ai->transform()->SetPosition(CentreOf(2, 2));
    // The object carries nothing but the agent, so a target found after one frame was given to it
    // from outside.
    auto* agent = ai->AddComponent<OrvelEngine::AI::NavMeshAgent>();
    Load();
    Frame();
    // Stops the test here on null, because the next lines read through the pointer.
    ASSERT_NE(agent->lastTarget, nullptr);
    EXPECT_EQ(agent->lastTarget->gridPos.x, 10);
    EXPECT_EQ(agent->lastTarget->gridPos.y, 5);
    EXPECT_GT(agent->path.Count(), 0);
}
} // namespace MenuTests
