// libFuzzer harness: every input is a physics material.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadPhysicsMaterial, data, size);
}
