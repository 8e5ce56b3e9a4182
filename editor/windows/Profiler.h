#pragma once
#include <cstdint>

#include "core/SimpleMovingAverage.h"
#include "core/String.h"
#include "editor/core/Window.h"
#include "engine/runtime/ProfilerSection.h"

namespace OrvelEditor::Windows
{
// The "Profiler" window: the mouse position, the editor camera, the smoothed frame rate, a graph of
// recent frame times, and the share of the average frame that each of ten sections of the frame took.
//
// It also owns the measurements. The engine's passes mark sections through the editor system
// (BeginSample, then EndSample with the section's index), and the editor's frame start hands each
// frame over (NewFrame), which pushes the frame time and every section's total into moving averages.
// Sections are measured only while the window is open; frames are pushed open or not, so a closed
// window's section averages fill with zeros. There is one start time: samples do not nest.
class Profiler : public Window
{
public:
    static constexpr int sectionCount = static_cast<int>(OrvelEngine::ProfilerSection::Count);

    struct Section
    {
        String name;                 // empty until Init
        SimpleMovingAverage average; // per-frame totals in microseconds
        float accumulated;           // microseconds measured in the current frame
    };

    // Steady-clock readings in nanoseconds; tests install their own.
    using NanosecondClock = std::int64_t (*)();

    Profiler(const String& title, const bool& open);
    ~Profiler() override = default;

    // Gives every average sampleCount zero samples (at least one) and names the sections.
    void Init(const int& sampleCount);
    void BeginSample();
    // Adds the whole microseconds since the last BeginSample to the section (0 to 9; any other index
    // is ignored).
    void EndSample(const int& section);
    void NewFrame();
    void Draw() override;
    // A 300 by 50 line plot of the average's samples, oldest first, named by name.
    static void DrawGraph(const String& name, const SimpleMovingAverage& average);

    // The text of one section line: name, a blank, the truncated percentage of frame that average
    // is, and a percent sign. A frame average of 0 gives 0.
    static String PercentLine(const String& name, const float& average, const float& frame);
    // The "Misc" line: the truncated share of frame that the sections' sum leaves; 100 for a frame
    // average of 0.
    static String MiscLine(const float& sum, const float& frame);

    // Null restores the steady clock.
    static void SetClock(NanosecondClock clock);
    static std::int64_t Now();

    Section sections[sectionCount];
    SimpleMovingAverage frameTimes; // frame durations in microseconds
    std::int64_t lastFrameStart;    // clock reading of the last frame start, nanoseconds
    std::int64_t sampleStart;       // clock reading of the last BeginSample, nanoseconds
    bool firstFrame;                // the next NewFrame only records the time

private:
    static inline NanosecondClock clock = nullptr; // null: the steady clock
};
} // namespace OrvelEditor::Windows
