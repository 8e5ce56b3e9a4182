#pragma once
#include <optional>
#include <vector>

#include "platform/FmodMixer.h"
#include "platform/FmodOutput.h"

namespace FMOD
{

// An output for tests: it reports one driver so the program takes its sound road, plays nothing
// aloud, and mixes only when a test asks, on the test's thread, so what a test reads follows
// from what it did and from the frames it mixed.
class TestOutput : public Output
{
public:
    static constexpr int rate = 48000; // frames per second of every mix

    int driverCount() override { return 1; }
    void start(Mixer& channels) override { mixer = &channels; }
    void stop() override { mixer = nullptr; }

    // Mixes the next frames as a device would take them: stereo floats, interleaved, not clamped.
    // Silence before init. Sounds that end within the frames free their channels.
    const std::vector<float>& mix(int frames);
    // The last mix.
    const std::vector<float>& buffer() const { return mixed; }

    // What the handle's channel is doing, or nothing once the handle is stale (the sound ended,
    // was stopped or stolen) or names another system's channel.
    std::optional<ChannelState> stateOf(Channel* channel) const;
    // What channel index holds now; a default state when it is free or out of range.
    ChannelState channelState(int index) const;
    // Channels with a sound, paused ones included.
    int playingCount() const;

private:
    Mixer* mixer = nullptr;     // the system's channels from init to release; null otherwise
    std::vector<float> mixed;   // the last mix, 2 values a frame
};

}
