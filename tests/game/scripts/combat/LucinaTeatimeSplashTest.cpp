#include <gtest/gtest.h>

#include "game/scripts/combat/Health.h"
#include "game/scripts/combat/Lucina_Teatime_Splash.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
namespace
{
// The boss's tea on the floor at the origin (a trigger of radius 40), the player standing in it
// with 100 hit points, and a twin boss at half of its 1000.
class LucinaTeatimeSplashTest : public ArenaFixture
{
protected:
    LucinaTeatimeSplashTest()
    {
        GameObject* puddle = Root("Puddle");
        CircleCollider2D* area = puddle->AddComponent<CircleCollider2D>();
        area->radius = 40.0f;
        area->isTrigger = true;
        splash = puddle->AddComponent<Lucina_Teatime_Splash>();
        splash->damage = 10.0f;
        splash->hpRegen = 0.1f;
        splash->speedMultiplier = 0.5f;
        playerHealth = WithHealth(playerObject, 100.0f);
        bossObject = Root("Twins");
        bossObject->transform()->SetPosition(Vector2(500.0f, 0.0f));
        bossHealth = WithHealth(bossObject, 1000.0f);
        twins = ObjectPool<Twin_Souls>::Create(bossObject);
        Unhook(*twins);
        Twin_Souls::instance = twins->observer_from_this<Twin_Souls>();
        player->SpeedMultiplier = 1.0f;
        Load();
        Frame();
        bossHealth->CurrentHealth = 500.0f;
    }

    ~LucinaTeatimeSplashTest() override { Twin_Souls::instance = stde::observer_ptr<Twin_Souls>(); }

    static Health* WithHealth(GameObject* g, float maxHealth)
    {
        Health* health = g->AddComponent<Health>();
        health->Reset();
        health->MaxHealth = maxHealth;
        return health;
    }

    Lucina_Teatime_Splash* splash = nullptr;
    Health* playerHealth = nullptr;
    Health* bossHealth = nullptr;
    GameObject* bossObject = nullptr;
    stde::shared_ptr<Twin_Souls> twins;
};

TEST_F(LucinaTeatimeSplashTest, ThePlayerInTheTeaIsSlowedAndDrainedPerSecondWhatEverTheFrameRate)
{
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 0.5f);
    const float before = playerHealth->CurrentHealth;
    // One second of frames twice as long as the fixed step: two physics steps in each.
    for (int i = 0; i < 25; ++i)
        Frame(0.04f, 2);
    EXPECT_NEAR(before - playerHealth->CurrentHealth, 10.0f, 0.5f);
    EXPECT_NEAR(bossHealth->CurrentHealth, 600.0f, 5.0f); // hpRegen 0.1 of 1000 a second

    MovePlayer(Vector2(300.0f, 0.0f));
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
    const float after = playerHealth->CurrentHealth;
    Run(0.5f);
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, after);
}

TEST_F(LucinaTeatimeSplashTest, OverlappingPuddlesAndAPuddleThatDriesUnderThePlayerLeaveItsSpeedAsItWas)
{
    // A second puddle over the first: two slowings while inside both, and leaving both undoes both
    // (assigning the factor on entry would leave the player 1 / 0.5 times faster for good).
    GameObject* second = Root("Puddle2");
    second->transform()->SetPosition(Vector2(30.0f, 0.0f));
    CircleCollider2D* area = second->AddComponent<CircleCollider2D>();
    area->radius = 40.0f;
    area->isTrigger = true;
    Lucina_Teatime_Splash* other = second->AddComponent<Lucina_Teatime_Splash>();
    other->speedMultiplier = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 0.25f);
    MovePlayer(Vector2(-35.0f, 0.0f)); // out of the second only
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 0.5f);
    MovePlayer(Vector2(300.0f, 0.0f));
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);

    // The first puddle dries up with the player in it.
    MovePlayer(Vector2(-35.0f, 0.0f));
    Frame();
    ASSERT_FLOAT_EQ(player->SpeedMultiplier, 0.5f);
    splash->gameObject->Destroy();
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
}

TEST_F(LucinaTeatimeSplashTest, ATeaWithoutASpeedFactorLeavesThePlayersSpeedAlone)
{
    MovePlayer(Vector2(300.0f, 0.0f));
    Frame();
    player->SpeedMultiplier = 1.0f;
    splash->speedMultiplier = 0.0f;
    MovePlayer(Vector2(0.0f, 0.0f));
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
    MovePlayer(Vector2(300.0f, 0.0f));
    Frame();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
}

TEST_F(LucinaTeatimeSplashTest, WithoutABossThePlayerIsStillDrained)
{
    twins.reset();
    const float before = playerHealth->CurrentHealth;
    Run(0.5f);
    EXPECT_NEAR(before - playerHealth->CurrentHealth, 5.0f, 0.5f);
}
} // namespace
} // namespace ArenaTests
