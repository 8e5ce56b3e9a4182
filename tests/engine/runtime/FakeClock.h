#pragma once
#include "engine/runtime/Clock.h"

// A clock the test moves by hand: installed for the fixture's lifetime, the real one restored after.
class FakeClock
{
public:
    FakeClock() { OrvelEngine::Clock::SetSource(&Read); }
    ~FakeClock() { OrvelEngine::Clock::SetSource(nullptr); }

    static void Set(float milliseconds) { now = milliseconds; }
    static void Advance(float milliseconds) { now += milliseconds; }

private:
    static float Read() { return now; }
    static inline float now = 0.0f;
};
