#pragma once
#include <cstdint>

#include "platform/FmodOutput.h"

namespace FMOD
{

// The SDL audio device. The device pulls mixes in SDL's callback, on SDL's audio thread, through
// the mixer's lock. The device is opened by the first driver count (or at start): the count is 1
// when the default device opens and 0 when SDL has no audio, picks its "dummy" driver, or cannot
// open a device, so a machine without a sound card runs silently.
class DeviceOutput : public Output
{
public:
    ~DeviceOutput() override;

    int driverCount() override;
    void start(Mixer& mixer) override;
    void stop() override;

    // Called by the device for each buffer it needs: stereo floats at rate.
    void fill(float* out, int frames);

private:
    // Opens the default device the first time; true while it is open.
    bool open();

    bool tried = false;      // open() has run once; a failed open is not retried
    bool sdlAudio = false;   // this output holds a reference on SDL's audio subsystem
    uint32_t device = 0;     // SDL's device id; 0 while none is open
    int rate = 0;            // device frames per second, > 0 while a device is open
    Mixer* mixer = nullptr;  // set by start before the device is unpaused; null until then
};

}
