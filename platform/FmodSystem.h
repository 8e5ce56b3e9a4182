#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/FmodOutput.h"
#include "platform/FmodTypes.h"

// Extra creation settings of a sound. None are supported: createSound takes only null.
struct FMOD_CREATESOUNDEXINFO;

// Makes a system with the output SelectedOutput() names. The system lives until System::release.
FMOD_RESULT FMOD_System_Create(FMOD::System** system);

namespace FMOD
{

class Mixer;
class TestOutput;

// True from a successful FMOD_System_Create until that system's release. Holders of sounds and
// channels that may outlive the system (destructors at shut-down) test it before calling in:
// released sounds are freed memory.
bool IsAudioUp();

// The sound system: its output, its channels once initialised, and the sounds it decoded.
// Driven from one thread; only the device output mixes on another, through the mixer's lock.
class System
{
public:
    // The output's driver count: 0 when nothing can be heard. Allowed before init.
    FMOD_RESULT getNumDrivers(int* numdrivers);
    // Makes maxchannels channels (1 .. 4095) and starts the output. Succeeds with 0 drivers too;
    // nothing is heard then. The flags and extra driver data change nothing.
    FMOD_RESULT init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata);
    // Decodes the whole Ogg Vorbis file name into a new sound; every mode decodes into memory,
    // and its loop bits become the channel's starting loop mode. *sound is null on failure.
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                            Sound** sound);
    // Starts sound from its beginning with fresh settings (volume 1, pitch 1, pan 0, priority
    // 128, not muted, loop count -1) on a free or stolen channel. channelgroup must be null;
    // channel may be null. *channel is null on failure.
    FMOD_RESULT playSound(Sound* sound, ChannelGroup* channelgroup, bool paused, Channel** channel);
    // The handle for what channel index channelid holds now. Calls on it fail while the channel
    // is free.
    FMOD_RESULT getChannel(int channelid, Channel** channel);
    // Once a frame. Mixing runs in the output, so there is nothing to do here.
    FMOD_RESULT update();
    // Stops the output, frees every sound and the system. Every channel handle goes stale;
    // every Sound and System pointer dangles.
    FMOD_RESULT release();

    // The test output, when the system was made with one; else null.
    TestOutput* getTestOutput();

    // The mixer of the live system with serial, or null when there is none or it has no
    // channels yet (for the channel handles and the test output).
    static Mixer* mixerOf(uint32_t serial);

private:
    friend FMOD_RESULT(::FMOD_System_Create)(System** system);
    friend class Sound;
    System(uint32_t serial, std::unique_ptr<Output> output);
    ~System();

    // The live system with serial, or null.
    static System* find(uint32_t serial);
    FMOD_RESULT releaseSound(Sound* sound);

    uint32_t serial;                // names this system in channel handles; > 0, unique while alive
    std::unique_ptr<Output> output; // where the mix goes; never null
    std::unique_ptr<Mixer> mixer;   // the channels; null until init
    std::vector<Sound*> sounds;     // every sound made and not yet released; owned
};

}
