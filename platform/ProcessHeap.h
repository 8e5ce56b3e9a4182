#pragma once

namespace Platform
{
// Makes the process heap keep what is freed for the next allocation, as the system heap of the
// platform the game was made for does, instead of handing it back to the system at every free.
// The software renderer allocates and frees megabytes of working memory every frame; returned to the
// system, each page of it costs a page fault when it is touched again, which made those faults the
// largest single cost of a frame. What the program computes is unchanged; its resident size stays what
// the busiest frame needs. Call once, first thing in `main`, before any thread starts.
void KeepFreedHeapMemory();
} // namespace Platform
