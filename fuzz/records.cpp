// libFuzzer harness: every input is the player's records file, loaded, saved and loaded again.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadRecords, data, size);
}
