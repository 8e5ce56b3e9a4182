/*
 * Drives a DreadnaughtMKII turret through simulated frames and checks its idle, seek and fire
 * cycle, its firing range, engine volume, contact damage and death. The fixture's constructor
 * writes the clip, controller and prefab files, then builds the turret from them. A test may still
 * change the boss's settings, calls Load, and advances time with Frame, Run or RunUntilState.
 * Results are read from the boss, its animator and audio source, the damage and kill statistics,
 * and the children of manager->bulletsRoot.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/enemies/DreadnaughtMKII.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/scripts/BossFixture.h"

namespace BossTests
{
using PhysicsTests::Near;

// A turret at (200, 0) under "Turret" with its force field and fire points 10 above and below it:
// half a second idle, half a second seeking, four missiles a ring, firing within 300 units; its
// layers play a 0.04 s clip once. It has 100 hit points, deals 10 on contact and drops a coin and a
// poof.
class DreadnaughtTest : public BossFixture
{
protected:
    DreadnaughtTest()
    {
        // These files have to be on disk before the controller is loaded further down. The
        // controller refers to the clip as "bosses/short", without the "assets/" folder or the
        // extension.
        File::WriteAllText("assets/bosses/short.anim", R"({"duration": 0.04, "loop": false, "bindings": []})");
        File::WriteAllText("assets/bosses/turret.controller", R"({"animatorClipInfos": [
            {"name": "Idle", "clip": "bosses/short"}, {"name": "Seeking", "clip": "bosses/short"},
            {"name": "Fire", "clip": "bosses/short"}]})");
        missile = WritePrefab("bosses/missile", R"({"name": "Missile", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "ICU"}]})");
        coin = WritePrefab("bosses/coin", R"({"name": "Coin", "activeSelf": true, "components": [{"name": "Transform"}]})");
        poof = WritePrefab("bosses/poof", R"({"name": "Poof", "activeSelf": true, "components": [{"name": "Transform"}]})");
        turret = Root("Turret");
        turret->transform()->SetPosition(Vector2(200.0f, 0.0f));
        field = Child(turret, "ForceField");
        Child(turret, "FirePoint")->transform()->SetLocalPosition(Vector2(0.0f, 10.0f));
        Child(turret, "FirePoint2")->transform()->SetLocalPosition(Vector2(0.0f, -10.0f));
        GameObject* g = Child(turret, "Dreadnaught");
        audio = g->AddComponent<OrvelEngine::AudioSource>();
        // A static body is not pushed by collisions, so the turret stays put when the player is
        // moved into it.
        g->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        g->AddComponent<CircleCollider2D>()->radius = 20.0f;
        g->AddComponent<OrvelEngine::UI::Image>();
        animator = g->AddComponent<OrvelEngine::Animator>();
        animator->SetController(
            OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("bosses/turret"));
        MultiSpriteAnimator* sprites = g->AddComponent<MultiSpriteAnimator>();
        // The layer names repeat those in the controller file; a layer added there needs an entry
        // here too.
        for (const char* layer : {"Idle", "Seeking", "Fire"})
            sprites->spriteLayers.Add(layer, MultiSpriteAnimator::SpriteLayer());
        AddHealth(g, 100.0f);
        // The script goes on last, when the audio source, body, collider, image, animator and
        // health are already on the object.
        boss = g->AddComponent<DreadnaughtMKII>();
        boss->IdleCD = 0.5f;
        boss->SeekCD = 0.5f;
        boss->MissileAmount = 4;
        boss->MinDistance = 300.0f;
        boss->Damage = 10.0f;
        boss->MissilePrefab = missile;
        boss->CoinPrefab = coin;
        boss->PoofPrefab = poof;
        boss->SeekingSFX.reset(new OrvelEngine::AudioClip("bosses/seek"));
        boss->LoopSFX.reset(new OrvelEngine::AudioClip("bosses/loop"));
        boss->FireSFX.reset(new OrvelEngine::AudioClip("bosses/fire"));
        TakeLog();
    }

    // Frames until the boss is in state, for at most seconds.
    bool RunUntilState(int wanted, float seconds)
    {
        // The state is tested before each frame, so a boss already in the wanted state runs none.
        // The loop counts 0.02 s a frame, which makes a limit of 1 s about 50 frames.
        for (float t = 0.0f; t < seconds && boss->state != wanted; t += 0.02f)
            Frame();
        return boss->state == wanted;
    }

    // Counts the direct children of root, whatever they are, so it is a missile count only while
    // nothing else is placed there. Missiles still in flight from earlier volleys are included.
    static int Missiles(OrvelEngine::Transform* root) { return root->childCount(); }

    stde::shared_ptr<OrvelEngine::Prefab> missile, coin, poof;
    GameObject* turret = nullptr;
    GameObject* field = nullptr;
    OrvelEngine::AudioSource* audio = nullptr;
    OrvelEngine::Animator* animator = nullptr;
    DreadnaughtMKII* boss = nullptr;
};

TEST_F(DreadnaughtTest, TheTurretIdlesBehindItsFieldSeeksWithItDownAndFiresARingFromEachPoint)
{
    Load();
    Frame();
    EXPECT_EQ(boss->state, AI_Base::IdleState);
    EXPECT_TRUE(field->activeSelf());
    EXPECT_EQ(animator->GetCurrentLayerName(), "Idle");

    ASSERT_TRUE(RunUntilState(AI_Base::MoveState, 1.0f));
    // The field, the clip and the layer are read one frame after the change of state, which gives
    // them time to follow it.
    Frame();
    EXPECT_FALSE(field->activeSelf());
    EXPECT_EQ(audio->GetClip(), boss->SeekingSFX);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Seeking");

    ASSERT_TRUE(RunUntilState(AI_Base::AttackState, 1.0f));
    EXPECT_EQ(audio->GetClip(), boss->FireSFX);
    // Four missiles for each of the two fire points make 8.
    ASSERT_EQ(Missiles(manager->bulletsRoot), 8);
    // Right, up, left and down from each point, each of length 1 before the orb's own Start.
    const Vector2 ways[] = {Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(-1.0f, 0.0f), Vector2(0.0f, -1.0f)};
    // Shots 0 to 3 belong to the upper fire point and 4 to 7 to the lower, and i % 4 restarts the
    // directions for the second ring. Shot 5, for example, must start at (200, -10) and go up, as
    // 5 % 4 is 1.
    for (int i = 0; i < 8; ++i)
    {
        OrvelEngine::Transform* shot = manager->bulletsRoot->GetChild(i);
        EXPECT_TRUE(Near(shot->position(), Vector2(200.0f, i < 4 ? 10.0f : -10.0f))) << i;
        EXPECT_TRUE(Near(shot->gameObject->rigidbody2D->GetVelocity(), ways[i % 4], 1e-5f)) << i;
    }

    ASSERT_TRUE(RunUntilState(AI_Base::IdleState, 1.0f));
    EXPECT_EQ(audio->GetClip(), boss->LoopSFX);
    Frame();
    EXPECT_TRUE(field->activeSelf());
    EXPECT_EQ(Missiles(manager->bulletsRoot), 8); // one volley an attack
    // Half a second idle and half a second seeking lie before the next attack, so 2 s leaves ample
    // room. The total of 16 also relies on the first eight missiles still being there.
    ASSERT_TRUE(RunUntilState(AI_Base::AttackState, 2.0f));
    EXPECT_EQ(Missiles(manager->bulletsRoot), 16); // the next attack fires again
}

TEST_F(DreadnaughtTest, WithThePlayerOutOfRangeTheFiringPassesWithoutAMissileAndTheCycleGoesOn)
{
    // Lowered from the fixture's 300 before Load. The test holds only while the player starts more
    // than 100 units from the turret.
    boss->MinDistance = 100.0f;
    Load();
    ASSERT_TRUE(RunUntilState(AI_Base::AttackState, 2.0f));
    ASSERT_TRUE(RunUntilState(AI_Base::IdleState, 1.0f));
    ASSERT_TRUE(RunUntilState(AI_Base::MoveState, 1.0f));
    // Counted after the cycle has come round to seeking again, so the whole attack and the idle
    // time after it are covered.
    EXPECT_EQ(Missiles(manager->bulletsRoot), 0);
}

TEST_F(DreadnaughtTest, TheEngineGrowsLouderAsThePlayerComesNear)
{
    struct Case
    {
        Vector2 player;
        float volume;
    };
    // The distances from the turret at (200, 0) are 2000 along x, 2000 along y, 500 and 0. The
    // first two show that direction does not matter, the last two that the volume is already full
    // at 500 and goes no higher at 0.
    const Case cases[] = {{Vector2(2200.0f, 0.0f), 0.25f}, {Vector2(200.0f, 2000.0f), 0.25f},
                          {Vector2(700.0f, 0.0f), 1.0f}, {Vector2(200.0f, 0.0f), 1.0f}};
    Load();
    for (const Case& c : cases)
    {
        MovePlayer(c.player);
        // Clears speed left from the previous case, so the player is still at the tested distance
        // when the frame runs.
        playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
        Frame();
        EXPECT_NEAR(audio->volume, c.volume, 1e-6f) << c.player.x << "," << c.player.y;
    }
}

TEST_F(DreadnaughtTest, EachNewContactHurtsThePlayer)
{
    Load();
    for (int contact = 1; contact <= 2; ++contact)
    {
        // This is 25 units from the turret's centre, and the turret's circle reaches 20, so the
        // player's own collider has to cover the other 5.
        MovePlayer(Vector2(175.0f, 0.0f));
        Frame();
        EXPECT_FLOAT_EQ(DamageTaken(), 10.0f * static_cast<float>(contact));
        // Back at 200 units the contact ends. With the velocity cleared the player stays away, and
        // the two frames let the separation register, so that the next approach counts as a new
        // contact.
        MovePlayer(Vector2(0.0f, 0.0f));
        playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
        Frame();
        Frame();
    }
    EXPECT_FLOAT_EQ(statistics->TotalDamageTaken, 20.0f);
}

TEST_F(DreadnaughtTest, ItsDeathLeavesOneCoinAndOnePoofCountsOnceAndTakesItsParentAlong)
{
    Load();
    Frame();
    // The fixture gives exactly 100 hit points, so this single hit kills.
    boss->gameObject->GetComponent<Health>()->TakeDamage(100.0f, false);
    Run(0.6f); // past the flinch of the hit
    EXPECT_EQ(GameObject::Find("Turret"), nullptr);
    EXPECT_EQ(GameObject::Find("Turret/Dreadnaught"), nullptr);
    EXPECT_NE(GameObject::Find("Coin"), nullptr); // the coin outlives the turret
    EXPECT_EQ(Spawned("Poof"), 1);
    EXPECT_EQ(statistics->TotalKilled, 1);
}
} // namespace BossTests
