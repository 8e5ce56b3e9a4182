#pragma once
#include "core/SimpleMovingAverage.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
// The frame clock. Scripts, animators, particles and fades read the scaled delta; the editor and the
// frame-rate display read the unscaled and smoothed ones; physics steps with the fixed timestep.
//
// The number of fixed steps follows unscaled time (an accumulator of unscaled deltas), while each
// step integrates fixedTimestep, which follows the time scale: at a time scale of 0 the fixed updates
// keep running with a physics step of 0. Fixed steps are counted every frame, also while the game
// does not run (application paused, editor editing or paused); the loop then drops them, so the
// accumulator never piles up.
//
// Every operation is static and works on the one instance, which the front end creates after the
// scene manager and configures once the initial scene is loaded. Times are in seconds unless a name
// says otherwise; clock readings are Clock milliseconds.
class Time : public Orvel::Singleton<Time>
{
public:
    Time();
    ~Time() override = default;

    // Called once at start-up with the configuration's values.
    static void Configure(const float& maximumAllowedTimestep, const float& fixedTimestep, const int& smoothDeltaSMA);

    static float GetDeltaTime();
    static float GetUnscaledDeltaTime();
    static float GetFixedTimestep();
    static float GetFixedStepInterval();
    // 1 / smoothDeltaTime: the frame rate the editor's profiler shows.
    static float GetSmoothFrameRate();
    static int& GetFrameCount();
    static float& GetMaximumAllowedTimestep();

    // Also rescales the physics step: fixedTimestep = fixedStepInterval * scale.
    static void SetTimeScale(const float& scale);
    // The physics step only; the accumulator's interval stays, and the next SetTimeScale overwrites it.
    static void SetFixedTimestep(const float& step);
    static void SetMaximumAllowedTimestep(const float& step);
    static void SetMaximumParticleTimestep(const float& step);
    // Called by the scene manager on every load, unload and new scene.
    static void ResetTimeSinceSceneLoad();

    // Start of a frame: measures its delta and counts the fixed steps due. The first frame, and a
    // frame the editor single-steps, last maximumAllowedTimestep whatever the clock says.
    static void MeasureFrame(const bool& singleStep);
    // End of a frame, paused or not: counts it and feeds the smoothed delta.
    static void CountFrame();

    int frameCount;               // frames run; +1 at the end of every frame, paused or not
    float timeScale;              // unscaled to scaled time; 1 at creation, 0 pauses the game's time
    float time;                   // sum of every scaled delta
    bool firstFrame;              // the next frame is the first; cleared by its measurement
    float deltaTime;              // this frame's scaled delta: unscaledDeltaTime * timeScale
    float startClock;             // clock reading (ms) when Time was created
    float lastFrameClock;         // clock reading (ms) taken right after this frame's delta was measured
    float maximumAllowedTimestep; // delta of the first and single-stepped frames; wall-time budget of one frame's fixed steps
    float maximumParticleTimestep; // set by the editor's time settings only
    float unscaledDeltaTime;      // wall-clock length of the last frame, >= 0
    float timeSinceSceneLoad;     // sum of scaled deltas since the last scene load
    float fixedTimestep;          // step handed to physics: fixedStepInterval * timeScale after each scale change
    float fixedStepInterval;      // unscaled length of one fixed step of the accumulator, > 0 once configured
    float accumulator;            // unscaled time not yet paid out as fixed steps, 0 <= accumulator <= fixedStepInterval after a measurement
    int fixedStepsThisFrame;      // fixed steps due this frame
    float smoothDeltaTime;        // moving average of unscaledDeltaTime over smoothDeltaSMA frames
    int smoothDeltaSMA;           // window of that average, in frames; >= 1 once configured
    SimpleMovingAverage smoothing; // the samples of the average; its initial zeros count until the window fills
};
} // namespace OrvelEngine
