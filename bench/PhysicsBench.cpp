/*
 * Times the engine's physics against Box2D on identical starting layouts. Drop or Elastic produces
 * a Layout in engine units, BuildEngine and BuildBox2D each turn it into a world, MeanStep times
 * the stepping alone, and StateOf judges the final positions of both by the same rule. PhysicsPair
 * ties these together and publishes the results as the run's time and counters, which PrintReport
 * later looks up by benchmark name, so the registered names and the strings used there have to
 * agree.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "bench/BenchWorld.h"
#include "bench/PhysicsBench.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Two scenes of circles, built alike in the engine and in Box2D (engine units times 0.02 make Box2D's
// metres, so the sizes stay where Box2D is tuned): circles dropping under gravity into a box of static
// boxes, their rows starting just above the floor so that both engines resolve contacts from the
// first steps on, and elastic circles moving in a closed box without gravity. Each repetition builds
// both worlds afresh and measures the mean step of 50 steps at 50 Hz in each, the engine and Box2D
// taking turns at going first, so that a change of the machine's load falls on both; after the window
// it counts in each world the touching pairs and the bodies that left the box.
namespace
{
using namespace OrvelEngine;

// The number of rows is fixed, so a larger count makes the grid wider and not taller. A count
// below 25 would give zero columns and a division by zero in the layouts.
constexpr int rows = 25;
constexpr float radius = 8.0f;
// Centre to centre: with a radius of 8 the circles start 6 units apart, so no pair touches at
// first.
constexpr float spacing = 22.0f;
constexpr int steps = 50;
constexpr float dt = 0.02f;
constexpr float toMetres = 0.02f;
// Two circles closer than this beyond their radii count as touching.
constexpr float touchSlack = 0.5f;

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
    Vector2 min; // the inside of the box
    Vector2 max;
    std::vector<Wall> walls;
    std::vector<Circle> circles;
};

// The walls of a box whose inside spans min to max, 40 units thick.
std::vector<Wall> BoxAround(const Vector2& min, const Vector2& max)
{
    // The inner faces lie exactly on min and max, because each centre is moved outwards by half
    // the thickness. For a floor at y = -400 the centre is at -420.
    const float t = 40.0f;
    const Vector2 c = (min + max) * 0.5f;
    const Vector2 size = max - min;
    // The floor and ceiling are longer by one thickness at each end, which closes the corners that
    // the side walls leave open. An inside 1000 wide gets a floor 1080 wide.
    return {{Vector2(c.x, min.y - t / 2), Vector2(size.x + 2 * t, t)},
            {Vector2(c.x, max.y + t / 2), Vector2(size.x + 2 * t, t)},
            {Vector2(min.x - t / 2, c.y), Vector2(t, size.y)},
            {Vector2(max.x + t / 2, c.y), Vector2(t, size.y)}};
}

// count circles in rows of count / 25 (40 for 1,000), the box as wide as the rows and a little more.
Layout Drop(int count)
{
    const int columns = count / rows;
    // For 1,000 circles: 40 columns, so half is 40 * 22 / 2 + 60 = 500.
    const float half = static_cast<float>(columns) * spacing / 2.0f + 60.0f;
    Layout layout{Vector2(0.0f, -500.0f), Vector2(-half, -500), Vector2(half, 600), {}, {}};
    layout.walls = BoxAround(layout.min, layout.max);
    // Centres the grid on x = 0: 40 columns run from -429 to 429. The lowest row has its centres
    // at -500 + 8 + 3 = -489, which leaves a gap of 3 units to the floor.
    const float left = -static_cast<float>(columns - 1) * spacing / 2.0f;
    for (int i = 0; i < count; ++i)
        layout.circles.push_back({Vector2(left + spacing * static_cast<float>(i % columns),
                                          layout.min.y + radius + 3.0f + spacing * static_cast<float>(i / columns)),
                                  Vector2()});
    return layout;
}

// The box and the grid's origin are fixed here, unlike in Drop, and they are centred for 40
// columns: x from -429 to 429, y from -264 to 264. Counts much above 1,000 would place circles
// beyond the right wall.
Layout Elastic(int count)
{
    const int columns = count / rows;
    Layout layout{Vector2(), Vector2(-500, -400), Vector2(500, 400), {}, {}};
    layout.walls = BoxAround(layout.min, layout.max);
    // A fixed seed gives the same velocities on every call, so the repetitions measure the same
    // scene.
    unsigned state = 12345;
    const auto next = [&state]() {
        // Unsigned arithmetic wraps around by definition, which this generator relies on. The
        // remainder is 0 to 400, so each velocity component is a whole number from -200 to 200.
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) % 401) - 200.0f;
    };
    for (int i = 0; i < count; ++i)
    {
        const Vector2 position(-429.0f + spacing * static_cast<float>(i % columns),
                               -264.0f + spacing * static_cast<float>(i / columns));
        // Drawn into a variable first because the order in which function arguments are evaluated
        // is unspecified; two calls inside one Vector2(...) could swap x and y between compilers.
        const float vx = next();
        layout.circles.push_back({position, Vector2(vx, next())});
    }
    return layout;
}

// What a world looks like after the window: touching circle pairs, and circles outside the box.
struct WorldState
{
    int touching = 0;
    int outside = 0;
};

// Sorts the centres into square cells and compares each one only with those in its own cell and
// the eight around it, which avoids testing every pair among thousands of circles.
WorldState StateOf(const std::vector<Vector2>& centres, const Layout& layout)
{
    WorldState state;
    // 16.5 units, both the touching distance and the cell size. Because they are equal, two
    // touching centres can never be more than one cell apart on either axis.
    const float cell = 2.0f * radius + touchSlack;
    std::unordered_map<long long, std::vector<int>> buckets;
    const auto key = [cell](float x, float y) {
        // Uses floor and not a plain cast, which would merge the cells on both sides of zero. The
        // large multiplier keeps column and row from colliding for any box of this size.
        return static_cast<long long>(std::floor(x / cell)) * 1000003LL + static_cast<long long>(std::floor(y / cell));
    };
    for (int i = 0; i < static_cast<int>(centres.size()); ++i)
    {
        const Vector2& c = centres[i];
        // Tests the centre alone: a circle pressed partly into a wall still counts as inside,
        // while a centre exactly on an edge counts as outside.
        if (!(c.x > layout.min.x && c.x < layout.max.x && c.y > layout.min.y && c.y < layout.max.y))
            ++state.outside;
        buckets[key(c.x, c.y)].push_back(i);
    }
    for (int i = 0; i < static_cast<int>(centres.size()); ++i)
    {
        const Vector2& c = centres[i];
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const auto found = buckets.find(key(c.x + dx * cell, c.y + dy * cell));
                if (found == buckets.end())
                    continue;
                for (int j : found->second)
                {
                    const float ddx = centres[j].x - c.x;
                    const float ddy = centres[j].y - c.y;
                    // j > i counts each pair once and leaves out the circle itself.
                    if (j > i && std::sqrt(ddx * ddx + ddy * ddy) <= cell)
                        ++state.touching;
                }
            }
    }
    return state;
}

// Replaces the active scene, so pointers returned by an earlier call must not be used any more.
// The returned circles are in layout order and belong to the scene.
std::vector<GameObject*> BuildEngine(const Layout& layout)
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
    std::vector<GameObject*> circles;
    for (const Circle& circle : layout.circles)
    {
        GameObject* g = BenchWorld::Placed("circle" + std::to_string(n++), circle.position);
        g->AddComponent<Rigidbody2D>()->velocity = circle.velocity;
        g->AddComponent<CircleCollider2D>()->radius = radius;
        circles.push_back(g);
    }
    return circles;
}

// Fills circles with bodies owned by the returned world; they are valid only as long as it lives.
// Positions, sizes, velocities and gravity are all scaled by the same factor, so gravity of -500
// becomes -10 and a radius of 8 becomes 0.16, while times stay unscaled.
std::unique_ptr<b2World> BuildBox2D(const Layout& layout, std::vector<b2Body*>& circles)
{
    auto world = std::make_unique<b2World>(b2Vec2(layout.gravity.x * toMetres, layout.gravity.y * toMetres));
    for (const Wall& wall : layout.walls)
    {
        b2BodyDef def;
        def.position.Set(wall.centre.x * toMetres, wall.centre.y * toMetres);
        b2PolygonShape shape;
        // SetAsBox takes half extents, hence the division by 2. The body definition is left at its
        // default type, which is static.
        shape.SetAsBox(wall.size.x * toMetres / 2, wall.size.y * toMetres / 2);
        world->CreateBody(&def)->CreateFixture(&shape, 0.0f);
    }
    circles.clear();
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
        // Applies to both scenes, the drop included. Box2D combines friction as a geometric mean
        // and restitution as the larger value, so contacts with the walls are also frictionless
        // and fully elastic although the wall fixtures keep their defaults.
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        b2Body* body = world->CreateBody(&def);
        body->CreateFixture(&fixture);
        circles.push_back(body);
    }
    return world;
}

// Returns seconds per step. Building the world and reading the results happen outside this call
// and are not timed.
template <class Step>
double MeanStep(const Step& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

// One repetition: both worlds, in turns; the engine's mean step is the time, Box2D's and the states
// are counters.
void PhysicsPair(benchmark::State& state, Layout (*scene)(int))
{
    // Static, so the turn carries on across repetitions and benchmarks. Each call runs a single
    // iteration, so a plain local would let the engine go first every time.
    static int turn = 0;
    const Layout layout = scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        double engine = 0.0;
        double box2d = 0.0;
        WorldState engineState;
        WorldState box2dState;
        const auto runEngine = [&]() {
            const std::vector<GameObject*> circles = BuildEngine(layout);
            engine = MeanStep([] { Physics::Step(dt); });
            std::vector<Vector2> centres;
            for (GameObject* g : circles)
                centres.push_back(g->transform()->position());
            engineState = StateOf(centres, layout);
            BenchWorld::ClearLog();
        };
        const auto runBox2D = [&]() {
            std::vector<b2Body*> bodies;
            const std::unique_ptr<b2World> world = BuildBox2D(layout, bodies);
            box2d = MeanStep([&world] { world->Step(dt, 8, 3); });
            std::vector<Vector2> centres;
            // Converted back to engine units so that StateOf applies the same box and touching
            // distance to both worlds.
            for (b2Body* body : bodies)
                centres.emplace_back(body->GetPosition().x / toMetres, body->GetPosition().y / toMetres);
            box2dState = StateOf(centres, layout);
        };
        // Even turns start with the engine, odd ones with Box2D.
        if (turn++ % 2 == 0)
        {
            runEngine();
            runBox2D();
        }
        else
        {
            runBox2D();
            runEngine();
        }
        // Takes seconds and counts only because the benchmark is registered with UseManualTime.
        // The Box2D counter is stored in milliseconds to match the unit in which the engine's time
        // is reported.
        state.SetIterationTime(engine);
        state.counters[PhysicsBench::referenceCounter] = box2d * 1e3;
        state.counters["engine_touching"] = engineState.touching;
        state.counters["engine_outside"] = engineState.outside;
        state.counters["box2d_touching"] = box2dState.touching;
        state.counters["box2d_outside"] = box2dState.outside;
    }
    BenchWorld::NewScene();
}

void Options(benchmark::internal::Benchmark* b)
{
    // One iteration is one pair of worlds with 50 steps each; the median reported is taken over
    // the seven repetitions.
    b->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

void Growth(benchmark::internal::Benchmark* b)
{
    for (int n : PhysicsBench::growthCounts)
        b->Arg(n);
    b->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
} // namespace

// The capture name and argument form the key "PhysicsPair/physics_drop/1000" used by the results
// table and by PrintReport; renaming one side alone makes the row vanish.
BENCHMARK_CAPTURE(PhysicsPair, physics_drop, &Drop)->Arg(1000)->Apply(Options);
BENCHMARK_CAPTURE(PhysicsPair, physics_elastic, &Elastic)->Arg(1000)->Apply(Options);
BENCHMARK_CAPTURE(PhysicsPair, physics_drop_growth, &Drop)->Apply(Growth);

void PhysicsBench::PrintReport(const std::map<std::string, Median>& medians)
{
    std::printf("\n| world after the window | engine touching | engine outside | Box2D touching | Box2D outside |\n"
                "|---|---|---|---|---|\n");
    for (const char* name : {"PhysicsPair/physics_drop/1000", "PhysicsPair/physics_elastic/1000"})
    {
        const auto found = medians.find(name);
        // A benchmark filtered out of the run has no median, and its row is left out.
        if (found == medians.end())
            continue;
        const auto counter = [&found](const char* key) {
            const auto c = found->second.counters.find(key);
            return c != found->second.counters.end() ? c->second : 0.0;
        };
        std::printf("| %s | %.0f | %.0f | %.0f | %.0f |\n", name, counter("engine_touching"), counter("engine_outside"),
                    counter("box2d_touching"), counter("box2d_outside"));
    }
    // Least squares of log time over log count.
    double sums[2][4] = {};
    // For each side, the engine at 0 and Box2D at 1, the sums hold x, y, x * x and x * y, with x
    // the log of the count and y the log of the time.
    int points = 0;
    for (int n : growthCounts)
    {
        const auto found = medians.find("PhysicsPair/physics_drop_growth/" + std::to_string(n));
        if (found == medians.end())
            continue;
        const auto reference = found->second.counters.find(referenceCounter);
        const double times[2] = {found->second.time,
                                 reference != found->second.counters.end() ? reference->second : 0.0};
        const double x = std::log(static_cast<double>(n));
        for (int side = 0; side < 2; ++side)
        {
            const double y = std::log(times[side]);
            sums[side][0] += x;
            sums[side][1] += y;
            sums[side][2] += x * x;
            sums[side][3] += x * y;
        }
        std::printf("physics_drop with %d circles: engine %.3f ms, Box2D %.3f ms, ratio %.2fx\n", n, times[0], times[1],
                    times[0] / times[1]);
        ++points;
    }
    // A slope needs two different counts; with one point the divisor below would be zero.
    if (points < 2)
        return;
    double slopes[2];
    // The slope is the exponent of the growth: a time that doubles whenever the count doubles
    // gives 1, one that quadruples gives 2.
    for (int side = 0; side < 2; ++side)
        slopes[side] = (points * sums[side][3] - sums[side][0] * sums[side][1]) /
                       (points * sums[side][2] - sums[side][0] * sums[side][0]);
    std::printf("growth of the step, %d to %d circles: engine n^%.2f, Box2D n^%.2f\n", growthCounts[0],
                growthCounts[sizeof(growthCounts) / sizeof(growthCounts[0]) - 1], slopes[0], slopes[1]);
}
