#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "bench/BenchWorld.h"
#include "core/File.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AnimatedImage.h"
#include "engine/ui/RectTransform.h"

// A 10,000-object scene (1,000 roots of 9 children each, every object with a rectangle transform and
// an animated image, some with tags) saved by the engine and loaded back, against RapidJSON's own
// parse and pretty print of the same file in the same run.
namespace
{
using namespace OrvelEngine;

const char* const sceneName = "bench10k";

String ScenePath()
{
    return "assets/" + String(sceneName) + ".scene";
}

void BuildTenThousand()
{
    BenchWorld::NewScene();
    for (int r = 0; r < 1000; ++r)
    {
        GameObject* root = BenchWorld::Placed("root" + std::to_string(r), Vector2(static_cast<float>(r), 0.5f));
        root->AddComponent<UI::AnimatedImage>();
        if (r % 3 == 0)
            root->AddTag("tag" + std::to_string(r % 7));
        for (int c = 0; c < 9; ++c)
        {
            stde::shared_ptr<GameObject> child(new GameObject("child" + std::to_string(c), c % 4 != 0));
            UI::RectTransform* t = child->AddComponent<UI::RectTransform>();
            t->SetParent(root->transform(), false);
            t->SetLocalPosition(Vector2(0.1f * static_cast<float>(c), -static_cast<float>(c)));
            child->AddComponent<UI::AnimatedImage>();
        }
    }
    // The children lists saved are those of the last synchronisation.
    for (GameObject* root : SceneManagement::SceneManager::GetActiveScene()->GetRootGameObjects())
        root->SyncLists();
}

void SceneSave(benchmark::State& state)
{
    BuildTenThousand();
    for (auto _ : state)
        SaveActiveScene(sceneName);
    BenchWorld::NewScene();
}

void JsonPrettyWrite(benchmark::State& state)
{
    rapidjson::Document document;
    document.Parse(File::ReadAllText(ScenePath()).c_str());
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
}

void SceneLoad(benchmark::State& state)
{
    for (auto _ : state)
    {
        stde::shared_ptr<SceneManagement::Scene> scene = SceneManagement::SceneManager::LoadSceneFile(sceneName);
        state.PauseTiming();
        scene.reset();
        BenchWorld::ClearLog();
        state.ResumeTiming();
    }
}

void JsonParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(File::ReadAllText(ScenePath()).c_str());
        benchmark::DoNotOptimize(document.IsObject());
    }
}

void Options(benchmark::internal::Benchmark* b)
{
    b->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
} // namespace

// Saving first: the other three read the file it writes.
BENCHMARK(SceneSave)->Name("SceneSave/scene_save")->Apply(Options);
BENCHMARK(JsonPrettyWrite)->Name("JsonPrettyWrite/scene_save")->Apply(Options);
BENCHMARK(SceneLoad)->Name("SceneLoad/scene_load")->Apply(Options);
BENCHMARK(JsonParse)->Name("JsonParse/scene_load")->Apply(Options);
