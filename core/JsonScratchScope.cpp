#include "core/JsonScratchScope.h"

#include <cstdlib>

#include "core/Json.h"

namespace
{
int depth = 0;               // scopes alive
void* pool = nullptr;        // the kept memory, or null
std::size_t poolSize = 0;    // its size in bytes
int idleFrames = 0;          // frames since the last scope ended
} // namespace

JsonScratchScope::JsonScratchScope()
    : allocator(depth == 0 && pool != nullptr ? std::make_unique<rapidjson::MemoryPoolAllocator<>>(pool, poolSize)
                                              : std::make_unique<rapidjson::MemoryPoolAllocator<>>()),
      kept(allocator.get())
{
    ++depth;
    kept.Swap(JsonGlobalDocument);
}

JsonScratchScope::~JsonScratchScope()
{
    kept.Swap(JsonGlobalDocument);
    --depth;
    idleFrames = 0;
    if (depth != 0)
        return;
    // The next use is likely as large: keep room for all this one took, with a quarter more.
    const std::size_t used = allocator->Size();
    allocator.reset();
    if (used > poolSize)
    {
        std::free(pool);
        poolSize = used + used / 4;
        pool = std::malloc(poolSize);
        if (pool == nullptr)
            poolSize = 0;
    }
}

void JsonScratchScope::ReleasePool()
{
    if (depth != 0)
        return;
    std::free(pool);
    pool = nullptr;
    poolSize = 0;
}

void JsonScratchScope::FramePassed()
{
    if (pool != nullptr && ++idleFrames >= IdleFramesBeforeRelease)
        ReleasePool();
}

std::size_t JsonScratchScope::KeptBytes()
{
    return poolSize;
}
