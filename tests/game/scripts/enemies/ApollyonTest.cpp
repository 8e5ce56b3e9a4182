/*
 * Builds a small boss level from JSON assets and objects made in code, then plays the fight frame
 * by frame and checks what the boss does to the scene. Apart from the last test, which counts
 * audio sources without running a frame, each test calls Load once its objects are in place, then
 * steps frames of 0.02 s. The attacks become children of the boss, so they are counted by the
 * names the prefabs carry. The cooldowns of 1, 2 and 3 s keep the kinds of attack apart in time,
 * and several run lengths are picked to fall between them; changing one means checking those
 * lengths again.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/enemies/Apollyon.h"
#include "game/scripts/enemies/ApollyonPillar.h"
#include "game/scripts/flow/Cinematic.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/scripts/BossFixture.h"

namespace BossTests
{
using PhysicsTests::Near;

// A boss level: the Apollyon of 1000 hit points at (150, 0) waking within 100 units, its four
// pillars of 50, the health bar, the force field, the spawners and explosions (both off), the
// after-cinematic canvas and a disabled "ending" cinematic on an inactive object. The boss's
// sprite layers each play a 0.04 s clip once; its attacks are orbs that stay put, a bolt whose
// circle sits (3, 4) off its origin, and shockwaves of speed 100.
class ApollyonTest : public BossFixture
{
protected:
    // The asset files are written before the objects that load them. The references left in the
    // members let the tests change single parts of the scene before or after Load.
    ApollyonTest()
    {
        File::WriteAllText("assets/bosses/short.anim", R"({"duration": 0.04, "loop": false, "bindings": []})");
        std::string layers;
        // The comma goes before each entry but the first, since layers is empty just then; this
        // keeps the JSON list valid. All the layers share one clip of 0.04 s, which is two frames.
        for (const char* layer : Layers)
            layers += std::string(layers.empty() ? "" : ", ") + R"({"name": ")" + layer + R"(", "clip": "bosses/short"})";
        File::WriteAllText("assets/bosses/apollyon.controller", R"({"animatorClipInfos": [)" + layers + "]}");
        orb = WritePrefab("bosses/orb", R"({"name": "Orb", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "ICU"}]})");
        bolt = WritePrefab("bosses/bolt", R"({"name": "Bolt", "activeSelf": true, "components": [
            {"name": "Transform"},
            {"name": "CircleCollider2D", "fields": {"radius": 5, "isTrigger": true, "offset": {"x": 3, "y": 4}}},
            {"name": "StormBolt", "fields": {"WarningDuration": 5}}]})");
        wave = WritePrefab("bosses/wave", R"({"name": "Wave", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D"},
            {"name": "BoxCollider2D", "fields": {"width": 4, "height": 4, "isTrigger": true}},
            {"name": "Shockwave", "fields": {"Speed": 100}}]})");
        for (int i = 0; i < 4; ++i)
        {
            GameObject* g = Root(("Pillar" + std::to_string(i)).c_str());
            // The pillars stand at y 0, 60, 120 and 180, far to the left of both the boss and the
            // spots the player is moved to.
            g->transform()->SetPosition(Vector2(-300.0f, 60.0f * static_cast<float>(i)));
            g->AddComponent<OrvelEngine::UI::Image>();
            AddHealth(g, 50.0f);
            pillars[i] = g->AddComponent<ApollyonPillar>();
        }
        // Hidden, as the level holds it, until the boss wakes.
        bar = Root("BossHealthBar", false);
        fill = Child(bar, "Fill")->AddComponent<OrvelEngine::UI::Image>();
        fillRed = Child(bar, "FillRed")->AddComponent<OrvelEngine::UI::Image>();
        field = Root("ForceField");
        spawners = Root("EnemySpawners", false);
        kabooms = Root("Kabooms", false);
        afterCinematic = Child(Root("CanvasScaler"), "AfterCinematic");
        ending = Root("EndingCut", false)->AddComponent<Cinematic>();
        ending->cinematicId = "ending";
        ending->SetEnabled(false);

        GameObject* g = Root("Apollyon");
        g->transform()->SetPosition(Vector2(150.0f, 0.0f));
        g->AddTag("boss");
        g->AddComponent<OrvelEngine::AudioSource>();
        g->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        g->AddComponent<CircleCollider2D>()->radius = 20.0f;
        g->AddComponent<OrvelEngine::UI::Image>();
        animator = g->AddComponent<OrvelEngine::Animator>();
        animator->SetController(
            OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("bosses/apollyon"));
        MultiSpriteAnimator* sprites = g->AddComponent<MultiSpriteAnimator>();
        // The keys are the same names the controller was given, so a layer the animator switches
        // to has its sprite layer too.
        for (const char* layer : Layers)
            sprites->spriteLayers.Add(layer, MultiSpriteAnimator::SpriteLayer());
        bossHealth = AddHealth(g, 1000.0f);
        boss = g->AddComponent<Apollyon>();
        boss->TriggerDistance = 100.0f;
        boss->ICUCD = 1.0f;
        boss->StormBoltCD = 2.0f;
        boss->ShockwaveCD = 3.0f;
        boss->ShieldDuration = 1.0f;
        boss->ForceFieldName = "ForceField";
        boss->ICUPrefab = orb;
        boss->StormBoltPrefab = bolt;
        boss->ShockwavePrefab = wave;
        // The clip is made here so that a test can compare the source's current clip with this
        // very pointer.
        boss->AudioShutdown.reset(new OrvelEngine::AudioClip("bosses/shutdown"));
        // Drops whatever the building of the scene has logged.
        TakeLog();
    }

    // The boss woken by the player walking up to it; the player's push is undone.
    void Wake()
    {
        // At x = 60 the player is 90 units from the boss at 150, inside the trigger distance of
        // 100. Going back to 0 puts it 150 away, so what follows comes from a boss already awake
        // and not from the player standing near it.
        MovePlayer(Vector2(60.0f, 0.0f));
        Frame();
        ASSERT_TRUE(boss->initiated);
        playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
        MovePlayer(Vector2(0.0f, 0.0f));
    }

    // The boss's children named name.
    int Attacks(const char* name) const
    {
        // The comparison adds 1 for a match and 0 otherwise. Children that were destroyed and
        // removed no longer count, so this is the number present now, not the number ever fired.
        int count = 0;
        for (int i = 0; i < boss->transform()->childCount(); ++i)
            count += boss->transform()->GetChild(i)->gameObject->name() == name;
        return count;
    }

    // Frames until the boss holds count children named name, for at most seconds.
    bool RunUntilAttacks(const char* name, int count, float seconds)
    {
        // The count is looked at before each frame and once more after the last, so an attack that
        // appears in the final frame still counts. It is at least count, not exactly: a volley may
        // bring several children in one frame, and callers that need the exact number check it
        // themselves.
        for (float t = 0.0f; t < seconds; t += 0.02f)
        {
            if (Attacks(name) >= count)
                return true;
            Frame();
        }
        return Attacks(name) >= count;
    }

    // Takes the full 50 points from each pillar. This is enough even for one hurt earlier, as
    // waking the boss fills the pillars up again.
    void ShootDownPillars()
    {
        for (ApollyonPillar* pillar : pillars)
            pillar->gameObject->GetComponent<Health>()->TakeDamage(50.0f, false);
    }

    // Read twice by the constructor, for the controller's layers and for the sprite layers, and
    // matched by the layer names the tests expect.
    static constexpr const char* Layers[] = {"Stationary", "Initiate", "Idle", "Fire", "Roar", "Shutdown", "Death"};

    stde::shared_ptr<OrvelEngine::Prefab> orb, bolt, wave;
    ApollyonPillar* pillars[4] = {};
    GameObject* bar = nullptr; // "BossHealthBar"
    OrvelEngine::UI::Image* fill = nullptr;
    OrvelEngine::UI::Image* fillRed = nullptr;
    GameObject* field = nullptr;
    GameObject* spawners = nullptr;
    GameObject* kabooms = nullptr;
    GameObject* afterCinematic = nullptr;
    Cinematic* ending = nullptr;
    OrvelEngine::Animator* animator = nullptr;
    Health* bossHealth = nullptr;
    Apollyon* boss = nullptr;
};

TEST_F(ApollyonTest, TheBossSleepsUntilThePlayerComesNearThenCorruptsItsPillarsAndShieldsItself)
{
    Load();
    Run(0.5f);
    EXPECT_FALSE(boss->initiated);
    EXPECT_FALSE(field->activeSelf()); // off until the boss wakes
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(animator->GetCurrentLayerName(), "Stationary");
    EXPECT_EQ(Attacks("Orb"), 0);
    EXPECT_FALSE(pillars[0]->corrupted);

    // Hurt beforehand so that the refill shows: its health must go from 10 back to 50 when the
    // boss wakes.
    pillars[2]->gameObject->GetComponent<Health>()->CurrentHealth = 10.0f;
    MovePlayer(Vector2(60.0f, 0.0f));
    Frame();
    EXPECT_TRUE(boss->initiated);
    EXPECT_TRUE(field->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(animator->GetCurrentLayerName(), "Initiate");
    EXPECT_TRUE(player->KnockedBack);
    // Away from the boss with force 4000 (through the engine's approximate square root).
    EXPECT_NEAR(player->KnockbackVelocity.x, -4000.0f, 300.0f);
    EXPECT_FLOAT_EQ(player->KnockbackVelocity.y, 0.0f);
    for (ApollyonPillar* pillar : pillars)
        EXPECT_TRUE(pillar->corrupted);
    EXPECT_FLOAT_EQ(pillars[2]->gameObject->GetComponent<Health>()->CurrentHealth, 50.0f);
    // With all pillars corrupted the shield cuts the damage to 0.001 of it: 1000 becomes 1,
    // leaving 999.
    bossHealth->TakeDamage(1000.0f, false);
    EXPECT_FLOAT_EQ(bossHealth->CurrentHealth, 999.0f); // a thousandth gets through
}

TEST_F(ApollyonTest, TouchingTheAwakeBossPushesThePlayerAwayEachTime)
{
    Load();
    Wake();
    for (int touch = 0; touch < 2; ++touch)
    {
        // Cleared by hand, as waking the boss has already set it; without this the check below
        // would pass with no touch at all.
        player->KnockedBack = false;
        MovePlayer(Vector2(125.0f, 0.0f));
        Frame();
        EXPECT_TRUE(player->KnockedBack) << touch;
        EXPECT_LT(player->KnockbackVelocity.x, -3000.0f) << touch;
        // Stepping away for a frame ends the contact, so the second round is a new touch and not a
        // continued one.
        MovePlayer(Vector2(0.0f, 0.0f));
        playerObject->rigidbody2D->SetVelocity(Vector2(0.0f, 0.0f));
        Frame();
    }
}

TEST_F(ApollyonTest, OnlyAPlayersBulletWakesTheBoss)
{
    // The enemy's bullet has to go first: once awake the boss stays awake, and a later case
    // expecting it asleep would fail.
    for (const bool enemyBullet : {true, false})
    {
        GameObject* shot = Root("Shot");
        // The bullet starts 40 units from the boss, well inside the trigger distance, so being
        // near is not enough for anything but the player. At 500 units a second it covers 10 a
        // frame and reaches the circle's edge at x = 130 in about two frames.
        shot->transform()->SetPosition(Vector2(110.0f, 0.0f));
        shot->AddComponent<Rigidbody2D>()->SetVelocity(Vector2(500.0f, 0.0f));
        shot->AddComponent<CircleCollider2D>()->radius = 2.0f;
        shot->AddComponent<Bullet>()->EnemyBullet = enemyBullet;
        Load();
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        EXPECT_EQ(boss->initiated, !enemyBullet) << enemyBullet;
        shot->Destroy();
        Frame();
    }
}

TEST_F(ApollyonTest, TheBossAttacksByCooldownWithMoreOrbsAndShockwavesOnceBelowTwoThirds)
{
    Load();
    Wake();
    ASSERT_TRUE(RunUntilAttacks("Orb", 3, 2.0f));
    EXPECT_EQ(Attacks("Orb"), 3); // three in phase 0
    for (int i = 0; i < boss->transform()->childCount(); ++i)
        EXPECT_TRUE(Near(boss->transform()->GetChild(i)->position(), Vector2(150.0f, 0.0f)));
    ASSERT_TRUE(RunUntilAttacks("Bolt", 1, 3.0f));
    // The bolt's circle, not its origin, is on the player.
    for (int i = 0; i < boss->transform()->childCount(); ++i)
    {
        OrvelEngine::Transform* child = boss->transform()->GetChild(i);
        if (child->gameObject->name() != "Bolt")
            continue;
        // The circle's offset is (3, 4) and the player is at (0, 0), so the origin has to lie at
        // (-3, -4).
        EXPECT_TRUE(Near(child->position(), Vector2(-3.0f, -4.0f)));
    }
    Run(2.0f);
    EXPECT_EQ(Attacks("Wave"), 0); // no shockwaves in phase 0

    // Set directly, because damage dealt through the shield would be cut to a thousandth. 600 of
    // 1000 is 0.6, just below two thirds, which starts phase 1.
    bossHealth->CurrentHealth = 600.0f;
    // Orbs from phase 0 may still be there, so the new ones are counted from this number. The
    // remainder by 6 then holds however many volleys were fired while waiting for the waves.
    const int orbs = Attacks("Orb");
    ASSERT_TRUE(RunUntilAttacks("Wave", 4, 4.0f));
    EXPECT_EQ(boss->phase, 1);
    EXPECT_TRUE(RunUntilAttacks("Orb", orbs + 6, 2.0f));
    EXPECT_EQ((Attacks("Orb") - orbs) % 6, 0); // six a volley from phase 1
    struct Arm
    {
        Vector2 velocity;
        float rotation;
    };
    // Listed in the order the waves become children: up, down, left, right. Each rotation is the
    // angle of its velocity, so (0, 100) goes with 90 degrees.
    const Arm cross[] = {{Vector2(0.0f, 100.0f), 90.0f}, {Vector2(0.0f, -100.0f), 270.0f},
                         {Vector2(-100.0f, 0.0f), 180.0f}, {Vector2(100.0f, 0.0f), 0.0f}};
    int arm = 0;
    // Stops after four waves, so those of a later volley are not compared with the table.
    for (int i = 0; i < boss->transform()->childCount() && arm < 4; ++i)
    {
        OrvelEngine::Transform* child = boss->transform()->GetChild(i);
        if (child->gameObject->name() != "Wave")
            continue;
        EXPECT_TRUE(Near(child->gameObject->rigidbody2D->GetVelocity(), cross[arm].velocity)) << arm;
        // Adding 360 before the remainder brings a negative angle into the range of the table: -90
        // becomes 270.
        EXPECT_NEAR(std::fmod(child->localRotation() + 360.0f, 360.0f), cross[arm].rotation, 1e-3f) << arm;
        ++arm;
    }
    EXPECT_EQ(arm, 4);
}

TEST_F(ApollyonTest, AnAttackWithoutAHandlerRunsNothing)
{
    Load();
    Wake();
    // Kind 1 is the orb volley. The run of 1.5 s lies between its cooldown of 1 s and the bolt's 2
    // s, so no other attack is due yet.
    boss->attackTable.Remove(1);
    Run(1.5f);
    EXPECT_EQ(boss->state, AI_Base::AttackState); // the volley it chose has nothing to run
    EXPECT_EQ(boss->attackKind, 1);
    EXPECT_EQ(Attacks("Orb"), 0);
}

TEST_F(ApollyonTest, WithEveryPillarDownTheShieldIsOffAndNothingAttacksUntilThePillarsReturn)
{
    Load();
    Wake();
    Run(0.2f);
    ShootDownPillars();
    Frame();
    Frame();
    EXPECT_FALSE(field->activeSelf());
    EXPECT_EQ(animator->GetCurrentLayerName(), "Shutdown");
    EXPECT_EQ(boss->audioSource->GetClip(), boss->AudioShutdown);
    bossHealth->TakeDamage(100.0f, false);
    EXPECT_FLOAT_EQ(bossHealth->CurrentHealth, 900.0f); // full damage
    // Together with the two frames above this makes 0.94 s since the pillars fell, just short of
    // the shield's 1 s. The next 0.2 s goes past it, and the pillars come back.
    Run(0.9f);
    EXPECT_EQ(Attacks("Orb"), 0); // the ICU cooldown has passed, but nothing attacks
    EXPECT_EQ(boss->state, AI_Base::IdleState);

    Run(0.2f);
    for (ApollyonPillar* pillar : pillars)
    {
        EXPECT_TRUE(pillar->corrupted);
        EXPECT_FLOAT_EQ(pillar->gameObject->GetComponent<Health>()->CurrentHealth, 50.0f);
    }
    EXPECT_TRUE(field->activeSelf());
    EXPECT_FLOAT_EQ(bossHealth->DamageReductionFactor, 0.001f);
    EXPECT_TRUE(RunUntilAttacks("Orb", 3, 2.0f)); // the attacks resume
}

TEST_F(ApollyonTest, ThePhasesFollowTheHealthLeftAndPhaseTwoHalvesTheCooldownsOnce)
{
    struct Case
    {
        float health;
        int phase;
        bool spawners;
    };
    // As shares of 1000: 0.7 is still phase 0, 0.6 is phase 1, 0.45 adds the spawners within the
    // same phase, and 0.3 is below a third and so phase 2. The order matters, as health falls from
    // case to case.
    const Case cases[] = {{700.0f, 0, false}, {600.0f, 1, false}, {450.0f, 1, true}, {300.0f, 2, true}};
    Load();
    Wake();
    for (const Case& c : cases)
    {
        bossHealth->CurrentHealth = c.health;
        Frame();
        EXPECT_EQ(boss->phase, c.phase) << c.health;
        EXPECT_EQ(spawners->activeSelf(), c.spawners) << c.health;
        EXPECT_NEAR(fill->GetFillAmount(), c.health / 1000.0f, 1e-6f);
        // Switched off again so that the next case shows whether the boss turns them on by itself.
        spawners->SetActive(false);
    }
    // Gives phase 2 another 25 frames. Halving in each of them would leave far less than the 0.5,
    // 1 and 1.5 s expected below.
    Run(0.5f);
    EXPECT_FLOAT_EQ(boss->ICUCD, 0.5f);
    EXPECT_FLOAT_EQ(boss->StormBoltCD, 1.0f);
    EXPECT_FLOAT_EQ(boss->ShockwaveCD, 1.5f);
    EXPECT_FLOAT_EQ(boss->CDMult, 0.5f);
    EXPECT_LT(fillRed->GetFillAmount(), 1.0f); // the red bar trails the fill down
    EXPECT_GT(fillRed->GetFillAmount(), 0.3f);
}

TEST_F(ApollyonTest, TheOKeyKillsTheBossThroughItsHealthAndItsDeathStartsTheEndingOnce)
{
    Load();
    Wake();
    // An invulnerable boss must survive the key, which shows that the kill goes through Health and
    // not around it.
    bossHealth->Invulnerable = true;
    Press(OrvelEngine::KeyCode::O);
    Frame();
    EXPECT_FALSE(bossHealth->IsDead());
    bossHealth->Invulnerable = false;
    Press(OrvelEngine::KeyCode::O);
    Frame();
    EXPECT_TRUE(bossHealth->IsDead());
    EXPECT_FALSE(kabooms->activeSelf()); // the red bar drains first
    EXPECT_FALSE(ending->enabled);

    // Waits for the red bar to run empty, which starts the explosions and the ending. The limit of
    // 30 s keeps a boss that never gets there from hanging the test.
    for (float t = 0.0f; t < 30.0f && !kabooms->activeSelf(); t += 0.02f)
        Frame();
    EXPECT_TRUE(kabooms->activeSelf());
    EXPECT_LE(fillRed->GetFillAmount(), 1e-6f);
    EXPECT_TRUE(ending->enabled);
    EXPECT_FALSE(afterCinematic->activeSelf());
    EXPECT_EQ(animator->GetCurrentLayerName(), "Shutdown");
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 0.6f);
    EXPECT_TRUE(animator->GetUnscaledTime());
    Run(0.5f);
    // Still one kill half a second later: the death is not counted again while the body lies
    // there.
    EXPECT_EQ(statistics->TotalKilled, 1);
    EXPECT_FALSE(boss->gameObject->destroyed); // the boss stays where it fell
}

TEST_F(ApollyonTest, ABossFromAPrefabWithOneSourceHoldsThreeAndItsCopiesAndReloadsKeepThree)
{
    // The prefab names a single AudioSource, so the other two are added by the boss when it is
    // created.
    const stde::shared_ptr<OrvelEngine::Prefab> prefab = WritePrefab("bosses/apollyon", R"({"name": "Boss",
        "activeSelf": true, "components": [{"name": "Transform"}, {"name": "AudioSource"}, {"name": "Apollyon"}]})");
    GameObject* instance = OrvelEngine::Prefab::Instantiate(prefab, nullptr);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetComponents<OrvelEngine::AudioSource>().Count(), 3);

    const stde::shared_ptr<GameObject> copy = instance->Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponents<OrvelEngine::AudioSource>().Count(), 3);

    // The written object already holds three sources. Reading it back must not add two more, and
    // the second round trip shows that the number does not grow with each save.
    const stde::shared_ptr<GameObject> reloaded = OrvelEngine::ReadGameObject(OrvelEngine::WriteGameObject(*instance));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetComponents<OrvelEngine::AudioSource>().Count(), 3);
    const stde::shared_ptr<GameObject> twice = OrvelEngine::ReadGameObject(OrvelEngine::WriteGameObject(*reloaded));
    EXPECT_EQ(twice->GetComponents<OrvelEngine::AudioSource>().Count(), 3);
}
} // namespace BossTests
