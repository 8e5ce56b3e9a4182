/*
 * Feeds the default SDL audio device from the mixer handed to start: SDL's callback asks fill for
 * stereo floats and fill asks the mixer. The device stays paused until start has set the mixer.
 * stop closes the device before it drops the mixer and SDL's audio subsystem.
 */
#include "platform/FmodDeviceOutput.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "platform/FmodMixer.h"

namespace FMOD
{

namespace
{
void SDLCALL FillDevice(void* output, Uint8* stream, int bytes)
{
    // A stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    static_cast<DeviceOutput*>(output)->fill(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(2 * sizeof(float)));
}
}

DeviceOutput::~DeviceOutput()
{
    stop();
}

int DeviceOutput::driverCount()
{
    return open() ? 1 : 0;
}

bool DeviceOutput::open()
{
    // After stop, tried is still true and device is 0, so a later start does nothing.
    if (tried)
        return device != 0;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Set before the driver check, so stop also gives the subsystem back when no device was
    // opened.
    sdlAudio = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0)
        return false;

    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = FillDevice;
    wanted.userdata = this;
    SDL_AudioSpec got;
    // Only the rate may differ: SDL converts to the device's sample format and channels.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0)
        return false;
    rate = got.freq;
    return true;
}

void DeviceOutput::start(Mixer& mix)
{
    if (!open())
        return;
    SDL_LockAudioDevice(device);
    mixer = &mix;
    SDL_UnlockAudioDevice(device);
    SDL_PauseAudioDevice(device, 0);
}

void DeviceOutput::stop()
{
    if (device != 0)
    {
        // Closing waits for a running callback, so the mixer is no longer touched afterwards.
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    mixer = nullptr;
    if (sdlAudio)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio = false;
    }
}

void DeviceOutput::fill(float* out, int frames)
{
    if (mixer == nullptr)
    {
        std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
        return;
    }
    // The mixer limits its sum below full scale itself.
    mixer->mix(out, frames, rate);
}

}
