#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/combat/Barrel.h"
#include "game/scripts/combat/DeathLineBullet.h"
#include "game/scripts/combat/TeatimeBullet.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "tests/game/scripts/enemies/TwinSoulsFixture.h"

namespace EnemyTests
{
namespace
{
using TwinSoulsTest = TwinSoulsFixture;

TEST_F(TwinSoulsTest, TheBossTakesNoDamageUntilThePlayerComesNearThenEngages)
{
    Boss(Vector2(100.0f, 180.0f)); // 500 from the player, trigger_dist_ 450
    Load();
    Run(0.2f);
    bossHealth->TakeDamage(50.0f, false);
    EXPECT_FLOAT_EQ(bossHealth->CurrentHealth, 1000.0f);
    EXPECT_FALSE(twins->engaged);
    EXPECT_FALSE(twins->collider->IsEnabled());
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_FALSE(bar->activeSelf());

    MovePlayer(Vector2(500.0f, 180.0f));
    Frame();
    EXPECT_TRUE(twins->engaged);
    EXPECT_EQ(twins->state, AI_Base::IdleState);
    EXPECT_EQ(twins->attackKind, Twin_Souls::NoAttack);
    EXPECT_EQ(arm->armState, Lucida_Right_Arm::Rest);
    EXPECT_TRUE(twins->collider->IsEnabled());
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    Frame();
    EXPECT_FLOAT_EQ(fillRed->GetFillAmount(), 1.0f);
    bossHealth->TakeDamage(50.0f, false);
    EXPECT_FLOAT_EQ(bossHealth->CurrentHealth, 950.0f);
    // The bars follow: the fill at once, the red one draining behind it.
    Frame();
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.95f);
    EXPECT_GT(fillRed->GetFillAmount(), 0.95f);
}

TEST_F(TwinSoulsTest, APlayerExactlyAtMeleeDistanceIsSwipedOnceAndPushedAway)
{
    Boss(Vector2(400.0f, 180.0f));
    MovePlayer(Vector2(460.0f, 180.0f)); // exactly melee_dist_ from the boss
    Load();
    Frame(); // engages
    twins->defaultAttackTimer = 0.0f;
    Frame();
    ASSERT_EQ(twins->attackKind, Twin_Souls::MeleeAttackKind);
    EXPECT_EQ(twins->state, AI_Base::AttackState);
    EXPECT_FALSE(left->gameObject->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return twins->state == AI_Base::IdleState; }, 2.0f));
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 85.0f); // damage_ 15, once
    EXPECT_TRUE(player->KnockedBack);
    EXPECT_TRUE(left->gameObject->activeSelf());
    EXPECT_NEAR(twins->defaultAttackTimer, 100.0f, 0.05f); // restarted at the swipe's end
}

TEST_F(TwinSoulsTest, ADashingPlayerInReachIsPushedButNotHurt)
{
    Boss(Vector2(400.0f, 180.0f));
    MovePlayer(Vector2(440.0f, 180.0f));
    player->MoveState = Player::Dashing;
    Load();
    Frame();
    twins->defaultAttackTimer = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return player->KnockedBack; }, 2.0f));
    EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, 100.0f);
}

TEST_F(TwinSoulsTest, TheGrabWarnsThenCatchesDragsAndShootsThePlayerPointBlank)
{
    Boss(Vector2(400.0f, 180.0f));
    Load();
    Frame(); // engages
    twins->grabTimer = 0.0f;
    Frame();
    ASSERT_EQ(twins->attackKind, Twin_Souls::GrabAttackKind);
    EXPECT_EQ(arm->armState, Lucida_Right_Arm::Waiting);

    Run(0.82f);
    EXPECT_EQ(arm->armState, Lucida_Right_Arm::Warning);
    ASSERT_EQ(lensFlare->transform()->childCount(), 1);
    EXPECT_EQ(lensFlare->transform()->GetChild(0)->gameObject->name(), "Flare");
    EXPECT_TRUE(lensFlare->transform()->position().Approximately(hand->transform()->position(), 1e-6f));

    // The hand flies at max_warn_duration_ (1 s) and closes on the player.
    ASSERT_TRUE(RunUntil([&] { return player->Grabbed; }, 2.0f));
    EXPECT_EQ(arm->armState, Lucida_Right_Arm::PullBack);
    EXPECT_EQ(left->shootState, Lucina_Left_Hand::PointBlankPending);

    ASSERT_TRUE(RunUntil([&] { return arm->armState != Lucida_Right_Arm::PullBack; }, 2.0f));
    EXPECT_EQ(arm->armState, Lucida_Right_Arm::PointBlank);
    EXPECT_EQ(left->weapon, Lucina_Left_Hand::Shotgun);
    EXPECT_LT(playerObject->transform()->position().Distance(arm->transform()->position()), 30.0f);
    EXPECT_TRUE(player->Grabbed);

    // The left hand turns to the player, blasts once and lets go; the boss idles again.
    ASSERT_TRUE(RunUntil([&] { return twins->state == AI_Base::IdleState; }, 2.0f));
    EXPECT_FALSE(player->Grabbed);
    EXPECT_FALSE(arm->holding);
    EXPECT_EQ(twins->attackKind, Twin_Souls::NoAttack);
    const std::vector<Bullet*> pellets = ShotsOf<Bullet>();
    ASSERT_EQ(pellets.size(), 3u);
    for (const Bullet* pellet : pellets)
        EXPECT_TRUE(pellet->CanHitPlayer && pellet->EnemyBullet);
}

TEST_F(TwinSoulsTest, APlayerInGodModeIsCaughtAndDraggedButNeverHeldStill)
{
    Boss(Vector2(400.0f, 180.0f));
    player->GodMode = true;
    Load();
    Frame();
    twins->grabTimer = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return arm->holding; }, 3.0f));
    EXPECT_FALSE(player->Grabbed);
    const Vector2 caughtAt = playerObject->transform()->position();
    Run(0.2f);
    EXPECT_TRUE(playerObject->transform()->position().Approximately(hand->transform()->position(), 1e-6f));
    EXPECT_GT(caughtAt.Distance(playerObject->transform()->position()), 20.0f);
}

TEST_F(TwinSoulsTest, AGrabThatMissesComesBackEmptyWithoutAShot)
{
    Boss(Vector2(400.0f, 180.0f));
    Load();
    Frame();
    twins->grabTimer = 0.0f;
    Run(1.0f);
    // The flight aims where the player stood at the warning; the player steps aside.
    ASSERT_TRUE(RunUntil([&] { return arm->armState == Lucida_Right_Arm::FlightOut; }, 2.0f));
    MovePlayer(Vector2(600.0f, 340.0f));
    ASSERT_TRUE(RunUntil([&] { return twins->state == AI_Base::IdleState; }, 3.0f));
    EXPECT_FALSE(player->Grabbed);
    EXPECT_TRUE(ShotsOf<Bullet>().empty());
    EXPECT_EQ(arm->armState, Lucida_Right_Arm::Rest);
}

// The gun a volley takes by the player's distance from the left hand, and what it leaves.
struct VolleyCase
{
    float distance;    // along +x from the left hand, against shotgun_dist_ 150 and teatime_dist_ 250
    int weapon;        // the gun chosen
};

class TwinVolleyTest : public TwinSoulsFixture, public ::testing::WithParamInterface<VolleyCase>
{
};

TEST_P(TwinVolleyTest, EachGunFiresItsVolleyAtThePlayerAndTheBossIdlesAfter)
{
    const VolleyCase c = GetParam();
    Boss(Vector2(300.0f, 180.0f));
    // The hand stands at (240, 180); the limits are the distances as the hand measures them.
    left->shotgun_dist_ = Vector2(150.0f, 0.0f).magnitude();
    left->teatime_dist_ = Vector2(250.0f, 0.0f).magnitude();
    MovePlayer(Vector2(240.0f + c.distance, 180.0f));
    Load();
    Frame();
    twins->defaultAttackTimer = 0.0f;
    Frame();
    ASSERT_EQ(twins->attackKind, Twin_Souls::ShootAttackKind);
    EXPECT_EQ(left->weapon, c.weapon);
    EXPECT_TRUE(left->CurrentWeapon()->gameObject->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return twins->state == AI_Base::IdleState; }, 8.0f));
    Run(1.0f); // a shotgun wave aimed last still fires after the volley's end
    EXPECT_EQ(left->shootState, Lucina_Left_Hand::VolleyOver);
    EXPECT_NEAR(twins->defaultAttackTimer, 99.0f, 0.05f); // restarted at the volley's end
    if (c.weapon == Lucina_Left_Hand::Shotgun)
    {
        EXPECT_EQ(ShotsOf<Bullet>().size(), 6u); // max_wave_ 2 of 3 pellets
    }
    else if (c.weapon == Lucina_Left_Hand::Deathline)
    {
        const std::vector<DeathLineBullet*> lines = ShotsOf<DeathLineBullet>();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0]->Damage, 40.0f);
        EXPECT_TRUE(lines[0]->CanHitPlayer && lines[0]->EnemyBullet);
        EXPECT_TRUE(lines[0]->AimDirection.Approximately(Vector2(1.0f, 0.0f), 0.01f));
    }
    else
    {
        // A tea bullet every frame (until the level has no room for more, see below).
        const std::vector<TeatimeBullet*> tea = ShotsOf<TeatimeBullet>();
        ASSERT_GT(tea.size(), 20u);
        EXPECT_TRUE(tea.front()->CanHitPlayer && tea.front()->EnemyBullet);
    }
}

INSTANTIATE_TEST_SUITE_P(ByDistance, TwinVolleyTest,
                         ::testing::Values(VolleyCase{150.0f, Lucina_Left_Hand::Shotgun},
                                           VolleyCase{250.0f, Lucina_Left_Hand::Teatime},
                                           VolleyCase{350.0f, Lucina_Left_Hand::Deathline}));

TEST_F(TwinSoulsTest, ASprayBeyondTheBulletPoolsKeepsEveryShotAndEndsOnTime)
{
    Boss(Vector2(300.0f, 180.0f));
    left->shotgun_dist_ = 10.0f;
    left->teatime_dist_ = 1000.0f;
    MovePlayer(Vector2(540.0f, 180.0f));
    Load();
    Frame();
    twins->defaultAttackTimer = 0.0f;
    Frame();
    ASSERT_EQ(left->weapon, Lucina_Left_Hand::Teatime);
    TakeLog();
    // 250 frames of spray want more tea bullets than the pools hold at once; the rest come from
    // ordinary memory (the stored max_duration_ of 0 plays no part: a spray lasts 5 s).
    int frames = 0;
    while (twins->state != AI_Base::IdleState && frames < 400)
    {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, 5.0f, 0.1f);
    const size_t made = ShotsOf<TeatimeBullet>().size();
    EXPECT_NEAR(static_cast<double>(made), frames, 2.0); // one shot a frame, none skipped
    EXPECT_EQ(TakeLog().find("ERROR"), String::npos);
    EXPECT_EQ(left->shootState, Lucina_Left_Hand::VolleyOver);
}

TEST_F(TwinSoulsTest, TheDeadBossCountsOneKillAndAsksForTheScoreScene3sAfterItsDeath)
{
    Boss(Vector2(400.0f, 180.0f));
    GameObject* level = Root("Level");
    level->AddComponent<GameManager>(); // a live manager runs the delayed scene change
    PlayerStatistics* statistics = playerObject->AddComponent<PlayerStatistics>();
    Load();
    Frame();
    PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();
    bossHealth->TakeDamage(5000.0f, false);
    ASSERT_TRUE(RunUntil([&] { return twins->state == AI_Base::DeathState; }, 2.0f));
    EXPECT_EQ(bodyAnimation->GetCurrentLayerName(), "DeathFront");
    EXPECT_FALSE(left->gameObject->activeSelf());
    EXPECT_FALSE(hand->gameObject->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return statistics->TotalKilled > 0; }, 1.0f));
    Run(2.9f);
    EXPECT_EQ(PendingScene(), "");
    Run(0.2f);
    EXPECT_EQ(PendingScene(), "scenes/scoreTwins");
    EXPECT_EQ(statistics->TotalKilled, 1);
    PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>();
}

TEST_F(TwinSoulsTest, AWalkEndsNearThePlayerOnlyOnceItsStepHasPlayedOut)
{
    Boss(Vector2(300.0f, 180.0f));
    twins->Speed = 200.0f;
    twins->max_dist_ = 1000.0f;
    twins->melee_dist_ = 100.0f;
    Load();
    Frame();
    twins->idleTime = 2.5f;
    Frame();
    ASSERT_EQ(twins->state, AI_Base::MoveState);
    EXPECT_EQ(bodyAnimation->GetCurrentLayerName(), "HorizontalWalkFront");
    const auto near = [&] {
        return (playerObject->transform()->position() - twins->transform()->position()).IsNotLongerThan(100.0f);
    };
    ASSERT_TRUE(RunUntil([&] { return near() && bodyAnimation->IsPlaying(); }, 3.0f));
    Frame(); // a step still playing: the walk goes on
    EXPECT_EQ(twins->state, AI_Base::MoveState);
    ASSERT_TRUE(RunUntil([&] { return twins->state == AI_Base::IdleState; }, 0.3f));
    EXPECT_EQ(bodyAnimation->GetCurrentLayerName(), "IdleFront");
    EXPECT_EQ(twins->walkDistance, 0.0f);
    EXPECT_TRUE(twins->rigidbody->GetVelocity().Approximately(Vector2(0.0f, 0.0f), 1e-10f));
}

TEST_F(TwinSoulsTest, TheExtraColliderBreaksTheBarrelsItTouches)
{
    GameObject* crate = Root("Barrel");
    crate->transform()->SetPosition(Vector2(100.0f, 100.0f));
    crate->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
    crate->AddComponent<CircleCollider2D>()->radius = 8.0f;
    crate->AddComponent<Barrel>();
    GameObject* boss = Root("BossCollider");
    boss->AddTag("boss");
    boss->transform()->SetPosition(Vector2(305.0f, 100.0f));
    CircleCollider2D* reach = boss->AddComponent<CircleCollider2D>();
    reach->radius = 10.0f;
    reach->isTrigger = true;
    TS_Spawned_Collider* collider = boss->AddComponent<TS_Spawned_Collider>();
    Load();
    Frame();
    EXPECT_FALSE(crate->destroyed);
    // Its own hook, as a contact calls it: the barrel is struck by the boss's object.
    collider->OnTriggerEnter(*crate);
    EXPECT_TRUE(crate->destroyed);
}
} // namespace
} // namespace EnemyTests
