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
        {1.5f, -0.25f, 1.5f, 1.125f},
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

// A sum above 0.8 is limited: below that level the mix is exactly the sum, above it every sample keeps
// its sign and stays under full scale, a louder sum never comes out quieter, and the curve joins the
// straight line without a step. Nothing wraps round or is cut flat, however loud.
TEST_F(FmodMixer, TheMixIsLimitedBelowFullScaleAndUntouchedBelowTheThreshold)
{
    const int frames = 4800;
    Play();
    const std::vector<float> centred = output->mix(frames);
    output->mix(toneOutputFrames);
    for (const float volume : {1.7f, 2.5f, 40.0f})
    {
        SCOPED_TRACE(volume);
        // The same tone on several channels: their volumes add up to volume.
        for (int k = 0; k < 4; ++k)
            Play()->setVolume(volume / 4.0f);
        const std::vector<float> mix = output->mix(frames);
        std::vector<std::pair<float, float>> limited; // (sum, limited sum) of the samples bent
        for (size_t i = 0; i < mix.size(); ++i)
        {
            const float sum = centred[i] * volume;
            if (std::fabs(sum) <= 0.79f)
            {
                ASSERT_NEAR(mix[i], sum, 1e-5f) << "sample " << i;
            }
            else
            {
                ASSERT_LE(std::fabs(mix[i]), 1.0f) << "sample " << i;
                ASSERT_EQ(std::signbit(mix[i]), std::signbit(sum)) << "sample " << i;
                ASSERT_LE(std::fabs(mix[i]), std::fabs(sum) + 1e-5f) << "sample " << i;
                limited.emplace_back(std::fabs(sum), std::fabs(mix[i]));
            }
        }
        ASSERT_FALSE(limited.empty());
        std::sort(limited.begin(), limited.end());
        for (size_t i = 1; i < limited.size(); ++i)
            ASSERT_GE(limited[i].second, limited[i - 1].second - 1e-5f) << limited[i].first;
        // Just above the threshold the curve still follows the sum closely.
        if (limited.front().first < 0.82f)
        {
            EXPECT_NEAR(limited.front().second, limited.front().first, 0.002f);
        }
        output->mix(toneOutputFrames);
    }
}

}
