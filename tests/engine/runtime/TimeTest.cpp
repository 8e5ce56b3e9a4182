#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "tests/engine/runtime/FakeClock.h"

using OrvelEngine::Time;

namespace
{
// A clock at 1000 ms when Time is created, and Time configured with steps of a quarter second (exact
// in binary, so the accumulator's sums are exact too) unless a test configures its own.
class TimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeClock::Set(1000.0f);
        Time::Instantiate();
    }
    void TearDown() override { Time::Destroy(); }

    // One frame that lasts milliseconds by the clock.
    void Frame(float milliseconds, bool singleStep = false)
    {
        FakeClock::Advance(milliseconds);
        Time::MeasureFrame(singleStep);
        Time::CountFrame();
    }

    FakeClock clock;
};

TEST_F(TimeTest, CreationReadsTheClockAndStartsAtScaleOne)
{
    EXPECT_EQ(Time::instance->startClock, 1000.0f);
    EXPECT_EQ(Time::instance->timeScale, 1.0f);
    EXPECT_TRUE(Time::instance->firstFrame);
    EXPECT_EQ(Time::GetFrameCount(), 0);
}

TEST_F(TimeTest, ConfigureSetsBothStepsTheBudgetAndTheAverageWindow)
{
    Time::Configure(0.1f, 0.02f, 60);
    EXPECT_EQ(Time::GetMaximumAllowedTimestep(), 0.1f);
    EXPECT_EQ(Time::GetFixedTimestep(), 0.02f);
    EXPECT_EQ(Time::GetFixedStepInterval(), 0.02f);
    EXPECT_EQ(Time::instance->smoothDeltaSMA, 60);
    EXPECT_EQ(Time::instance->smoothing.count, 60);
}

TEST_F(TimeTest, FirstFrameLastsTheMaximumStepWhateverStartUpTook)
{
    Time::Configure(0.1f, 0.02f, 60);
    Time::SetTimeScale(0.5f);
    Frame(5000.0f);
    EXPECT_EQ(Time::GetUnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::GetDeltaTime(), 0.05f);
    EXPECT_FALSE(Time::instance->firstFrame);
    EXPECT_EQ(Time::instance->lastFrameClock, 6000.0f);
    // The average still counts its 59 initial zeros.
    EXPECT_FLOAT_EQ(Time::instance->smoothDeltaTime, 0.1f / 60.0f);
}

TEST_F(TimeTest, LaterFramesLastTheClockTimeSinceTheLastMeasurement)
{
    Time::Configure(0.1f, 0.02f, 60);
    Frame(0.0f);
    Frame(16.0f);
    EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), 0.016f);
    EXPECT_EQ(Time::GetFrameCount(), 2);
}

TEST_F(TimeTest, EditorSingleStepLastsTheMaximumStep)
{
    Time::Configure(0.1f, 0.02f, 60);
    Frame(0.0f);
    Frame(3000.0f, true);
    EXPECT_EQ(Time::GetUnscaledDeltaTime(), 0.1f);
    // The next frame is measured from the single step's own reading.
    Frame(20.0f);
    EXPECT_FLOAT_EQ(Time::GetUnscaledDeltaTime(), 0.02f);
}

// Fixed steps are counted while the accumulator is strictly greater than the interval; what is left
// carries over to the next frame.
TEST_F(TimeTest, FixedStepsFollowTheAccumulator)
{
    struct Case
    {
        float milliseconds; // length of the frame by the clock (the first frame lasts the maximum step)
        int steps;          // fixed steps due
        float accumulator;  // carried to the next frame
    };
    const Case cases[] = {
        {0.0f, 0, 0.25f},     // exactly one interval: no step, the 0.25 carries over
        {250.0f, 1, 0.25f},   // 0.5: one step, one interval left, still not more than one
        {125.0f, 1, 0.125f},  // 0.375
        {1000.0f, 4, 0.125f}, // 1.125: a stall pays out the whole second at once
        {0.0f, 0, 0.125f},
    };
    Time::Configure(0.25f, 0.25f, 4);
    int frame = 0;
    for (const Case& c : cases)
    {
        Frame(c.milliseconds);
        EXPECT_EQ(Time::instance->fixedStepsThisFrame, c.steps) << "frame " << frame;
        EXPECT_EQ(Time::instance->accumulator, c.accumulator) << "frame " << frame;
        ++frame;
    }
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimeAndThePhysicsStepButNotTheCount)
{
    Time::Configure(0.25f, 0.25f, 2);
    Frame(0.0f);
    Time::SetTimeScale(0.0f);
    Frame(500.0f);
    EXPECT_EQ(Time::GetDeltaTime(), 0.0f);
    EXPECT_EQ(Time::GetFixedTimestep(), 0.0f);
    EXPECT_EQ(Time::GetUnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(Time::instance->fixedStepsThisFrame, 2);
    EXPECT_EQ(Time::GetSmoothFrameRate(), 1.0f / 0.375f);
    EXPECT_EQ(Time::instance->time, 0.25f);
    EXPECT_EQ(Time::instance->timeSinceSceneLoad, 0.25f);
}

TEST_F(TimeTest, SetFixedTimestepChangesOnlyThePhysicsStepUntilTheNextScaleChange)
{
    Time::Configure(0.25f, 0.25f, 2);
    Time::SetFixedTimestep(0.1f);
    EXPECT_EQ(Time::GetFixedTimestep(), 0.1f);
    EXPECT_EQ(Time::GetFixedStepInterval(), 0.25f);
    Time::SetTimeScale(2.0f);
    EXPECT_EQ(Time::GetFixedTimestep(), 0.5f);
}

TEST_F(TimeTest, TimeSinceSceneLoadSumsScaledDeltasUntilReset)
{
    Time::Configure(0.25f, 0.25f, 2);
    Frame(0.0f);
    Time::SetTimeScale(2.0f);
    Frame(125.0f);
    EXPECT_EQ(Time::instance->timeSinceSceneLoad, 0.5f);
    Time::ResetTimeSinceSceneLoad();
    Frame(125.0f);
    EXPECT_EQ(Time::instance->timeSinceSceneLoad, 0.25f);
    EXPECT_EQ(Time::instance->time, 0.75f);
}
} // namespace
