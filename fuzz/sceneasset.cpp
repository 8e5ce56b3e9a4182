// libFuzzer harness: every input is an asset named from inside a scene, its first byte choosing the
// kind, and the scene is run.
#include "fuzz/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Readers::Fuzz(&Readers::ReadSceneAsset, data, size);
}
