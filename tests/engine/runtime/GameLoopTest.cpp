#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/KeyCode.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Win32.h"
#include "tests/engine/runtime/EngineFixture.h"
#include "tests/engine/runtime/FakeClock.h"

using OrvelEngine::Application;
using OrvelEngine::GameLoop;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Time;

namespace
{
// A started engine on a fake clock: maximum step 0.25 s, fixed step 0.125 s, not running in the
// background.
class GameLoopTest : public EngineFixture
{
protected:
    GameLoopTest()
    {
        FakeClock::Set(0.0f);
        Start({{"runInBackground", "false"}});
    }

    static int LogCount(const std::string& line)
    {
        std::istringstream in(Log());
        int count = 0;
        for (std::string each; std::getline(in, each);)
            count += each == line;
        return count;
    }

    FakeClock clock;
};

// Each fixed step here takes the given wall time; once the steps of a frame have used more than the
// maximum allowed timestep, the rest are dropped.
TEST_F(GameLoopTest, FixedStepsStopOnceTheyUsedTheFramesBudget)
{
    struct Case
    {
        float stepMilliseconds;
        int due;
        int run;
    };
    const Case cases[] = {
        // First, while the clock readings are exact: a budget used exactly is not yet over.
        {125.0f, 10, 3},
        {0.0f, 10, 10}, {100.0f, 10, 3}, {300.0f, 10, 1}, {100.0f, 0, 0}, {400.0f, 2, 1},
    };
    static float stepMilliseconds;
    for (const Case& c : cases)
    {
        stepMilliseconds = c.stepMilliseconds;
        const int run = GameLoop::RunFixedSteps(c.due, [] { FakeClock::Advance(stepMilliseconds); });
        EXPECT_EQ(run, c.run) << c.stepMilliseconds << " ms, " << c.due << " due";
    }
}

TEST_F(GameLoopTest, EveryFrameIsCountedAndMeasured)
{
    GameLoop::Frame();
    FakeClock::Advance(50.0f);
    GameLoop::Frame();
    EXPECT_EQ(Time::GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::instance->smoothDeltaTime, (0.25f + 0.05f) / 4.0f);
}

TEST_F(GameLoopTest, InputOfAPauseReachesTheFirstFrameAfterItQuitChordIncluded)
{
    GameLoop::Frame();
    Application::instance->paused = true;
    Input::SetKeyState(KeyCode::Space, true);
    Input::SetRawKeyState(KeyCode::LeftAlternate, true);
    Input::SetRawKeyState(KeyCode::F4, true);
    Input::SetMouseScroll(1.0f);

    GameLoop::Frame();
    EXPECT_EQ(Time::GetFrameCount(), 2);
    EXPECT_FALSE(GameLoop::instance->quit);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::instance->mouseScroll, 1.0f);

    Application::instance->paused = false;
    GameLoop::Frame();
    // The frame that saw the chord ran to its end: its per-frame input is cleared, held keys stay.
    EXPECT_TRUE(GameLoop::instance->quit);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetRawKeyDown(KeyCode::F4));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetRawKey(KeyCode::LeftAlternate));
    EXPECT_EQ(Input::instance->mouseScroll, 0.0f);
}

TEST_F(GameLoopTest, QuitChordNeedsAnAltKeyHeldAndF4PressedThisFrame)
{
    struct Case
    {
        KeyCode held; // held from an earlier frame
        bool f4;      // F4 pressed this frame
        bool quits;
    };
    const Case cases[] = {
        {KeyCode::LeftAlternate, true, true},
        {KeyCode::RightAlternate, true, true},
        {KeyCode::LeftControl, true, false},
        {KeyCode::LeftAlternate, false, false},
    };
    for (const Case& c : cases)
    {
        GameLoop::instance->quit = false;
        Input::SetRawKeyState(c.held, true);
        GameLoop::Frame();
        if (c.f4)
            Input::SetRawKeyState(KeyCode::F4, true);
        GameLoop::Frame();
        EXPECT_EQ(GameLoop::instance->quit, c.quits) << static_cast<int>(c.held) << " " << c.f4;
        Input::SetRawKeyState(KeyCode::F4, false);
        Input::SetRawKeyState(c.held, false);
    }
}

TEST_F(GameLoopTest, RunEndsAfterTheFrameThatSetQuit)
{
    Input::SetRawKeyState(KeyCode::LeftAlternate, true);
    Input::SetRawKeyState(KeyCode::F4, true);
    GameLoop::Run();
    EXPECT_EQ(Time::GetFrameCount(), 1);
}

TEST_F(GameLoopTest, AnUnbalancedMatrixStackIsReportedEveryFrameUntilPopped)
{
    const std::string error = "ERROR____ : Matrix3x3Stack push not equals pop this frame.";
    OrvelEngine::MatrixStack::Push(OrvelEngine::Matrix3x3::CreateTranslation(OrvelEngine::Vector2(1.0f, 2.0f)));
    GameLoop::Frame();
    GameLoop::Frame();
    // The log counts the second report instead of writing it again.
    EXPECT_EQ(LogCount(error), 1);
    EXPECT_EQ(LogCount("ERROR____ : The entry above was repeated 1 more time"), 1);
    // Each frame starts from the identity all the same.
    EXPECT_EQ(OrvelEngine::MatrixStack::GetCurrent().GetTranslation().x, 0.0f);

    OrvelEngine::MatrixStack::Pop();
    GameLoop::Frame();
    EXPECT_EQ(LogCount(error), 1);
    EXPECT_EQ(LogCount("ERROR____ : The entry above was repeated 1 more time"), 1);
}

// Paused, or with the window minimised, the loop rests: the clock and the messages go on, nothing
// else; the first frame after the rest runs in full again.
TEST_F(GameLoopTest, APausedOrMinimisedFrameUpdatesNothingButTheClock)
{
    const std::string error = "ERROR____ : Matrix3x3Stack push not equals pop this frame.";
    GameLoop::Frame();
    OrvelEngine::MatrixStack::Push(OrvelEngine::Matrix3x3());
    for (const bool minimised : {false, true})
    {
        SCOPED_TRACE(minimised ? "minimised" : "paused");
        if (minimised)
            OrvelEngine::Plugins::Win32::GetHWND()->Minimize();
        else
            Application::instance->paused = true;
        const int frames = Time::GetFrameCount();
        FakeClock::Advance(100.0f);
        GameLoop::Frame();
        EXPECT_EQ(Time::GetFrameCount(), frames + 1);
        EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), 0.1f);
        EXPECT_EQ(LogCount(error), 0);
        Application::instance->paused = false;
        OrvelEngine::Plugins::Win32::GetHWND()->Restore();
    }
    GameLoop::Frame();
    EXPECT_EQ(LogCount(error), 1);
    OrvelEngine::MatrixStack::Pop();
}
// The timing switch, set before the engine starts.
struct FrameTimesFile
{
    FrameTimesFile() { setenv("KM_FRAME_TIMES", path.c_str(), 1); }
    ~FrameTimesFile() { unsetenv("KM_FRAME_TIMES"); }
    std::string path = testing::TempDir() + "frame-times.txt";
};

class FrameTimesTest : public FrameTimesFile, public GameLoopTest
{
};

// A header, then one line of four numbers for every drawn frame (none for a paused one), written as
// the frame ends; the whole frame covers the render pass and the swap.
TEST_F(FrameTimesTest, EachDrawnFrameWritesOneLineOfItsTimes)
{
    GameLoop::Frame();
    Application::instance->paused = true;
    GameLoop::Frame();
    Application::instance->paused = false;
    GameLoop::Frame();
    std::ifstream file(path);
    std::string header;
    std::getline(file, header);
    EXPECT_EQ(header, "frame render other swap");
    int lines = 0;
    for (long long frame, render, other, swap; file >> frame >> render >> other >> swap; ++lines)
    {
        EXPECT_GE(frame, render + swap);
        EXPECT_EQ(other, frame - render - swap);
    }
    EXPECT_EQ(lines, 2);
}
} // namespace
