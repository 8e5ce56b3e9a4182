/*
 * Shoots two special bullets from prefabs written on the fly and checks how they fly and what they
 * do to the objects they meet. Shoot puts an instance under the manager's bullets root, which is
 * also where the tests look for the impacts left behind. The tests build their targets, call Load,
 * shoot, step frames and then read velocities, status flags or hit points. The last test runs a
 * table of targets through one scene, so it has to empty that scene between rows.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/combat/DeafshotBullet.h"
#include "game/scripts/combat/DeathLineBullet.h"
#include "game/scripts/enemies/AI_Base.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
// The zigzag pellet "kinds/zigzag" (sideways 50 units per second, switching every 0.1 s) and the
// death line "kinds/line" (a trigger), both ending with "combat/impact".
class BulletKindsTest : public CombatFixture
{
protected:
    BulletKindsTest()
    {
        WritePrefab("kinds/zigzag", R"({"name": "Zigzag", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "CircleCollider2D", "fields": {"radius": 2}},
                        {"name": "DeafshotBullet", "fields": {"BulletImpact": "combat/impact",
                            "switchInterval": 0.1, "sideSpeed": 50, "knockBackSpeed": 30}}]})");
        // A kill chance of 1 takes the luck out of the test. The threshold of 0.5 is a share of
        // full health: a target at 40 of 100 lies below it, one at 80 above.
        WritePrefab("kinds/line", R"({"name": "Line", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "Rigidbody2D"},
                        {"name": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": true}},
                        {"name": "DeathLineBullet", "fields": {"BulletImpact": "combat/impact",
                            "CriticalMultiplier": 3, "InstantKillChance": 1, "InstantKillThreshold": 0.5}}]})");
    }

    // The prefab must carry a T, because the result is used unchecked. Velocity and damage are set
    // before the next frame, so the bullet has them when it first moves.
    template <class T>
    T* Shoot(const char* prefab, const Vector2& position, const Vector2& velocity)
    {
        GameObject* shot = OrvelEngine::Prefab::Instantiate(OrvelEngine::Resources::Load<OrvelEngine::Prefab>(prefab),
                                                            manager->bulletsRoot, position, false);
        shot->GetComponent<Rigidbody2D>()->SetVelocity(velocity);
        T* bullet = shot->GetComponent<T>();
        bullet->Damage = 10.0f;
        bullet->DamageMax = 20.0f;
        return bullet;
    }
};

TEST_F(BulletKindsTest, TheDeafshotPelletFliesStraightThenZigzagsEveryInterval)
{
    Load();
    DeafshotBullet* pellet = Shoot<DeafshotBullet>("kinds/zigzag", Vector2(0.0f, 0.0f), Vector2(200.0f, 0.0f));
    Frame();
    std::vector<float> sideways;
    for (int i = 0; i < 40; ++i)
    {
        Frame();
        sideways.push_back(pellet->gameObject->rigidbody2D->GetVelocity().y);
    }
    EXPECT_EQ(sideways[0], 0.0f);
    // Switches at 0.1 s, 0.2 s, ...: the sideways speed flips between +50 and -50.
    float last = 0.0f;
    int switches = 0;
    for (float y : sideways)
    {
        // The first change, from 0 to 50 either way, counts as a switch too.
        if (y != last)
        {
            EXPECT_NEAR(std::fabs(y), 50.0f, 1.5f);
            // The first change has no earlier side to oppose: its product with 0 would fail the
            // check below.
            if (last != 0.0f)
            {
                EXPECT_LT(y * last, 0.0f);
            }
            ++switches;
        }
        last = y;
    }
    EXPECT_GE(switches, 6);
    EXPECT_LE(switches, 8);
}

TEST_F(BulletKindsTest, TheDeafshotPelletKnocksBackTheEnemyWhoseTriggerItCrosses)
{
    GameObject* enemyObject = Root("Enemy");
    // The circles of radius 2 and 8 touch 10 units apart, so the pellet meets the enemy near x =
    // 20, after 20 / 400 = 0.05 s. That is before its first sideways switch at 0.1 s, and the push
    // runs along x.
    enemyObject->transform()->SetPosition(Vector2(30.0f, 0.0f));
    enemyObject->AddTag("enemy");
    enemyObject->AddComponent<Rigidbody2D>();
    OrvelEngine::CircleCollider2D* circle = enemyObject->AddComponent<OrvelEngine::CircleCollider2D>();
    circle->radius = 8.0f;
    circle->SetIsTrigger(true);
    AI_Base* enemy = enemyObject->AddComponent<AI_Base>();
    enemy->KnockbackCD = 1.0f;
    enemy->StunDuration = 1.0f;
    Load();
    Frame();
    Shoot<DeafshotBullet>("kinds/zigzag", Vector2(0.0f, 0.0f), Vector2(400.0f, 0.0f));
    // Stops at the first stunned frame, so the velocity is read while the push is still fresh.
    for (int i = 0; i < 10 && !enemy->status.flags[Status::Stunned]; ++i)
        Frame();
    ASSERT_TRUE(enemy->status.flags[Status::Stunned]);
    // Pushed along the pellet's flight.
    EXPECT_GT(enemyObject->rigidbody2D->GetVelocity().x, 0.9f * AI_Base::KnockbackSpeed);
}

TEST_F(BulletKindsTest, TheDeathLineStrikesBossesCriticallyAndWoundedEnemiesOutrightAndPassesThrough)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> tags;
        float health;       // of 100
        bool enemyBullet;
        float expected;     // hit points after the contact
        int impacts;
    };
    // The shot deals 10. On the boss the critical triples it, 40 - 30 = 10, while the healthy
    // enemy loses a plain 10 although the critical chance is 1.
    const Case cases[] = {
        {"boss below the threshold: 3 x 10, never outright", {"enemy", "boss"}, 40.0f, false, 10.0f, 1},
        {"wounded enemy: killed outright", {"enemy"}, 40.0f, false, -1e11f, 1},
        {"healthy enemy: the plain hit", {"enemy"}, 80.0f, false, 70.0f, 1},
        {"an enemy's line passes enemies by", {"enemy"}, 80.0f, true, 80.0f, 0},
        {"wall: only the impact", {"wall"}, 80.0f, false, 80.0f, 1},
        {"untagged: nothing", {}, 80.0f, false, 80.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* target = Target("Target", "", Vector2(20.0f, 0.0f), 100.0f);
        for (const std::string& tag : c.tags)
            target->AddTag(tag);
        Health* health = target->GetComponent<Health>();
        Load();
        Frame();
        // Set after loading and one frame, because start-up fills the hit points to the maximum of
        // 100.
        health->CurrentHealth = c.health;
        DeathLineBullet* line = Shoot<DeathLineBullet>("kinds/line", Vector2(0.0f, 0.0f), Vector2(300.0f, 0.0f));
        line->CriticalChance = 1.0f;
        line->EnemyBullet = c.enemyBullet;
        Frames(10);
        // The tolerance is relative: floats near 1e11 lie 8192 apart, so a fixed small one would
        // not suit the outright kill.
        EXPECT_NEAR(health->CurrentHealth, c.expected, std::fabs(c.expected) * 1e-5f);
        std::vector<std::string> names = ChildNames(manager->bulletsRoot);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Impact"), c.impacts);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Line"), 1); // it flies on
        // Gathered before anything is destroyed, so the walk by index does not depend on when a
        // destroyed child leaves its parent.
        std::vector<GameObject*> gone = {target};
        for (int i = 0; manager->bulletsRoot->GetChild(i) != nullptr; ++i)
            gone.push_back(manager->bulletsRoot->GetChild(i)->gameObject);
        for (GameObject* g : gone)
            g->Destroy();
        // Lets the destroyed objects go, or the next row would count this row's impact and line.
        Frame();
    }
}
} // namespace GameScriptTests
