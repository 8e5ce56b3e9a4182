#pragma once

// Result codes and flags of the sound layer. The layer has the shape of FMOD's low-level
// interface (the engine's audio code is written against that shape), but it is our own: it plays
// Ogg Vorbis sounds decoded whole into memory through SDL2 audio. The values of the flags the
// engine passes are FMOD's, so code written for that interface passes the same numbers.

// What every call of the layer returns. Calls never throw; a call that fails leaves its outputs
// null, zero or false and changes nothing.
enum FMOD_RESULT
{
    FMOD_OK = 0,                // done
    FMOD_ERR_INVALID_PARAM,     // a null output pointer, a value out of range, a foreign object
    FMOD_ERR_INVALID_HANDLE,    // a channel handle whose sound has ended, was stopped or stolen,
                                // or whose system has been released
    FMOD_ERR_UNINITIALIZED,     // the system has not been initialised yet
    FMOD_ERR_INITIALIZED,       // init called a second time
    FMOD_ERR_CHANNEL_ALLOC,     // every channel is busy with a sound more important than a new one
    FMOD_ERR_FILE_NOTFOUND,     // the sound file cannot be opened
    FMOD_ERR_FORMAT,            // the sound file is not Ogg Vorbis, or holds no samples
    FMOD_ERR_MEMORY,            // the system object could not be made
};

// Creation and playback mode bits (createSound and Channel::setMode).
typedef unsigned int FMOD_MODE;
constexpr FMOD_MODE FMOD_DEFAULT = 0x00000000;       // same as FMOD_LOOP_OFF and a decoded sample
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x00000001;      // play once, then the channel ends
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x00000002;   // wrap to the start, as often as the loop count
constexpr FMOD_MODE FMOD_CREATESAMPLE = 0x00000100;  // decode the whole file into memory at creation

// System::init flags. No flag changes anything here; the parameter exists for the call's shape.
typedef unsigned int FMOD_INITFLAGS;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0x00000000;

namespace FMOD
{
class System;
class Sound;
class ChannelControl;
class Channel;
// Channel groups do not exist in this layer; playSound accepts only a null group.
class ChannelGroup;
}
