#pragma once

namespace OrvelEngine
{
// The engine's one wall clock, in milliseconds since the process started. The frame clock measures
// every delta with it and the scene manager uses it to keep a scene load out of the next frame's
// delta, so the two always agree. It is monotonic: it never jumps with the system time and keeps
// running while the process waits (a blocking buffer swap, a minimised window).
//
// Tests replace the source with a fake one to drive the clock by hand:
//
//     float fakeNow = 0.0f;
//     Clock::SetSource([] { return fakeNow; });   // a captureless lambda reading a global
//     ...
//     Clock::SetSource(nullptr);                   // back to the real clock
class Clock
{
public:
    // A reading in milliseconds; later readings are never smaller than earlier ones.
    using Source = float (*)();

    // The current reading of the installed source (the real clock unless a test replaced it).
    static float Milliseconds();

    // Installs a source; null restores the real clock.
    static void SetSource(Source source);

    // The real clock: std::chrono::steady_clock, in whole milliseconds since the process started,
    // as float (precise to the millisecond for the first 4.6 hours of a run).
    static float SteadyMilliseconds();
};
} // namespace OrvelEngine
