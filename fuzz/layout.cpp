// libFuzzer harness: every input is the editor's imgui.ini, read and drawn for two frames.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadLayout, data, size);
}
