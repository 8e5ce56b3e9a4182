/*
 * Checks that a channel pointer names one started sound rather than a slot: once that sound is
 * gone, calls through the old pointer fail and leave the slot's next sound alone. The tests start
 * sounds through Play, act on the returned handle or on one from getChannel, and read the outcome
 * back through StateOf. They also pin down the starting settings, the accepted ranges and which
 * channel is stolen when all 1024 are busy.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/FmodTestFixture.h"

namespace
{

using FmodChannel = FmodFixture;

TEST_F(FmodChannel, PlayStartsWithFreshSettingsAndSettersReachTheChannel)
{
    FMOD::Channel* channel = Play();
    ASSERT_NE(channel, nullptr);
    // A copy of the state at this moment, so the setters further down do not change it.
    FMOD::ChannelState fresh = StateOf(channel);
    EXPECT_EQ(fresh.sound, tone);
    EXPECT_FALSE(fresh.paused);
    EXPECT_FALSE(fresh.mute);
    EXPECT_EQ(fresh.volume, 1.0f);
    EXPECT_EQ(fresh.pitch, 1.0f);
    EXPECT_EQ(fresh.pan, 0.0f);
    EXPECT_EQ(fresh.mode, FMOD_LOOP_OFF);
    EXPECT_EQ(fresh.loopCount, -1);
    EXPECT_EQ(fresh.priority, 128);
    EXPECT_EQ(fresh.position, 0.0);

    EXPECT_EQ(channel->setPriority(7), FMOD_OK);
    EXPECT_EQ(channel->setVolume(0.25f), FMOD_OK);
    EXPECT_EQ(channel->setPitch(1.5f), FMOD_OK);
    EXPECT_EQ(channel->setPan(-0.5f), FMOD_OK);
    EXPECT_EQ(channel->setMode(FMOD_LOOP_NORMAL), FMOD_OK);
    EXPECT_EQ(channel->setLoopCount(3), FMOD_OK);
    EXPECT_EQ(channel->setMute(true), FMOD_OK);
    EXPECT_EQ(channel->setPaused(true), FMOD_OK);
    EXPECT_EQ(channel->set3DMinMaxDistance(2.0f, 300.0f), FMOD_OK);
    FMOD::ChannelState set = StateOf(channel);
    EXPECT_EQ(set.priority, 7);
    EXPECT_EQ(set.volume, 0.25f);
    EXPECT_EQ(set.pitch, 1.5f);
    EXPECT_EQ(set.pan, -0.5f);
    EXPECT_EQ(set.mode, FMOD_LOOP_NORMAL);
    EXPECT_EQ(set.loopCount, 3);
    EXPECT_TRUE(set.mute);
    EXPECT_TRUE(set.paused);
    EXPECT_EQ(set.minDistance, 2.0f);
    EXPECT_EQ(set.maxDistance, 300.0f);
    EXPECT_TRUE(IsPlaying(channel)) << "a paused channel still plays";

    // The next sound on the same channel starts fresh again.
    channel->stop();
    FMOD::Channel* again = Play();
    // The stopped handle controls nothing any more, but its index can still be read, which shows
    // that the same slot was reused.
    EXPECT_EQ(again->name().index, channel->name().index);
    EXPECT_EQ(StateOf(again).volume, 1.0f);
    EXPECT_EQ(StateOf(again).mode, FMOD_LOOP_OFF);
    EXPECT_FALSE(StateOf(again).paused);
}

TEST_F(FmodChannel, ValuesOutOfRangeAreRejectedAndChangeNothing)
{
    FMOD::Channel* channel = Play();
    struct Case
    {
        std::string what;
        std::function<FMOD_RESULT()> call;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Loop count -1 and priorities 0 to 256 are valid, so -2, -1 and 257 lie just outside. NaN has
    // its own case because it compares false with everything: a test for pitch < 0 alone would let
    // it through.
    const Case cases[] = {
        {"negative pitch", [&] { return channel->setPitch(-1.0f); }},
        {"endless pitch", [&] { return channel->setPitch(infinity); }},
        {"NaN pitch", [&] { return channel->setPitch(std::nanf("")); }},
        {"priority below 0", [&] { return channel->setPriority(-1); }},
        {"priority above 256", [&] { return channel->setPriority(257); }},
        {"loop count below -1", [&] { return channel->setLoopCount(-2); }},
        {"null isPlaying output", [&] { return channel->isPlaying(nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), FMOD_ERR_INVALID_PARAM);
        FMOD::ChannelState state = StateOf(channel);
        EXPECT_EQ(state.pitch, 1.0f);
        EXPECT_EQ(state.priority, 128);
        EXPECT_EQ(state.loopCount, -1);
    }

    // Pan beyond the sides is clamped; a mode without loop bits keeps the loop mode.
    EXPECT_EQ(channel->setPan(3.0f), FMOD_OK);
    EXPECT_EQ(StateOf(channel).pan, 1.0f);
    EXPECT_EQ(channel->setMode(FMOD_LOOP_NORMAL), FMOD_OK);
    EXPECT_EQ(channel->setMode(FMOD_CREATESAMPLE), FMOD_OK);
    EXPECT_EQ(StateOf(channel).mode, FMOD_LOOP_NORMAL);
}

// However a sound stops being there, its handle must fail and leave the channel's next sound alone.
TEST_F(FmodChannel, AHandleToAnEndedStoppedOrStolenSoundFailsWithoutTouchingTheNextSound)
{
    struct Case
    {
        std::string how;
        std::function<void(FMOD::Channel* old)> end;
    };
    const Case cases[] = {
        {"ended", [&](FMOD::Channel*) { output->mix(toneOutputFrames + 100); }},
        {"stopped", [&](FMOD::Channel* old) { EXPECT_EQ(old->stop(), FMOD_OK); }},
        {"stolen",
         [&](FMOD::Channel* old) {
             // Every other channel busy and more important: the next play steals old's channel.
             for (int i = 1; i < 1024; ++i)
                 Play()->setPriority(0);
             // The other 1023 channels have priority 0 and the next sound comes in at 128, so 256
             // makes this the only channel that can be taken.
             EXPECT_EQ(old->setPriority(256), FMOD_OK);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Renews the fixture by hand, so that each case finds channel 0 free. The framework's own
        // SetUp and TearDown still pair up around these calls, and the lambdas reach output
        // through the test object, so they use the new one.
        TearDown();
        SetUp();
        FMOD::Channel* old = Play();
        ASSERT_EQ(old->name().index, 0);
        // Unusual settings, so that anything left over on the channel would show in the next
        // sound.
        old->setVolume(0.3f);
        old->setPan(-1.0f);
        c.end(old);
        FMOD::Channel* next = Play();
        ASSERT_NE(next, nullptr);
        ASSERT_EQ(next->name().index, 0) << "the next sound reuses the channel";

        // Starts as true to show that isPlaying writes false even when it fails.
        bool playing = true;
        EXPECT_EQ(old->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
        EXPECT_FALSE(playing);
        // If one of these calls got through, it would silence, pause or stop the next sound, and
        // the checks on next would notice.
        EXPECT_EQ(old->setVolume(0.0f), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(old->setPaused(true), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(old->setLoopCount(-1), FMOD_ERR_INVALID_HANDLE);
        EXPECT_EQ(old->stop(), FMOD_ERR_INVALID_HANDLE);
        EXPECT_FALSE(output->stateOf(old).has_value());

        EXPECT_TRUE(IsPlaying(next));
        EXPECT_EQ(StateOf(next).volume, 1.0f) << "the next sound starts with fresh settings";
        EXPECT_EQ(StateOf(next).pan, 0.0f);
        EXPECT_EQ(StateOf(next).priority, 128);
        EXPECT_FALSE(StateOf(next).paused);
    }
}

TEST_F(FmodChannel, WithEveryChannelBusyTheLeastImportantOldestOneIsStolen)
{
    std::vector<FMOD::Channel*> channels;
    for (int i = 0; i < 1024; ++i)
        channels.push_back(Play());
    ASSERT_EQ(output->playingCount(), 1024);

    // Equal priorities: the oldest goes first, then the next oldest.
    FMOD::Channel* first = Play();
    FMOD::Channel* second = Play();
    EXPECT_EQ(first->name().index, 0);
    EXPECT_EQ(second->name().index, 1);
    EXPECT_FALSE(IsPlaying(channels[0]));
    EXPECT_FALSE(IsPlaying(channels[1]));

    // A less important channel goes before older ones of the default priority.
    channels[500]->setPriority(129);
    // Channels 0 and 1 now hold the newest sounds, so age alone would pick channel 2. Priority is
    // compared first, and 129 against 128 makes it 500.
    EXPECT_EQ(Play()->name().index, 500);

    // Once every channel is more important than a new one, nothing is stolen.
    for (int i = 0; i < 1024; ++i)
    {
        // Handles are fetched anew because those kept in channels for 0, 1 and 500 went stale when
        // their sounds were stolen.
        FMOD::Channel* current = nullptr;
        ASSERT_EQ(system->getChannel(i, &current), FMOD_OK);
        ASSERT_EQ(current->setPriority(127), FMOD_OK);
    }
    // A non-null start value, never followed, shows that a refused playSound sets the pointer to
    // null.
    FMOD::Channel* refused = reinterpret_cast<FMOD::Channel*>(1);
    EXPECT_EQ(system->playSound(tone, nullptr, false, &refused), FMOD_ERR_CHANNEL_ALLOC);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(output->playingCount(), 1024);
    EXPECT_TRUE(IsPlaying(first));
}

TEST_F(FmodChannel, GetChannelNamesWhatTheIndexHoldsNow)
{
    FMOD::Channel* idle = nullptr;
    // Asking for an idle index is no error; only using the handle fails.
    ASSERT_EQ(system->getChannel(0, &idle), FMOD_OK);
    EXPECT_EQ(idle->setLoopCount(-1), FMOD_ERR_INVALID_HANDLE) << "nothing plays on it yet";

    FMOD::Channel* played = Play();
    EXPECT_EQ(idle->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE) << "taken before this sound started";
    FMOD::Channel* current = nullptr;
    // Asked for after the start, the handle works and controls the same sound as the one Play
    // returned.
    ASSERT_EQ(system->getChannel(0, &current), FMOD_OK);
    EXPECT_EQ(current->setVolume(0.5f), FMOD_OK);
    EXPECT_EQ(StateOf(played).volume, 0.5f);

    FMOD::Channel* outside = reinterpret_cast<FMOD::Channel*>(1);
    // Valid indices run from 0 to 1023, so the neighbours on both sides are refused, and the
    // output is cleared instead of keeping its old value.
    EXPECT_EQ(system->getChannel(1024, &outside), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(outside, nullptr);
    EXPECT_EQ(system->getChannel(-1, &outside), FMOD_ERR_INVALID_PARAM);
}

}
