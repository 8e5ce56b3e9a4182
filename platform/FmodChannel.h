#pragma once
#include <cstdint>

#include "platform/FmodTypes.h"

namespace FMOD
{

// What a channel handle names: a system, a channel index in it, and the generation of the sound
// the handle was given for.
struct ChannelName
{
    uint32_t system;     // the system's serial, > 0; serials are never reused while it lives
    int index;           // 0 .. the system's channel count - 1
    uint32_t generation; // the channel's generation when the handle was made
};

// The settings every channel has. A ChannelControl or Channel pointer is a handle, not an address:
// its bits are a ChannelName, the calls read them from `this` and never touch memory through it.
// So a handle kept after its sound ended, was stopped or was stolen by another sound, or after
// its system was released, can still be called and answers FMOD_ERR_INVALID_HANDLE without
// reaching the channel's new sound. No object of these classes exists.
class ChannelControl
{
public:
    ChannelControl() = delete;

    FMOD_RESULT setVolume(float volume);
    // A multiplier of the playback rate (1 as recorded, 2 an octave up and twice as fast);
    // negative or non-finite values are FMOD_ERR_INVALID_PARAM.
    FMOD_RESULT setPitch(float pitch);
    // -1 full left .. 1 full right; values beyond are clamped.
    FMOD_RESULT setPan(float pan);
    // Takes the loop bits of mode: FMOD_LOOP_NORMAL loops, else FMOD_LOOP_OFF plays once; a mode
    // with neither keeps the current one.
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT setPaused(bool paused);
    // True while the sound has not ended, paused or not. On a stale handle: false and an error.
    FMOD_RESULT isPlaying(bool* isplaying);
    FMOD_RESULT stop();
    // Kept for the channel's life; sounds here are 2D, so the distances change nothing heard.
    FMOD_RESULT set3DMinMaxDistance(float mindistance, float maxdistance);

    // What this handle names (for the layer's own classes and tests).
    ChannelName name() const;
};

class Channel : public ChannelControl
{
public:
    Channel() = delete;

    // 0 most important .. 256 least; outside that, FMOD_ERR_INVALID_PARAM. When every channel is
    // busy, a new sound takes the least important one, if it is not more important than 128.
    FMOD_RESULT setPriority(int priority);
    // With FMOD_LOOP_NORMAL: -1 loops forever, 0 plays once, n wraps n more times. Below -1 is
    // FMOD_ERR_INVALID_PARAM.
    FMOD_RESULT setLoopCount(int loopcount);

    // The handle for a name; never null.
    static Channel* fromName(const ChannelName& name);
};

}
