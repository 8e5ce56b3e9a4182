#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/FmodTypes.h"

namespace FMOD
{

// What one channel is doing. Tests read copies of it through the test output.
struct ChannelState
{
    const Sound* sound = nullptr;       // the sound playing; null while the channel is free
    bool paused = false;                // a paused channel keeps its place and counts as playing
    bool mute = false;                  // a muted channel goes on advancing, silently
    float volume = 1.0f;                // linear gain; any value, not clamped
    float pitch = 1.0f;                 // playback-rate multiplier, finite and >= 0
    float pan = 0.0f;                   // -1 full left .. 0 centre .. 1 full right
    FMOD_MODE mode = FMOD_LOOP_OFF;     // exactly one of FMOD_LOOP_OFF, FMOD_LOOP_NORMAL
    int loopCount = -1;                 // wraps still allowed with FMOD_LOOP_NORMAL; -1 forever
    int priority = 128;                 // 0 most important .. 256 least; decides stealing
    float minDistance = 1.0f;           // 3D distances: stored only, sounds here are 2D
    float maxDistance = 10000.0f;
    double position = 0.0;              // frames of the sound into the current pass, fractional
};

// The table of channels and the mixing of their sounds. Every operation takes the table's lock,
// so the mix may run on an audio thread while the program changes channels on its own thread.
// A channel is named by its index and a generation: the generation goes up each time the index
// is given a new sound, so a name held from an earlier sound no longer matches.
class Mixer
{
public:
    explicit Mixer(int channelCount);

    int channelCount() const { return static_cast<int>(slots.size()); }

    // Starts sound from its beginning on the lowest free channel. With none free, the least
    // important playing channel (highest priority value, the oldest among equals) is stolen,
    // unless it is more important than a new channel's priority of 128: then FMOD_ERR_CHANNEL_ALLOC.
    // The channel's settings start as a fresh ChannelState with the sound's loop mode.
    FMOD_RESULT play(const Sound* sound, bool paused, int& index, uint32_t& generation);

    // The generation that names what index holds now (a free index's calls fail).
    uint32_t currentGeneration(int index);

    // Runs apply on the channel's state when (index, generation) still names a sound.
    template <class Change>
    FMOD_RESULT change(int index, uint32_t generation, Change apply)
    {
        std::lock_guard<std::mutex> guard(lock);
        ChannelState* state = live(index, generation);
        if (state == nullptr)
            return FMOD_ERR_INVALID_HANDLE;
        apply(*state);
        return FMOD_OK;
    }

    FMOD_RESULT stop(int index, uint32_t generation);
    // Frees every channel that plays sound (before the sound itself is freed).
    void stopSound(const Sound* sound);

    // The state (index, generation) names, or nothing when it no longer names a sound.
    std::optional<ChannelState> state(int index, uint32_t generation);
    // Whatever index holds now (a default state when free).
    ChannelState stateAt(int index);

    // Adds every unpaused channel into out: frames of stereo floats, interleaved, at outputRate
    // frames per second; out is zeroed first. Channels whose sound ends are freed. The sum is limited:
    // samples up to 0.8 are left exactly as summed, louder ones are bent smoothly below full scale.
    void mix(float* out, int frames, int outputRate);

private:
    struct Slot
    {
        ChannelState state;      // what plays here
        uint32_t generation = 0; // raised each time the slot is given a sound
        uint64_t startOrder = 0; // count of plays when this sound started; older is smaller
    };

    // The slot's state when (index, generation) names its current sound, else null.
    ChannelState* live(int index, uint32_t generation);
    // Adds one slot's sound; frees the slot when the sound ends.
    void mixSlot(Slot& slot, float* out, int frames, int outputRate);

    std::mutex lock;          // guards everything below
    std::vector<Slot> slots;  // one per channel, fixed at init
    uint64_t plays = 0;       // sounds started so far, for stealing the oldest
};

}
