#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ProcessHeap.h"

namespace
{
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Allocates, writes and frees 8 MB in 64 KB blocks, the way a frame's working memory comes and goes.
void OneFrame()
{
    std::vector<char*> blocks;
    for (int i = 0; i < 128; ++i)
    {
        char* block = static_cast<char*>(std::malloc(64 * 1024));
        std::memset(block, i, 64 * 1024);
        blocks.push_back(block);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
}
} // namespace

TEST(ProcessHeapTest, MemoryFreedInOneFrameIsReusedByTheNextWithoutPageFaults)
{
    Platform::KeepFreedHeapMemory();
    OneFrame(); // the first frame grows the heap
    const long before = MinorFaults();
    for (int frame = 0; frame < 20; ++frame)
        OneFrame();
    // Handed back at each free, every frame would fault its 2048 pages in again.
    EXPECT_LT(MinorFaults() - before, 100);
}
