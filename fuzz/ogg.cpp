// libFuzzer harness: every input is an Ogg Vorbis sound clip.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadOgg, data, size);
}
