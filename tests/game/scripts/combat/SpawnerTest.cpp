#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/combat/Spawner.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
// A spawner with a trigger circle of radius 40 at (100, 0), the warning "hazards/poof" and the enemy
// "hazards/grunt", and a player stand-in standing inside it (its script disabled: only its identity
// and its solid box count).
class SpawnerTest : public CombatFixture
{
protected:
    SpawnerTest()
    {
        WritePrefab("hazards/poof", R"({"name": "Poof", "activeSelf": true, "components": [{"name": "Transform"}]})");
        WritePrefab("hazards/grunt", R"({"name": "Grunt", "activeSelf": true, "components": [{"name": "Transform"}]})");
        GameObject* area = Root("Spawner");
        area->transform()->SetPosition(Vector2(100.0f, 0.0f));
        OrvelEngine::CircleCollider2D* circle = area->AddComponent<OrvelEngine::CircleCollider2D>();
        circle->radius = 40.0f;
        circle->SetIsTrigger(true);
        spawner = area->AddComponent<Spawner>();
        spawner->spawnPoof = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("hazards/poof");
        spawner->enemyB = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("hazards/grunt");
        spawner->warningDuration = 0.5f;
        GameObject* playerObject = Target("Player", "player", Vector2(100.0f, 0.0f));
        Player* player = playerObject->AddComponent<Player>();
        player->SetEnabled(false);
        Player::instance = player->observer_from_this<Player>();
    }

    std::vector<std::string> Spawned() const { return ChildNames(manager->enemiesRoot); }

    Spawner* spawner = nullptr;
};

TEST_F(SpawnerTest, ASpawnerWithoutAQuotaRemovesItselfAtStart)
{
    stde::observer_ptr<Spawner> alive = spawner->observer_from_this<Spawner>();
    Load();
    Frames(2);
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(Spawned().empty());
}

TEST_F(SpawnerTest, EachSecondInTheAreaBringsAWarningAndHalfASecondLaterAnEnemyOnTheSameSpot)
{
    spawner->maxSpawn = 3;
    stde::observer_ptr<Spawner> alive = spawner->observer_from_this<Spawner>();
    Load();
    std::vector<int> poofFrames, gruntFrames;
    for (int frame = 1; frame <= 200; ++frame)
    {
        Frame();
        const std::vector<std::string> names = Spawned();
        const auto count = [&names](const char* name) { return std::count(names.begin(), names.end(), name); };
        if (count("Poof") > static_cast<long>(poofFrames.size()))
            poofFrames.push_back(frame);
        if (count("Grunt") > static_cast<long>(gruntFrames.size()))
        {
            gruntFrames.push_back(frame);
            // The new enemy stands first among the enemies, on the spot of its warning.
            OrvelEngine::Transform* grunt = manager->enemiesRoot->GetChild(0);
            ASSERT_EQ(grunt->gameObject->name(), "Grunt");
            const Vector2 at = grunt->position();
            bool warned = false;
            for (int i = 0; manager->enemiesRoot->GetChild(i) != nullptr; ++i)
            {
                OrvelEngine::Transform* poof = manager->enemiesRoot->GetChild(i);
                warned = warned || (poof->gameObject->name() == "Poof" && poof->position().Distance(at) < 0.001f);
            }
            EXPECT_TRUE(warned);
            EXPECT_LE(at.Distance(Vector2(100.0f, 0.0f)), 40.1f);
        }
    }
    // Physics time in the area: a spawn every 50 steps of 0.02 s; each enemy 25 frames after its warning.
    ASSERT_EQ(poofFrames.size(), 3u);
    ASSERT_EQ(gruntFrames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(poofFrames[i], 51 + 51 * static_cast<int>(i), 2) << i;
        EXPECT_NEAR(gruntFrames[i] - poofFrames[i], 25, 1) << i;
    }
    // Gone on its third spawn; the third enemy still came after its warning.
    EXPECT_TRUE(alive.expired());
}

TEST_F(SpawnerTest, LeavingTheAreaPausesTheCount)
{
    spawner->maxSpawn = 1;
    Load();
    Frames(30);
    Player::instance->gameObject->transform()->SetPosition(Vector2(-500.0f, 0.0f));
    Frames(100);
    EXPECT_TRUE(Spawned().empty());
    Player::instance->gameObject->transform()->SetPosition(Vector2(100.0f, 0.0f));
    Frames(15);
    EXPECT_TRUE(Spawned().empty());
    Frames(10);
    EXPECT_EQ(Spawned(), std::vector<std::string>{"Poof"});
}
} // namespace GameScriptTests
