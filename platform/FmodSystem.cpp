/*
 * Creates systems, keeps the list of live ones, and ties each system's output, mixer and sounds
 * together. A channel handle carries only a serial, which mixerOf looks up in that list, so a
 * released system is simply not found. Sounds can be created and played only after init has made
 * the mixer.
 */
#include "platform/FmodSystem.h"

#include <algorithm>
#include <new>

#include "platform/FmodChannel.h"
#include "platform/FmodMixer.h"
#include "platform/FmodSound.h"
#include "platform/FmodTestOutput.h"

namespace
{
// Every system made and not yet released. Touched only from the program's thread.
std::vector<FMOD::System*> liveSystems;
// The serial the next system gets; serials fit the 20 bits a channel handle keeps for them.
uint32_t nextSerial = 1;
// Serials run from 1 to 1048575; after the last one the count goes back to 1, since 0 is never
// given out.
constexpr uint32_t serialLimit = uint32_t(1) << 20;
constexpr int channelLimit = 4095;
}

FMOD_RESULT FMOD_System_Create(FMOD::System** system)
{
    if (system == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *system = nullptr;
    // A serial still in use (after a wrap) would let old handles reach a new system's channels.
    uint32_t serial = nextSerial;
    // Steps past serials that live systems still hold: with 1 and 2 live and nextSerial back at 1,
    // the new system gets 3.
    while (FMOD::System::find(serial) != nullptr)
        serial = serial + 1 < serialLimit ? serial + 1 : 1;
    nextSerial = serial + 1 < serialLimit ? serial + 1 : 1;
    FMOD::System* made = new (std::nothrow) FMOD::System(serial, FMOD::MakeOutput(FMOD::SelectedOutput()));
    if (made == nullptr)
        return FMOD_ERR_MEMORY;
    liveSystems.push_back(made);
    *system = made;
    return FMOD_OK;
}

namespace FMOD
{

bool IsAudioUp()
{
    return !liveSystems.empty();
}

System::System(uint32_t id, std::unique_ptr<Output> out) : serial(id), output(std::move(out)) {}

System::~System()
{
    // The output stops first because a mix on the audio thread may still be reading the sounds
    // deleted below. The mixer is a member, so it is destroyed only after this body.
    output->stop();
    for (Sound* sound : sounds)
        delete sound;
}

FMOD_RESULT System::getNumDrivers(int* numdrivers)
{
    if (numdrivers == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *numdrivers = output->driverCount();
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata)
{
    (void)flags;
    (void)extradriverdata;
    // A second init is refused: the output already holds a pointer to the first mixer, which
    // replacing it would free.
    if (mixer != nullptr)
        return FMOD_ERR_INITIALIZED;
    if (maxchannels < 1 || maxchannels > channelLimit)
        return FMOD_ERR_INVALID_PARAM;
    mixer = std::make_unique<Mixer>(maxchannels);
    output->start(*mixer);
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                Sound** sound)
{
    if (sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (name == nullptr || exinfo != nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (mixer == nullptr)
        return FMOD_ERR_UNINITIALIZED;
    Sound* made = new Sound(this, (mode & FMOD_LOOP_NORMAL) != 0 ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    // The sound joins the list only once decoded, so a failed one can be deleted here without any
    // channel or list entry pointing to it.
    const FMOD_RESULT result = made->decode(name);
    if (result != FMOD_OK)
    {
        delete made;
        return result;
    }
    sounds.push_back(made);
    *sound = made;
    return FMOD_OK;
}

FMOD_RESULT System::playSound(Sound* sound, ChannelGroup* channelgroup, bool paused, Channel** channel)
{
    if (channel != nullptr)
        *channel = nullptr;
    if (mixer == nullptr)
        return FMOD_ERR_UNINITIALIZED;
    // Only sounds this system holds: a released or foreign pointer is never read.
    if (sound == nullptr || channelgroup != nullptr ||
        std::find(sounds.begin(), sounds.end(), sound) == sounds.end())
        return FMOD_ERR_INVALID_PARAM;
    ChannelName name;
    name.system = serial;
    const FMOD_RESULT result = mixer->play(sound, paused, name.index, name.generation);
    // The mixer fills in index and generation only on success, so a handle is built only then.
    // With a null channel the sound still plays, but the caller gets no handle to it.
    if (result == FMOD_OK && channel != nullptr)
        *channel = Channel::fromName(name);
    return result;
}

// The handle takes the generation of this moment. One made for a free channel does not come alive
// when a sound later starts there, because play raises the generation.
FMOD_RESULT System::getChannel(int channelid, Channel** channel)
{
    if (channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    if (mixer == nullptr)
        return FMOD_ERR_UNINITIALIZED;
    if (channelid < 0 || channelid >= mixer->channelCount())
        return FMOD_ERR_INVALID_PARAM;
    *channel = Channel::fromName(ChannelName{serial, channelid, mixer->currentGeneration(channelid)});
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    return mixer == nullptr ? FMOD_ERR_UNINITIALIZED : FMOD_OK;
}

FMOD_RESULT System::release()
{
    // Unlisted before deletion, so find never returns a system that is being destroyed.
    liveSystems.erase(std::find(liveSystems.begin(), liveSystems.end(), this));
    delete this;
    return FMOD_OK;
}

TestOutput* System::getTestOutput()
{
    return dynamic_cast<TestOutput*>(output.get());
}

Mixer* System::mixerOf(uint32_t serial)
{
    System* system = find(serial);
    return system == nullptr ? nullptr : system->mixer.get();
}

System* System::find(uint32_t serial)
{
    for (System* system : liveSystems)
    {
        if (system->serial == serial)
            return system;
    }
    return nullptr;
}

// The order matters: the sound leaves the list, then stopSound frees its channels under the
// mixer's lock, and only then is it deleted, so no mix reads freed samples.
FMOD_RESULT System::releaseSound(Sound* sound)
{
    auto found = std::find(sounds.begin(), sounds.end(), sound);
    if (found == sounds.end())
        return FMOD_ERR_INVALID_PARAM;
    sounds.erase(found);
    if (mixer != nullptr)
        mixer->stopSound(sound);
    delete sound;
    return FMOD_OK;
}

}
