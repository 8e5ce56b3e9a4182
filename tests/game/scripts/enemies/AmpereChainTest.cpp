#include <vector>

#include "core/ObjectPool.h"
#include "game/scripts/combat/AmpereBullet.h"
#include "game/scripts/enemies/PathingEnemies.h"
#include "game/scripts/player/AmperesAudacity.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// Still enemies (speed 0) on the navigation grid, all heading for the player at (600, 180), and the
// chain gun at (20, 200) whose bullet is a trigger body with an AmpereBullet; the chain strikes for 10.
class AmpereChainTest : public EnemyFixture
{
protected:
    AmpereChainTest()
    {
        BuildGrid();
        WritePrefab("ampere/chain", R"({"name": "Chain", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "Rigidbody2D"},
                        {"name": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": true}},
                        {"name": "AmpereBullet"}]})");
        GameObject* g = Root("Gun");
        g->transform()->SetPosition(Vector2(20.0f, 200.0f));
        gun = g->AddComponent<AmperesAudacity>();
        gun->BulletPrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("ampere/chain");
        gun->AmmoMax = 5;
        gun->FireRate = 1.0f;
        gun->Damage = 10.0f;
        gun->DamageMax = 30.0f;
        gun->BulletSpeed = 400.0f;
        gun->Targets = 3;
    }

    AI_Base* Still(const Vector2& at, const char* name)
    {
        AI_Base* enemy = Enemy<AI_Base>(at, name);
        enemy->Speed = 0.0f;
        return enemy;
    }

    AmpereBullet* Chain() const
    {
        OrvelEngine::Transform* root = manager->bulletsRoot;
        return root->GetChild(0) != nullptr ? root->GetChild(0)->gameObject->GetComponent<AmpereBullet>() : nullptr;
    }

    static float HealthOf(const AI_Base* enemy) { return enemy->gameObject->GetComponent<Health>()->CurrentHealth; }

    AmperesAudacity* gun = nullptr;
};

TEST_F(AmpereChainTest, WithoutEnemiesOnTheirWayNothingIsFiredAndTheClockRuns)
{
    Load();
    Frame();
    gun->Fire();
    EXPECT_EQ(Chain(), nullptr);
    EXPECT_EQ(gun->Ammo, 5);
    EXPECT_GE(gun->FireTimer, gun->FireInterval);
}

// Of the first three enemies found, the nearest to the player (fewest path nodes left) comes first;
// the fourth, although nearest of all, is not looked at. The chain strikes each in turn for exactly
// the gun's Damage, skips one destroyed on the way, and ends after the last.
TEST_F(AmpereChainTest, TheChainStrikesTheTargetsInOrderAndSkipsOneThatIsGone)
{
    AI_Base* far = Still(Vector2(100.0f, 100.0f), "Far");
    AI_Base* near = Still(Vector2(450.0f, 100.0f), "Near");
    AI_Base* middle = Still(Vector2(300.0f, 100.0f), "Middle");
    AI_Base* nearest = Still(Vector2(560.0f, 180.0f), "Nearest");
    Load();
    Frame();
    for (AI_Base* enemy : {far, near, middle, nearest})
        enemy->gameObject->navMeshAgent->SetDestination(player->transform()->position());
    const auto found = GetPathingEnemies(3);
    ASSERT_EQ(found.Count(), 3u);
    EXPECT_EQ(found[0], near->gameObject);
    EXPECT_EQ(found[1], middle->gameObject);
    EXPECT_EQ(found[2], far->gameObject);

    gun->Fire();
    EXPECT_EQ(gun->Ammo, 4);
    AmpereBullet* chain = Chain();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Chain.Count(), 3u);
    EXPECT_EQ(chain->Target.get(), near->gameObject);
    EXPECT_FLOAT_EQ(chain->Damage, 10.0f);
    GameObject* bullet = chain->gameObject;

    int frames = 0;
    while (HealthOf(near) == 100.0f && frames++ < 200)
        Frame();
    EXPECT_FLOAT_EQ(HealthOf(near), 90.0f);
    EXPECT_EQ(chain->Target.get(), middle->gameObject);
    middle->gameObject->Destroy();
    Run(0.06f); // the middle one is freed: the chain turns to the far one without touching it
    EXPECT_EQ(chain->Target.get(), far->gameObject);

    frames = 0;
    while (HealthOf(far) == 100.0f && frames++ < 200)
        Frame();
    EXPECT_FLOAT_EQ(HealthOf(far), 90.0f);
    EXPECT_FLOAT_EQ(HealthOf(nearest), 100.0f);
    EXPECT_TRUE(bullet->destroyed);
}
} // namespace EnemyTests
