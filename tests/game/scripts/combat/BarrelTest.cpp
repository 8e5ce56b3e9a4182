/*
 * Checks what breaks a barrel and what happens when it breaks: it drops a coin and a blast under
 * "Destructibles", frees the navigation nodes it covered and makes an enemy look for a new path.
 * The constructor writes the prefabs that MakeBarrel later loads, and Toucher supplies the body
 * that runs into the barrel. Where the grid matters, the barrel has to be placed before BuildGrid,
 * since the nodes are blocked by what stands there at that time.
 */
#include <string>
#include <vector>

#include "game/scripts/combat/Barrel.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/Coin.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// A barrel (a static body with a circle of radius 20, tagged "destructible") at (300, 180) on the
// navigation grid, dropping "hazards/coin" (a coin valued 100 by its prefab) and leaving
// "hazards/blast" under "Destructibles"; an enemy with a navigation agent waits at (100, 100).
class BarrelTest : public EnemyFixture
{
protected:
    BarrelTest()
    {
        // The coin's own values, 100 and 1, differ from the 7 and 3 that MakeBarrel sets, so a
        // test can tell which pair the dropped coin ended up with.
        WritePrefab("hazards/coin", R"({"name": "Coin", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "CircleCollider2D", "fields": {"radius": 5}},
                        {"name": "Coin", "fields": {"MinValue": 100, "MaxValue": 1}}]})");
        WritePrefab("hazards/blast", R"({"name": "Blast", "activeSelf": true, "components": [{"name": "Transform"}]})");
        destructibles = Root("Destructibles");
        enemy = Enemy<AI_Base>(Vector2(100.0f, 100.0f));
    }

    Barrel* MakeBarrel()
    {
        GameObject* g = Root("Barrel");
        g->transform()->SetPosition(Vector2(300.0f, 180.0f));
        g->AddTag("destructible");
        g->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        g->AddComponent<CircleCollider2D>()->radius = 20.0f;
        Barrel* barrel = g->AddComponent<Barrel>();
        barrel->DropObject = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("hazards/coin");
        barrel->ExplodePrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("hazards/blast");
        // The second number is smaller than the first, yet the pair is usable: the coin test
        // expects a value from 7 to 9, which is 7 plus 0, 1 or 2.
        barrel->CoinMinValue = 7;
        barrel->CoinMaxValue = 3;
        return barrel;
    }

    // A moving body that reaches the barrel within a few frames, carrying what the case gives it.
    static GameObject* Toucher(const char* name, const char* tag)
    {
        GameObject* g = Root(name);
        // The barrel's left edge is at 300 - 20 = 280 and this body's right edge at 270 + 5 = 275.
        // The gap of 5 units takes 0.01 s at a speed of 500.
        g->transform()->SetPosition(Vector2(270.0f, 180.0f));
        // An empty tag means that the body gets none.
        if (tag[0] != '\0')
            g->AddTag(tag);
        g->AddComponent<Rigidbody2D>()->SetVelocity(Vector2(500.0f, 0.0f));
        g->AddComponent<CircleCollider2D>()->radius = 5.0f;
        return g;
    }

    // Collects the names in child order until GetChild returns null, so a test can compare the
    // order of the drops as well as their number.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (int i = 0; destructibles->transform()->GetChild(i) != nullptr; ++i)
            names.push_back(destructibles->transform()->GetChild(i)->gameObject->name());
        return names;
    }

    GameObject* destructibles = nullptr;
    AI_Base* enemy = nullptr;
};

TEST_F(BarrelTest, AnyBulletOrABossBreaksTheBarrelAndAPlainEnemyDoesNot)
{
    struct Case
    {
        const char* toucher;
        bool breaks;
    };
    const Case cases[] = {{"EnemyBullet", true}, {"Boss", true}, {"Grunt", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toucher);
        Barrel* barrel = MakeBarrel();
        // Observes the barrel without keeping it alive, so expiry shows that it is gone.
        stde::observer_ptr<Barrel> alive = barrel->observer_from_this<Barrel>();
        GameObject* toucher = Toucher(c.toucher, std::string(c.toucher) == "Boss" ? "boss" : "enemy");
        if (std::string(c.toucher) == "EnemyBullet")
        {
            // Toucher has just tagged this body "enemy". Taking the tag off leaves the Bullet
            // component as the thing that marks it out.
            toucher->RemoveTag("enemy");
            toucher->AddComponent<Bullet>()->EnemyBullet = true;
        }
        Load();
        for (int i = 0; i < 10; ++i)
            Frame();
        EXPECT_EQ(alive.expired(), c.breaks);
        EXPECT_EQ(Leftovers().size(), c.breaks ? 2u : 0u);
        std::vector<GameObject*> gone = {barrel->gameObject, toucher};
        for (int i = 0; destructibles->transform()->GetChild(i) != nullptr; ++i)
            gone.push_back(destructibles->transform()->GetChild(i)->gameObject);
        for (GameObject* g : gone)
            if (!g->destroyed)
                g->Destroy();
        Frame();
    }
}

TEST_F(BarrelTest, ABrokenBarrelLeavesItsCoinWithTheBarrelsValuesAndOpensTheGridUnderIt)
{
    MakeBarrel();
    BuildGrid();
    const Vector2 centre(300.0f, 180.0f);
    // The offsets lie 0, 12, about 15.6 and 14 units from the centre, all inside the barrel's
    // radius of 20.
    const std::vector<Vector2> under = {centre, centre + Vector2(12.0f, 0.0f), centre + Vector2(-12.0f, -10.0f),
                                        centre + Vector2(0.0f, 14.0f)};
    // Without this starting check, the nodes found open at the end would prove nothing.
    for (const Vector2& p : under)
        ASSERT_TRUE(NavMesh::NodeAt(p)->blocked);
    Load();
    Frame();
    // Clearing the flag after the first frame means that finding it set at the end must come from
    // the frames in which the barrel breaks.
    enemy->GetComponent<NavMeshAgent>()->SetForceRepath(false);
    Toucher("Shot", "")->AddComponent<Bullet>();
    Load();
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_EQ(Leftovers(), (std::vector<std::string>{"Coin", "Blast"}));
    Coin* coin = destructibles->transform()->GetChild(0)->gameObject->GetComponent<Coin>();
    EXPECT_EQ(coin->MinValue, 7);
    EXPECT_EQ(coin->MaxValue, 3);
    EXPECT_GE(coin->Value, 7);
    EXPECT_LE(coin->Value, 9);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(destructibles->transform()->GetChild(i)->position().Distance(centre), 0.01f);
    for (const Vector2& p : under)
        EXPECT_FALSE(NavMesh::NodeAt(p)->blocked) << p.x << "," << p.y;
    EXPECT_TRUE(enemy->GetComponent<NavMeshAgent>()->forceRepath);
}

TEST_F(BarrelTest, OnAGridOfTinyCellsTheOpeningStillEnds)
{
    // Nodes of one unit, over the same area: a step of (2 x 1) / 4 would be 0.
    OrvelEngine::Tilemaps::Tilemap* map = mapObject->GetComponent<OrvelEngine::Tilemaps::Tilemap>();
    // The map has to be changed before BuildGrid, which derives the node spacing from it.
    map->SetCellSize(Vector2(2.0f, 2.0f));
    map->maxCell = Vector2Int(320, 160);
    MakeBarrel();
    BuildGrid();
    // Confirms that the setup reaches the case in question. With whole numbers 2 / 4 gives 0, and
    // a loop that advances by 0 would hang the test instead of failing it.
    ASSERT_EQ(NavMesh::instance->spacing.x, 1);
    ASSERT_TRUE(NavMesh::NodeAt(Vector2(300.5f, 180.5f))->blocked);
    Load();
    Frame();
    Toucher("Shot", "")->AddComponent<Bullet>();
    Load();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(NavMesh::NodeAt(Vector2(300.5f, 180.5f))->blocked);
    // This point is 10.5 right of and 4.5 below the centre in coordinates, about 11.4 units away,
    // so the opening has to reach beyond the middle node.
    EXPECT_FALSE(NavMesh::NodeAt(Vector2(310.5f, 175.5f))->blocked);
}
} // namespace EnemyTests
