#include <vector>

#include "game/scripts/combat/TeatimeSplash.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// Tea splashes (trigger circles of radius 50 around (300, 180)) hurting by 5 and healing by a tenth
// of the player's health per enemy and tick; enemies of Speed 100 inside; the player stand-in has a
// Health of 100 with 10 left.
class TeatimeSplashTest : public EnemyFixture
{
protected:
    TeatimeSplashTest()
    {
        playerHealth = AddHealth(playerObject, 100.0f);
        TeatimeSplash::speedWarningGiven = false;
    }

    static TeatimeSplash* Splash(float speedMultiplier)
    {
        GameObject* g = Root("Splash");
        g->transform()->SetPosition(Vector2(300.0f, 180.0f));
        CircleCollider2D* circle = g->AddComponent<CircleCollider2D>();
        circle->radius = 50.0f;
        circle->SetIsTrigger(true);
        TeatimeSplash* splash = g->AddComponent<TeatimeSplash>();
        splash->damage = 5.0f;
        splash->hpRegen = 0.1f;
        splash->speedMultiplier = speedMultiplier;
        return splash;
    }

    static AI_Base* Walker(float x)
    {
        AI_Base* enemy = Enemy<AI_Base>(Vector2(x, 180.0f));
        enemy->Speed = 100.0f;
        return enemy;
    }

    // Starts the level: the player's health is down to 10 once everything is awake.
    void Begin()
    {
        Load();
        Frame(0.0f);
        playerHealth->CurrentHealth = 10.0f;
    }

    static float HealthOf(AI_Base* enemy) { return enemy->GetComponent<Health>()->CurrentHealth; }

    Health* playerHealth = nullptr;
};

TEST_F(TeatimeSplashTest, EverySecondEachEnemyInsideIsHurtAndHealsThePlayerOnce)
{
    Splash(0.5f);
    std::vector<AI_Base*> enemies = {Walker(270.0f), Walker(300.0f), Walker(330.0f)};
    Begin();
    Frame(); // the first tick comes with the first frame of the clock
    for (AI_Base* enemy : enemies)
        EXPECT_FLOAT_EQ(HealthOf(enemy), 95.0f);
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 40.0f);
    Run(0.9f);
    EXPECT_FLOAT_EQ(HealthOf(enemies[0]), 95.0f);
    Run(0.2f);
    for (AI_Base* enemy : enemies)
        EXPECT_FLOAT_EQ(HealthOf(enemy), 90.0f);
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 70.0f);
}

TEST_F(TeatimeSplashTest, ANewEnemyInADeadOnesSlotIsStillHurt)
{
    Splash(0.5f);
    AI_Base* first = Walker(300.0f);
    Begin();
    Frame();
    ASSERT_FLOAT_EQ(HealthOf(first), 95.0f);
    // The enemy's script ends while its body stays in the puddle, so no exit tells the splash.
    first->gameObject->RemoveComponent(first);
    Frame();
    // The pools give the slots just freed back first.
    AI_Base* second = Walker(300.0f);
    ASSERT_EQ(second, first);
    Load();
    Run(1.1f);
    EXPECT_FLOAT_EQ(HealthOf(second), 95.0f);
}

TEST_F(TeatimeSplashTest, SplashesSlowTheEnemiesInsideTogetherAndLeavingRestoresTheSpeed)
{
    struct Case
    {
        float factor;
        float slowed; // Speed inside both splashes
        int warnings;
    };
    const Case cases[] = {{0.5f, 25.0f, 0}, {0.0f, 100.0f, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        std::vector<TeatimeSplash*> splashes = {Splash(c.factor), Splash(c.factor)};
        AI_Base* enemy = Walker(300.0f);
        Begin();
        Frame();
        EXPECT_FLOAT_EQ(enemy->Speed, c.slowed);
        enemy->transform()->SetPosition(Vector2(500.0f, 180.0f));
        Frame();
        EXPECT_FLOAT_EQ(enemy->Speed, 100.0f);
        const std::string log = TakeLog();
        std::size_t warnings = 0;
        for (std::size_t at = log.find("WARNING__ : A tea splash"); at != std::string::npos;
             at = log.find("WARNING__ : A tea splash", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, static_cast<std::size_t>(c.warnings));
        for (TeatimeSplash* splash : splashes)
            splash->gameObject->Destroy();
        enemy->gameObject->Destroy();
        Frame();
    }
}
} // namespace EnemyTests
