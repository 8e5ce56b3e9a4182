// libFuzzer harness: every input is a shader file, built into the game's program as its vertex and as its fragment shader.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadShader, data, size);
}
