// libFuzzer harness: every input is a scene file, loaded by a scene change and run for three frames.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadScene, data, size);
}
