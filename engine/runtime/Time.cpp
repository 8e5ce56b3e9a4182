/*
 * Turns clock readings into per-frame deltas and a count of fixed steps, all kept in the one Time
 * instance, which must exist before any static call. Configure has to run before the first
 * MeasureFrame, which divides accumulated time by the fixed interval. Within a frame, MeasureFrame
 * comes first, and CountFrame then feeds the delta it stored to the moving average.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Clock.h"

namespace OrvelEngine
{
Time::Time()
    : frameCount(0), timeScale(1.0f), time(0.0f), firstFrame(true), deltaTime(0.0f),
      startClock(Clock::Milliseconds()), lastFrameClock(0.0f), maximumAllowedTimestep(0.0f),
      maximumParticleTimestep(0.0f), unscaledDeltaTime(0.0f), timeSinceSceneLoad(0.0f), fixedTimestep(0.0f),
      fixedStepInterval(0.0f), accumulator(0.0f), fixedStepsThisFrame(0), smoothDeltaTime(0.0f),
      smoothDeltaSMA(0), smoothing()
{
}

void Time::Configure(const float& maximumAllowedTimestep, const float& fixedTimestep, const int& smoothDeltaSMA)
{
    Time& self = *instance;
    self.maximumAllowedTimestep = maximumAllowedTimestep;
    self.smoothing.Resize(smoothDeltaSMA);
    self.smoothDeltaSMA = smoothDeltaSMA;
    self.fixedTimestep = fixedTimestep;
    // The two start equal, matching the initial time scale of 1; SetTimeScale later changes only
    // fixedTimestep.
    self.fixedStepInterval = fixedTimestep;
}

float Time::GetDeltaTime()
{
    return instance->deltaTime;
}

float Time::GetUnscaledDeltaTime()
{
    return instance->unscaledDeltaTime;
}

float Time::GetFixedTimestep()
{
    return instance->fixedTimestep;
}

float Time::GetFixedStepInterval()
{
    return instance->fixedStepInterval;
}

float Time::GetSmoothFrameRate()
{
    // smoothDeltaTime starts at 0, so the result is infinite until CountFrame has averaged in a
    // nonzero delta.
    return 1.0f / instance->smoothDeltaTime;
}

int& Time::GetFrameCount()
{
    return instance->frameCount;
}

float& Time::GetMaximumAllowedTimestep()
{
    return instance->maximumAllowedTimestep;
}

void Time::SetTimeScale(const float& scale)
{
    instance->timeScale = scale;
    // Derived from the unscaled interval, so repeated changes do not compound and a scale of 0 can
    // be undone: with 0.02, scale 0.5 gives 0.01 and scale 1 gives 0.02 again.
    instance->fixedTimestep = instance->fixedStepInterval * scale;
}

void Time::SetFixedTimestep(const float& step)
{
    instance->fixedTimestep = step;
}

void Time::SetMaximumAllowedTimestep(const float& step)
{
    instance->maximumAllowedTimestep = step;
}

void Time::SetMaximumParticleTimestep(const float& step)
{
    instance->maximumParticleTimestep = step;
}

void Time::ResetTimeSinceSceneLoad()
{
    instance->timeSinceSceneLoad = 0.0f;
}

void Time::MeasureFrame(const bool& singleStep)
{
    Time& self = *instance;
    float delta;
    if (self.firstFrame)
    {
        // Start-up took as long as it took; the first frame must not pay for it.
        self.firstFrame = false;
        delta = self.maximumAllowedTimestep;
    }
    else if (singleStep)
        delta = self.maximumAllowedTimestep;
    else
        delta = static_cast<float>((Clock::Milliseconds() - self.lastFrameClock) / 1000.0);

    self.unscaledDeltaTime = delta;
    self.deltaTime = self.unscaledDeltaTime * self.timeScale;
    self.time += self.deltaTime;
    self.fixedStepsThisFrame = 0;
    self.timeSinceSceneLoad += self.deltaTime;

    self.lastFrameClock = Clock::Milliseconds();

    // Strictly greater: an accumulator exactly one interval long waits for the next frame.
    self.accumulator += self.unscaledDeltaTime;
    // With an interval of 0.02 and 0.05 accumulated, two steps are counted and about 0.01 carries
    // over to the next frame. The interval must be positive, or the subtraction would never end
    // the loop.
    while (self.accumulator > self.fixedStepInterval)
    {
        self.fixedStepsThisFrame += 1;
        self.accumulator -= self.fixedStepInterval;
    }
}

void Time::CountFrame()
{
    Time& self = *instance;
    self.frameCount += 1;
    // The unscaled delta keeps the smoothed frame rate independent of the time scale.
    self.smoothing.Push(self.unscaledDeltaTime);
    self.smoothDeltaTime = self.smoothing.GetAverage();
}
} // namespace OrvelEngine
