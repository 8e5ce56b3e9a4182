/*
 * Reads the mixer that start stored on a test's behalf; until then, and after stop, each query
 * gives an empty answer.
 */
#include "platform/FmodTestOutput.h"

#include <algorithm>

#include "platform/FmodChannel.h"
#include "platform/FmodSystem.h"

namespace FMOD
{

const std::vector<float>& TestOutput::mix(int frames)
{
    // The clamp comes before the cast, or a negative count would become a huge size; 480 frames
    // give 960 zeros.
    mixed.assign(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (mixer != nullptr && frames > 0)
        mixer->mix(mixed.data(), frames, rate);
    return mixed;
}

std::optional<ChannelState> TestOutput::stateOf(Channel* channel) const
{
    if (mixer == nullptr || channel == nullptr)
        return std::nullopt;
    const ChannelName name = channel->name();
    // Another system's mixer could hold the same index and generation, so the mixers must match
    // first.
    if (System::mixerOf(name.system) != mixer)
        return std::nullopt;
    return mixer->state(name.index, name.generation);
}

ChannelState TestOutput::channelState(int index) const
{
    return mixer == nullptr ? ChannelState() : mixer->stateAt(index);
}

int TestOutput::playingCount() const
{
    int count = 0;
    for (int i = 0; mixer != nullptr && i < mixer->channelCount(); ++i)
    {
        if (mixer->stateAt(i).sound != nullptr)
            count++;
    }
    return count;
}

}
