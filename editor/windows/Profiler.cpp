/*
 * Times sections of a frame and shows their shares as text. Init has to run first, because it
 * sizes the averages that NewFrame pushes into. BeginSample and EndSample add durations to a
 * section's running total, and NewFrame moves these totals into the averages and clears them. Draw
 * only reads those averages, so it can run at any point of the frame. Clock readings stay in
 * integer nanoseconds, and the averages hold microseconds as floats.
 */
#include "editor/windows/Profiler.h"

#include <chrono>
#include <cstdio>

#include <imgui.h>

#include "core/ObjectPool.h"
#include "core/Vector2.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/Time.h"

namespace OrvelEditor::Windows
{
namespace
{
// Indexed by the same number that EndSample receives, so the order has to follow ProfilerSection.
// A missing entry would compile and leave a null pointer for Init to assign.
const char* const sectionNames[Profiler::sectionCount] = {
    "Input", "Audio", "Update", "Physics", "Collision", "Tilemap Collision", "Draw", "Editor", "Render", "AI",
};

std::int64_t SteadyNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Truncated towards zero; a frame average of 0 (the first frame) counts as no share at all.
int Percent(const float& part, const float& frame)
{
    if (frame == 0.0f)
        return 0;
    // For example, 2500 of 16000 microseconds is 15.625 percent and returns 15.
    return static_cast<int>(part / frame * 100.0f);
}
} // namespace

Profiler::Profiler(const String& title, const bool& open)
    : Window(title, open), sections(), lastFrameStart(0), sampleStart(0), firstFrame(true)
{
}

void Profiler::Init(const int& sampleCount)
{
    // An absent profilerSMA reads as 0; a window of one sample keeps every push inside the rings.
    const int count = sampleCount < 1 ? 1 : sampleCount;
    // The frame and section averages get the same length, so Draw divides averages taken over the
    // same frames.
    frameTimes.Resize(count);
    for (int i = 0; i < sectionCount; ++i)
    {
        sections[i].average.Resize(count);
        sections[i].name = sectionNames[i];
    }
}

void Profiler::BeginSample()
{
    if (open)
        sampleStart = Now();
}

void Profiler::EndSample(const int& section)
{
    if (!open || section < 0 || section >= sectionCount)
        return;
    // The division is done on integers, so 2500900 ns adds 2500. Adding instead of assigning lets
    // a section be measured several times in one frame.
    sections[section].accumulated += static_cast<float>((Now() - sampleStart) / 1000);
}

void Profiler::NewFrame()
{
    const std::int64_t now = Now();
    // On the first call lastFrameStart is still 0, and the difference would be the clock's whole
    // reading instead of a frame's length.
    if (firstFrame)
        firstFrame = false;
    else
    {
        frameTimes.Push(static_cast<float>((now - lastFrameStart) / 1000));
        for (Section& section : sections)
        {
            section.average.Push(section.accumulated);
            section.accumulated = 0.0f;
        }
    }
    // Uses the reading taken at the top, so the time spent pushing counts towards the next frame
    // and no gap opens between frames.
    lastFrameStart = now;
}

String Profiler::PercentLine(const String& name, const float& average, const float& frame)
{
    return name + " " + std::to_string(Percent(average, frame)) + "%";
}

String Profiler::MiscLine(const float& sum, const float& frame)
{
    // For example, a sum of 12000 in a frame of 16000 leaves 25. A sum above the frame gives a
    // negative number.
    const int misc = frame == 0.0f ? 100 : static_cast<int>((1.0f - sum / frame) * 100.0f);
    return "Misc " + std::to_string(misc) + "%";
}

void Profiler::Draw()
{
    if (BeginDock(title.c_str(), &open, 0))
    {
        ImGui::TextDisabled("Mouse Position");
        if (ImGui::IsMousePosValid())
        {
            const ImVec2 mouse = ImGui::GetIO().MousePos;
            ImGui::TextUnformatted(OrvelEngine::Vector2(mouse.x, mouse.y).ToString().c_str());
        }
        else
            ImGui::TextUnformatted("Mouse Position: <invalid>");
        ImGui::Separator();

        const EditorSystem* editor = EditorSystem::instance;
        if (editor != nullptr && editor->enabled && editor->keptScene == nullptr)
        {
            const OrvelEngine::EditorCamera& camera = editor->sceneCamera;
            ImGui::TextDisabled("Editor Camera Position");
            ImGui::TextUnformatted(camera.position.ToString().c_str());
            ImGui::Separator();
            ImGui::TextDisabled("Editor Camera OrthographicSize");
            ImGui::Text("%f", camera.orthographicSize);
            ImGui::Separator();
        }

        ImGui::Text("FPS: %f", OrvelEngine::Time::GetSmoothFrameRate());
        // The graph shows the engine's own smoothing samples, while the percentages below use this
        // window's frameTimes.
        DrawGraph("Frame Time", OrvelEngine::Time::instance->smoothing);

        const float frame = frameTimes.GetAverage();
        float sum = 0.0f;
        for (const Section& section : sections)
        {
            const float average = section.average.GetAverage();
            ImGui::TextUnformatted(PercentLine(section.name, average, frame).c_str());
            // Adds the untruncated average, so the rounding of the single lines does not build up
            // in the Misc line.
            sum += average;
        }
        ImGui::TextUnformatted(MiscLine(sum, frame).c_str());
    }
    EndDock();
}

void Profiler::DrawGraph(const String& name, const SimpleMovingAverage& average)
{
    float maximum = 0.0f;
    float minimum = 1e9f;
    // The smaller of the two counts keeps each index inside the ring.
    const int count = static_cast<int>(average.ring.Count()) < average.count ? static_cast<int>(average.ring.Count())
                                                                             : average.count;
    for (int i = 0; i < count; ++i)
    {
        const float value = average.ring[static_cast<uint64_t>(i)];
        if (value > maximum)
            maximum = value;
        if (value < minimum)
            minimum = value;
    }
    // With no samples there is no element 0 whose address could be passed on.
    if (count == 0)
        return;
    const String label = "##" + name;
    // PlotLines starts at the offset and wraps: with 4 samples and index 1 it reads 1, 2, 3, 0.
    ImGui::PlotLines(label.c_str(), &average.ring[0], count, average.index, name.c_str(), minimum, maximum,
                     ImVec2(300.0f, 50.0f), sizeof(float));
}

void Profiler::SetClock(NanosecondClock replacement)
{
    clock = replacement;
}

std::int64_t Profiler::Now()
{
    // Readings are only compared with each other, so changing the clock between BeginSample and
    // EndSample would subtract two unrelated time bases.
    return clock != nullptr ? clock() : SteadyNanoseconds();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::Profiler, 1);
