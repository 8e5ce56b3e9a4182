#include "game/scripts/combat/SawRing.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
// A saw ring of 10 damage per second (a trigger circle of radius 20 at the origin) with the player
// stand-in (its script disabled, a Health of 100 showing no numbers) standing in it.
class SawRingTest : public CombatFixture
{
protected:
    SawRingTest()
    {
        GameObject* ring = Root("SawRing");
        OrvelEngine::CircleCollider2D* circle = ring->AddComponent<OrvelEngine::CircleCollider2D>();
        circle->radius = 20.0f;
        circle->SetIsTrigger(true);
        ring->AddComponent<SawRing>()->Damage = 10.0f;
        GameObject* playerObject = Target("Player", "player", Vector2(5.0f, 0.0f), 100.0f);
        playerObject->GetComponent<Health>()->FloatingText.reset();
        Player* player = playerObject->AddComponent<Player>();
        player->SetEnabled(false);
        Player::instance = player->observer_from_this<Player>();
        health = playerObject->GetComponent<Health>();
        Load();
        Frame(0.0f);
        health->CurrentHealth = 100.0f;
    }

    // seconds of game time at framesPerSecond, with the game loop's fixed-step clock: a physics step
    // for each 0.02 s the frames have gathered.
    static void RunAt(float framesPerSecond, float seconds)
    {
        const float dt = 1.0f / framesPerSecond;
        float gathered = 0.0f;
        OrvelEngine::Time& time = *OrvelEngine::Time::instance;
        for (int frame = 0; frame < static_cast<int>(seconds * framesPerSecond + 0.5f); ++frame)
        {
            time.unscaledDeltaTime = dt;
            time.deltaTime = dt * time.timeScale;
            OrvelEngine::FrameUpdater::StartPass();
            for (gathered += dt; gathered >= 0.02f - 1e-6f; gathered -= 0.02f)
            {
                OrvelEngine::FrameUpdater::FixedUpdatePass();
                OrvelEngine::Physics::Step(OrvelEngine::Time::GetFixedTimestep());
            }
            OrvelEngine::FrameUpdater::UpdatePass();
            OrvelEngine::FrameUpdater::DestroyPass();
            OrvelEngine::FrameUpdater::SyncScene();
        }
    }

    Health* health = nullptr;
};

TEST_F(SawRingTest, TheRingDealsItsDamagePerSecondAtAnyFrameRate)
{
    for (float framesPerSecond : {200.0f, 50.0f, 25.0f})
    {
        SCOPED_TRACE(framesPerSecond);
        health->CurrentHealth = 100.0f;
        RunAt(framesPerSecond, 2.0f);
        EXPECT_NEAR(health->CurrentHealth, 80.0f, 0.25f);
    }
}

TEST_F(SawRingTest, APausedGameTakesNoDamage)
{
    OrvelEngine::Time::SetTimeScale(0.0f);
    RunAt(50.0f, 1.0f);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 100.0f);
}
} // namespace GameScriptTests
