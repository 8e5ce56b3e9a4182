#include "engine/runtime/Clock.h"

#include <chrono>

namespace OrvelEngine
{
namespace
{
// Taken during static initialisation, before anything can read the clock.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

Clock::Source source = nullptr; // null: the real clock
} // namespace

float Clock::Milliseconds()
{
    return source != nullptr ? source() : SteadyMilliseconds();
}

void Clock::SetSource(Source newSource)
{
    source = newSource;
}

float Clock::SteadyMilliseconds()
{
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    return static_cast<float>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
} // namespace OrvelEngine
