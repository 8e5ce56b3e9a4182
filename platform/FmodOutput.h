#pragma once
#include <memory>

namespace FMOD
{

class Mixer;

// Where a system's mix goes.
enum class OutputKind
{
    Device, // the SDL audio device; 0 drivers when none opens or SDL's "dummy" driver is chosen
    None,   // nothing: 0 drivers, so the program goes on without sound
    Test,   // nothing audible: tests pull mixes and read channel states (TestOutput)
};

// The output that systems created from now on get. An explicit choice holds over the environment
// variable KM_AUDIO_OUTPUT ("device", "none" or "test"); with neither, the device.
void SelectOutput(OutputKind kind);
OutputKind SelectedOutput();

// An output that plays nothing and reports no driver: the None kind, and the base of the others.
class Output
{
public:
    virtual ~Output() = default;

    // How many output drivers there are; 0 means nothing can be heard.
    virtual int driverCount() { return 0; }
    // Begins taking mixes from mixer, which outlives the matching stop.
    virtual void start(Mixer& mixer) { (void)mixer; }
    // Ends taking mixes: when it returns, no mix is running and none will start.
    virtual void stop() {}
};

std::unique_ptr<Output> MakeOutput(OutputKind kind);

}
