/*
 * Plays boss attacks frame by frame against a player near the origin and checks motion, damage,
 * knockback and what is left behind. BossFixture supplies the player, the statistics, the blast
 * prefab and the stepping calls Frame and Run; the classes here add builders for an orb, a bolt
 * and a pair of pillars. Objects are fully set up before Load, and then frames are run. Many
 * expected numbers rest on a frame of 0.02 s, so a different step would change them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/scripts/combat/ForceFieldBarrier.h"
#include "game/scripts/combat/ICU.h"
#include "game/scripts/combat/Shockwave.h"
#include "game/scripts/combat/StormBolt.h"
#include "game/scripts/enemies/ApollyonPillar.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/scripts/BossFixture.h"

namespace BossTests
{
using PhysicsTests::Near;

class BossAttacksTest : public BossFixture
{
protected:
    // An orb at position launched along launch, of 20 hit points, leaving the blast; a body and
    // no collider unless radius is positive.
    ICU* Orb(const Vector2& position, const Vector2& launch, float radius = 0.0f)
    {
        GameObject* g = Root("Orb");
        g->transform()->SetPosition(position);
        // The launch is handed over as the body's velocity; the orb reads its direction from there
        // and scales it by its own speed.
        g->AddComponent<Rigidbody2D>()->SetVelocity(launch);
        if (radius > 0.0f)
            g->AddComponent<CircleCollider2D>()->radius = radius;
        // Twenty points match the TakeDamage(20) used below, so a single hit shoots the orb down.
        AddHealth(g, 20.0f);
        ICU* orb = g->AddComponent<ICU>();
        orb->Speed = 10.0f;
        orb->Acceleration = 1.0f;
        orb->Damage = 7.0f;
        orb->ExplosionPrefab = blast;
        return orb;
    }

    static BoxCollider2D* Square(GameObject* g, float size)
    {
        BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
        box->width = size;
        box->height = size;
        return box;
    }
};

TEST_F(BossAttacksTest, AnOrbDriftsAlongItsLaunchForTwoSecondsThenChasesThePlayerFasterEveryFrame)
{
    // The launch points straight up while the player lies to the left, so drifting and chasing
    // give clearly different velocities. After one frame the expected upward speed is 0.2 + 0.22 =
    // 0.42.
    ICU* orb = Orb(Vector2(300.0f, 0.0f), Vector2(0.0f, 1.0f));
    Rigidbody2D* body = orb->gameObject->rigidbody2D;
    Load();
    Frame();
    // The launch scaled by Speed and this frame, then one frame of drift at the grown speed.
    EXPECT_TRUE(Near(body->GetVelocity(), Vector2(0.0f, 10.0f * 0.02f + 11.0f * 0.02f), 1e-4f));
    EXPECT_NEAR(orb->transform()->localRotation(), 90.0f, 1e-3f);
    // Together with the frame above this makes 2.04 s, just past the two seconds of drift.
    Run(2.02f);
    EXPECT_LT(orb->driftTimer, 1e-6f);
    const Vector2 toPlayer = (Vector2(0.0f, 0.0f) - orb->transform()->position()).normalized();
    EXPECT_TRUE(Near(body->GetVelocity(), toPlayer * orb->Speed, 1e-2f));
    const float speed = orb->Speed;
    Frame();
    // Acceleration is added once per frame and is not multiplied by the frame time: one more frame
    // adds the full 1.
    EXPECT_FLOAT_EQ(orb->Speed, speed + 1.0f);
    EXPECT_FALSE(orb->gameObject->destroyed);
}

TEST_F(BossAttacksTest, AnOrbOnThePlayerHitsItEvenWhenShotDownTheSameFrameAndEveryOrbLeavesOneBlast)
{
    struct Case
    {
        bool onPlayer, shotDown;
        float damage;
    };
    // The middle case is the critical one: the orb reaches the player and loses its last health
    // before the same frame runs, and the hit must still count.
    const Case cases[] = {{true, false, 7.0f}, {true, true, 7.0f}, {false, true, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.onPlayer << c.shotDown);
        // The cases share one player, so health, statistics, knockback and velocity go back to
        // their starting values, or the damage of one case would show up in the next.
        playerHealth->CurrentHealth = 1000.0f;
        statistics->TotalDamageTaken = 0.0f;
        player->KnockedBack = false;
        playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
        ICU* orb = Orb(Vector2(200.0f, 0.0f), Vector2(1.0f, 0.0f));
        Load();
        Frame();
        // This places the orb about 0.14 units from the player. It has no collider here, so the
        // hit has to come from closeness and not from a physics contact.
        if (c.onPlayer)
            orb->transform()->SetPosition(playerObject->transform()->position() + Vector2(0.1f, 0.1f));
        if (c.shotDown)
            orb->gameObject->GetComponent<Health>()->TakeDamage(20.0f, false);
        Frame();
        Frame();
        EXPECT_FLOAT_EQ(DamageTaken(), c.damage);
        EXPECT_FLOAT_EQ(statistics->TotalDamageTaken, c.damage);
        EXPECT_EQ(player->KnockedBack, c.onPlayer);
        // One blast is expected even where the orb both hits and is shot down, so the two endings
        // must not each leave their own.
        EXPECT_EQ(Spawned("Blast"), 1);
        EXPECT_EQ(GameObject::Find("Orb"), nullptr);
        while (manager->enemiesRoot->childCount() > 0)
        {
            manager->enemiesRoot->GetChild(0)->gameObject->Destroy();
            // The frame lets the destruction take effect. Without it the child count would not
            // fall and the loop would keep picking the same first child.
            Frame();
        }
    }
}

TEST_F(BossAttacksTest, AnOrbEndsOnWhateverItTouchesAndHurtsOnlyThePlayer)
{
    GameObject* crate = Root("Crate");
    crate->transform()->SetPosition(Vector2(0.0f, 100.0f));
    crate->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
    Square(crate, 20.0f);
    // The crate's near edge is at y = 90 and the orb's upper edge at 63, which leaves 27 units to
    // cross. Speed is raised before Load, so the orb is fast from its first frame.
    Orb(Vector2(0.0f, 60.0f), Vector2(0.0f, 1.0f), 3.0f)->Speed = 1000.0f;
    Load();
    // Stops as soon as the orb is gone. The limit of 30 frames turns an orb that never ends into a
    // failed check below instead of an endless loop.
    for (int frame = 0; frame < 30 && GameObject::Find("Orb") != nullptr; ++frame)
        Frame();
    EXPECT_EQ(GameObject::Find("Orb"), nullptr);
    EXPECT_EQ(Spawned("Blast"), 1);
    EXPECT_FLOAT_EQ(DamageTaken(), 0.0f);

    Orb(Vector2(40.0f, 0.0f), Vector2(-1.0f, 0.0f), 3.0f)->Speed = 1000.0f;
    Load();
    for (int frame = 0; frame < 30 && GameObject::Find("Orb") != nullptr; ++frame)
        Frame();
    EXPECT_EQ(GameObject::Find("Orb"), nullptr);
    // The first blast is still there, so the count goes on to 2, while the damage of 7 comes from
    // the second orb alone.
    EXPECT_EQ(Spawned("Blast"), 2);
    EXPECT_FLOAT_EQ(DamageTaken(), 7.0f);
    EXPECT_TRUE(player->KnockedBack);
}

// A bolt of 50 damage per second over the player: a one-second warning whose half-second clip is
// slowed to fill it, then a 0.1 s strike.
class StormBoltTest : public BossAttacksTest
{
protected:
    StormBoltTest()
    {
        // The clips animate nothing, as their bindings are empty; what matters is their length.
        // They and the controller are written before the controller is loaded below.
        File::WriteAllText("assets/bosses/warn.anim", R"({"duration": 0.5, "loop": false, "bindings": []})");
        File::WriteAllText("assets/bosses/strike.anim", R"({"duration": 0.1, "loop": false, "bindings": []})");
        File::WriteAllText("assets/bosses/bolt.controller", R"({"animatorClipInfos": [
            {"name": "Warning", "clip": "bosses/warn"}, {"name": "Strike", "clip": "bosses/strike"}]})");
        GameObject* g = Root("Bolt");
        // With a radius of 20 around x = 5, the trigger covers the player at the origin from the
        // start, so the warning really is tested on a player standing in it.
        g->transform()->SetPosition(Vector2(5.0f, 0.0f));
        CircleCollider2D* circle = g->AddComponent<CircleCollider2D>();
        circle->radius = 20.0f;
        circle->SetIsTrigger(true);
        image = g->AddComponent<OrvelEngine::UI::Image>();
        animator = g->AddComponent<OrvelEngine::Animator>();
        animator->SetController(
            OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("bosses/bolt"));
        audio = g->AddComponent<OrvelEngine::AudioSource>();
        bolt = g->AddComponent<StormBolt>();
        bolt->WarningDuration = 1.0f;
        bolt->Damage = 50.0f;
        bolt->AudioWarning = stde::shared_ptr<OrvelEngine::AudioClip>(new OrvelEngine::AudioClip("bosses/hum"));
        bolt->AudioStrike = stde::shared_ptr<OrvelEngine::AudioClip>(new OrvelEngine::AudioClip("bosses/crack"));
    }

    OrvelEngine::UI::Image* image = nullptr;
    OrvelEngine::Animator* animator = nullptr;
    OrvelEngine::AudioSource* audio = nullptr;
    StormBolt* bolt = nullptr;
};

TEST_F(StormBoltTest, TheWarningHarmsNothingThenTheStrikeHurtsByItsRatePerSecondAtAnyFrameRate)
{
    Load();
    Frame();
    // Half a second of clip has to last one second of warning, so the speed is 0.5 / 1.0 = 0.5.
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 0.5f);
    EXPECT_EQ(audio->GetClip(), bolt->AudioWarning);
    EXPECT_TRUE(audio->loop);
    // With the first frame this comes to 0.98 s, the last moment before the warning ends.
    Run(0.96f);
    EXPECT_FLOAT_EQ(DamageTaken(), 0.0f);
    EXPECT_FALSE(player->KnockedBack);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Warning");

    // The total is now 1.04 s, so the strike has run for about 0.04 of its 0.1 s. Its clip must be
    // back at normal speed, or it would last twice as long.
    Run(0.06f);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Strike");
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 1.0f);
    EXPECT_EQ(audio->GetClip(), bolt->AudioStrike);
    EXPECT_FALSE(audio->loop);
    EXPECT_TRUE(player->KnockedBack);

    // One more second at 100 frames a second with a physics step every other frame: 50 damage. The
    // running knockback holds the player in place (a new one is ignored meanwhile).
    playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
    MovePlayer(Vector2(0.0f, 0.0f));
    // Raising the health again restarts the count, so the damage dealt since the strike began is
    // not part of the 50 below.
    playerHealth->CurrentHealth = 1000.0f;
    // There are 50 physics steps in 100 frames of 0.01 s. A bolt that charged a single frame's
    // time at each step would deal 50 x 50 x 0.01 = 25, half of what is expected.
    for (int frame = 0; frame < 100; ++frame)
        Frame(0.01f, frame % 2);
    EXPECT_NEAR(DamageTaken(), 50.0f, 1e-2f);
    EXPECT_FALSE(image->enabled); // the strike is over; its trigger still hurts
}

TEST_F(BossAttacksTest, AShockwaveGrowsItsBoxHurtsThePlayerAtEveryStepAndEndsAtAWallOnly)
{
    GameObject* g = Root("Wave");
    BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
    box->width = 10.0f;
    box->height = 4.0f;
    box->SetIsTrigger(true);
    Shockwave* wave = g->AddComponent<Shockwave>();
    wave->ScaleInc = 1.0f;
    wave->Damage = 5.0f;
    Load();
    Frame();
    EXPECT_FLOAT_EQ(DamageTaken(), 5.0f);
    EXPECT_TRUE(player->KnockedBack);
    // While that knockback runs the player is not pushed again; it stays in the wave.
    playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
    MovePlayer(Vector2(0.0f, 0.0f));
    Run(0.08f);
    // Five frames of 0.02 s have passed, one before and four in Run, so a ScaleInc of 1 per second
    // adds 0.1. The box follows the scale: 10 x 1.1 = 11 and 4 x 1.1 = 4.4. Damage, in contrast,
    // is a fixed 5 per step and does not depend on time, which gives 5 x 5 = 25.
    EXPECT_NEAR(g->transform()->localScale().x, 1.1f, 1e-5f);
    EXPECT_NEAR(box->width, 11.0f, 1e-4f);
    EXPECT_NEAR(box->height, 4.4f, 1e-4f);
    EXPECT_FLOAT_EQ(DamageTaken(), 25.0f); // the entering step and four steps of staying
    EXPECT_FLOAT_EQ(statistics->TotalDamageTaken, 25.0f);

    // Both passes put a wave right on top of the same kind of static block, far from the player.
    // The tag is the one difference, so it alone decides whether the wave ends.
    for (const bool wall : {false, true})
    {
        GameObject* w = Root("Far");
        w->transform()->SetPosition(Vector2(300.0f, 0.0f));
        Square(w, 10.0f)->SetIsTrigger(true);
        w->AddComponent<Shockwave>();
        GameObject* block = Root("Block");
        block->transform()->SetPosition(Vector2(300.0f, 0.0f));
        block->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        Square(block, 10.0f);
        if (wall)
            block->AddTag("wall");
        Load();
        Frame();
        Frame();
        EXPECT_EQ(w->destroyed, wall);
        block->Destroy();
        if (!wall)
            w->Destroy();
        // Lets the destroyed objects go before the next pass builds its own pair at the same
        // place.
        Frame();
    }
}

// Two pillars of 50 hit points under a barrier's "Pillars", each with its streak, and the field.
class PillarTest : public BossAttacksTest
{
protected:
    PillarTest()
    {
        corrupt.reset(new OrvelEngine::Sprite("bosses/corrupt"));
        pure.reset(new OrvelEngine::Sprite("bosses/pure"));
        GameObject* barrier = Root("Barrier");
        GameObject* holder = Child(barrier, "Pillars");
        for (int i = 0; i < 2; ++i)
        {
            // The pillar finds its streak by name, so the string given to the object and the one
            // stored in StreakName have to match.
            const std::string name = "Streak" + std::to_string(i);
            streaks[i] = Root(name.c_str());
            GameObject* g = Child(holder, ("Pillar" + std::to_string(i)).c_str());
            // The starting velocity is there to be removed: the test expects the pillar to stand
            // still after its first frame.
            g->AddComponent<Rigidbody2D>()->SetVelocity(Vector2(3.0f, 0.0f));
            images[i] = g->AddComponent<OrvelEngine::UI::Image>();
            AddHealth(g, 50.0f);
            pillars[i] = g->AddComponent<ApollyonPillar>();
            pillars[i]->StandAlone = true;
            pillars[i]->StreakName = name;
            pillars[i]->CorruptSprite = corrupt;
            pillars[i]->NonCorruptSprite = pure;
        }
        field = Child(barrier, "ForceField");
        // The barrier script comes last, when the "Pillars" and "ForceField" children it depends
        // on already exist.
        barrier->AddComponent<ForceFieldBarrier>();
    }

    // The hit equals a pillar's full 50 points, so one call brings it down.
    void ShootDown(int i) { pillars[i]->gameObject->GetComponent<Health>()->TakeDamage(50.0f, false); }

    stde::shared_ptr<OrvelEngine::Sprite> corrupt, pure;
    GameObject* streaks[2] = {};
    OrvelEngine::UI::Image* images[2] = {};
    ApollyonPillar* pillars[2] = {};
    GameObject* field = nullptr;
};

TEST_F(PillarTest, AShotDownPillarTurnsPureUntilCorruptedAgainAndTheBarrierFallsForGoodWithTheLast)
{
    Load();
    Frame();
    EXPECT_TRUE(pillars[0]->corrupted);
    EXPECT_EQ(images[0]->GetSprite(), corrupt);
    EXPECT_TRUE(Near(pillars[0]->gameObject->rigidbody2D->GetVelocity(), Vector2(0.0f, 0.0f)));

    ShootDown(0);
    Frame();
    Frame();
    EXPECT_FALSE(pillars[0]->corrupted);
    EXPECT_EQ(images[0]->GetSprite(), pure);
    EXPECT_FALSE(streaks[0]->activeSelf());
    EXPECT_TRUE(streaks[1]->activeSelf());
    EXPECT_TRUE(field->activeSelf()); // one pillar still holds it

    // Health, sprite and streak are restored within the call itself and are checked at once, while
    // the corrupted flag is read after a further frame.
    pillars[0]->Corrupt();
    EXPECT_FLOAT_EQ(pillars[0]->gameObject->GetComponent<Health>()->CurrentHealth, 50.0f);
    EXPECT_EQ(images[0]->GetSprite(), corrupt);
    EXPECT_TRUE(streaks[0]->activeSelf());
    Frame();
    EXPECT_TRUE(pillars[0]->corrupted);

    ShootDown(0);
    ShootDown(1);
    Frame();
    Frame();
    EXPECT_FALSE(field->activeSelf());
    // Both pillars are corrupted again, yet the field must stay off: once it has fallen, the
    // barrier must not follow its pillars back.
    pillars[0]->Corrupt();
    pillars[1]->Corrupt();
    Frame();
    EXPECT_FALSE(field->activeSelf());
}
} // namespace BossTests
