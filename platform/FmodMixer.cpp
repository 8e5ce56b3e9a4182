#include "platform/FmodMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/FmodSound.h"

namespace FMOD
{

namespace
{
// Priority a channel has when its sound starts; stealing compares against it.
constexpr int newChannelPriority = 128;

// Linear level up to which the mix passes untouched (about -2 dBFS); above it the limiter bends the
// sum towards full scale. Lowering it softens loud moments sooner but colours more of the mix.
constexpr float limitThreshold = 0.8f;

// A soft knee: a sample at or below the threshold is returned as it is; above it the excess is
// squeezed by tanh into the room left below full scale, so the curve keeps rising, meets the
// straight line without a bend, and never passes 1. Nothing wraps round or is cut flat.
float Limit(float sample)
{
    const float magnitude = std::fabs(sample);
    if (!(magnitude > limitThreshold))
        return sample;
    const float room = 1.0f - limitThreshold;
    return std::copysign(limitThreshold + room * std::tanh((magnitude - limitThreshold) / room), sample);
}

float SampleValue(const Sound& sound, int64_t frame, int channel)
{
    return sound.sample(frame, channel) / 32768.0f;
}

bool Loops(const ChannelState& state)
{
    return (state.mode & FMOD_LOOP_NORMAL) != 0 && state.loopCount != 0;
}

// Brings a position past the end back into the sound when the channel may loop that often;
// false when the sound has ended instead.
bool Wrap(ChannelState& state, int64_t length)
{
    if ((state.mode & FMOD_LOOP_NORMAL) == 0)
        return false;
    const double passes = std::floor(state.position / static_cast<double>(length));
    if (state.loopCount >= 0)
    {
        if (passes > state.loopCount)
            return false;
        state.loopCount -= static_cast<int>(passes);
    }
    state.position = std::fmod(state.position, static_cast<double>(length));
    // fmod stays below the length, but never index past the sound on a rounding surprise.
    if (!(state.position >= 0.0 && state.position < static_cast<double>(length)))
        state.position = 0.0;
    return true;
}
}

Mixer::Mixer(int channelCount) : slots(static_cast<size_t>(channelCount)) {}

FMOD_RESULT Mixer::play(const Sound* sound, bool paused, int& index, uint32_t& generation)
{
    std::lock_guard<std::mutex> guard(lock);
    Slot* chosen = nullptr;
    for (Slot& slot : slots)
    {
        if (slot.state.sound == nullptr)
        {
            chosen = &slot;
            break;
        }
    }
    if (chosen == nullptr)
    {
        for (Slot& slot : slots)
        {
            if (chosen == nullptr || slot.state.priority > chosen->state.priority ||
                (slot.state.priority == chosen->state.priority && slot.startOrder < chosen->startOrder))
                chosen = &slot;
        }
        if (chosen == nullptr || chosen->state.priority < newChannelPriority)
            return FMOD_ERR_CHANNEL_ALLOC;
    }
    chosen->state = ChannelState();
    chosen->state.sound = sound;
    chosen->state.paused = paused;
    chosen->state.mode = sound->loopMode();
    chosen->state.priority = newChannelPriority;
    chosen->generation++;
    chosen->startOrder = ++plays;
    index = static_cast<int>(chosen - slots.data());
    generation = chosen->generation;
    return FMOD_OK;
}

uint32_t Mixer::currentGeneration(int index)
{
    std::lock_guard<std::mutex> guard(lock);
    return slots[static_cast<size_t>(index)].generation;
}

FMOD_RESULT Mixer::stop(int index, uint32_t generation)
{
    std::lock_guard<std::mutex> guard(lock);
    ChannelState* state = live(index, generation);
    if (state == nullptr)
        return FMOD_ERR_INVALID_HANDLE;
    *state = ChannelState();
    return FMOD_OK;
}

void Mixer::stopSound(const Sound* sound)
{
    std::lock_guard<std::mutex> guard(lock);
    for (Slot& slot : slots)
    {
        if (slot.state.sound == sound)
            slot.state = ChannelState();
    }
}

std::optional<ChannelState> Mixer::state(int index, uint32_t generation)
{
    std::lock_guard<std::mutex> guard(lock);
    ChannelState* state = live(index, generation);
    if (state == nullptr)
        return std::nullopt;
    return *state;
}

ChannelState Mixer::stateAt(int index)
{
    std::lock_guard<std::mutex> guard(lock);
    if (index < 0 || index >= channelCount())
        return ChannelState();
    return slots[static_cast<size_t>(index)].state;
}

ChannelState* Mixer::live(int index, uint32_t generation)
{
    if (index < 0 || index >= channelCount())
        return nullptr;
    Slot& slot = slots[static_cast<size_t>(index)];
    if (slot.generation != generation || slot.state.sound == nullptr)
        return nullptr;
    return &slot.state;
}

void Mixer::mix(float* out, int frames, int outputRate)
{
    std::lock_guard<std::mutex> guard(lock);
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (outputRate <= 0)
        return;
    for (Slot& slot : slots)
    {
        if (slot.state.sound != nullptr && !slot.state.paused)
            mixSlot(slot, out, frames, outputRate);
    }
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i)
        out[i] = Limit(out[i]);
}

void Mixer::mixSlot(Slot& slot, float* out, int frames, int outputRate)
{
    ChannelState& state = slot.state;
    const Sound& sound = *state.sound;
    const int64_t length = sound.frameCount();
    const bool stereo = sound.channelCount() == 2;
    // Pitch scales the step through the sound, so a higher pitch also ends the sound sooner.
    const double step = static_cast<double>(sound.sampleRate()) / outputRate * state.pitch;
    // Balance, not a power law: the centre plays both sides at full gain, the far side fades out.
    const float gain = state.mute ? 0.0f : state.volume;
    const float leftGain = gain * std::min(1.0f, 1.0f - state.pan);
    const float rightGain = gain * std::min(1.0f, 1.0f + state.pan);

    for (int f = 0; f < frames; ++f)
    {
        const int64_t at = static_cast<int64_t>(state.position);
        const float frac = static_cast<float>(state.position - static_cast<double>(at));
        // Interpolate towards the next frame; at the very end hold the last one.
        const int64_t next = at + 1 < length ? at + 1 : (Loops(state) ? 0 : at);
        const float left0 = SampleValue(sound, at, 0);
        const float left1 = SampleValue(sound, next, 0);
        const float left = left0 + (left1 - left0) * frac;
        float right = left;
        if (stereo)
        {
            const float right0 = SampleValue(sound, at, 1);
            const float right1 = SampleValue(sound, next, 1);
            right = right0 + (right1 - right0) * frac;
        }
        out[2 * f] += left * leftGain;
        out[2 * f + 1] += right * rightGain;

        state.position += step;
        if (state.position >= static_cast<double>(length) && !Wrap(state, length))
        {
            state = ChannelState();
            return;
        }
    }
}

}
