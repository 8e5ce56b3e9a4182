// libFuzzer harness: every input is the engine settings file of a start-up.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadSettings, data, size);
}
