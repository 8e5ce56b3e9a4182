#include "platform/ProcessHeap.h"

#include <malloc.h>

namespace Platform
{
namespace
{
// Free memory at the top of a heap is handed back only beyond this much.
constexpr int KeptFreeBytes = 256 * 1024 * 1024;
// Blocks up to this size come from the heap, so they are reused; larger ones are mapped on their own.
// It is the largest size the allocator itself would grow its limit to.
constexpr int LargestHeapBlock = 32 * 1024 * 1024;
} // namespace

void KeepFreedHeapMemory()
{
    mallopt(M_TRIM_THRESHOLD, KeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
}
} // namespace Platform
