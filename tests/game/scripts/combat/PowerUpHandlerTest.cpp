/*
 * Takes the power-up handler through picking up, holding, using and running out, and checks what
 * each step does to the player, its guns, its health, the HUD and the game's time scale. The
 * fixture builds the scene first and then calls Load() and one Frame(), so the objects and
 * settings are in place before the scripts run. Attack, defence and speed drops act at once in
 * PickUp(). Heaven, red ring and hourglass drops are held until Use(), which first plays a cut-in
 * with the game nearly stopped, and their own time runs down after it. Both kinds end through the
 * handler's own countdown, so the tests step frames and compare the state before and after.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Sprite.h"
#include "engine/ui/AnimatedImage.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/DropType.h"
#include "game/scripts/combat/PowerUpHandler.h"
#include "tests/game/scripts/combat/PickupFixture.h"

namespace PickupTests
{
// The player's power-up handler with the HUD icon "PlayerHealthBar/PowerUpIcon" and the cut-in
// "PowerUpCutIn", whose three layers play for 0.5 s of unscaled time.
class PowerUpHandlerTest : public PickupFixture
{
protected:
    PowerUpHandlerTest()
    {
        // The icon starts hidden, so a test that finds it enabled knows that a held pick-up has
        // switched it on.
        iconImage = Child(Root("PlayerHealthBar"), "PowerUpIcon")->AddComponent<OrvelEngine::UI::Image>();
        iconImage->SetEnabled(false);

        GameObject* cutIn = Root("PowerUpCutIn");
        cutIn->AddComponent<OrvelEngine::UI::AnimatedImage>();
        controller = stde::shared_ptr<OrvelEngine::Animations::AnimatorController>(
            new OrvelEngine::Animations::AnimatorController("assets/none.controller"));
        // The clips are added by hand, one per layer name. "Idle" is a layer of the controller
        // alone: it has no entry in cutInSprites below, while the three cut-in names must be
        // spelled the same in both lists.
        for (const char* layer : {"Idle", "HBCutIn", "RRODCutIn", "HourglassCutIn"})
        {
            OrvelEngine::Animations::AnimatorClipInfo info;
            info.name = layer;
            info.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/none.anim"));
            // This length decides how long a cut-in holds the game. PlayCutIn() counts on it: a
            // different duration changes the six frames expected there.
            info.clip->duration = 0.5f;
            controller->animatorClipInfos.Add(info);
        }
        cutInAnimator = cutIn->AddComponent<OrvelEngine::Animator>();
        cutInAnimator->SetController(controller);
        // While a cut-in plays, the time scale is close to zero. On scaled time the animation
        // would hardly advance and the cut-in would not be over within the ten frames PlayCutIn()
        // allows.
        cutInAnimator->SetUnscaledTime(true);
        cutInSprites = cutIn->AddComponent<MultiSpriteAnimator>();
        for (const char* layer : {"HBCutIn", "RRODCutIn", "HourglassCutIn"})
            cutInSprites->spriteLayers.Add(layer, MultiSpriteAnimator::SpriteLayer());

        handler = playerObject->AddComponent<PowerUpHandler>();
        // The factors give round results from the base speed of 100 and the gun factor of 1, for
        // example 100 * 1.5 = 150. The defence duration is twice the attack duration, so a test
        // can tell a shared timer from separate ones.
        handler->AttackMultiplier = 2.0f;
        handler->DamageReduction = 1.5f; // taken as 1
        handler->SpeedMultiplier = 1.5f;
        handler->TimeScale = 0.5f;
        handler->AttackDuration = 1.0f;
        handler->DefenceDuration = 2.0f;
        handler->SpeedDuration = 1.0f;
        handler->HeavenDuration = 1.0f;
        handler->HourglassDuration = 1.0f;
        handler->BulletAmount = 8;
        handler->BulletSpeed = 100.0f;
        handler->Damage = 3.0f;
        handler->DamageMax = 5.0f;
        handler->HeavenSprite = Sprite("heaven");
        handler->RedRingSprite = Sprite("redring");
        handler->HourglassSprite = Sprite("hourglass");
        handler->RedRingBullet = WritePrefab("ring", R"({"name": "Ring", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D"}, {"name": "Bullet"}]})");
        // Load() and the first frame let the scripts start with the settings above. TakeLog() then
        // empties the log, so a test reads just the messages it causes itself.
        Load();
        Frame();
        TakeLog();
    }

    static stde::shared_ptr<OrvelEngine::Sprite> Sprite(const char* name)
    {
        // A new object is made on each call, so comparing the icon's sprite with a handler field
        // compares identity: two sprites are equal only if they are the same object.
        return stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite(String("assets/") + name + ".png"));
    }

    static float TimeScale() { return Time::instance->timeScale; }
    int Bullets() const
    {
        int count = 0;
        // GetChild() gives null past the last child, which ends the count.
        while (manager->bulletsRoot->GetChild(count) != nullptr)
            ++count;
        return count;
    }
    bool Shown(GameObject* effect) const { return effect->activeSelf(); }

    // Frames of 0.1 s until the handler has seen the cut-in end (0.5 s of unscaled time, then the
    // frame in which the handler finds it over); the game stands nearly still until then.
    void PlayCutIn()
    {
        int frames = 0;
        // The limit of ten frames turns a cut-in that does not end into a failed count below
        // instead of an endless loop. The time scale is checked before each frame, so it has to
        // hold right up to the frame that ends the cut-in.
        while (cutInSprites->IsEnabled() && frames < 10)
        {
            EXPECT_FLOAT_EQ(TimeScale(), PowerUpHandler::CutInTimeScale);
            Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, 6);
    }

    OrvelEngine::UI::Image* iconImage;
    stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller;
    OrvelEngine::Animator* cutInAnimator;
    MultiSpriteAnimator* cutInSprites;
    PowerUpHandler* handler;
};

TEST_F(PowerUpHandlerTest, TimedBuffsShareOneTimerAndEndTogether)
{
    EXPECT_EQ(handler->HeldType, PowerUpHandler::NothingHeld);
    EXPECT_EQ(handler->BaseSpeed, 100.0f);
    handler->PickUp(static_cast<unsigned>(DropType::SPD));
    handler->PickUp(static_cast<unsigned>(DropType::SPD));
    // 100 * 1.5 * 1.5 = 225: a second pick-up of the same kind multiplies the current speed again
    // and does not start from BaseSpeed.
    EXPECT_FLOAT_EQ(player->PlayerSpeed, 225.0f); // multiplied twice
    handler->PickUp(static_cast<unsigned>(DropType::ATT));
    for (const stde::shared_ptr<Weapon>& gun : guns)
        EXPECT_EQ(gun->AttackMultiplier, 2.0f);
    EXPECT_TRUE(Shown(player->AttackUpEffect) && Shown(player->SpeedUpEffect));
    EXPECT_EQ(TakeLog(), "LOG______ : Picked Up Power Up. \nLOG______ : Picked Up Power Up. \n"
                         "LOG______ : Picked Up Power Up. \n");

    Run(0.5f);
    handler->PickUp(static_cast<unsigned>(DropType::DEF)); // restarts the one timer at 2 s
    // The configured reduction of 1.5 is limited to 1, hence a factor of exactly 1.
    EXPECT_EQ(health->DamageReductionFactor, 1.0f);
    EXPECT_TRUE(Shown(player->DefenceUpEffect));
    // Two seconds have now passed since the attack pick-up, but the timer was set to 2 s only 1.5
    // s ago, so about 0.5 s is left and the 0.6 s run below passes its end.
    Run(1.5f);
    EXPECT_TRUE(handler->Active);
    EXPECT_EQ(guns[0]->AttackMultiplier, 2.0f); // the attack buff outlives its own second
    // Switched on before the timer runs out, so the end of the buffs has to leave the player
    // invulnerable and may not simply clear the flag.
    player->GodMode = true;
    Run(0.6f);
    EXPECT_FALSE(handler->Active);
    EXPECT_EQ(player->PlayerSpeed, 100.0f);
    for (const stde::shared_ptr<Weapon>& gun : guns)
        EXPECT_EQ(gun->AttackMultiplier, 1.0f);
    EXPECT_EQ(health->DamageReductionFactor, 1.0f);
    EXPECT_TRUE(health->Invulnerable); // as god mode has it
    EXPECT_FALSE(Shown(player->AttackUpEffect) || Shown(player->DefenceUpEffect) || Shown(player->SpeedUpEffect));
}

TEST_F(PowerUpHandlerTest, AHeldPowerUpIsReplacedByTheNextAndUsedOnceWithItsCutIn)
{
    handler->Use(); // nothing held
    EXPECT_EQ(TakeLog(), "");
    handler->PickUp(static_cast<unsigned>(DropType::HEAVEN));
    EXPECT_TRUE(handler->Holding);
    EXPECT_TRUE(iconImage->IsEnabled());
    EXPECT_EQ(iconImage->GetSprite(), handler->HeavenSprite);
    handler->PickUp(static_cast<unsigned>(DropType::HOURGLASS));
    EXPECT_EQ(handler->HeldType, static_cast<int>(DropType::HOURGLASS));
    EXPECT_EQ(iconImage->GetSprite(), handler->HourglassSprite);
    // Discards the two pick-up messages, so the next check sees the message of Use() alone.
    TakeLog();

    handler->Use();
    EXPECT_EQ(TakeLog(), "LOG______ : Used Power Up. \n");
    EXPECT_FALSE(handler->Holding);
    EXPECT_FALSE(iconImage->IsEnabled());
    EXPECT_TRUE(cutInSprites->IsEnabled());
    EXPECT_EQ(cutInAnimator->GetCurrentLayerName(), "HourglassCutIn");
    EXPECT_FLOAT_EQ(TimeScale(), PowerUpHandler::CutInTimeScale);
    EXPECT_TRUE(Shown(player->HourglassEffect));
    handler->Use(); // used up, and blocked until the next pick-up
    EXPECT_EQ(TakeLog(), "");

    // The hourglass's second does not run during the cut-in; its first tenth goes in the frame that
    // ends the cut-in, the rest in unscaled time while the game runs at half speed.
    PlayCutIn();
    EXPECT_FLOAT_EQ(handler->Timer, 0.9f);
    EXPECT_FALSE(cutInAnimator->IsEnabled());
    int frames = 0;
    // The return of the time scale to 1 marks the end of the hourglass. The limit of 20 frames
    // keeps a failure from hanging the test.
    while (TimeScale() != 1.0f && frames < 20)
    {
        EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
        Frame(0.1f);
        ++frames;
    }
    // The remaining 0.9 s takes nine frames of 0.1 s, or ten if rounding leaves a sliver on the
    // timer. Counted in scaled time at half speed it would take about 18.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 10);
    EXPECT_FALSE(Shown(player->HourglassEffect));
    EXPECT_FALSE(handler->Active);
}

TEST_F(PowerUpHandlerTest, HeavenHealsAndGuardsThePlayerAndSpeedsItUpForItsDuration)
{
    Frame();
    // Lowered by hand so that healing has room to show.
    health->CurrentHealth = 40.0f;
    handler->PickUp(static_cast<unsigned>(DropType::HEAVEN));
    handler->Use();
    EXPECT_TRUE(health->Invulnerable);
    EXPECT_FLOAT_EQ(player->PlayerSpeed, 150.0f);
    EXPECT_EQ(cutInAnimator->GetCurrentLayerName(), "HBCutIn");
    PlayCutIn();
    const float before = health->CurrentHealth;
    Run(0.5f);
    EXPECT_GT(health->CurrentHealth, before);
    // The hit of 30 has to be ignored: the health must still be above the value noted before the
    // healing.
    health->TakeDamage(30.0f, false);
    EXPECT_GT(health->CurrentHealth, before);
    // Together with the first half second this makes 1.1 s, past the HeavenDuration of 1 s.
    Run(0.6f);
    EXPECT_FALSE(health->Invulnerable);
    EXPECT_EQ(player->PlayerSpeed, 100.0f);
    EXPECT_FALSE(Shown(player->HeavenEffect));
}

TEST_F(PowerUpHandlerTest, TheRedRingFiresOneBulletAtOnceAndFortyMoreAfterItsCutIn)
{
    handler->PickUp(static_cast<unsigned>(DropType::REDRING));
    handler->Use();
    // The test stops here if there is no bullet, because the next line reads through the first
    // child.
    ASSERT_EQ(Bullets(), 1);
    GameObject* first = manager->bulletsRoot->GetChild(0)->gameObject;
    EXPECT_TRUE(Near(first->rigidbody2D->GetVelocity(), Vector2(100.0f, 0.0f)));
    EXPECT_TRUE(Near(first->transform()->position(), playerObject->transform()->position()));
    const Bullet* bullet = first->GetComponent<Bullet>();
    EXPECT_GE(bullet->Damage, 3.0f);
    EXPECT_LE(bullet->Damage, 5.0f);
    EXPECT_EQ(bullet->DamageMax, 5.0f);
    EXPECT_TRUE(Shown(player->RedRingEffect));

    PlayCutIn();
    const int afterCutIn = Bullets();
    EXPECT_EQ(afterCutIn, 2); // the frame that ends the cut-in fires the next
    int frames = 0;
    while (handler->RedRingFiring && frames < 100)
    {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Bullets(), 41);
    // One bullet leaves per frame, so going from 2 to 41 takes 39 frames. The 40 bullets after the
    // first make five full turns of BulletAmount = 8.
    EXPECT_EQ(frames, 41 - afterCutIn);
    EXPECT_FALSE(Shown(player->RedRingEffect));
    // The second bullet went one eighth of a turn round.
    GameObject* second = manager->bulletsRoot->GetChild(1)->gameObject;
    // 360 / 8 = 45 degrees, and 100 * cos(45°) = 100 * sin(45°) = 70.71. The tolerance allows for
    // the rounding of the rotation.
    EXPECT_TRUE(Near(second->rigidbody2D->GetVelocity(), Vector2(70.710678f, 70.710678f), 1e-3f));
}
} // namespace PickupTests
