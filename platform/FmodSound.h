#pragma once
#include <cstdint>
#include <vector>

#include "platform/FmodTypes.h"

namespace FMOD
{

// A sound decoded whole into memory: 16-bit samples, one or two channels interleaved. Made only
// by System::createSound and owned by that system: it lives until Sound::release or until the
// system is released, whichever comes first. After either, the pointer is dangling, so a holder
// that may outlive the system checks IsAudioUp() before releasing.
class Sound
{
public:
    // Stops every channel that plays this sound and frees it. The pointer is invalid afterwards.
    FMOD_RESULT release();

    // What the mixer reads. The data never changes after creation.
    int64_t frameCount() const { return frames; }
    int channelCount() const { return channels; }
    int sampleRate() const { return rate; }
    // Sample of one channel (0 or 1) at a frame in [0, frameCount()).
    int16_t sample(int64_t frame, int channel) const { return samples[frame * channels + channel]; }
    // The loop bits the sound was created with; a channel starts with them.
    FMOD_MODE loopMode() const { return mode; }
    System* owner() const { return system; }

private:
    friend class System;
    Sound(System* owner, FMOD_MODE loopBits) : system(owner), mode(loopBits) {}
    ~Sound() = default;

    // Decodes an Ogg Vorbis file into this sound through libvorbisfile, from the file's bytes in
    // memory. Files of more than two channels are mixed down to stereo.
    FMOD_RESULT decode(const char* path);

    System* system;               // the system that made it and frees it; never null
    FMOD_MODE mode;               // FMOD_LOOP_OFF or FMOD_LOOP_NORMAL, from createSound's mode
    int channels = 0;             // 1 or 2 once decoded
    int rate = 0;                 // frames per second of the file, > 0 once decoded
    int64_t frames = 0;           // frames decoded, > 0 once decoded
    std::vector<int16_t> samples; // frames x channels values, interleaved
};

}
