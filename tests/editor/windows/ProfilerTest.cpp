/*
 * Checks how a profiler turns clock readings into section times, frame averages and the
 * percentages its window shows. The fixture swaps the clock for a counter, so a test sets the
 * length of a sample or frame by adding nanoseconds. BeginSample and EndSample add to a section's
 * running time; the next NewFrame moves that into the section's average and starts again from
 * zero. The last test draws one frame in its own ImGui context and searches the logged text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <imgui_internal.h>

#include "editor/core/Dock.h"
#include "editor/windows/Profiler.h"
#include "engine/runtime/Time.h"

namespace
{
using OrvelEditor::Windows::Profiler;

// A steady clock the test moves by hand, in nanoseconds.
std::int64_t fakeNow = 0;

class ProfilerTest : public ::testing::Test
{
protected:
    ProfilerTest() : profiler("Profiler##4", true)
    {
        fakeNow = 0;
        // The clock belongs to the class, not to one object, so the destructor has to take it out
        // again or later profilers would go on reading fakeNow.
        Profiler::SetClock([] { return fakeNow; });
        profiler.Init(4);
    }
    ~ProfilerTest() override { Profiler::SetClock(nullptr); }

    // One sample of the given length in nanoseconds, added to section.
    void Sample(int section, std::int64_t nanoseconds)
    {
        profiler.BeginSample();
        fakeNow += nanoseconds;
        profiler.EndSample(section);
    }

    Profiler profiler;
};

TEST_F(ProfilerTest, InitSizesEveryAverageAndNamesTheTenSections)
{
    const char* names[] = {"Input", "Audio", "Update", "Physics", "Collision", "Tilemap Collision",
                           "Draw", "Editor", "Render", "AI"};
    EXPECT_EQ(profiler.frameTimes.count, 4);
    for (int i = 0; i < Profiler::sectionCount; ++i)
    {
        EXPECT_EQ(profiler.sections[i].name, names[i]);
        EXPECT_EQ(profiler.sections[i].average.count, 4);
    }

    // An absent setting (0) still leaves room for one sample in every ring.
    Profiler unset("Profiler##4", true);
    unset.Init(0);
    EXPECT_EQ(unset.frameTimes.count, 1);
    EXPECT_EQ(unset.sections[9].average.count, 1);
}

TEST_F(ProfilerTest, SamplesAddWholeMicrosecondsAndFramesPushThem)
{
    profiler.NewFrame(); // the first frame only records its start
    EXPECT_EQ(profiler.frameTimes.sum, 0.0f);

    Sample(3, 2999);
    Sample(3, 1500); // a second physics step in the same frame adds to the first
    Sample(7, 10000);
    // A sample is cut to whole microseconds before it is added: 2999 ns gives 2 and 1500 ns gives
    // 1, so 3. Cutting the total of 4499 ns would give 4.
    EXPECT_EQ(profiler.sections[3].accumulated, 3.0f);
    fakeNow += 6501;
    profiler.NewFrame();

    // 2999 + 1500 + 10000 + 6501 = 21000 ns have passed since the first NewFrame.
    EXPECT_EQ(profiler.frameTimes.sum, 21.0f);
    EXPECT_EQ(profiler.sections[3].average.sum, 3.0f);
    EXPECT_EQ(profiler.sections[7].average.sum, 10.0f);
    EXPECT_EQ(profiler.sections[3].accumulated, 0.0f);
    EXPECT_EQ(profiler.sections[9].average.sum, 0.0f);
}

TEST_F(ProfilerTest, AClosedWindowMeasuresNothingButFramesGoOn)
{
    profiler.NewFrame();
    profiler.open = false;
    Sample(2, 50000);
    fakeNow += 1000;
    profiler.NewFrame();
    EXPECT_EQ(profiler.sections[2].average.sum, 0.0f);
    // The frame still includes the time of the ignored sample: 50000 + 1000 ns.
    EXPECT_EQ(profiler.frameTimes.sum, 51.0f);
}

TEST_F(ProfilerTest, ASectionOutsideTheTenIsIgnored)
{
    Sample(10, 5000);
    Sample(-1, 5000);
    for (const Profiler::Section& section : profiler.sections)
        EXPECT_EQ(section.accumulated, 0.0f);
}

TEST(ProfilerPercentLine, TheShareIsTruncatedAndAnEmptyFrameShowsNone)
{
    struct Case
    {
        float average;
        float frame;
        const char* expected;
    };
    // 339.9 of 1000 is 33.99 percent, cut to 33. A frame of 0 must give 0 even with an average of
    // 5, where dividing has no finite result.
    const Case cases[] = {
        {250.0f, 1000.0f, "Draw 25%"},
        {339.9f, 1000.0f, "Draw 33%"},
        {0.0f, 1000.0f, "Draw 0%"},
        {0.0f, 0.0f, "Draw 0%"},
        {5.0f, 0.0f, "Draw 0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Profiler::PercentLine("Draw", c.average, c.frame), c.expected) << c.average << " of " << c.frame;
    EXPECT_EQ(Profiler::MiscLine(250.0f, 1000.0f), "Misc 75%");
    // Misc is what remains of 100 percent, so an empty frame's share of 0 leaves all of it.
    EXPECT_EQ(Profiler::MiscLine(0.0f, 0.0f), "Misc 100%");
}

// What the open window shows, as ImGui's text log of one frame records it.
TEST_F(ProfilerTest, TheWindowShowsEachShareWithOnePercentSign)
{
    OrvelEngine::Time::Instantiate();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels builds the font atlas, which ImGui::NewFrame needs here as no renderer
    // backend is set up.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);

    profiler.NewFrame();
    Sample(6, 250000);
    fakeNow += 750000;
    profiler.NewFrame();

    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoTitleBar);
    ImGui::LogToBuffer();
    OrvelEditor::BeginDockspace();
    profiler.Draw();
    OrvelEditor::EndDockspace();
    // Copied before LogFinish, which empties the buffer.
    const std::string shown = ImGui::GetCurrentContext()->LogBuffer.c_str();
    ImGui::LogFinish();
    ImGui::End();
    ImGui::Render();
    OrvelEditor::ShutdownDock();
    ImGui::DestroyContext();
    OrvelEngine::Time::Destroy();

    // One frame of 1000 microseconds, a quarter of it drawing.
    EXPECT_NE(shown.find("Draw 25%\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("AI 0%\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Misc 75%"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("%%"), std::string::npos) << shown;
}
} // namespace
