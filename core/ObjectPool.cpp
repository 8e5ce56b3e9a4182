#include "core/ObjectPool.h"

#include <cstdio>
#include <vector>

namespace System
{
void WriteObjectPoolReportToStderr(const String& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

// Constant-initialised, so it holds the default before any static initialiser runs (the log's
// initialiser may replace it).
ObjectPoolReportFunction ObjectPoolReport = &WriteObjectPoolReportToStderr;

namespace
{
// Every pool's runs of slots, sorted by address. Made on first use (pools register among the static
// initialisers, in no fixed order) and never destroyed, so lookups stay valid during exit.
std::vector<PoolBlock>& Blocks()
{
    static std::vector<PoolBlock>* blocks = new std::vector<PoolBlock>();
    return *blocks;
}

// Changes with every registration, so that a cached block is known to be current.
unsigned registryGeneration = 1;

// The first block that begins above the address.
std::vector<PoolBlock>::const_iterator FirstAbove(const std::vector<PoolBlock>& blocks, std::uintptr_t at)
{
    std::size_t low = 0;
    std::size_t high = blocks.size();
    while (low < high)
    {
        const std::size_t middle = (low + high) / 2;
        if (blocks[middle].begin <= at)
            low = middle + 1;
        else
            high = middle;
    }
    return blocks.begin() + static_cast<std::ptrdiff_t>(low);
}
} // namespace

void RegisterPoolBlock(const PoolBlock& block) noexcept
{
    try
    {
        std::vector<PoolBlock>& blocks = Blocks();
        blocks.insert(FirstAbove(blocks, block.begin), block);
        ++registryGeneration;
    }
    catch (...)
    {
        // Without its entry the block's objects hash by address: still correct, only not stable.
    }
}

void UnregisterPoolBlock(std::uintptr_t begin) noexcept
{
    std::vector<PoolBlock>& blocks = Blocks();
    for (auto it = blocks.begin(); it != blocks.end(); ++it)
        if (it->begin == begin)
        {
            blocks.erase(it);
            ++registryGeneration;
            return;
        }
}

bool FindPooledObjectKey(const void* address, std::int64_t& key, std::uint64_t& salt) noexcept
{
    // Lookups come in runs over one class (a cell of game objects, a set of colliders): the block
    // found last is tried first.
    thread_local PoolBlock last{0, 0, 1, 0, 0};
    thread_local unsigned lastGeneration = 0;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
    if (lastGeneration != registryGeneration || at < last.begin || at >= last.end)
    {
        const std::vector<PoolBlock>& blocks = Blocks();
        const auto above = FirstAbove(blocks, at);
        if (above == blocks.begin())
            return false;
        const PoolBlock& block = *(above - 1);
        if (at >= block.end)
            return false;
        last = block;
        lastGeneration = registryGeneration;
    }
    key = last.firstKey + static_cast<std::int64_t>((at - last.begin) / last.slotSize);
    salt = last.salt;
    return true;
}
} // namespace System
