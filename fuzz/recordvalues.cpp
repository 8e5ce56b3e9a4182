// libFuzzer harness: every input is the player's records file, then used by a scene of the game that reads it.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadRecordValues, data, size);
}
