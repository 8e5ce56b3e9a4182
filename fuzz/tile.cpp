// libFuzzer harness: every input is a tile.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadTile, data, size);
}
