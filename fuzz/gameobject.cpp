// libFuzzer harness: every input is a prefab file opened and saved back by the editor's prefab window.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadGameObject, data, size);
}
