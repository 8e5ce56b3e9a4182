// libFuzzer harness: every input is an animator controller.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadController, data, size);
}
