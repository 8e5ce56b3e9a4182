#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

// Runs every benchmark, then prints one table: per measure the engine's median time, the reference's
// median measured in the same run, and their ratio against the target.
namespace
{
struct Row
{
    const char* measure;   // the capture name the two sides share
    const char* engine;    // the engine's benchmark function
    const char* reference; // the reference's, or null
    const char* target;
    double limit;          // the target as a ratio to the reference, or in ms without one
};

const Row rows[] = {
    {"physics_drop", "EngineSteps", "Box2DSteps", "<= 0.5x Box2D", 0.5},
    {"physics_elastic", "EngineSteps", "Box2DSteps", "<= 0.5x Box2D", 0.5},
    {"scene_load", "SceneLoad", "JsonParse", "<= 4x RapidJSON", 4.0},
    {"scene_save", "SceneSave", "JsonPrettyWrite", "<= 4x RapidJSON", 4.0},
    {"frame_passes", "FramePasses", nullptr, "<= 2 ms", 2.0},
};

class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintTable() const
    {
        std::printf("\n| measure | engine (ms) | reference (ms) | ratio | target | met |\n|---|---|---|---|---|---|\n");
        for (const Row& row : rows)
        {
            const double engine = Median(row.engine, row.measure);
            if (engine == 0.0)
                continue; // filtered out of this run
            if (row.reference == nullptr)
            {
                std::printf("| %s | %.3f | - | - | %s | %s |\n", row.measure, engine, row.target,
                            engine <= row.limit ? "yes" : "no");
                continue;
            }
            const double reference = Median(row.reference, row.measure);
            const double ratio = engine / reference;
            std::printf("| %s | %.3f | %.3f | %.2fx | %s | %s |\n", row.measure, engine, reference, ratio, row.target,
                        ratio <= row.limit ? "yes" : "no");
        }
    }

private:
    double Median(const char* function, const char* measure) const
    {
        const auto found = medians.find(std::string(function) + "/" + measure);
        return found != medians.end() ? found->second : 0.0;
    }

    std::map<std::string, double> medians; // per "function/measure", in milliseconds
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchWorld::Start();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
