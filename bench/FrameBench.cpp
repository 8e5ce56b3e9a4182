/*
 * Measures the engine's whole frame sequence on a large, unchanging scene. The scene is built and
 * synchronised once, one frame runs untimed, and then the timed loop repeats the same five passes.
 * Since the scripts do nothing, the time is that of the engine's own traversal and bookkeeping.
 */
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/ui/RectTransform.h"

// One frame's start, update, destroy, sync and render passes over 10,000 active objects (1,000 roots
// of 9 children each), every one with a script whose Update does nothing. No GL.
namespace
{
using namespace OrvelEngine;

class Idle : public Script
{
public:
    explicit Idle(GameObject* owner) : Script(owner) {}
    void Update() override {}
    // Returns an empty pointer, so objects carrying this script are not meant to be cloned; the
    // benchmark builds each one directly.
    stde::shared_ptr<Component> Clone(GameObject&) override { return stde::shared_ptr<Component>(); }
};

void Attach(GameObject* g)
{
    g->AttachComponent(stde::shared_ptr<Component>(new Idle(g)));
}

void FramePasses(benchmark::State& state)
{
    BenchWorld::NewScene();
    for (int r = 0; r < 1000; ++r)
    {
        GameObject* root = BenchWorld::Placed("root" + std::to_string(r), Vector2(static_cast<float>(r), 0.0f));
        Attach(root);
        for (int c = 0; c < 9; ++c)
        {
            stde::shared_ptr<GameObject> child(new GameObject("child" + std::to_string(c), true));
            child->AddComponent<UI::RectTransform>()->SetParent(root->transform(), false);
            Attach(child.get());
        }
    }
    // Set by hand once the hierarchy is complete, just before the first synchronisation.
    FrameUpdater::instance->sceneDirty = true;
    FrameUpdater::SyncScene();
    const auto frame = [] {
        FrameUpdater::StartPass();
        FrameUpdater::UpdatePass();
        FrameUpdater::DestroyPass();
        FrameUpdater::SyncScene();
        FrameUpdater::RenderPass();
    };
    // Kept outside the timed loop so that first-frame work does not enter the measured mean.
    frame(); // the awakening frame
    for (auto _ : state)
        frame();
    BenchWorld::NewScene();
}
} // namespace

BENCHMARK(FramePasses)->Name("FramePasses/frame_passes")
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
