/*
 * Carries out channel calls on handles that are packed numbers and not addresses of objects. A
 * call unpacks its own pointer with name(), finds the mixer through System::mixerOf and passes on
 * the index and generation, usually with a small change to ChannelState. Nothing here may read a
 * member through the handle. Arguments that are refused are refused before the mixer is looked up.
 */
#include "platform/FmodChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/FmodMixer.h"
#include "platform/FmodSystem.h"

namespace FMOD
{

// Handle bits, low to high: index + 1 (12 bits, so no handle is null), generation (32 bits),
// system serial (20 bits).
static_assert(sizeof(uintptr_t) >= 8, "channel handles need 64-bit pointers");
namespace
{
// Since index + 1 is stored, 12 bits cover indices 0 to 4094; 4095 would wrap to 0 and unpack as
// -1.
constexpr int indexBits = 12;
constexpr int generationBits = 32;
constexpr uintptr_t indexMask = (uintptr_t(1) << indexBits) - 1;
constexpr uintptr_t generationMask = (uintptr_t(1) << generationBits) - 1;

// Applies change to the named channel's state when the handle is still current.
template <class Change>
FMOD_RESULT Apply(const ChannelControl* handle, Change change)
{
    const ChannelName name = handle->name();
    Mixer* mixer = System::mixerOf(name.system);
    if (mixer == nullptr)
        return FMOD_ERR_INVALID_HANDLE;
    return mixer->change(name.index, name.generation, change);
}
}

ChannelName ChannelControl::name() const
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(this);
    ChannelName name;
    // A null handle unpacks to index -1, generation 0 and system 0.
    name.index = static_cast<int>(bits & indexMask) - 1;
    name.generation = static_cast<uint32_t>((bits >> indexBits) & generationMask);
    name.system = static_cast<uint32_t>(bits >> (indexBits + generationBits));
    return name;
}

Channel* Channel::fromName(const ChannelName& name)
{
    // Each part is widened before its shift, since shifting a 32-bit value by 44 is undefined.
    // Index 0, generation 5, system 1 gives 0x100000005001.
    const uintptr_t bits = (uintptr_t(name.system) << (indexBits + generationBits)) |
                           (uintptr_t(name.generation) << indexBits) |
                           ((uintptr_t(name.index) + 1) & indexMask);
    return reinterpret_cast<Channel*>(bits);
}

FMOD_RESULT ChannelControl::setVolume(float volume)
{
    return Apply(this, [&](ChannelState& state) { state.volume = volume; });
}

FMOD_RESULT ChannelControl::setPitch(float pitch)
{
    // A negative or endless rate would walk the mixer out of the sound.
    if (!std::isfinite(pitch) || pitch < 0.0f)
        return FMOD_ERR_INVALID_PARAM;
    return Apply(this, [&](ChannelState& state) { state.pitch = pitch; });
}

FMOD_RESULT ChannelControl::setPan(float pan)
{
    // Out-of-range values are pulled in, not refused as in setPitch: 2.5 becomes 1.
    const float clamped = std::clamp(pan, -1.0f, 1.0f);
    return Apply(this, [&](ChannelState& state) { state.pan = clamped; });
}

FMOD_RESULT ChannelControl::setMode(FMOD_MODE mode)
{
    // Only the two loop bits count, and FMOD_LOOP_NORMAL wins if both are set. With neither, the
    // mode stays as it was.
    return Apply(this, [&](ChannelState& state) {
        if ((mode & FMOD_LOOP_NORMAL) != 0)
            state.mode = FMOD_LOOP_NORMAL;
        else if ((mode & FMOD_LOOP_OFF) != 0)
            state.mode = FMOD_LOOP_OFF;
    });
}

FMOD_RESULT ChannelControl::setMute(bool mute)
{
    return Apply(this, [&](ChannelState& state) { state.mute = mute; });
}

FMOD_RESULT ChannelControl::setPaused(bool paused)
{
    return Apply(this, [&](ChannelState& state) { state.paused = paused; });
}

FMOD_RESULT ChannelControl::isPlaying(bool* isplaying)
{
    if (isplaying == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // The empty change only asks whether the handle is still accepted; the paused flag plays no
    // part. The answer is written on failure too, as false.
    const FMOD_RESULT result = Apply(this, [](ChannelState&) {});
    *isplaying = result == FMOD_OK;
    return result;
}

FMOD_RESULT ChannelControl::stop()
{
    // Stopping is a request to the mixer and not an edit of ChannelState, so it repeats the lookup
    // of Apply.
    const ChannelName name = this->name();
    Mixer* mixer = System::mixerOf(name.system);
    if (mixer == nullptr)
        return FMOD_ERR_INVALID_HANDLE;
    return mixer->stop(name.index, name.generation);
}

FMOD_RESULT ChannelControl::set3DMinMaxDistance(float mindistance, float maxdistance)
{
    // Both distances go in one change, so they are applied or refused together.
    return Apply(this, [&](ChannelState& state) {
        state.minDistance = mindistance;
        state.maxDistance = maxdistance;
    });
}

FMOD_RESULT Channel::setPriority(int priority)
{
    // Both ends, 0 and 256, are accepted.
    if (priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    return Apply(this, [&](ChannelState& state) { state.priority = priority; });
}

FMOD_RESULT Channel::setLoopCount(int loopcount)
{
    // -1, which FMOD uses for endless looping, is the lowest count accepted.
    if (loopcount < -1)
        return FMOD_ERR_INVALID_PARAM;
    return Apply(this, [&](ChannelState& state) { state.loopCount = loopcount; });
}

}
