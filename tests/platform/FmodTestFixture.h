#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "platform/Fmod.h"
#include "platform/FmodTestOutput.h"

// A system on the test output with the engine's 1024 channels and one decoded tone: half a second
// of a 441 Hz sine at half scale, mono, 22050 frames per second (11025 frames), which lasts 24000
// frames of the test output's 48000 at pitch 1.
class FmodFixture : public ::testing::Test
{
protected:
    static constexpr const char* tonePath = KM_SOURCE_DIR "/tests/data/tone441.ogg";
    static constexpr int toneOutputFrames = 24000;

    void SetUp() override
    {
        FMOD::SelectOutput(FMOD::OutputKind::Test);
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->init(1024, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
        output = system->getTestOutput();
        ASSERT_NE(output, nullptr);
        ASSERT_EQ(system->createSound(tonePath, FMOD_CREATESAMPLE, nullptr, &tone), FMOD_OK);
    }

    void TearDown() override
    {
        if (system != nullptr)
            system->release();
    }

    FMOD::Channel* Play()
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(tone, nullptr, false, &channel), FMOD_OK);
        return channel;
    }

    // The handle's state; fails the test when the handle is stale.
    FMOD::ChannelState StateOf(FMOD::Channel* channel)
    {
        std::optional<FMOD::ChannelState> state = output->stateOf(channel);
        EXPECT_TRUE(state.has_value());
        return state.value_or(FMOD::ChannelState());
    }

    bool IsPlaying(FMOD::Channel* channel)
    {
        bool playing = true;
        channel->isPlaying(&playing);
        return playing;
    }

    FMOD::System* system = nullptr;
    FMOD::TestOutput* output = nullptr;
    FMOD::Sound* tone = nullptr;
};
