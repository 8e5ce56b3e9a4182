#pragma once
#include <chrono>
#include <cstdio>

namespace OrvelEngine
{
// The game loop's timing switch. With the environment variable KM_FRAME_TIMES naming a file when the
// game loop is created, every drawn frame appends one line to that file: the whole frame, the render
// pass (with the batched meshes sent), the rest of the engine's work (message pump, audio, the start,
// fixed, update and destroy passes, the editor, ImGui) and the buffer swap, in microseconds, separated
// by spaces. The first line names the columns. Lines are written as they come, so a reader may stop
// the program at any time. Unset, every mark is the test of one pointer and nothing is measured.
class FrameTimes
{
public:
    enum Mark
    {
        FrameStart,
        RenderStart,
        RenderEnd,
        SwapStart,
        FrameEnd,
        MarkCount
    };

    // Opens the file named by KM_FRAME_TIMES, if any; Close ends it. The game loop calls both.
    static void Open();
    static void Close();

    static bool On() { return file != nullptr; }
    static void Stamp(Mark mark)
    {
        if (file != nullptr)
            stamps[mark] = std::chrono::steady_clock::now();
    }
    // Writes the line of a frame whose marks were all stamped; nothing when off.
    static void WriteFrame();

private:
    static std::FILE* file; // null: off
    static std::chrono::steady_clock::time_point stamps[MarkCount];
};
} // namespace OrvelEngine
