#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "bench/PhysicsBench.h"

// Runs every benchmark, then prints one table: per measure the engine's median time, the reference's
// median measured in the same run, and their ratio against the target.
namespace
{
struct Row
{
    const char* measure;   // the capture name the two sides share
    const char* engine;    // the engine's benchmark function
    const char* reference; // the reference's, or null; "=" + a counter of the engine's own run
    const char* target;
    double limit;          // the target as a ratio to the reference, or in ms without one
};

// The physics runs measure Box2D in the same repetitions as the engine and keep it in a counter.
const Row rows[] = {
    {"physics_drop/1000", "PhysicsPair", "=box2d_ms", "<= 4x Box2D", 4.0},
    {"physics_elastic/1000", "PhysicsPair", "=box2d_ms", "<= 4x Box2D", 4.0},
    {"scene_load", "SceneLoad", "JsonParse", "<= 3x RapidJSON", 3.0},
    {"scene_save", "SceneSave", "JsonPrettyWrite", "<= 3x RapidJSON", 3.0},
    {"frame_passes", "FramePasses", nullptr, "<= 4 ms", 4.0},
};

class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                const std::string name =
                    run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                medians[name] = run.GetAdjustedRealTime();
                PhysicsBench::Median& kept = physics[name];
                kept.time = run.GetAdjustedRealTime();
                for (const auto& counter : run.counters)
                    kept.counters[counter.first] = counter.second.value;
            }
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
            const double reference = row.reference[0] == '=' ? Counter(row.engine, row.measure, row.reference + 1)
                                                             : Median(row.reference, row.measure);
            const double ratio = engine / reference;
            std::printf("| %s | %.3f | %.3f | %.2fx | %s | %s |\n", row.measure, engine, reference, ratio, row.target,
                        ratio <= row.limit ? "yes" : "no");
        }
    }

    void PrintPhysicsReport() const { PhysicsBench::PrintReport(physics); }

private:
    double Median(const char* function, const char* measure) const
    {
        const auto found = medians.find(std::string(function) + "/" + measure);
        return found != medians.end() ? found->second : 0.0;
    }

    double Counter(const char* function, const char* measure, const char* counter) const
    {
        const auto found = physics.find(std::string(function) + "/" + measure);
        if (found == physics.end())
            return 0.0;
        const auto value = found->second.counters.find(counter);
        return value != found->second.counters.end() ? value->second : 0.0;
    }

    std::map<std::string, double> medians; // per "function/measure[/args]", in milliseconds
    std::map<std::string, PhysicsBench::Median> physics; // the same with the counters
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
    reporter.PrintPhysicsReport();
    benchmark::Shutdown();
    return 0;
}
