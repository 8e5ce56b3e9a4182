/*
 * Sets off blasts whose trigger circle grows frame by frame and checks its size, its scale and
 * what it does to the player. The constructor gives the player a Health and the camera a shake,
 * and publishes statistics through their static instance. Blast then builds the exploding object,
 * and the test loads the scene and steps it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/Explosion.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
class ExplosionTest : public ArenaFixture
{
protected:
    ExplosionTest()
    {
        shake = cameraObject->AddComponent<CameraShake>();
        health = playerObject->AddComponent<Health>();
        health->MaxHealth = 100.0f;
        // A factor of 1 lets damage through in full, so the losses can be compared directly.
        health->DamageReductionFactor = 1.0f;
        // The fixture's shared pointer keeps the statistics alive, while the static instance
        // merely observes them. The destructor empties that instance for later tests.
        statistics = ObjectPool<PlayerStatistics>::Create(playerObject);
        PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();
    }

    ~ExplosionTest() override { PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>(); }

    // A blast at position with the given starting radius.
    Explosion* Blast(const Vector2& position, float radius, float rate, float damage)
    {
        blastObject = Root("Blast");
        blastObject->transform()->SetPosition(position);
        // The circle's radius is in place before the scene loads, since the blast's scale is
        // measured against the radius it starts with.
        CircleCollider2D* circle = blastObject->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = true;
        Explosion* blast = blastObject->AddComponent<Explosion>();
        blast->ExpansionRate = rate;
        blast->Damage = damage;
        return blast;
    }

    CameraShake* shake = nullptr;
    Health* health = nullptr;
    stde::shared_ptr<PlayerStatistics> statistics;
    GameObject* blastObject = nullptr;
};

TEST_F(ExplosionTest, ABlastGrowsOverThePlayerAndHurtsItOnceWithACameraKick)
{
    Blast(Vector2(60.0f, 0.0f), 10.0f, 100.0f, 25.0f);
    Load();
    Frame();
    EXPECT_EQ(health->CurrentHealth, 100.0f);

    for (int i = 0; i < 40; ++i) // 0.8 s: the radius reaches 90 and covers the player for many steps
        Frame();
    const CircleCollider2D* circle = blastObject->GetComponent<CircleCollider2D>();
    // 41 frames of 0.02 s at 100 units per second add 82, so the radius is 92 and the scale 9.2.
    EXPECT_NEAR(circle->GetRadius(), 10.0f + 41 * 0.02f * 100.0f, 1e-2f);
    EXPECT_NEAR(blastObject->transform()->localScale().x, circle->GetRadius() / 10.0f, 1e-3f);
    // The overlap lasts for many steps but costs 25 once.
    EXPECT_FLOAT_EQ(health->CurrentHealth, 75.0f);
    EXPECT_FLOAT_EQ(statistics->TotalDamageTaken, 25.0f);
    EXPECT_FLOAT_EQ(shake->Strength, 20.0f);
}

TEST_F(ExplosionTest, ABlastOfRadiusZeroStartsFromOneFramesGrowthWithoutBreakingItsScale)
{
    // Far from the player, so growth is all that happens. A scale taken as new radius over old
    // would divide by zero here. The first frame therefore just sets the radius to 50 * 0.02 = 1,
    // and the second doubles radius and scale.
    Blast(Vector2(500.0f, 500.0f), 0.0f, 50.0f, 10.0f);
    Load();
    Frame();
    Frame();
    const CircleCollider2D* circle = blastObject->GetComponent<CircleCollider2D>();
    const Vector2 scale = blastObject->transform()->localScale();
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
    EXPECT_FLOAT_EQ(scale.x, 2.0f); // 1 -> radius 1 (first frame), then 1 -> 2
    EXPECT_FLOAT_EQ(circle->GetRadius(), 2.0f);
}
} // namespace ArenaTests
