/*
 * Picks the kind of output for a new system and builds it. A kind given to SelectOutput wins;
 * without one the environment is read again at each call.
 */
#include "platform/FmodOutput.h"

#include <cstdlib>
#include <cstring>

#include "platform/FmodDeviceOutput.h"
#include "platform/FmodTestOutput.h"

namespace FMOD
{

namespace
{
bool explicitChoice = false;         // SelectOutput was called
OutputKind chosen = OutputKind::Device; // its kind
}

void SelectOutput(OutputKind kind)
{
    explicitChoice = true;
    chosen = kind;
}

OutputKind SelectedOutput()
{
    if (explicitChoice)
        return chosen;
    const char* setting = std::getenv("KM_AUDIO_OUTPUT");
    if (setting != nullptr && std::strcmp(setting, "none") == 0)
        return OutputKind::None;
    if (setting != nullptr && std::strcmp(setting, "test") == 0)
        return OutputKind::Test;
    // Unset, "device" and unrecognised values all end here.
    return OutputKind::Device;
}

std::unique_ptr<Output> MakeOutput(OutputKind kind)
{
    switch (kind)
    {
    case OutputKind::Device:
        return std::make_unique<DeviceOutput>();
    case OutputKind::Test:
        return std::make_unique<TestOutput>();
    // Leaves the switch for the silent base Output, so the result is never null.
    case OutputKind::None:
        break;
    }
    return std::make_unique<Output>();
}

}
