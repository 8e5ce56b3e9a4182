/*
 * Times each drawn frame from one stored stamp per mark and writes the differences as a line of
 * text. The open file doubles as the on switch, so nothing is stamped before Open or after Close.
 */
#include "engine/runtime/FrameTimes.h"

#include <cstdlib>

namespace OrvelEngine
{
std::FILE* FrameTimes::file = nullptr;
std::chrono::steady_clock::time_point FrameTimes::stamps[MarkCount];

void FrameTimes::Open()
{
    const char* path = std::getenv("KM_FRAME_TIMES");
    // A file that is already open is kept, so a second call does not truncate it.
    if (path == nullptr || path[0] == '\0' || file != nullptr)
        return;
    file = std::fopen(path, "w");
    if (file == nullptr)
        return;
    std::setvbuf(file, nullptr, _IOLBF, 256);
    std::fputs("frame render other swap\n", file);
}

void FrameTimes::Close()
{
    if (file != nullptr)
        std::fclose(file);
    file = nullptr;
}

void FrameTimes::WriteFrame()
{
    if (file == nullptr)
        return;
    const auto micro = [](Mark from, Mark to) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(stamps[to] - stamps[from]).count());
    };
    const long long frame = micro(FrameStart, FrameEnd);
    const long long render = micro(RenderStart, RenderEnd);
    const long long swap = micro(SwapStart, FrameEnd);
    // With a frame of 16000, render 9000 and swap 5000, the rest is 2000.
    std::fprintf(file, "%lld %lld %lld %lld\n", frame, render, frame - render - swap, swap);
}
} // namespace OrvelEngine
