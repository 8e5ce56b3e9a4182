#pragma once
#include <map>
#include <string>

// What the physics benchmarks share with the table.
namespace PhysicsBench
{
// The counter of a physics run that holds Box2D's mean step in milliseconds, measured in the same
// repetition as the engine's.
constexpr const char* referenceCounter = "box2d_ms";
// The body counts over which the growth of the step is measured.
constexpr int growthCounts[] = {250, 500, 1000, 2000, 4000};

// The median of one benchmark: its time in milliseconds and its counters.
struct Median
{
    double time = 0.0;
    std::map<std::string, double> counters;
};

// After the table: both worlds' state after each physics window, and the growth of the step from the
// smallest to the largest body count (the slope of log time over log count) for both engines.
void PrintReport(const std::map<std::string, Median>& medians);
} // namespace PhysicsBench
