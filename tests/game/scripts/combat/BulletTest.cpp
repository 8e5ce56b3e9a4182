/*
 * Fires real bullets at tagged targets and checks who is hurt, what is left under the bullets root
 * and what the statistics record. Fire takes a bullet from the prefab with its velocity and
 * damage, the frames move it into the target, and Spawned and Numbers list the objects that the
 * contact produced. A target must exist and be loaded before the shot reaches it. Loops over
 * several cases share one scene, so they destroy the target and the leftovers and step a frame
 * before the next round. Two static instances, the player's and the statistics', link the scripts
 * to the objects a test creates.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/ForceField.h"
#include "engine/ui/Text.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
// Real bullets from the prefab "combat/bullet", fired through the physics step.
class BulletTest : public CombatFixture
{
protected:
    BulletTest()
    {
        Load();
        Frame();
        TakeLog();
    }

    // A bullet at position flying with velocity, taken from the prefab under the bullets root.
    Bullet* Fire(const Vector2& position, const Vector2& velocity, float damage = 10.0f, float damageMax = 20.0f)
    {
        GameObject* shot = OrvelEngine::Prefab::Instantiate(
            OrvelEngine::Resources::Load<OrvelEngine::Prefab>("combat/bullet"), manager->bulletsRoot, position, false);
        // Must be set before the first frame, since the bullet turns to face its velocity when it
        // starts.
        shot->GetComponent<Rigidbody2D>()->SetVelocity(velocity);
        Bullet* bullet = shot->GetComponent<Bullet>();
        bullet->Damage = damage;
        bullet->DamageMax = damageMax;
        return bullet;
    }

    // Bullets in flight and impacts hang under the same root, so a lone "Impact" also shows that
    // the bullet is gone. The names come in child order, oldest first.
    std::vector<std::string> Spawned() const { return ChildNames(manager->bulletsRoot); }

    // The floating numbers shown so far, as "text@fontSize".
    std::vector<std::string> Numbers() const
    {
        std::vector<std::string> numbers;
        OrvelEngine::Transform* root = manager->instantiatedPrefabsRoot;
        for (int i = 0; root->GetChild(i) != nullptr; ++i)
        {
            // Each child of this root has to carry a Text, as the result is used unchecked.
            auto* text = root->GetChild(i)->gameObject->GetComponent<OrvelEngine::UI::Text>();
            numbers.push_back(text->GetText() + "@" + std::to_string(text->GetFontSize()));
        }
        return numbers;
    }

    // A player at position with a Health of 100; its script stays disabled, so only its identity counts.
    GameObject* PlayerAt(const Vector2& position, bool trigger)
    {
        GameObject* target = Target("Player", "player", position, 100.0f);
        target->GetComponent<OrvelEngine::BoxCollider2D>()->SetIsTrigger(trigger);
        Player* player = target->AddComponent<Player>();
        player->SetEnabled(false);
        // The instance only observes the player, so it does not keep a destroyed one alive. Each
        // call points it at the newest player.
        Player::instance = player->observer_from_this<Player>();
        return target;
    }
};

TEST_F(BulletTest, StartFacesTheFlightAndPointsTheTrailBackwards)
{
    Bullet* bullet = Fire(Vector2(0.0f, 0.0f), Vector2(0.0f, -50.0f));
    // Added before the first frame, so the bullet finds the trail when it starts. Flying down is
    // an angle of -90 degrees, and the trail then points up, (0, 1).
    auto* trail = bullet->gameObject->AddComponent<OrvelEngine::ParticleSystem::ForceField>();
    // A new object joins the walks at the end of the frame it was made in.
    Frames(2);
    EXPECT_FLOAT_EQ(bullet->transform()->localRotation(), -90.0f);
    EXPECT_NEAR(trail->direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(trail->direction.y, 1.0f, 0.05f); // the engine's square root is approximate
}

TEST_F(BulletTest, WallsAndDestructiblesEndTheBulletWithAnImpactAndNoDamage)
{
    for (const char* tag : {"wall", "bulletdie", "destructible"})
    {
        SCOPED_TRACE(tag);
        // The target has a Health, so any damage dealt to a wall would show in it.
        GameObject* target = Target("Target", tag, Vector2(30.0f, 0.0f), 50.0f);
        Load();
        Bullet* bullet = Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f));
        // The bullet may be destroyed during the frames. The observer can tell, where the raw
        // pointer would dangle.
        stde::observer_ptr<Bullet> alive = bullet->observer_from_this<Bullet>();
        Frames(10);
        EXPECT_TRUE(alive.expired());
        // Has to stop the test on failure, because the next lines use the first child without a
        // check.
        ASSERT_EQ(Spawned(), std::vector<std::string>{"Impact"});
        // The impact marks where the bullet ended, short of the wall.
        const Vector2 at = manager->bulletsRoot->GetChild(0)->position();
        EXPECT_GT(at.x, 5.0f);
        EXPECT_LT(at.x, 25.0f);
        EXPECT_FLOAT_EQ(target->GetComponent<Health>()->CurrentHealth, 50.0f);
        // The next tag expects exactly one impact, so this one must go first.
        manager->bulletsRoot->GetChild(0)->gameObject->Destroy();
        target->Destroy();
        Frame();
    }
}

TEST_F(BulletTest, AnUntaggedObjectLeavesTheBulletFlying)
{
    Target("Crate", "", Vector2(30.0f, 0.0f));
    Load();
    Bullet* bullet = Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f));
    stde::observer_ptr<Bullet> alive = bullet->observer_from_this<Bullet>();
    Frames(10);
    EXPECT_FALSE(alive.expired());
    EXPECT_EQ(Spawned(), std::vector<std::string>{"Bullet"});
}

TEST_F(BulletTest, AnEnemyTakesTheDamageWithACriticalNumberAboveEightTenthsOfTheMaximum)
{
    struct Case
    {
        float damage, damageMax;
        std::string number; // text@fontSize: critical numbers are half as large again
    };
    // 18 of 20 is 0.9 and critical: the font grows from 20 to 30. 16 of 20 is exactly 0.8, which
    // is not enough. 5 of a maximum of 0 counts as critical.
    const Case cases[] = {{18.0f, 20.0f, "18@30"}, {16.0f, 20.0f, "16@20"}, {5.0f, 0.0f, "5@30"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        GameObject* enemy = Target("Enemy", "enemy", Vector2(30.0f, 0.0f), 100.0f);
        Load();
        Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f), c.damage, c.damageMax);
        Frames(10);
        EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->CurrentHealth, 100.0f - c.damage);
        EXPECT_EQ(Numbers(), std::vector<std::string>{c.number});
        EXPECT_EQ(Spawned(), std::vector<std::string>{"Impact"});
        // Empties both roots, or the next case would find two numbers and two impacts.
        for (OrvelEngine::Transform* root : {manager->bulletsRoot, manager->instantiatedPrefabsRoot})
            root->GetChild(0)->gameObject->Destroy();
        enemy->Destroy();
        Frame();
    }
}

TEST_F(BulletTest, TheStatisticsCountSurvivedHitsAndColliderHitsOnThePlayer)
{
    PlayerStatistics* statistics = Root("Statistics")->AddComponent<PlayerStatistics>();
    statistics->ComboTimer = 10.0f;
    PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();
    // The two enemies stand at right angles as seen from the origin, so each bullet meets one of
    // them. A hit of 10 leaves the tough one 90 and kills the frail one, which has 5.
    GameObject* tough = Target("Tough", "enemy", Vector2(30.0f, 0.0f), 100.0f);
    GameObject* frail = Target("Frail", "enemy", Vector2(0.0f, 30.0f), 5.0f);
    Load();
    Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f));
    Fire(Vector2(0.0f, 0.0f), Vector2(0.0f, 500.0f));
    Frames(10);
    EXPECT_TRUE(frail->GetComponent<Health>()->IsDead());
    EXPECT_FLOAT_EQ(tough->GetComponent<Health>()->CurrentHealth, 90.0f);
    // The killing hit is not counted.
    EXPECT_FLOAT_EQ(statistics->TotalDamageDealt, 10.0f);
    EXPECT_EQ(statistics->Combo, 1);

    // Both rounds cost a new player 10 hit points, yet the total below stays at 10 instead of 20.
    // The player stands on the far side from the enemies, out of the other bullets' way.
    for (const bool trigger : {false, true})
    {
        GameObject* player = PlayerAt(Vector2(-30.0f, 0.0f), trigger);
        Load();
        Fire(Vector2(0.0f, 0.0f), Vector2(-500.0f, 0.0f))->CanHitPlayer = true;
        Frames(10);
        EXPECT_FLOAT_EQ(player->GetComponent<Health>()->CurrentHealth, 90.0f);
        player->Destroy();
        Frame();
    }
    // Only the collider hit counts as damage taken.
    EXPECT_FLOAT_EQ(statistics->TotalDamageTaken, 10.0f);
    // The instance is static and outlives this test, so it is emptied for the ones that follow.
    PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>();
}

TEST_F(BulletTest, CriticalNeedsMoreThanEightTenthsAndZeroOfZeroIsNot)
{
    // No frame is stepped here: IsCritical answers from the two damage fields alone.
    Bullet* bullet = Fire(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    struct Case
    {
        float damage, damageMax;
        bool critical;
    };
    for (const Case& c : {Case{8.0f, 10.0f, false}, Case{8.5f, 10.0f, true}, Case{1.0f, 0.0f, true},
                          Case{0.0f, 0.0f, false}, Case{0.0f, 10.0f, false}})
    {
        bullet->Damage = c.damage;
        bullet->DamageMax = c.damageMax;
        EXPECT_EQ(bullet->IsCritical(), c.critical) << c.damage << " of " << c.damageMax;
    }
}

TEST_F(BulletTest, AnEnemyBulletEndsOnAnEnemyWithoutHurtingIt)
{
    GameObject* enemy = Target("Enemy", "enemy", Vector2(30.0f, 0.0f), 100.0f);
    Load();
    // Set before any frame has run, so the bullet is already an enemy's when it makes contact.
    Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f))->EnemyBullet = true;
    Frames(10);
    EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->CurrentHealth, 100.0f);
    EXPECT_EQ(Spawned(), std::vector<std::string>{"Impact"});
}

TEST_F(BulletTest, TwoEnemiesTouchedInOneStepOnlyTheFirstIsHurt)
{
    GameObject* first = Target("First", "enemy", Vector2(-3.0f, 0.0f), 100.0f);
    GameObject* second = Target("Second", "enemy", Vector2(3.0f, 0.0f), 100.0f);
    Load();
    Frame();
    // A resting bullet between enemies 3 units to either side touches both in the same step.
    Fire(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    Frame();
    // Summed over both enemies, so the test does not depend on which contact is handled first.
    const float lost = 200.0f - first->GetComponent<Health>()->CurrentHealth - second->GetComponent<Health>()->CurrentHealth;
    EXPECT_FLOAT_EQ(lost, 10.0f);
    EXPECT_EQ(Spawned(), std::vector<std::string>{"Impact"});
}

TEST_F(BulletTest, OnlyABulletThatMayHitThePlayerHurtsItAndThenEndsWithoutAnImpact)
{
    for (const bool trigger : {false, true})
    {
        SCOPED_TRACE(trigger ? "trigger" : "collider");
        GameObject* player = PlayerAt(Vector2(30.0f, 0.0f), trigger);
        Load();
        // A bullet from the prefab may not hit the player by default, as the last part of this
        // test shows.
        Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f))->CanHitPlayer = true;
        Frames(10);
        EXPECT_FLOAT_EQ(player->GetComponent<Health>()->CurrentHealth, 90.0f);
        EXPECT_TRUE(Spawned().empty());
        player->Destroy();
        Frame();
    }

    // A bullet that may not hit the player ends on it as on anything else tagged.
    GameObject* player = PlayerAt(Vector2(30.0f, 0.0f), false);
    Load();
    Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f));
    Frames(10);
    EXPECT_FLOAT_EQ(player->GetComponent<Health>()->CurrentHealth, 100.0f);
    EXPECT_EQ(Spawned(), std::vector<std::string>{"Impact"});
}

TEST_F(BulletTest, AReflectorBouncesTheBulletOnceAndItsNextTaggedContactEndsItSilently)
{
    // The bullet flies right into the mirror, comes back through its starting point and ends at
    // the wall on the left.
    Target("Mirror", "reflector", Vector2(30.0f, 0.0f));
    Target("Wall", "wall", Vector2(-30.0f, 0.0f));
    Load();
    Bullet* bullet = Fire(Vector2(0.0f, 0.0f), Vector2(500.0f, 0.0f));
    stde::observer_ptr<Bullet> alive = bullet->observer_from_this<Bullet>();
    // Stops in the frame of the bounce, before the bullet can reach the wall.
    for (int i = 0; i < 30 && !bullet->Reflected; ++i)
        Frame();
    ASSERT_TRUE(bullet->Reflected);
    EXPECT_TRUE(bullet->CanHitPlayer);
    EXPECT_LT(bullet->gameObject->GetComponent<Rigidbody2D>()->GetVelocity().x, 0.0f);
    // Flying left is +180 or -180 degrees, and both are right.
    EXPECT_FLOAT_EQ(std::abs(bullet->transform()->localRotation()), 180.0f);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"Bullet", "Impact"}));

    Frames(20);
    EXPECT_TRUE(alive.expired());
    // This is the impact of the bounce. The wall added none, or there would be two.
    EXPECT_EQ(Spawned(), std::vector<std::string>{"Impact"});
}

TEST_F(BulletTest, ABulletOutsideThePhysicsAreaVanishesUnlessTheGameIsPaused)
{
    Bullet* bullet = Fire(Vector2(2100.0f, 0.0f), Vector2(0.0f, 0.0f));
    stde::observer_ptr<Bullet> alive = bullet->observer_from_this<Bullet>();
    manager->paused = true;
    // The bullet is outside from the start, so the pause alone keeps it for these frames. One
    // frame without the pause is enough to remove it.
    Frames(3);
    EXPECT_FALSE(alive.expired());
    manager->paused = false;
    Frame();
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(Spawned().empty());
}
} // namespace GameScriptTests
