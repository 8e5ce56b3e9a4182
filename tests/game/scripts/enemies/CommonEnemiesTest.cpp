#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/Explosion.h"
#include "game/scripts/enemies/DumDum.h"
#include "game/scripts/enemies/DumDumAttackRing.h"
#include "game/scripts/enemies/Polyps.h"
#include "game/scripts/enemies/Shoggoth.h"
#include "game/scripts/enemies/Songstress.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// The arena with the grid built, a player of 1000 hit points with statistics, and the prefabs the
// common enemies leave behind: a coin, a poof that is an Explosion, a small Shoggoth, a bullet.
class CommonEnemiesTest : public EnemyFixture
{
protected:
    CommonEnemiesTest()
    {
        playerHealth = AddHealth(playerObject, 1000.0f);
        statistics = ObjectPool<PlayerStatistics>::Create(playerObject);
        Unhook(*statistics);
        PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();
        level = Root("Level");
        coin = WritePrefab("enemies/coin", R"({"name": "Coin", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D"}]})");
        poof = WritePrefab("enemies/poof", R"({"name": "Poof", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "CircleCollider2D", "fields": {"radius": 1, "isTrigger": true}},
            {"name": "Explosion"}]})");
        mini = WritePrefab("enemies/mini", R"({"name": "Mini", "activeSelf": true, "components": [{"name": "Transform"}]})");
        shot = WritePrefab("enemies/shot", R"({"name": "Shot", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "Bullet"}]})");
        BuildGrid();
    }

    ~CommonEnemiesTest() override { PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>(); }

    // An enemy of kind T under "Level" with the coin and the poof.
    template <class T>
    T* LevelEnemy(const Vector2& position, float damage)
    {
        T* enemy = Enemy<T>(position);
        enemy->transform()->SetParent(level->transform(), true);
        enemy->CoinPrefab = coin;
        enemy->PoofPrefab = poof;
        enemy->Damage = damage;
        return enemy;
    }

    // Everything under "Level" and "Enemies" destroyed, for the next case.
    void ClearLevel()
    {
        for (OrvelEngine::Transform* root : {level->transform(), manager->enemiesRoot})
            while (root->childCount() > 0)
            {
                root->GetChild(0)->gameObject->Destroy();
                Frame();
            }
    }

    // The children of root named name.
    static int Named(OrvelEngine::Transform* root, const char* name)
    {
        int count = 0;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject->name() == name)
                ++count;
        return count;
    }

    Health* playerHealth = nullptr;
    stde::shared_ptr<PlayerStatistics> statistics;
    GameObject* level = nullptr;
    stde::shared_ptr<OrvelEngine::Prefab> coin, poof, mini, shot;
};

TEST_F(CommonEnemiesTest, ADumDumHitsThePlayerInItsRingAtOnceOnTheNextFrameAndThenEveryCooldown)
{
    DumDum* dumdum = LevelEnemy<DumDum>(Vector2(570.0f, 180.0f), 10.0f);
    dumdum->AttackCD = 0.5f;
    dumdum->MinDistance = 100.0f; // close enough already: it stands
    GameObject* ring = Child(dumdum->gameObject, "Ring");
    CircleCollider2D* reach = ring->AddComponent<CircleCollider2D>();
    reach->radius = 40.0f;
    reach->isTrigger = true;
    ring->AddComponent<DumDumAttackRing>();
    Load();

    Frame(); // the player enters the ring
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 1000.0f);
    Frame(); // the first step of staying in it: a hit
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 990.0f);
    Frame(); // the first cooldown ended at once
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 980.0f);
    for (int frame = 4; frame <= 27; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 980.0f); // 0.5 s of cooldown
    for (int frame = 28; frame <= 31; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 970.0f);
    EXPECT_FLOAT_EQ(statistics->TotalDamageTaken, 30.0f);
    EXPECT_TRUE(Near(dumdum->gameObject->rigidbody2D->GetVelocity(), Vector2(0.0f, 0.0f)));
}

TEST_F(CommonEnemiesTest, ADumDumWalksWhileFarAndNearTheLimitKeepsItsLastVelocity)
{
    DumDum* dumdum = LevelEnemy<DumDum>(Vector2(300.0f, 180.0f), 10.0f);
    dumdum->Speed = 100.0f;
    dumdum->MinDistance = 150.0f;
    Load();
    Frame();
    Frame();
    const Vector2 walking = dumdum->gameObject->rigidbody2D->GetVelocity();
    EXPECT_TRUE(Near(walking, Vector2(100.0f, 0.0f), 5.0f)); // straight at the player on its right
    MovePlayer(Vector2(400.0f, 180.0f)); // now within MinDistance: no more steering
    Frame();
    Frame();
    EXPECT_TRUE(Near(dumdum->gameObject->rigidbody2D->GetVelocity(), walking, 1e-3f));
}

TEST_F(CommonEnemiesTest, EachEnemyLeavesWhatItsDeathLeavesAndOnlySomeCountAsKills)
{
    struct Case
    {
        const char* kind;
        int coins, poofs, minis, kills;
    };
    const Case cases[] = {{"DumDum", 1, 1, 0, 1},   {"Polyps", 1, 1, 0, 0}, {"Shoggoth", 1, 1, 3, 0},
                          {"MiniShoggoth", 1, 1, 0, 0}, {"Songstress", 0, 1, 0, 1}};
    for (const Case& c : cases)
    {
        const std::string kind = c.kind;
        AI_Base* enemy = nullptr;
        const Vector2 at(300.0f, 100.0f);
        if (kind == "DumDum")
            enemy = LevelEnemy<DumDum>(at, 7.0f);
        else if (kind == "Polyps")
            enemy = LevelEnemy<Polyps>(at, 7.0f);
        else if (kind == "Songstress")
            enemy = LevelEnemy<Songstress>(at, 7.0f);
        else
        {
            Shoggoth* shoggoth = LevelEnemy<Shoggoth>(at, 7.0f);
            shoggoth->ShoggothPrefab = mini;
            shoggoth->IsMini = kind == "MiniShoggoth";
            shoggoth->MinDistance = 10000.0f; // in range: it stands and never fires (FireRate 0)
            enemy = shoggoth;
        }
        Load();
        Frame();
        const int killsBefore = statistics->TotalKilled;
        enemy->health->TakeDamage(1000.0f, false);
        Run(1.0f); // past the flinch of the hit
        OrvelEngine::Transform* enemies = manager->enemiesRoot;
        EXPECT_EQ(level->transform()->childCount(), c.coins) << c.kind; // the enemy is gone, its coin stays
        EXPECT_EQ(Named(level->transform(), "Coin"), c.coins) << c.kind;
        EXPECT_EQ(Named(enemies, "Poof"), c.poofs) << c.kind;
        EXPECT_EQ(Named(enemies, "Mini"), c.minis) << c.kind;
        EXPECT_EQ(statistics->TotalKilled - killsBefore, c.kills) << c.kind;
        if (kind == "Polyps")
        {
            EXPECT_EQ(enemies->GetChild(0)->gameObject->GetComponent<Explosion>()->Damage, 7.0f);
        }
        for (int i = 0; i < enemies->childCount(); ++i) // each copy of a split jittered off the spot
        {
            const bool mini = enemies->GetChild(i)->gameObject->name() == "Mini";
            EXPECT_FALSE(mini && enemies->GetChild(i)->position().Approximately(at, 1e-10f));
        }
        ClearLevel();
    }
}

TEST_F(CommonEnemiesTest, APolypsChasesUntilCloseThenItsFuseBlinksFasterAndItExplodes)
{
    const stde::shared_ptr<OrvelEngine::Prefab> blast =
        WritePrefab("enemies/blast", R"({"name": "Blast", "activeSelf": true, "components": [{"name": "Transform"}]})");
    struct Case
    {
        float blinkDuration;
        int fuseFrames; // frames from the lighting of the fuse to the blast, both counted
    };
    for (const Case& c : {Case{0.0f, 1}, Case{0.3f, 16}})
    {
        MovePlayer(Vector2(600.0f, 180.0f));
        Polyps* polyps = LevelEnemy<Polyps>(Vector2(300.0f, 180.0f), 5.0f);
        polyps->MinDistance = 100.0f;
        polyps->BlinkDuration = c.blinkDuration;
        polyps->ExplosionPrefab = blast;
        polyps->Speed = 1.0f;
        Load();
        Frame();
        EXPECT_EQ(polyps->state, AI_Base::MoveState);
        EXPECT_GT(polyps->gameObject->rigidbody2D->GetVelocity().x, 0.0f); // towards the player

        MovePlayer(Vector2(350.0f, 180.0f));
        int fuseFrames = 0;
        float lowestAlpha = 1.0f;
        while (Named(manager->enemiesRoot, "Blast") == 0 && fuseFrames < 100)
        {
            Frame();
            ++fuseFrames;
            MovePlayer(Vector2(600.0f, 180.0f)); // running away puts nothing out
            lowestAlpha = std::min(lowestAlpha, polyps->gameObject->GetComponent<OrvelEngine::UI::Image>()->GetColor().a);
            const bool burning = Named(manager->enemiesRoot, "Blast") == 0;
            EXPECT_TRUE(!burning || polyps->state == AI_Base::AttackState);
        }
        EXPECT_NEAR(fuseFrames, c.fuseFrames, 1) << c.blinkDuration;
        if (c.blinkDuration > 0.0f)
        {
            EXPECT_LT(lowestAlpha, 0.5f); // it blinked
        }
        EXPECT_TRUE(polyps->health->Invulnerable);
        Frame(); // the death that follows
        EXPECT_EQ(Named(manager->enemiesRoot, "Poof"), 1);
        EXPECT_EQ(Named(level->transform(), "Coin"), 1);
        EXPECT_EQ(statistics->TotalKilled, 0);
        ClearLevel();
    }
}

TEST_F(CommonEnemiesTest, AShoggothInRangeFiresAtItsRateAndItsRateIsNotConvertedAgainByACopy)
{
    Shoggoth* shoggoth = LevelEnemy<Shoggoth>(Vector2(500.0f, 180.0f), 4.0f);
    shoggoth->FireRate = 2.0f;
    shoggoth->BulletSpeed = 1.0f; // the shots crawl: none reaches the player during the test
    shoggoth->MinDistance = 200.0f;
    shoggoth->ShoggothBullet = shot;
    Load();
    Run(0.4f);
    EXPECT_EQ(Named(manager->bulletsRoot, "Shot"), 0);
    Run(0.2f);
    ASSERT_EQ(Named(manager->bulletsRoot, "Shot"), 1);
    Bullet* bullet = manager->bulletsRoot->GetChild(0)->gameObject->GetComponent<Bullet>();
    EXPECT_EQ(bullet->Damage, 4.0f);
    EXPECT_TRUE(bullet->CanHitPlayer);
    EXPECT_TRUE(bullet->EnemyBullet);
    EXPECT_GT(bullet->gameObject->rigidbody2D->GetVelocity().x, 0.9f); // at the player, to its right
    Run(0.5f);
    EXPECT_EQ(Named(manager->bulletsRoot, "Shot"), 2);

    // A copy of the live Shoggoth keeps shots a second in FireRate and fires at the same pace.
    EXPECT_EQ(shoggoth->FireRate, 2.0f);
    GameObject* copy = GameObject::Instantiate(shoggoth->gameObject, level->transform());
    Shoggoth* twin = copy->GetComponent<Shoggoth>();
    EXPECT_EQ(twin->FireRate, 2.0f);
    EXPECT_FLOAT_EQ(twin->fireInterval, 0.5f);

    // With a period shorter than a frame it still fires only every other frame.
    shoggoth->FireRate = 1000.0f;
    shoggoth->fireInterval = 0.001f;
    shoggoth->fireTimer = 0.0f;
    copy->Destroy();
    const int before = Named(manager->bulletsRoot, "Shot");
    Run(0.2f); // ten frames
    EXPECT_EQ(Named(manager->bulletsRoot, "Shot") - before, 5);
}
} // namespace EnemyTests
