// libFuzzer harness: every input is a prefab asset, as game scripts load it, instantiated and run for
// three frames.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadPrefab, data, size);
}
