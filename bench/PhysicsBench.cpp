#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/BenchWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

// Two scenes of 1,000 circles, built alike in the engine and in Box2D (engine units times 0.02 make
// Box2D's metres, so the sizes stay where Box2D is tuned): circles dropping under gravity into a box
// of static boxes, and elastic circles moving in a closed box without gravity. Each measures the
// mean step of the first 50 steps at 50 Hz from a freshly built scene.
namespace
{
using namespace OrvelEngine;

constexpr int circleCount = 1000;
constexpr int columns = 40;
constexpr float radius = 8.0f;
constexpr float spacing = 22.0f;
constexpr int steps = 50;
constexpr float dt = 0.02f;
constexpr float toMetres = 0.02f;

struct Wall
{
    Vector2 centre;
    Vector2 size;
};

struct Circle
{
    Vector2 position;
    Vector2 velocity;
};

struct Layout
{
    Vector2 gravity;
    std::vector<Wall> walls;
    std::vector<Circle> circles;
};

// The walls of a box whose inside spans min to max, 40 units thick.
std::vector<Wall> BoxAround(const Vector2& min, const Vector2& max)
{
    const float t = 40.0f;
    const Vector2 c = (min + max) * 0.5f;
    const Vector2 size = max - min;
    return {{Vector2(c.x, min.y - t / 2), Vector2(size.x + 2 * t, t)},
            {Vector2(c.x, max.y + t / 2), Vector2(size.x + 2 * t, t)},
            {Vector2(min.x - t / 2, c.y), Vector2(t, size.y)},
            {Vector2(max.x + t / 2, c.y), Vector2(t, size.y)}};
}

Layout Drop()
{
    Layout layout{Vector2(0.0f, -500.0f), BoxAround(Vector2(-500, -500), Vector2(500, 600)), {}};
    for (int i = 0; i < circleCount; ++i)
        layout.circles.push_back({Vector2(-429.0f + spacing * static_cast<float>(i % columns),
                                          20.0f + spacing * static_cast<float>(i / columns)),
                                  Vector2()});
    return layout;
}

Layout Elastic()
{
    Layout layout{Vector2(), BoxAround(Vector2(-500, -400), Vector2(500, 400)), {}};
    unsigned state = 12345;
    const auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) % 401) - 200.0f;
    };
    for (int i = 0; i < circleCount; ++i)
    {
        const Vector2 position(-429.0f + spacing * static_cast<float>(i % columns),
                               -264.0f + spacing * static_cast<float>(i / columns));
        const float vx = next();
        layout.circles.push_back({position, Vector2(vx, next())});
    }
    return layout;
}

void BuildEngine(const Layout& layout)
{
    BenchWorld::NewScene();
    Physics::SetGravityAndExtrusion(layout.gravity, 100.0f);
    int n = 0;
    for (const Wall& wall : layout.walls)
    {
        GameObject* g = BenchWorld::Placed("wall" + std::to_string(n++), wall.centre);
        g->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
        BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
        box->width = wall.size.x;
        box->height = wall.size.y;
    }
    for (const Circle& circle : layout.circles)
    {
        GameObject* g = BenchWorld::Placed("circle" + std::to_string(n++), circle.position);
        g->AddComponent<Rigidbody2D>()->velocity = circle.velocity;
        g->AddComponent<CircleCollider2D>()->radius = radius;
    }
}

std::unique_ptr<b2World> BuildBox2D(const Layout& layout)
{
    auto world = std::make_unique<b2World>(b2Vec2(layout.gravity.x * toMetres, layout.gravity.y * toMetres));
    for (const Wall& wall : layout.walls)
    {
        b2BodyDef def;
        def.position.Set(wall.centre.x * toMetres, wall.centre.y * toMetres);
        b2PolygonShape shape;
        shape.SetAsBox(wall.size.x * toMetres / 2, wall.size.y * toMetres / 2);
        world->CreateBody(&def)->CreateFixture(&shape, 0.0f);
    }
    for (const Circle& circle : layout.circles)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(circle.position.x * toMetres, circle.position.y * toMetres);
        def.linearVelocity.Set(circle.velocity.x * toMetres, circle.velocity.y * toMetres);
        b2CircleShape shape;
        shape.m_radius = radius * toMetres;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        world->CreateBody(&def)->CreateFixture(&fixture);
    }
    return world;
}

template <class Step>
double MeanStep(const Step& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

void EngineSteps(benchmark::State& state, Layout (*scene)())
{
    const Layout layout = scene();
    for (auto _ : state)
    {
        BuildEngine(layout);
        state.SetIterationTime(MeanStep([] { Physics::Step(dt); }));
        BenchWorld::ClearLog();
    }
    BenchWorld::NewScene();
}

void Box2DSteps(benchmark::State& state, Layout (*scene)())
{
    const Layout layout = scene();
    for (auto _ : state)
    {
        const std::unique_ptr<b2World> world = BuildBox2D(layout);
        state.SetIterationTime(MeanStep([&world] { world->Step(dt, 8, 3); }));
    }
}

void Options(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK_CAPTURE(EngineSteps, physics_drop, &Drop)->Apply(Options);
BENCHMARK_CAPTURE(Box2DSteps, physics_drop, &Drop)->Apply(Options);
BENCHMARK_CAPTURE(EngineSteps, physics_elastic, &Elastic)->Apply(Options);
BENCHMARK_CAPTURE(Box2DSteps, physics_elastic, &Elastic)->Apply(Options);
