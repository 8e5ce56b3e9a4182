// libFuzzer harness: every input is a ".png" texture.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadPng, data, size);
}
