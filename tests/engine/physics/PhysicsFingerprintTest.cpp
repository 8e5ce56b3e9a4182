#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/ui/RectTransform.h"
#include "tests/engine/physics/FreshPool.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
// The pools whose slots the step's hash sets are keyed by, in index order before anything is built.
struct FreshPhysicsPools
{
    FreshPhysicsPools()
    {
        RelinkInIndexOrder<GameObject>();
        RelinkInIndexOrder<CircleCollider2D>();
        RelinkInIndexOrder<BoxCollider2D>();
    }
};

// 64-bit FNV-1a, folded over whatever a run produces.
class Fingerprint
{
public:
    void Add(const void* bytes, std::size_t size)
    {
        const unsigned char* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ b[i]) * 1099511628211ull;
    }
    void Add(const Vector2& v)
    {
        Add(&v.x, sizeof v.x);
        Add(&v.y, sizeof v.y);
    }
    std::uint64_t hash = 14695981039346656037ull;
};

// A dense world: 360 circles under gravity in a closed box of static boxes, with tilted static pegs,
// a few tumbling box bodies, circles sharing a layer, drag, friction and bounce materials, and trigger
// zones with and without a body. Every object logs its contacts.
class PhysicsFingerprintTest : private FreshPhysicsPools, public PhysicsFixture
{
protected:
    // Plain transforms are few; the rectangle kind has room for a crowd and places objects the same way.
    GameObject* Placed(const String& name, const Vector2& position, float rotation = 0.0f)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        OrvelEngine::Transform* t = g->AddComponent<OrvelEngine::UI::RectTransform>();
        t->SetPosition(position);
        t->SetLocalRotation(rotation);
        scene().AddRootGameObject(g);
        Listen(g.get());
        all.push_back(g.get());
        return g.get();
    }

    void Wall(const String& name, const Vector2& position, float width, float height, float rotation = 0.0f)
    {
        GameObject* g = Placed(name, position, rotation);
        AddBody(g, RigidbodyType2D::Static);
        AddBox(g, width, height);
    }

    void Build()
    {
        Physics::SetGravityAndExtrusion(Vector2(0.0f, -300.0f), 100.0f);
        Wall("floor", {0, -420}, 1300, 40);
        Wall("ceiling", {0, 420}, 1300, 40);
        Wall("left", {-630, 0}, 40, 880);
        Wall("right", {630, 0}, 40, 880);
        for (int i = 0; i < 12; ++i)
            Wall("peg" + std::to_string(i), {-550.0f + 100.0f * i, -150.0f + 40.0f * (i % 3)}, 50, 14, 15.0f * (i % 5));

        sticky = stde::shared_ptr<PhysicsMaterial>(new PhysicsMaterial(0.5f, 2.0f));
        for (int i = 0; i < 360; ++i)
        {
            const int column = i % 30;
            const int row = i / 30;
            GameObject* g = Placed("c" + std::to_string(i), {-580.0f + 40.0f * column + 3.0f * (row % 2), 380.0f - 30.0f * row});
            Rigidbody2D* body = AddBody(g);
            body->velocity = Vector2(static_cast<float>((i * 37) % 200 - 100), static_cast<float>((i * 53) % 120 - 60));
            if (i % 7 == 0)
                body->drag = 0.5f;
            if (i % 11 == 0)
                body->physicsLayer = "swarm";
            if (i % 13 == 0)
                body->gravityScale = -0.5f;
            CircleCollider2D* circle = AddCircle(g, 6.0f + static_cast<float>(i % 4));
            if (i % 5 == 0)
                circle->sharedMaterial = sticky;
        }
        for (int i = 0; i < 6; ++i)
        {
            GameObject* g = Placed("box" + std::to_string(i), {-400.0f + 160.0f * i, 250.0f}, 10.0f * i);
            AddBody(g)->velocity = Vector2(20.0f * (i - 3), 0.0f);
            AddBox(g, 24, 18);
        }
        GameObject* zone = Placed("zone", {-200, -300});
        AddBox(zone, 300, 120, true);
        GameObject* ring = Placed("ring", {300, 0});
        AddCircle(ring, 90, true);
        GameObject* probe = Placed("probe", {0, 300});
        AddBody(probe)->velocity = Vector2(50.0f, -80.0f);
        AddCircle(probe, 20, true);
    }

    // Steps the built scene and folds the events and the end state.
    void Run(int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            Physics::Step(0.02f);
            for (const std::string& e : TakeEvents())
            {
                events.Add(e.data(), e.size() + 1);
                ++eventCount;
            }
        }
        for (GameObject* g : all)
        {
            motion.Add(PositionOf(g));
            if (g->rigidbody2D != nullptr)
                motion.Add(g->rigidbody2D->velocity);
        }
    }

    std::vector<GameObject*> all;
    stde::shared_ptr<PhysicsMaterial> sticky;
    Fingerprint events;
    Fingerprint motion;
    std::size_t eventCount = 0;
};

TEST_F(PhysicsFingerprintTest, TwoHundredStepsOfADenseSceneComeOutTheSame)
{
    Build();
    Run(200);
    // Recorded once the step keyed its orders by pool slots rather than addresses; a faster step
    // must reproduce it bit for bit.
    EXPECT_EQ(eventCount, 59020u);
    EXPECT_EQ(events.hash, 18409659347222792915ull);
    EXPECT_EQ(motion.hash, 6094735608425814148ull);
}

// Run in a process of its own by the test below: the dense scene with its circles beyond a full
// circle pool, and where this process's pools happen to lie.
TEST_F(PhysicsFingerprintTest, DISABLED_WritesItsRun)
{
    std::vector<stde::shared_ptr<CircleCollider2D>> filling;
    while (ObjectPool<CircleCollider2D>::FreeCount() > 0)
        filling.push_back(ObjectPool<CircleCollider2D>::Create(cameraObject));
    Build();
    Run(120);
    std::printf("run: %zu %llu %llu at %p\n", eventCount, static_cast<unsigned long long>(events.hash),
                static_cast<unsigned long long>(motion.hash), static_cast<void*>(ObjectPool<GameObject>::storage));
}

// Runs the named disabled test of this program in a process of its own, with the environment
// variable name set to value (none when name is null); its "run: " line, split at " at ".
struct ChildRun
{
    std::string run;
    std::string place;
};

ChildRun RunChild(const char* test, const char* name = nullptr, const char* value = nullptr)
{
    ChildRun result;
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (length <= 0)
    {
        ADD_FAILURE() << "this program's path is unknown";
        return result;
    }
    exe[length] = 0;
    std::string command = std::string("'") + exe + "' --gtest_also_run_disabled_tests --gtest_filter=" + test + " 2>&1";
    if (name != nullptr)
        command = std::string(name) + "=" + value + " " + command;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
    {
        ADD_FAILURE() << "the child did not start";
        return result;
    }
    char line[512];
    while (std::fgets(line, sizeof line, child) != nullptr)
        if (std::strncmp(line, "run: ", 5) == 0)
        {
            const std::string text(line);
            const std::size_t at = text.find(" at ");
            result.run = text.substr(0, at);
            result.place = at == std::string::npos ? std::string() : text.substr(at + 4);
        }
    EXPECT_EQ(pclose(child), 0);
    EXPECT_FALSE(result.run.empty()) << "the child wrote no run";
    return result;
}

// The same scene in two processes, under address randomisation, comes out the same.
TEST(PhysicsRunToRunTest, TwoProcessesComputeTheSameRun)
{
    const char* test = "PhysicsFingerprintTest.DISABLED_WritesItsRun";
    const ChildRun runs[2] = {RunChild(test), RunChild(test)};
    EXPECT_EQ(runs[0].run, runs[1].run);
    // Recorded with the fingerprint above; the circles' slots are overflow slots here.
    EXPECT_EQ(runs[0].run, "run: 35242 8918804819483220231 3955386433405294157");
    std::ifstream randomisation("/proc/sys/kernel/randomize_va_space");
    int level = 0;
    if (randomisation >> level && level != 0)
    {
        EXPECT_NE(runs[0].place, runs[1].place) << "the two processes placed their pools alike";
    }
}

// A crowd too dense for the dense scene's cells: 1,000 circles packed into a corner of a closed box,
// a few hundred to a cell, pushed apart so slowly that most keep overlapping several others for the
// whole run, under weak gravity, some in a layer, with drag and materials, a few box bodies among
// them. The step's shortcuts (shapes kept per step, cell-mates
// passed over when out of reach, walks shared by the objects of a span) must give what the plain
// tests on the live colliders give, which the step takes while a body lies below another body.
class PhysicsCrowdTest : public PhysicsFingerprintTest
{
protected:
    void BuildCrowd(bool nested)
    {
        Physics::SetGravityAndExtrusion(Vector2(0.0f, -20.0f), 5.0f);
        Wall("floor", {0, -420}, 1080, 40);
        Wall("ceiling", {0, 420}, 1080, 40);
        Wall("left", {-520, 0}, 40, 800);
        Wall("right", {520, 0}, 40, 800);
        sticky = stde::shared_ptr<PhysicsMaterial>(new PhysicsMaterial(0.5f, 2.0f));
        unsigned state = 99;
        const auto next = [&state](int range) {
            state = state * 1103515245u + 12345u;
            return static_cast<float>(static_cast<int>((state >> 8) % static_cast<unsigned>(2 * range + 1)) - range);
        };
        for (int i = 0; i < 1000; ++i)
        {
            // Packed tighter than their size: most of them start overlapping several others.
            GameObject* g = Placed("c" + std::to_string(i), {-430.0f + 13.0f * (i % 50) + 4.0f * ((i / 50) % 2),
                                                             -360.0f + 13.0f * (i / 50)});
            Rigidbody2D* body = AddBody(g);
            const float vx = next(250);
            body->velocity = Vector2(vx, next(250));
            if (i % 9 == 0)
                body->drag = 0.3f;
            if (i % 17 == 0)
                body->physicsLayer = "swarm";
            CircleCollider2D* circle = AddCircle(g, 7.0f + static_cast<float>(i % 3));
            if (i % 6 == 0)
                circle->sharedMaterial = sticky;
        }
        for (int i = 0; i < 8; ++i)
        {
            GameObject* g = Placed("box" + std::to_string(i), {-420.0f + 120.0f * i, 300.0f}, 12.0f * i);
            AddBody(g)->velocity = Vector2(30.0f * (i - 4), -40.0f);
            AddBox(g, 26, 16);
        }
        // Far outside the grid: a body below a static body, which makes the step test every pair on
        // the live colliders while it takes part.
        GameObject* holder = Placed("holder", {90000, 90000});
        AddBody(holder, RigidbodyType2D::Static);
        GameObject* held = Child(holder, "held", {90010, 90000});
        AddBody(held)->simulated = nested;
        AddCircle(held, 5);
    }
};

// Run in a process of its own by the test below, on live colliders when the variable says so.
TEST_F(PhysicsCrowdTest, DISABLED_WritesItsRun)
{
    const char* live = std::getenv("KM_PHYSICS_LIVE_COLLIDERS");
    BuildCrowd(live != nullptr && std::strcmp(live, "1") == 0);
    Run(60);
    std::printf("run: %zu %llu %llu\n", eventCount, static_cast<unsigned long long>(events.hash),
                static_cast<unsigned long long>(motion.hash));
}

TEST(PhysicsCrowdRunTest, TheStepsShortcutsComputeWhatTheLiveCollidersGive)
{
    const char* test = "PhysicsCrowdTest.DISABLED_WritesItsRun";
    const ChildRun live = RunChild(test, "KM_PHYSICS_LIVE_COLLIDERS", "1");
    const ChildRun kept = RunChild(test, "KM_PHYSICS_LIVE_COLLIDERS", "0");
    EXPECT_EQ(kept.run, live.run);
}
} // namespace PhysicsTests
