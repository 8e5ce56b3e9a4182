// libFuzzer harness: every input is a font and one glyph set of it.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadFont, data, size);
}
