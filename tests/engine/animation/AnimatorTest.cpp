/*
 * Plays clips on a probe object by setting the frame's delta and calling the animator directly,
 * then reads back the probe's fields, the time and the key cursors. Most tests go through a
 * one-layer controller; the layer tests build their own controllers. Time moves first by delta
 * times speed, the cursors follow it, and the value between two keys is written to the probe.
 * Changes of speed, layer or controller may restart or turn the cursors, so the order of these
 * calls matters to the results.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Serializer.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace AnimationTests
{
// 0 to 10 over one second, both keys linear (so the ramp runs both ways).
const char* const rampKeys = R"([{"time": 0, "value": 0, "curve": "linear"}, {"time": 1, "value": 10, "curve": "linear"}])";

// Holds the shared steps for one animated object. The target must be set, by Animate or by the
// test itself, before Value is called, since Value reads the probe through it. Animate writes one
// fixed controller name, and a test calls it at most once.
class AnimatorTest : public AnimationFixture
{
protected:
    // A controller file of the layers (a JSON array text), through the cache.
    static stde::shared_ptr<AnimatorController> Controller(const std::string& name, const std::string& layers)
    {
        WriteAsset(name + ".controller", "{\"animatorClipInfos\": " + layers + "}");
        return Resources::Load<AnimatorController>(name);
    }

    // A probe object with an animator playing layer "Play" of a controller over the clip.
    Animator* Animate(const stde::shared_ptr<AnimationClip>& clip)
    {
        EXPECT_NE(clip, nullptr);
        WriteAsset("fx/one.controller", "{\"animatorClipInfos\": [{\"name\": \"Play\", \"clip\": \"" +
                                            clip->GetName() + "\"}]}");
        target = Root("target");
        Animator* animator = target->AddComponent<Animator>();
        animator->SetController(Resources::Load<AnimatorController>("fx/one"));
        return animator;
    }

    // Runs one update with the given delta and nothing else: no awake, start or enable step comes
    // with it, so a test that needs the first keys written calls OnEnable itself.
    static void Update(Animator* animator, float dt)
    {
        SetDelta(dt);
        animator->OnUpdate();
    }

    // The probe's value is -1 until a key is written, which lets tests tell "nothing written" from
    // a written 0.
    float Value() const { return Probe(target).value; }

    GameObject* target = nullptr;
};

TEST_F(AnimatorTest, ALinearClipRunsToItsEndAndStops)
{
    Animator* animator = Animate(Clip("fx/ramp", "value", "float", rampKeys, 1.0f));
    animator->OnEnable();
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    // The ramp climbs 10 per second, so a quarter second adds 2.5. Quarters are exact in binary,
    // so four of them add up to exactly 1.
    for (float expected : {2.5f, 5.0f, 7.5f})
    {
        Update(animator, 0.25f);
        EXPECT_FLOAT_EQ(Value(), expected);
        EXPECT_TRUE(animator->IsPlaying());
    }
    // The fourth step reaches the duration: the last key's value is still written before the clip
    // counts as finished.
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), 10.0f);
    EXPECT_FLOAT_EQ(animator->time, 1.0f);
    EXPECT_FALSE(animator->IsPlaying());

    Probe(target).value = 99.0f; // a finished clip writes nothing more
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(animator->time, 1.0f);
    EXPECT_FLOAT_EQ(Value(), 99.0f);

    // Another speed in the same direction plays a finished clip again from its start.
    animator->SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(animator->time, 0.0f);
    // 0.25 s at speed 2 moves the time to 0.5, halfway up the ramp: 5.
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), 5.0f);
}

TEST_F(AnimatorTest, ALoopingClipStartsAgainAndAppliesItsFirstKeys)
{
    Animator* animator = Animate(Clip("fx/ramp", "value", "float", rampKeys, 1.0f, true));
    for (int frame = 0; frame < 3; ++frame)
        Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), 7.5f);
    // Reaching the duration wraps the time to 0 and writes the first key in the same update, so a
    // looping clip shows 0 here and not the 10 of its last key.
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(animator->time, 0.0f);
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, IsPlayingNeedsAClipAnActiveObjectAndAnEnabledAnimator)
{
    Animator* animator = Animate(Clip("fx/ramp", "value", "float", rampKeys, 1.0f));
    EXPECT_TRUE(animator->IsPlaying());
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetEnabled(true);
    target->SetActive(false);
    EXPECT_FALSE(animator->IsPlaying());
    target->SetActive(true);
    animator->SetSpeed(0.0f); // held at time 0 of a clip that does not loop
    EXPECT_FALSE(animator->IsPlaying());

    // An animator that was given no controller has no clip, and so cannot be playing.
    GameObject* bare = Root("bare");
    EXPECT_FALSE(bare->AddComponent<Animator>()->IsPlaying());
}

TEST_F(AnimatorTest, ACursorMovesOneKeyPerUpdateWhateverTheDelta)
{
    Animator* animator = Animate(Clip("fx/steps", "value", "float",
                                      R"([{"time": 0, "value": 1}, {"time": 0.1, "value": 2},
                                          {"time": 0.2, "value": 3}, {"time": 0.3, "value": 4}])",
                                      1.0f));
    // The first update already stands at 0.25 s, past the keys at 0.1 and 0.2, yet the cursor goes
    // only to key 1 and writes 2. The next ones give 3 and 4, so a long frame makes the value lag
    // behind the time instead of skipping keys.
    for (int key = 1; key <= 3; ++key)
    {
        Update(animator, 0.25f);
        EXPECT_EQ(animator->curves[0].key, key);
        EXPECT_FLOAT_EQ(Value(), static_cast<float>(key + 1));
    }
}

TEST_F(AnimatorTest, ANegativeSpeedPlaysFromTheEndBackwards)
{
    Animator* animator = Animate(Clip("fx/ramp", "value", "float", rampKeys, 1.0f));
    animator->SetSpeed(-1.0f);
    // At a negative speed the start of a clip is its end: Play puts the time at the duration, 1,
    // and the cursor on the last key.
    animator->Play("Play");
    EXPECT_FLOAT_EQ(animator->time, 1.0f);
    EXPECT_EQ(animator->curves[0].key, 1);
    for (float expected : {7.5f, 5.0f, 2.5f, 0.0f})
    {
        Update(animator, 0.25f);
        EXPECT_FLOAT_EQ(Value(), expected);
    }
    // Backwards, time 0 is the finish, and a clip that does not loop stops there.
    EXPECT_FLOAT_EQ(animator->time, 0.0f);
    EXPECT_FALSE(animator->IsPlaying());
}

// A cursor names the key that its segment starts from in the direction of play. Between 1 s and 2
// s that is key 1 going forward and key 2 going back, so a change of sign has to move the cursor
// by one to stay in the same segment.
TEST_F(AnimatorTest, TurningTheDirectionKeepsTheSegment)
{
    Animator* animator = Animate(Clip("fx/climb", "value", "float",
                                      R"([{"time": 0, "value": 0, "curve": "linear"},
                                          {"time": 1, "value": 10, "curve": "linear"},
                                          {"time": 2, "value": 20, "curve": "linear"}])",
                                      2.0f));
    Update(animator, 1.5f);
    // The time is now 1.5 + 0.25 = 1.75 s, three quarters of the way from 10 to 20: 17.5.
    Update(animator, 0.25f);
    EXPECT_EQ(animator->curves[0].key, 1);
    EXPECT_FLOAT_EQ(Value(), 17.5f);

    animator->SetSpeed(-1.0f);
    EXPECT_EQ(animator->curves[0].key, 2);
    // Back to 1.5 s, halfway between 20 and 10. The time itself was kept through the turn.
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), 15.0f);

    animator->SetSpeed(1.0f);
    EXPECT_EQ(animator->curves[0].key, 1);
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), 17.5f);
}

TEST_F(AnimatorTest, SpeedZeroHoldsTimeAndRewritesTheInterpolatedValue)
{
    Animator* animator = Animate(Clip("fx/ramp", "value", "float", rampKeys, 1.0f));
    Update(animator, 0.5f);
    animator->SetSpeed(0.0f);
    Probe(target).value = 99.0f;
    // A speed of 0 stops the time but not the writing: the interpolated 5 at 0.5 s replaces the 99
    // put there by hand. This differs from a finished clip, which leaves outside writes alone.
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(animator->time, 0.5f);
    EXPECT_FLOAT_EQ(Value(), 5.0f);
}

TEST_F(AnimatorTest, PlayRestartsWithoutWritingAndOnEnableWritesTheFirstKeys)
{
    Animator* animator = Animate(Clip("fx/hold", "value", "float",
                                      R"([{"time": 0, "value": 5, "curve": "discrete"},
                                          {"time": 0.5, "value": 6, "curve": "discrete"}])",
                                      1.0f));
    // Play sets the time and the cursors but writes no value. With discrete keys nothing is
    // written until the next key is reached, so the probe still holds -1 at 0.25 s.
    animator->Play("Play");
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), -1.0f);
    // 0.75 s is past the key at 0.5, so its 6 is written.
    Update(animator, 0.5f);
    EXPECT_FLOAT_EQ(Value(), 6.0f);
    EXPECT_EQ(animator->curves[0].key, 1);

    animator->Play("Play"); // the current layer again: back to its start
    EXPECT_FLOAT_EQ(animator->time, 0.0f);
    EXPECT_EQ(animator->curves[0].key, 0);
    // The cursor is back on key 0, whose value is 5, but the probe keeps the 6 until something
    // writes again.
    EXPECT_FLOAT_EQ(Value(), 6.0f);

    Update(animator, 0.75f);
    // OnEnable restarts like Play and also writes the first keys, so the 5 shows at once without
    // an update.
    animator->OnEnable();
    EXPECT_FLOAT_EQ(animator->time, 0.0f);
    EXPECT_EQ(animator->curves[0].key, 0);
    EXPECT_FLOAT_EQ(Value(), 5.0f);
}

TEST_F(AnimatorTest, PlaySwitchesLayersByNameOrIndexAndRefusesUnknownOnes)
{
    Clip("fx/ramp", "value", "float", rampKeys, 1.0f);
    Clip("fx/flag", "flag", "bool", R"([{"time": 0, "value": false}])", 2.0f);
    target = Root("target");
    Animator* animator = target->AddComponent<Animator>();
    animator->SetController(Controller("fx/layers", R"([{"name": "Play", "clip": "fx/ramp"},
        {"name": "ChargeUp", "clip": "fx/flag"}, {"name": "Empty"}])"));
    const stde::shared_ptr<AnimationClip> ramp = Resources::Load<AnimationClip>("fx/ramp");
    const stde::shared_ptr<AnimationClip> flag = Resources::Load<AnimationClip>("fx/flag");
    EXPECT_EQ(animator->GetCurrentClip(), ramp);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Play");
    // Drops what was logged during the setup, so that the later comparisons see only the messages
    // of Play.
    TakeLog();

    animator->Play("ChargeUp");
    EXPECT_EQ(animator->layer, 1);
    EXPECT_EQ(animator->GetCurrentClip(), flag);
    EXPECT_EQ(animator->GetCurrentLayerName(), "ChargeUp");
    // A cursor points into the clip's own list of bindings, so equal addresses show that the
    // switch rebuilt the cursors for the new clip.
    EXPECT_EQ(animator->curves[0].binding, &flag->bindings[0]);

    animator->Play(2); // a layer without a clip: the clip goes on
    EXPECT_EQ(animator->layer, 2);
    EXPECT_EQ(animator->GetCurrentClip(), flag);
    animator->Play(0);
    EXPECT_EQ(animator->GetCurrentClip(), ramp);
    EXPECT_EQ(TakeLog(), "");

    struct Refusal
    {
        // A callable lets the overloads for a name and for an index share one table.
        std::function<void()> play;
        const char* log;
    };
    // Names are compared with case, and valid indices run from 0 to the layer count minus one:
    // with three layers, 3 is the first one refused.
    const std::vector<Refusal> refusals = {
        {[animator] { animator->Play("chargeUp"); }, "WARNING__ : Invalid Layer Name: chargeUp\n"},
        {[animator] { animator->Play(3); }, "WARNING__ : Invalid Layer Index: 3\n"},
        {[animator] { animator->Play(-1); }, "WARNING__ : Invalid Layer Index: -1\n"},
    };
    // Moves the time off 0, so a refused call that restarted the clip would show up as a time
    // other than 0.5.
    Update(animator, 0.5f);
    for (const Refusal& refusal : refusals)
    {
        refusal.play();
        EXPECT_EQ(TakeLog(), refusal.log);
        EXPECT_EQ(animator->layer, 0);
        EXPECT_EQ(animator->GetCurrentClip(), ramp);
        EXPECT_FLOAT_EQ(animator->time, 0.5f);
    }

    Animator* bare = Root("bare")->AddComponent<Animator>();
    // Without a controller there is nothing to search, so both forms return silently and not with
    // a warning.
    bare->Play("Play");
    bare->Play(1);
    EXPECT_EQ(bare->GetCurrentClip(), nullptr);
    EXPECT_EQ(bare->GetCurrentLayerName(), "");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(AnimatorTest, ANewControllerSelectsLayerZero)
{
    Clip("fx/ramp", "value", "float", rampKeys, 1.0f);
    target = Root("target");
    Animator* animator = target->AddComponent<Animator>();
    animator->SetController(Controller("fx/ramp", R"([{"name": "Play", "clip": "fx/ramp"}])"));
    const stde::shared_ptr<AnimationClip> ramp = animator->GetCurrentClip();
    ASSERT_NE(ramp, nullptr);

    // Without layers, or empty, the controller changes nothing else.
    animator->SetController(Controller("fx/none", "[]"));
    // The old clip stays current after a controller with no layers and after a null one. Only a
    // controller that has a layer 0 replaces it.
    EXPECT_EQ(animator->GetCurrentClip(), ramp);
    animator->SetController(stde::shared_ptr<AnimatorController>());
    EXPECT_EQ(animator->GetController(), nullptr);
    EXPECT_EQ(animator->GetCurrentClip(), ramp);

    // A layer 0 without a clip leaves none; the cursors of the last restart stay usable even once
    // nothing else holds their clip.
    animator->SetController(Controller("fx/empty", R"([{"name": "Idle"}])"));
    EXPECT_EQ(animator->GetCurrentClip(), nullptr);
    Resources::Destroy();
    Resources::Instantiate();
    Resources::SetResourcesFolder("assets");
    animator->OnEnable();
    // The 0 is the ramp's first key, written through the kept cursors although the current clip is
    // null. The update then leaves it at 0, where a playing ramp would reach 2.5.
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    Update(animator, 0.25f);
    EXPECT_FLOAT_EQ(Value(), 0.0f);
}

TEST_F(AnimatorTest, BindingsWithoutKeysWriteNothingInEitherDirection)
{
    // The binding without keys stands before the one with keys, so it is met first on every pass
    // and must not keep the second from being applied.
    WriteAsset("fx/sparse.anim", R"({"duration": 1, "loop": true, "bindings": [
        {"component": "AnimatedProbe", "field": "count", "propertyType": "int", "keyframes": []},
        {"component": "AnimatedProbe", "field": "value", "propertyType": "float",
         "keyframes": [{"time": 0, "value": 0, "curve": "linear"}, {"time": 1, "value": 10, "curve": "linear"}]}]})");
    Animator* animator = Animate(Resources::Load<AnimationClip>("fx/sparse"));
    animator->OnEnable();
    for (int frame = 0; frame < 5; ++frame)
        Update(animator, 0.25f); // through the loop
    // Play at a negative speed sets cursors from the last key, which an empty key list does not
    // have, so the start, the wrap and the turn are run in this direction too.
    animator->SetSpeed(-1.0f);
    animator->Play("Play");
    animator->OnEnable();
    for (int frame = 0; frame < 5; ++frame)
        Update(animator, 0.25f);
    animator->SetSpeed(1.0f);
    Update(animator, 0.25f);
    EXPECT_EQ(Probe(target).count, -1);
    EXPECT_FLOAT_EQ(Value(), 2.5f);
}

TEST_F(AnimatorTest, KeysAtTheSameTimeGiveTheLaterValue)
{
    Animator* animator = Animate(Clip("fx/jump", "value", "float",
                                      R"([{"time": 0, "value": 3, "curve": "linear"},
                                          {"time": 0, "value": 7, "curve": "linear"},
                                          {"time": 0.5, "value": 8}])",
                                      1.0f));
    // The two keys at time 0 form a segment of no length, where the share of the way would be 0 /
    // 0, not a number. The cursor has to pass it and take 7, the value of the later key.
    Update(animator, 0.0f); // a paused game's frame
    EXPECT_FALSE(std::isnan(Value()));
    EXPECT_FLOAT_EQ(Value(), 7.0f);
}

TEST_F(AnimatorTest, SceneFieldsGoThroughTheSettersInRegistrationOrder)
{
    Clip("fx/ramp", "value", "float", rampKeys, 1.0f);
    Controller("fx/ramp", R"([{"name": "Play", "clip": "fx/ramp"}])");
    target = Root("target");
    OrvelEngine::Component* created = target->AddComponent("Animator");
    Animator* animator = dynamic_cast<Animator*>(created);
    ASSERT_NE(animator, nullptr);
    // The text lists speed first and controller last, yet the fields are applied as controller,
    // unscaledTime, speed, the order in which they are written out below.
    rapidjson::Document fields = JsonParse(R"({"speed": -1, "unscaledTime": true, "controller": "fx/ramp"})");
    Serializer::FromJson(*animator, fields);
    // The controller selected layer 0 at speed 1; speed -1 then turned it to the end of the clip.
    EXPECT_EQ(animator->GetCurrentClip(), Resources::Load<AnimationClip>("fx/ramp"));
    EXPECT_TRUE(animator->unscaledTime);
    EXPECT_FLOAT_EQ(animator->GetSpeed(), -1.0f);
    EXPECT_FLOAT_EQ(animator->time, 1.0f);
    EXPECT_EQ(animator->curves[0].key, 1);

    // With the scaled delta at 0 only the unscaled one can move the time: 1 - 0.25 at speed -1
    // gives 0.75.
    OrvelEngine::Time::instance->deltaTime = 0.0f;
    OrvelEngine::Time::instance->unscaledDeltaTime = 0.25f;
    animator->OnUpdate();
    EXPECT_FLOAT_EQ(animator->time, 0.75f);

    // The controller is stored by its resource name. Playing state such as the time and the layer
    // is not part of the output.
    EXPECT_EQ(JsonToString(Serializer::ToJson(*animator)),
              "{\n  \"isEnabled\": true,\n  \"controller\": \"fx/ramp\",\n  \"unscaledTime\": true,\n  \"speed\": -1.0\n}");
}

TEST_F(AnimatorTest, ASecondAnimatorIsRefused)
{
    target = Root("target");
    ASSERT_NE(target->AddComponent<Animator>(), nullptr);
    TakeLog();
    // The refusal shows as a null result, so code that adds an animator has to check for it.
    EXPECT_EQ(target->AddComponent<Animator>(), nullptr);
    EXPECT_EQ(TakeLog(), "WARNING__ : Can't add multiple Animator components to same GameObject.\n");
}

TEST_F(AnimatorTest, ACloneStartsOnLayerZeroWithTheClipAndTimeOfTheOriginal)
{
    Clip("fx/ramp", "value", "float", rampKeys, 1.0f);
    Clip("fx/flag", "flag", "bool", R"([{"time": 0, "value": false}])", 2.0f);
    target = Root("target");
    Animator* animator = target->AddComponent<Animator>();
    animator->SetController(Controller("fx/layers", R"([{"name": "Play", "clip": "fx/ramp"},
        {"name": "ChargeUp", "clip": "fx/flag"}])"));
    animator->Play("ChargeUp");
    Update(animator, 0.5f);
    // The clip lasts 2 s and stands at 0.5, so it is not finished and the new speed leaves its
    // time alone.
    animator->SetSpeed(2.0f);
    animator->SetUnscaledTime(true);
    animator->SetEnabled(false);

    GameObject* owner = Root("copy");
    // The shared pointer owns the clone; the plain pointer taken from it is valid only as long as
    // this one lives.
    const stde::shared_ptr<OrvelEngine::Component> copy = animator->Clone(*owner);
    const Animator* clone = dynamic_cast<const Animator*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->gameObject, owner);
    EXPECT_FALSE(clone->enabled);
    EXPECT_FLOAT_EQ(clone->speed, 2.0f);
    EXPECT_TRUE(clone->unscaledTime);
    EXPECT_EQ(clone->controller, animator->controller);
    EXPECT_EQ(clone->layer, 0);
    EXPECT_EQ(clone->GetCurrentClip(), Resources::Load<AnimationClip>("fx/flag"));
    EXPECT_FLOAT_EQ(clone->time, 0.5f);
    ASSERT_EQ(clone->curves.Count(), 1u);
    // The cursors were built for layer 0, the ramp, while the current clip is the one the original
    // was playing. A fresh clone therefore holds cursors of one clip and the time of another.
    EXPECT_EQ(clone->curves[0].clip, Resources::Load<AnimationClip>("fx/ramp").get());
}

TEST_F(AnimatorTest, TheFramePassesAwakeAndUpdateAnAnimator)
{
    Clip("fx/ramp", "value", "float", rampKeys, 1.0f);
    Controller("fx/ramp", R"([{"name": "Play", "clip": "fx/ramp"}])");
    target = Root("lamp");
    Animator* animator = dynamic_cast<Animator*>(target->AddComponent("Animator"));
    ASSERT_NE(animator, nullptr);
    animator->SetController(Resources::Load<AnimatorController>("fx/ramp"));
    target->MarkAwake();
    OrvelEngine::FrameUpdater::SyncScene();
    OrvelEngine::FrameUpdater::instance->sceneDirty = true;

    SetDelta(0.25f);
    // The start pass writes the first key but moves no time, although the delta is already set:
    // the value is 0, not 2.5. Each update pass then adds its 2.5.
    OrvelEngine::FrameUpdater::StartPass();
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    OrvelEngine::FrameUpdater::UpdatePass();
    EXPECT_FLOAT_EQ(Value(), 2.5f);
    OrvelEngine::FrameUpdater::UpdatePass();
    EXPECT_FLOAT_EQ(Value(), 5.0f);
}
} // namespace AnimationTests
