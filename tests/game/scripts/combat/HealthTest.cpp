/*
 * Hits and heals a victim and checks its hit points, the floating numbers, the screen vignette and
 * the enemy's flinch and blink. TakeDamage and Heal are called directly, so most effects can be
 * read without stepping a frame; Step is there for start-up and for the timers. Numbers appear
 * under the manager's root for instantiated prefabs and pile up there, so tests with several cases
 * compare counts before and after. A cooldown limits how often a number appears, which is why many
 * cases set it to 0 first. MakePlayer turns the same victim into the player for the tests that
 * need a vignette.
 */
#include <cmath>
#include <string>
#include <vector>

#include <rttr/registration>

#include "core/Json.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/AI_Base.h"
#include "tests/game/scripts/LevelFixture.h"

namespace GameScriptTests
{
using OrvelEngine::Color;
using OrvelEngine::Records;
using UiText = OrvelEngine::UI::Text;

// A level with a manager and its roots, a floating number prefab of font size 25 that flies, and a
// victim at (3, 4) whose Health is created by name, as scene files create it.
class HealthTest : public LevelFixture
{
protected:
    HealthTest()
    {
        WritePrefab("healthtests/number",
                    R"({"name": "Number", "activeSelf": true, "components": [{"name": "RectTransform"},
                       {"name": "Text", "fields": {"fontSize": 25}}, {"name": "Rigidbody2D"}]})");
        manager = Level();
        victim = Root("Victim");
        victim->transform()->SetPosition(Vector2(3.0f, 4.0f));
        // Creation by name returns the base type. The cast gives the tests access to the fields.
        health = dynamic_cast<Health*>(victim->AddComponent("Health"));
        // Comes before the assignments below, so that it cannot overwrite them.
        health->Reset();
        health->MaxHealth = 100.0f;
        health->FloatingText = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("healthtests/number");
        health->FloatingTextSpread = 30.0f;
        health->FloatingTextSpeed = 50.0f;
        // Start-up fills the hit points to MaxHealth, so it has to follow the assignment above.
        // The tests then begin with 100.
        Load();
        Step();
        TakeLog();
    }

    // The floating numbers launched so far, oldest first.
    std::vector<GameObject*> Numbers() const
    {
        std::vector<GameObject*> numbers;
        OrvelEngine::Transform* root = manager->instantiatedPrefabsRoot;
        // A child index past the end gives null, which ends the walk.
        for (int i = 0; root->GetChild(i) != nullptr; ++i)
            numbers.push_back(root->GetChild(i)->gameObject);
        return numbers;
    }

    static std::string NumberText(GameObject* number) { return number->GetComponent<UiText>()->GetText(); }

    // The victim becomes the player: tagged, held by Player::instance, with a live vignette to flash.
    OrvelEngine::UI::Image* MakePlayer()
    {
        victim->AddTag("player");
        Player* player = victim->AddComponent<Player>();
        Player::instance = player->observer_from_this<Player>();
        GameObject* vignette = Root("Vignette");
        // The vignette needs its script, image and animator on one object: a hit recolours the
        // image and starts the animator.
        vignette->AddComponent<AnimatedVignette>();
        OrvelEngine::UI::Image* image = vignette->AddComponent<OrvelEngine::UI::Image>();
        File::WriteAllText("assets/healthtests/vignette.controller",
                           R"({"animatorClipInfos": [{"name": "Idle", "clip": null}, {"name": "Play", "clip": null}]})");
        OrvelEngine::Animator* animator = vignette->AddComponent<OrvelEngine::Animator>();
        animator->SetController(
            OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("healthtests/vignette"));
        // Switched off, so a test can see that the hit switches it on.
        animator->SetEnabled(false);
        Load();
        Step();
        // White is set last, after the step, so any other colour is the work of the test itself.
        image->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        return image;
    }

    static void ExpectColor(const Color& actual, const Color& expected)
    {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
        EXPECT_FLOAT_EQ(actual.a, expected.a);
    }

    GameManager* manager;
    GameObject* victim;
    Health* health;
};

TEST_F(HealthTest, AHitLowersTheHitPointsByTheReducedDamageAndShowsTheDamageAsDealt)
{
    struct Case
    {
        float factor;
        float damage;
        float left;
        const char* shown;
    };
    // The factor applies to the loss, not to the number: 0.5 * 30 takes 15 and shows 30. The
    // number drops its fraction, 12.9 becoming 12. The hit points are not held at zero: 100 - 250
    // leaves -150.
    const Case cases[] = {
        {0.5f, 30.0f, 85.0f, "30"},
        {1.0f, 12.9f, 87.1f, "12"},
        {0.5f, -5.0f, 102.5f, "-5"}, // negative damage heals, past the maximum
        {1.0f, 250.0f, -150.0f, "250"},
    };
    for (const Case& c : cases)
    {
        health->CurrentHealth = 100.0f;
        health->DamageReductionFactor = c.factor;
        // Without this the cooldown of the previous case would swallow the number.
        health->FloatingTextCooldown = 0.0f;
        const size_t before = Numbers().size();
        health->TakeDamage(c.damage, false);
        EXPECT_FLOAT_EQ(health->CurrentHealth, c.left) << c.damage;
        ASSERT_EQ(Numbers().size(), before + 1) << c.damage;
        EXPECT_EQ(NumberText(Numbers().back()), c.shown);
    }
}

TEST_F(HealthTest, ANumberStartsAtTheVictimAndFliesUpwardsOnRealTime)
{
    health->TakeDamage(10.0f, false);
    ASSERT_EQ(Numbers().size(), 1u);
    GameObject* number = Numbers()[0];
    EXPECT_FLOAT_EQ(number->transform()->position().x, 3.0f);
    EXPECT_FLOAT_EQ(number->transform()->position().y, 4.0f);
    OrvelEngine::Rigidbody2D* body = number->GetComponent<OrvelEngine::Rigidbody2D>();
    // Real time keeps the number flying even while the time scale is 0.
    EXPECT_TRUE(body->unscaledTime);
    const Vector2 v = body->GetVelocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 50.0f, 1e-3f);
    // Within 30 degrees of straight up.
    EXPECT_GE(v.y, 50.0f * std::cos(30.0f * 0.017453292f) - 1e-3f);
}

TEST_F(HealthTest, HitsWithinTheCooldownCountButShowOneNumber)
{
    health->TakeDamage(10.0f, false);
    health->TakeDamage(10.0f, false);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 80.0f);
    EXPECT_EQ(Numbers().size(), 1u);
    // One step of 0.02 s is enough to end the cooldown.
    Step(0.02f);
    health->TakeDamage(10.0f, false);
    EXPECT_EQ(Numbers().size(), 2u);

    // The cooldown runs on scaled time: while the time scale is 0 no further number appears.
    OrvelEngine::Time::SetTimeScale(0.0f);
    Step(0.5f);
    health->TakeDamage(10.0f, false);
    EXPECT_EQ(Numbers().size(), 2u);
    // All four hits count, 100 - 4 * 10, although two of them showed no number.
    EXPECT_FLOAT_EQ(health->CurrentHealth, 60.0f);
}

TEST_F(HealthTest, OnlyTheLiteralTrueOrNoRecordShowsNumbers)
{
    struct Case
    {
        const char* stored; // null: no record
        bool shown;
    };
    // The number 1 and the string "true" are not the JSON literal true, so they switch the numbers
    // off. A missing record leaves them on.
    const Case cases[] = {{nullptr, true}, {"true", true}, {"false", false}, {"1", false}, {"\"true\"", false}};
    for (const Case& c : cases)
    {
        Records::Clear();
        if (c.stored != nullptr)
            JsonObjectSetValue(*Records::instance->data, "ShowFloatingText", JsonParse(c.stored));
        health->FloatingTextCooldown = 0.0f;
        health->CurrentHealth = 100.0f;
        const size_t before = Numbers().size();
        health->TakeDamage(1.0f, false);
        // Resets the cooldown again, so the hit's number cannot hold back the one for healing. The
        // hit points go below the maximum because healing at full health does nothing. Each case
        // can thus show two numbers.
        health->FloatingTextCooldown = 0.0f;
        health->CurrentHealth = 50.0f;
        health->Heal(0.1f);
        EXPECT_EQ(Numbers().size(), before + (c.shown ? 2u : 0u)) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(HealthTest, ACriticalNumberIsYellowAndHalfAsLargeAgain)
{
    health->TakeDamage(40.0f, true);
    ASSERT_EQ(Numbers().size(), 1u);
    UiText* text = Numbers()[0]->GetComponent<UiText>();
    // 25 * 1.5 is 37.5, and the fraction is cut off.
    EXPECT_EQ(text->GetFontSize(), 37);
    ExpectColor(text->GetColor(), Color(1.0f, 0.92f, 0.016f, 1.0f));
}

TEST_F(HealthTest, TheDeadAndTheInvulnerableTakeNoHitAndLeaveNoTrace)
{
    OrvelEngine::UI::Image* vignette = MakePlayer();
    struct Case
    {
        float current;
        bool invulnerable;
        bool hit;
    };
    // The line between dead and alive lies just above zero: 0.000001 already counts as dead, while
    // 0.0000011 still takes the hit. The last row has plenty of hit points and is protected by the
    // flag alone.
    const Case cases[] = {{0.000001f, false, false}, {-3.0f, false, false}, {0.0000011f, false, true},
                          {50.0f, true, false}};
    for (const Case& c : cases)
    {
        health->CurrentHealth = c.current;
        health->Invulnerable = c.invulnerable;
        health->FloatingTextCooldown = 0.0f;
        health->LowHealthFlashTimer = 10.0f; // no low-health flash in the way
        vignette->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        const size_t before = Numbers().size();
        health->TakeDamage(1.0f, false);
        EXPECT_EQ(health->CurrentHealth != c.current, c.hit) << c.current;
        EXPECT_EQ(Numbers().size(), before + (c.hit ? 1u : 0u)) << c.current;
        // Green tells the colours apart: it is 1 in the white set above and 0 in the red of a hit.
        EXPECT_EQ(vignette->GetColor().g == 0.0f, c.hit) << c.current;
    }
}

TEST_F(HealthTest, APlayerHitFlashesTheVignetteRedAndStartsItsAnimator)
{
    OrvelEngine::UI::Image* vignette = MakePlayer();
    health->TakeDamage(5.0f, false);
    ExpectColor(vignette->GetColor(), Color(1.0f, 0.0f, 0.0f, 0.5f));
    OrvelEngine::Animator* animator = vignette->gameObject->GetComponent<OrvelEngine::Animator>();
    EXPECT_TRUE(animator->enabled);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Play");

    // A vignette whose object is going away flashes no more.
    vignette->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The object is not gone yet, so its image can still be read below. The hit has to notice by
    // itself that it is being destroyed.
    vignette->gameObject->Destroy();
    health->FloatingTextCooldown = 0.0f;
    health->TakeDamage(5.0f, false);
    EXPECT_EQ(vignette->GetColor().g, 1.0f);
}

TEST_F(HealthTest, ThePlayerAtLowHealthFlashesOnceASecondOfGameTime)
{
    OrvelEngine::UI::Image* vignette = MakePlayer();
    struct Case
    {
        float current;
        float delta;
        bool flashes;
    };
    // The flash timer is 0 after awake: the first frame below 30 % flashes at once.
    const Case cases[] = {{30.0f, 0.1f, false}, {29.0f, 0.1f, true}, {29.0f, 0.5f, false},
                          {29.0f, 0.45f, false}, {29.0f, 0.1f, true}};
    for (const Case& c : cases)
    {
        health->CurrentHealth = c.current;
        vignette->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        Step(c.delta);
        EXPECT_EQ(vignette->GetColor().g == 0.0f, c.flashes) << c.current << " after " << c.delta;
    }

    // With the time scale at 0 the timer stands still: no second flash however long the pause.
    OrvelEngine::Time::SetTimeScale(0.0f);
    vignette->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // 3 s of real time, three times the interval between flashes.
    for (int i = 0; i < 30; ++i)
        Step(0.1f);
    EXPECT_EQ(vignette->GetColor().g, 1.0f);
}

// An enemy base that reports its hit blink.
class BlinkProbe : public AI_Base
{
public:
    explicit BlinkProbe(GameObject* owner) : AI_Base(owner) {}
    // Counts the call in place of the base's blink, so the test needs no sprite or timing.
    void StartHitBlink() override { ++blinks; }
    // Returns nothing, so the probe must not be part of anything that gets cloned.
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
    int blinks = 0;
};
} // namespace GameScriptTests

// Stands at global scope with the probe's full name, which is why the namespace is closed and
// opened again around it. It comes before the first use of the probe as a component.
OBJECT_POOL(GameScriptTests::BlinkProbe, 4);

namespace GameScriptTests
{
TEST_F(HealthTest, AnEnemyHitFlinchesUnlessItCannotBeStunnedAndBlinksEitherWay)
{
    BlinkProbe* enemy = victim->AddComponent<BlinkProbe>();
    health->TakeDamage(1.0f, false);
    EXPECT_TRUE(enemy->status.flags[Status::Flinch]);
    EXPECT_EQ(enemy->blinks, 1);

    // No frame passes between the two hits, so it is the second hit that ends the flinch and not
    // the passing of time.
    victim->AddTag("cannotstun");
    health->TakeDamage(1.0f, false);
    EXPECT_FALSE(enemy->status.flags[Status::Flinch]); // a flinch in progress stops
    EXPECT_EQ(enemy->blinks, 2);
}

TEST_F(HealthTest, WithoutALiveManagerAHitShowsNoNumberButStillCounts)
{
    // The numbers are placed under a root that belongs to the manager. The fixture's own pointer
    // stays valid, so Numbers can still look there.
    GameManager::instance = stde::observer_ptr<GameManager>();
    health->TakeDamage(10.0f, false);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 90.0f);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(HealthTest, HealingAddsAShareOfFullHealthUpToTheMaximum)
{
    OrvelEngine::UI::Image* vignette = MakePlayer();
    health->CurrentHealth = 90.0f;
    // A quarter of 100 is 25. 90 + 25 would be 115, so the result is held at 100.
    health->Heal(0.25f);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 100.0f);
    ASSERT_EQ(Numbers().size(), 1u);
    UiText* text = Numbers()[0]->GetComponent<UiText>();
    EXPECT_EQ(text->GetText(), "25"); // the share asked for, not the 10 added
    // Twice the prefab's font size of 25, where a critical hit has one and a half times.
    EXPECT_EQ(text->GetFontSize(), 50);
    ExpectColor(text->GetColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Unlike the number of a hit, this one follows scaled time and stands still when the time
    // scale is 0.
    EXPECT_FALSE(Numbers()[0]->GetComponent<OrvelEngine::Rigidbody2D>()->unscaledTime);
    ExpectColor(vignette->GetColor(), Color(0.0f, 1.0f, 0.0f, 0.5f));

    // At full health nothing at all; a negative share never lowers the hit points.
    vignette->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // With the cooldown out of the way, the missing number can be put down to full health.
    health->FloatingTextCooldown = 0.0f;
    health->Heal(0.5f);
    EXPECT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(vignette->GetColor().r, 1.0f);
    health->CurrentHealth = 40.0f;
    health->Heal(-0.2f);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 40.0f);
}

TEST_F(HealthTest, RegisteredInFileOrderAndClonedWithItsHitPoints)
{
    const rttr::type type = rttr::type::get_by_name("Health");
    std::vector<std::string> names;
    for (const rttr::property& p : type.get_properties())
        if (p.get_declaring_type() == type)
            names.push_back(p.get_name().to_string());
    EXPECT_EQ(names, (std::vector<std::string>{"FloatingText", "FloatingTextSpread", "FloatingTextSpeed", "MaxHealth",
                                               "DamageReductionFactor"}));

    // The values differ from those of a fresh Health, so a field left out of the copy would show.
    health->CurrentHealth = 42.0f;
    health->Invulnerable = true;
    health->DamageReductionFactor = 0.25f;
    health->FloatingTextCooldown = 0.5f;
    health->LowHealthFlashTimer = 0.5f;
    health->SetEnabled(false);
    // The shared pointer holds the clone for the rest of the test. The new root is its owner
    // object.
    stde::shared_ptr<OrvelEngine::Component> copy = health->Clone(*Root("Copy"));
    auto* clone = dynamic_cast<Health*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->MaxHealth, 100.0f);
    EXPECT_EQ(clone->CurrentHealth, 42.0f);
    EXPECT_TRUE(clone->Invulnerable);
    EXPECT_EQ(clone->DamageReductionFactor, 0.25f);
    EXPECT_EQ(clone->FloatingText, health->FloatingText);
    EXPECT_EQ(clone->FloatingTextSpread, 30.0f);
    EXPECT_EQ(clone->FloatingTextSpeed, 50.0f);
    // The two timers are not carried over: the clone starts with both at 0 although the source had
    // 0.5.
    EXPECT_EQ(clone->FloatingTextCooldown, 0.0f);
    EXPECT_EQ(clone->LowHealthFlashTimer, 0.0f);
    EXPECT_FALSE(clone->enabled);
}
} // namespace GameScriptTests
