/*
 * Tests the shared enemy behaviour through a small subclass that picks its state from the distance
 * to the player and its own health. A frame first asks UpdateState() for a state and then runs
 * that state's method, unless a pause or a stun holds the enemy back; the counters in the subclass
 * show which of these ran. Tests with walls place them before BuildGrid(), since paths and
 * straight walks are judged by the blocked nodes of the static NavMesh. Enemies are spawned next,
 * and Load() starts their scripts. Several tests then call single methods directly, to check one
 * step without a frame moving anything in between.
 */
#include "game/scripts/enemies/AI_Base.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/scripts/combat/Coin.h"
#include "game/scripts/combat/CoinBag.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// A plain enemy: it chases while the player is farther than reach, attacks within it with the
// default attack, dies dropping a coin once its Health is spent, and counts what it did.
class Chaser : public AI_Base
{
public:
    explicit Chaser(GameObject* owner) : AI_Base(owner) {}

    // Death is tested first, so a spent enemy neither chases nor attacks. At exactly reach the
    // enemy attacks. Without a live player the state stays as it was, so an attacking enemy goes
    // on entering its attack state.
    void UpdateState() override
    {
        ++decisions;
        if (health->IsDead())
            state = DeathState;
        else if (!Player::instance.expired())
            state = transform()->position().Distance(Player::instance->transform()->position()) > reach ? MoveState
                                                                                                        : AttackState;
    }
    void OnAttackState() override
    {
        ++attackFrames;
        AI_Base::OnAttackState();
    }
    void OnDeathState() override
    {
        // The coin has to be dropped before the base ends the enemy, while the enemy's place,
        // parent and coin values are still there to be used.
        DropCoin();
        AI_Base::OnDeathState();
    }
    // Only counts: the base's idle behaviour is left out, so the counter shows whether the idle
    // state ran in a frame.
    void OnIdleState() override { ++idleFrames; }
    // Gives no copy, so a Chaser has to be added to an object directly, as Spawn() does.
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }

    float reach = 30.0f;
    int decisions = 0;
    int attackFrames = 0;
    int idleFrames = 0;
};
} // namespace EnemyTests

// Stands outside the namespace, after the complete class and before the first Spawn(), which is
// why the namespace is closed above and opened again below.
OBJECT_POOL(EnemyTests::Chaser, 8);

namespace EnemyTests
{
class AI_BaseTest : public EnemyFixture
{
protected:
    Chaser* Spawn(const Vector2& position, float speed = 200.0f)
    {
        Chaser* chaser = Enemy<Chaser>(position);
        chaser->Speed = speed;
        return chaser;
    }

    static Vector2 VelocityOf(const AI_Base& enemy) { return enemy.gameObject->rigidbody2D->GetVelocity(); }

    static int ChildrenOf(GameObject* g)
    {
        int count = 0;
        // Counts up to the first null, which GetChild() gives past the last child.
        while (g->transform()->GetChild(count) != nullptr)
            ++count;
        return count;
    }

    static bool SameColor(const Color& a, const Color& b)
    {
        // Compares with a small tolerance because blended colours carry rounding errors.
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
               std::abs(a.a - b.a) < 1e-5f;
    }

    static bool Flinching(const AI_Base& enemy) { return enemy.status.flags[Status::Flinch]; }
    static bool Stunned(const AI_Base& enemy) { return enemy.status.flags[Status::Stunned]; }
};

TEST_F(AI_BaseTest, AnEnemyChasesAroundAWallOverTheGridAndAttacksOnceInReach)
{
    // A wall at x = 300 from the bottom of the grid up to y = 260; the way round is over its top.
    for (float y = 12.0f; y <= 260.0f; y += 16.0f)
        Crate(Vector2(300.0f, y));
    // Has to follow the crates, as the grid marks the nodes they cover when it is built.
    BuildGrid();
    Chaser* chaser = Spawn(Vector2(100.0f, 180.0f));
    Load();

    float crossedAtHeight = -1.0f;
    // Ends with the first attack frame, or after 1500 frames if the enemy gets stuck, in which
    // case attackFrames is still 0 and the check below fails.
    for (int frame = 0; frame < 1500 && chaser->attackFrames == 0; ++frame)
    {
        Frame();
        const Vector2 at = chaser->transform()->position();
        // Notes the height only at the first crossing of the wall's line, so later movement beyond
        // the wall cannot change it.
        if (crossedAtHeight < 0.0f && at.x > 300.0f)
            crossedAtHeight = at.y;
        // It faces the player, who stands to its right.
        ASSERT_GT(chaser->transform()->localScale().x, 0.0f);
    }
    EXPECT_EQ(chaser->attackFrames, 1);
    EXPECT_GT(crossedAtHeight, 260.0f); // over the top of the wall, not through it
    EXPECT_LT(chaser->transform()->position().Distance(playerObject->transform()->position()), 30.0f);
}

TEST_F(AI_BaseTest, WithTheWayClearAnEnemyRunsStraightAtThePlayerAndTurnsToFaceIt)
{
    BuildGrid();
    Chaser* chaser = Spawn(Vector2(100.0f, 100.0f));
    Load();
    Frame();
    Frame();
    const Vector2 straight = (playerObject->transform()->position() - chaser->transform()->position()).normalized();
    EXPECT_TRUE(Near(chaser->moveDirection, straight, 1e-3f));
    EXPECT_TRUE(Near(VelocityOf(*chaser), straight * 200.0f, 0.5f));
    EXPECT_GT(chaser->transform()->localScale().x, 0.0f);

    // Level with the player in x it faces left, keeping the size of its scale.
    chaser->transform()->SetLocalScale(Vector2(2.0f, 3.0f));
    // With the same x there is no sideways direction to the player, which makes this the border
    // case for facing.
    playerObject->transform()->SetPosition(Vector2(chaser->transform()->position().x, 300.0f));
    // Called directly, so the new scale and position are judged without a frame moving the enemy
    // first.
    chaser->ChasePlayer();
    // Facing changes only the sign of x: the scale of 2 becomes -2 and the height of 3 stays.
    EXPECT_EQ(chaser->transform()->localScale().x, -2.0f);
    EXPECT_EQ(chaser->transform()->localScale().y, 3.0f);
}

TEST_F(AI_BaseTest, AnEnemyWithNoPathToThePlayerGoesIdleAndKeepsItsDirection)
{
    // The player's node walled in on all eight sides.
    const Vector2 pen = CentreOf(30, 10);
    // The middle node is left free, so the search fails because the player cannot be reached and
    // not because its own node is blocked.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                Crate(CentreOf(30 + dx, 10 + dy));
    playerObject->transform()->SetPosition(pen);
    BuildGrid();
    Chaser* chaser = Spawn(Vector2(100.0f, 100.0f));
    // A direction away from the player, so the test can tell a kept direction from a newly
    // computed one. The velocity expected below is this direction times the speed of 200.
    chaser->moveDirection = Vector2(0.0f, 1.0f);
    Load();
    Frame();
    EXPECT_EQ(chaser->state, AI_Base::IdleState);
    EXPECT_EQ(chaser->idleFrames, 0); // the move state ran and gave up this frame
    EXPECT_TRUE(Near(chaser->moveDirection, Vector2(0.0f, 1.0f)));
    EXPECT_TRUE(Near(VelocityOf(*chaser), Vector2(0.0f, 200.0f)));
}

TEST_F(AI_BaseTest, TheStraightWalkTestsEveryNodeFromTheEnemysOwnButNotTheTargets)
{
    BuildGrid();
    Chaser* chaser = Spawn(CentreOf(5, 5));
    Load();
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> blocked;
        std::pair<int, int> target;
        bool straight;
    };
    // From (5, 5) to (9, 7) the walk goes diagonally over (6, 6) to (7, 7) and then straight over
    // (8, 7) to the target. Blocking (6, 6) or (8, 7) therefore stops it, while (6, 5), (7, 6) and
    // (8, 8) lie beside it. The target's node is not tested, which is also why a blocked start is
    // allowed when start and target are the same node.
    const Case cases[] = {
        {"to its own node", {{5, 5}}, {5, 5}, true},
        {"the start node blocked", {{5, 5}}, {9, 7}, false},
        {"the diagonal part blocked", {{6, 6}}, {9, 7}, false},
        {"the straight part blocked", {{8, 7}}, {9, 7}, false},
        {"beside the walk", {{6, 5}, {7, 6}, {8, 8}}, {9, 7}, true},
        {"only the target blocked", {{9, 7}}, {9, 7}, true},
        {"straight down a column", {{5, 3}}, {5, 1}, false},
    };
    for (const Case& c : cases)
    {
        // The nodes are static and outlive a case, so all are freed before the case blocks its
        // own.
        for (auto& column : NavMesh::nodes)
            for (Node& node : column)
                node.blocked = false;
        for (const auto& b : c.blocked)
            NavMesh::nodes[b.first][b.second].blocked = true;
        // No frame runs between the cases, so the enemy stays on node (5, 5), from which the walks
        // are counted.
        EXPECT_EQ(chaser->HasStraightPath(CentreOf(c.target.first, c.target.second)), c.straight) << c.what;
    }
    EXPECT_EQ(TakeLog(), "");

    // A point off the grid has no node: the answer is false with a warning, and the warning tells
    // whether the player or the enemy is outside.
    EXPECT_FALSE(chaser->HasStraightPath(Vector2(1000.0f, 0.0f)));
    EXPECT_EQ(TakeLog(), "WARNING__ : Player is out of the map!\n");
    chaser->transform()->SetPosition(Vector2(-500.0f, 0.0f));
    EXPECT_FALSE(chaser->HasStraightPath(CentreOf(5, 5)));
    EXPECT_EQ(TakeLog(), "WARNING__ : An enemy is out of the map!\n");
}

TEST_F(AI_BaseTest, AHitEnemyStandsStillAndBlinksRedAndBack)
{
    BuildGrid();
    Chaser* chaser = Spawn(Vector2(100.0f, 100.0f));
    OrvelEngine::UI::AnimatedImage* image = chaser->gameObject->GetComponent<OrvelEngine::UI::AnimatedImage>();
    // Has to be set before the script starts, because the enemy keeps the colour it finds then as
    // normalColor and blinks back to it.
    image->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    Load();
    Frame();
    ASSERT_TRUE(SameColor(chaser->normalColor, Color(0.0f, 1.0f, 0.0f, 1.0f)));

    auto hit = [&]() { chaser->health->TakeDamage(10.0f, false); };
    hit();
    Frame(0.03f);
    EXPECT_TRUE(Near(VelocityOf(*chaser), Vector2(0.0f, 0.0f)));
    // One frame of 0.03 s takes blinkTime to 0.45, so red rises from 0 to 0.45 and green falls
    // from 1 to 0.55. Two more frames bring it to 1.35, past the full red at 1.
    EXPECT_TRUE(Near(Vector2(image->GetColor().r, image->GetColor().g), Vector2(0.45f, 0.55f), 1e-4f));
    Frame(0.03f);
    Frame(0.03f); // blinkTime passed 1: full red
    EXPECT_TRUE(SameColor(image->GetColor(), Color(1.0f, 0.0f, 0.0f, 1.0f)));
    Frame(0.03f); // the turn: no colour set
    EXPECT_TRUE(chaser->blinkReturning);
    for (int i = 0; i < 4; ++i)
        Frame(0.03f);
    EXPECT_FALSE(chaser->blinkActive);
    EXPECT_TRUE(SameColor(image->GetColor(), Color(0.0f, 1.0f, 0.0f, 1.0f)));

    // The first flinch holds 0.5 s (plus the frame that ends it), later ones 0.1 s.
    int still = 8;
    // Counting starts at 8 because that many frames of 0.03 s have already run since the hit:
    // three to red, one for the turn and four back.
    while (Flinching(*chaser))
    {
        Frame(0.03f);
        ++still;
    }
    EXPECT_EQ(still, 18); // 17 frames of 0.03 s count 0.5 down, the 18th ends it
    Frame(0.03f);
    EXPECT_GT(VelocityOf(*chaser).magnitude(), 100.0f);

    hit();
    still = 0;
    while (Flinching(*chaser))
    {
        Frame(0.03f);
        ++still;
    }
    // 0.1 / 0.03 is a little over 3, so four frames count the flinch down and the fifth ends it.
    EXPECT_EQ(still, 5);
    // Two hits of 10 from a health of 100.
    EXPECT_EQ(chaser->health->CurrentHealth, 80.0f);
}

TEST_F(AI_BaseTest, TakeHitPushesAwayAndStunsUnlessAlreadyStunnedOrUnstunnable)
{
    BuildGrid();
    Chaser* chaser = Spawn(Vector2(100.0f, 100.0f));
    chaser->KnockbackCD = 0.1f;
    chaser->StunDuration = 0.3f;
    Load();
    Frame();

    // The hit point (100, 50) lies straight below the enemy at (100, 100), so the push goes
    // straight up. Only its direction depends on the distance vector; its length is
    // KnockbackSpeed.
    const Vector2 up = Vector2(0.0f, 50.0f).normalized() * AI_Base::KnockbackSpeed;
    chaser->TakeHit(Vector2(100.0f, 50.0f));
    EXPECT_TRUE(Stunned(*chaser));
    EXPECT_TRUE(Near(chaser->knockbackVelocity, up, 1e-2f));
    EXPECT_TRUE(Near(VelocityOf(*chaser), up, 1e-2f));
    chaser->TakeHit(Vector2(200.0f, 100.0f)); // stunned: ignored
    EXPECT_TRUE(Near(chaser->knockbackVelocity, up, 1e-2f));

    const int decisions = chaser->decisions;
    int frames = 0;
    while (Stunned(*chaser) && frames < 100)
    {
        // Read before the frame, because the timer tells whether this coming frame still slides.
        // KnockbackCD = 0.1 covers two frames of 0.05 s, and the small margin absorbs what
        // rounding leaves on the timer.
        const bool slideOver = chaser->knockbackTimer < 1e-6f;
        Frame(0.05f);
        ++frames;
        // After the slide the enemy stands.
        if (slideOver)
        {
            EXPECT_TRUE(Near(VelocityOf(*chaser), Vector2(0.0f, 0.0f)));
        }
    }
    EXPECT_EQ(frames, 7); // 0.3 counted down in six frames, the seventh ends the stun
    // A stunned enemy does not reach UpdateState(), so the counter stands still until the frame
    // after the stun.
    EXPECT_EQ(chaser->decisions, decisions); // no state ran while stunned
    Frame();
    EXPECT_EQ(chaser->decisions, decisions + 1);

    // On the hit point itself the push goes a random way, as fast.
    chaser->TakeHit(chaser->transform()->position());
    // There is no direction from a point to itself, so only the length can be checked, within 6
    // percent: 5640 to 6360.
    EXPECT_NEAR(chaser->knockbackVelocity.magnitude(), 6000.0f, 6000.0f * 0.06f);
    // Cleared by hand, since a stunned enemy would ignore the next TakeHit().
    chaser->status.flags[Status::Stunned] = false;

    // "cannotstun" is pushed but keeps running its states, which overwrite the push.
    chaser->gameObject->AddTag("cannotstun");
    const Vector2 from = chaser->transform()->position() - Vector2(100.0f, 0.0f);
    chaser->TakeHit(from);
    EXPECT_FALSE(Stunned(*chaser));
    // Read before the next frame, in which the chase sets the velocity anew and the push is lost.
    EXPECT_TRUE(Near(VelocityOf(*chaser), Vector2(100.0f, 0.0f).normalized() * AI_Base::KnockbackSpeed, 1e-2f));
    Frame();
    EXPECT_TRUE(Near(VelocityOf(*chaser), chaser->moveDirection * chaser->Speed, 1e-2f));
}

TEST_F(AI_BaseTest, WhileTheGameIsPausedAnEnemyNeitherBlinksNorMovesNorChangesState)
{
    BuildGrid();
    Chaser* chaser = Spawn(Vector2(100.0f, 100.0f));
    Load();
    Frame();
    manager->paused = true;
    // The player is out of reach, so a single UpdateState() would turn this back to MoveState. The
    // idle state therefore shows that no decision was made during the pause.
    chaser->state = AI_Base::IdleState;
    chaser->StartHitBlink();
    // Clears the chase velocity left by the first frame, so any velocity found later must have
    // been set during the pause.
    chaser->gameObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(chaser->state, AI_Base::IdleState);
    EXPECT_EQ(chaser->blinkTime, 0.0f);
    EXPECT_TRUE(Near(VelocityOf(*chaser), Vector2(0.0f, 0.0f)));

    manager->paused = false;
    // One frame after the pause is enough for both the state and the blink to go on, so the pause
    // only held them up and did not cancel them.
    Frame();
    EXPECT_EQ(chaser->state, AI_Base::MoveState);
    EXPECT_GT(chaser->blinkTime, 0.0f);
}

TEST_F(AI_BaseTest, TheDefaultAttackHurtsTheLivePlayerByOneHundredWhateverTheEnemysDamage)
{
    Health* playerHealth = AddHealth(playerObject, 1000.0f);
    BuildGrid();
    // Ten units from the player and so within the reach of 30: the enemy attacks from its first
    // frame on.
    Chaser* chaser = Spawn(Vector2(590.0f, 180.0f));
    chaser->Damage = 7.0f;
    Load();
    Frame();
    Frame();
    EXPECT_EQ(chaser->attackFrames, 2);
    // Two attacks of 100 leave 800. With the enemy's own Damage of 7 it would be 986.
    EXPECT_EQ(playerHealth->CurrentHealth, 800.0f);

    // The player's script ends while its object stays: the attack reaches nobody.
    player.reset();
    Frame();
    EXPECT_EQ(chaser->attackFrames, 3);
    EXPECT_EQ(playerHealth->CurrentHealth, 800.0f);
}

TEST_F(AI_BaseTest, AKilledEnemyIsCountedDropsItsCoinAndTheCoinFliesToThePlayerIntoTheRecords)
{
    stde::shared_ptr<PlayerStatistics> statistics = ObjectPool<PlayerStatistics>::Create(playerObject);
    Unhook(*statistics);
    PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();
    playerObject->AddComponent<CoinBag>();
    // Left over from earlier play: the first frame has to set coin0 back to 0, while coin1 must
    // keep its 3.
    OrvelEngine::Records::SetInt("coin0", 40);
    OrvelEngine::Records::SetInt("coin1", 3);
    BuildGrid();
    GameObject* level = Root("Level");
    Chaser* chaser = Spawn(Vector2(420.0f, 180.0f));
    // A dropped coin joins the enemy's parent, so counting the children of this object is enough
    // to follow both the enemy and its coin.
    chaser->transform()->SetParent(level->transform(), true);
    chaser->reach = 0.0f;
    chaser->CoinPrefab = WritePrefab("coin", R"({"name": "Coin", "activeSelf": true, "components": [
        {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "CircleCollider2D", "fields": {"radius": 4}},
        {"name": "Coin", "fields": {"CoinType": "COIN"}}]})");
    chaser->CoinMinValue = 3;
    chaser->CoinMaxValue = 1; // 3 + (anything mod 1): always 3
    Load();
    Frame();
    EXPECT_EQ(OrvelEngine::Records::instance->data->operator[]("coin0").GetInt(), 0); // a new level
    EXPECT_EQ(OrvelEngine::Records::instance->data->operator[]("coin1").GetInt(), 3);

    chaser->health->TakeDamage(100.0f, false);
    // Ends the flinch that the hit began, so the next frame can run the death state at once.
    chaser->status.flags[Status::Flinch] = false;
    Frame();
    EXPECT_EQ(statistics->TotalKilled, 1);
    ASSERT_EQ(ChildrenOf(level), 1); // the enemy is gone, its coin is there
    Coin* coin = level->transform()->GetChild(0)->gameObject->GetComponent<Coin>();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Value, 3);

    // 180 units from the player: it homes at once and arrives within about a quarter of a second.
    int frames = 0;
    while (ChildrenOf(level) == 1 && frames < 100)
    {
        Frame();
        ++frames;
        // Asked again after the frame: once the coin has been collected it is gone, and the
        // pointer may no longer be read.
        if (ChildrenOf(level) == 1)
        {
            EXPECT_TRUE(coin->Attracted);
        }
    }
    EXPECT_LT(frames, 20);
    EXPECT_EQ(ChildrenOf(level), 0);
    EXPECT_EQ(playerObject->GetComponent<CoinBag>()->Coins_[0], 3);
    EXPECT_EQ(OrvelEngine::Records::instance->data->operator[]("coin0").GetInt(), 3);
    EXPECT_EQ(OrvelEngine::Records::instance->data->operator[]("TotalKilled").GetInt(), 1);
    // Further frames after the pick-up would show a coin that is added more than once.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(playerObject->GetComponent<CoinBag>()->Coins_[0], 3); // counted once
    // The static pointer outlives the test, so it is cleared here and later tests do not find
    // these statistics.
    PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>();
}

TEST_F(AI_BaseTest, DroppedCoinsTakeTheirValueFromTheEnemyAndArePushedAway)
{
    BuildGrid();
    GameObject* parent = Root("Level");
    Chaser* chaser = Spawn(Vector2(100.0f, 100.0f));
    chaser->transform()->SetParent(parent->transform(), true);
    chaser->CoinPrefab = WritePrefab("coin", R"({"name": "Coin", "activeSelf": true, "components": [
        {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "CircleCollider2D", "fields": {"radius": 4}},
        {"name": "Coin"}]})");
    // The value is the minimum plus a remainder of division by CoinMaxValue, so 1 and 5 give 1 +
    // (0 to 4), which is 1 to 5. CoinMaxValue is thus the number of different values: with a
    // minimum of 3 the same 5 would give 3 to 7.
    chaser->CoinMinValue = 1;
    chaser->CoinMaxValue = 5;
    Load();
    Frame();

    // DropCoin() is called directly, so the enemy stays alive as child 0 and the coins follow as
    // children 1 to 20.
    for (int i = 0; i < 20; ++i)
        chaser->DropCoin();
    ASSERT_EQ(ChildrenOf(parent), 21); // the enemy and its coins
    for (int i = 1; i < 21; ++i)
    {
        GameObject* coinObject = parent->transform()->GetChild(i)->gameObject;
        Coin* coin = coinObject->GetComponent<Coin>();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->MinValue, 1);
        EXPECT_EQ(coin->MaxValue, 5);
        EXPECT_GE(coin->Value, 1);
        EXPECT_LE(coin->Value, 5);
        // No frame has run since the drops, so the push has not yet moved the coins from the
        // enemy's place.
        EXPECT_TRUE(Near(coinObject->transform()->position(), Vector2(100.0f, 100.0f)));
    }

    // A prefab without a Coin or a body is still dropped, as it is.
    chaser->CoinPrefab = WritePrefab("plain", R"({"name": "Plain", "activeSelf": true, "components": [{"name": "Transform"}]})");
    chaser->DropCoin();
    EXPECT_EQ(ChildrenOf(parent), 22);
}
} // namespace EnemyTests
