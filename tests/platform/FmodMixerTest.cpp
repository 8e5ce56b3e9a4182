#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/platform/FmodTestFixture.h"

namespace
{

using FmodMixer = FmodFixture;

// Rises of the left side through zero per second of the mix, with a margin against the coder's
// noise, so a sine counts once per period.
double LeftRisesPerSecond(const std::vector<float>& mix)
{
    int rises = 0;
    bool low = false;
    for (size_t i = 0; i < mix.size(); i += 2)
    {
        if (mix[i] < -0.1f)
            low = true;
        else if (low && mix[i] > 0.1f)
        {
            rises++;
            low = false;
        }
    }
    return rises / (mix.size() / 2.0 / FMOD::TestOutput::rate);
}

float Peak(const std::vector<float>& mix, size_t side)
{
    float peak = 0.0f;
    for (size_t i = side; i < mix.size(); i += 2)
        peak = std::max(peak, std::fabs(mix[i]));
    return peak;
}

TEST_F(FmodMixer, TheDecodedToneReachesTheMix)
{
    Play();
    const std::vector<float>& mix = output->mix(toneOutputFrames - 200);
    EXPECT_NEAR(Peak(mix, 0), 0.5f, 0.05f);
    EXPECT_NEAR(Peak(mix, 1), 0.5f, 0.05f);
    EXPECT_NEAR(LeftRisesPerSecond(mix), 441.0, 441.0 * 0.02);
    for (size_t i = 0; i < mix.size(); i += 2)
        ASSERT_EQ(mix[i], mix[i + 1]) << "a centred mono sound is the same on both sides";

    // Past its end the sound is gone and the mix is silent.
    output->mix(400);
    EXPECT_EQ(output->playingCount(), 0);
    EXPECT_EQ(Peak(output->mix(1000), 0), 0.0f);
}

TEST_F(FmodMixer, PitchChangesThePlaybackRate)
{
    struct Case
    {
        float pitch;
        int lastsFrames;  // of the output
        double frequency; // heard
    };
    const Case cases[] = {
        {1.0f, toneOutputFrames, 441.0},
        {2.0f, toneOutputFrames / 2, 882.0},
        {0.5f, toneOutputFrames * 2, 220.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        FMOD::Channel* channel = Play();
        ASSERT_EQ(channel->setPitch(c.pitch), FMOD_OK);
        EXPECT_NEAR(LeftRisesPerSecond(output->mix(c.lastsFrames - 200)), c.frequency, c.frequency * 0.02);
        EXPECT_TRUE(IsPlaying(channel));
        output->mix(400);
        EXPECT_FALSE(IsPlaying(channel));
    }
}

TEST_F(FmodMixer, ALoopingChannelWrapsAsOftenAsItsLoopCount)
{
    struct Case
    {
        FMOD_MODE mode;
        int loopCount;
        int lastsFrames; // of the output; 0 for never ending
    };
    const Case cases[] = {
        {FMOD_LOOP_OFF, -1, toneOutputFrames},
        {FMOD_LOOP_OFF, 3, toneOutputFrames},
        {FMOD_LOOP_NORMAL, 0, toneOutputFrames},
        {FMOD_LOOP_NORMAL, 2, toneOutputFrames * 3},
        {FMOD_LOOP_NORMAL, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", loop count " << c.loopCount);
        FMOD::Channel* channel = Play();
        channel->setMode(c.mode);
        channel->setLoopCount(c.loopCount);
        if (c.lastsFrames == 0)
        {
            output->mix(toneOutputFrames * 10);
            EXPECT_TRUE(IsPlaying(channel));
            channel->stop();
            continue;
        }
        // A wrap keeps the tone going without a silent gap.
        const std::vector<float>& mix = output->mix(c.lastsFrames - 200);
        EXPECT_NEAR(LeftRisesPerSecond(mix), 441.0, 441.0 * 0.02);
        EXPECT_NEAR(Peak(std::vector<float>(mix.end() - 2400, mix.end()), 0), 0.5f, 0.05f);
        EXPECT_TRUE(IsPlaying(channel));
        output->mix(400);
        EXPECT_FALSE(IsPlaying(channel));
    }
}

TEST_F(FmodMixer, APausedChannelHoldsItsPlaceAndAMutedOneRunsSilently)
{
    FMOD::Channel* channel = Play();
    output->mix(1000);
    const double position = StateOf(channel).position;
    EXPECT_GT(position, 0.0);

    channel->setPaused(true);
    EXPECT_EQ(Peak(output->mix(toneOutputFrames * 2), 0), 0.0f);
    EXPECT_EQ(StateOf(channel).position, position);
    channel->setPaused(false);
    EXPECT_GT(Peak(output->mix(1000), 0), 0.4f);

    channel->setMute(true);
    EXPECT_EQ(Peak(output->mix(toneOutputFrames - 2000 - 200), 0), 0.0f);
    EXPECT_TRUE(IsPlaying(channel));
    output->mix(400);
    EXPECT_FALSE(IsPlaying(channel)) << "muted, the sound still ends on time";
}

TEST_F(FmodMixer, VolumeAndPanScaleEachSide)
{
    const int frames = 4800;
    Play();
    const std::vector<float> centred = output->mix(frames);
    output->mix(toneOutputFrames);

    struct Case
    {
        float volume;
        float pan;
        float left;  // times the centred mix
        float right;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0.5f, 0.5f},
        {1.0f, -1.0f, 1.0f, 0.0f},
        {1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, 0.5f, 0.5f, 1.0f},
        {2.0f, -0.25f, 2.0f, 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", pan " << c.pan);
        FMOD::Channel* channel = Play();
        channel->setVolume(c.volume);
        channel->setPan(c.pan);
        const std::vector<float> mix = output->mix(frames);
        for (size_t i = 0; i < mix.size(); i += 2)
        {
            ASSERT_NEAR(mix[i], centred[i] * c.left, 1e-6f) << "frame " << i / 2;
            ASSERT_NEAR(mix[i + 1], centred[i + 1] * c.right, 1e-6f) << "frame " << i / 2;
        }
        channel->stop();
    }

    // Channels add up: two at half volume are one at full.
    Play()->setVolume(0.5f);
    Play()->setVolume(0.5f);
    const std::vector<float> both = output->mix(frames);
    for (size_t i = 0; i < both.size(); ++i)
        ASSERT_NEAR(both[i], centred[i], 1e-6f);
}

}
