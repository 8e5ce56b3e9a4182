/*
 * Runs particle containers frame by frame on a fixed random seed and checks emission, ageing,
 * movement, force fields, cloning and scene data. A container is set up through its public fields,
 * awoken, started and then updated. Awake turns the settings into slots, an emitter and an
 * emission interval, so most settings must be in place before it. Tests about a single particle
 * set the rate to 0 and place a live copy of the template into slot 0, which leaves emission out
 * of the result.
 */
#include <cmath>
#include <string>

#include "core/Json.h"
#include "core/Random.h"
#include "core/Serializer.h"
#include "engine/animation/ParticleContainer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace AnimationTests
{
using OrvelEngine::ParticleAttributes;
using OrvelEngine::ParticleContainer;
using OrvelEngine::Random;
using OrvelEngine::Vector2;
using namespace OrvelEngine::ParticleSystem;

class ParticleContainerTest : public AnimationFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it makes the scene that Root needs. The fixed seed makes
        // emitters that draw random numbers repeat from run to run.
        AnimationFixture::SetUp();
        Random::Instantiate();
        Random::SetSeed(7);
        owner = Root("particles");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp.
        Random::Destroy();
        AnimationFixture::TearDown();
    }

    // A container whose particles live: long life, full transparency, unit size, kept velocity.
    ParticleContainer* Container(GameObject* g, int pps, int maxParticles = 64)
    {
        ParticleContainer* c = g->AddComponent<ParticleContainer>();
        c->pps = pps;
        c->maxParticles = maxParticles;
        // A reference to the container's own template: every particle starts as a copy of it, so
        // tests change these values before Begin. The 100 s of life outlast the longest run here,
        // 10 s, so no particle dies unless a test shortens its life.
        ParticleAttributes& t = c->particleAttributes;
        t.lifetime = 100.0f;
        t.transparency = 1.0f;
        t.exposure = 1.0f;
        t.size = Vector2(1.0f, 1.0f);
        t.conserve = 1.0f;
        return c;
    }

    // Awake and start, as the scene's passes would run them.
    static void Begin(ParticleContainer* c)
    {
        // Awake must come first, since it creates the slots that the warm-up in Start updates.
        c->Awake();
        c->Start();
    }

    static void Frame(ParticleContainer* c, float dt)
    {
        SetDelta(dt);
        c->OnUpdate();
    }

    static int Alive(const ParticleContainer* c)
    {
        // Counts over the whole array, because freed slots stay in place and may lie between live
        // ones.
        int count = 0;
        for (int i = 0; i < c->GetParticleCount(); ++i)
            count += c->GetParticles()[i].attributes.alive ? 1 : 0;
        return count;
    }

    // Puts a live copy of the template into slot 0, as an emission would.
    static ParticleAttributes& Inject(ParticleContainer* c)
    {
        // Needs a container after its Awake and with at least one slot; otherwise the array is
        // null. The reference goes on showing the slot after the particle's death.
        ParticleAttributes& p = c->GetParticles()[0].attributes;
        p = c->particleAttributes;
        // Set after the copy, which would overwrite it.
        p.alive = true;
        return p;
    }

    GameObject* owner = nullptr;
};

TEST_F(ParticleContainerTest, EmissionFollowsTheRateThroughItsEveryOtherFrameGate)
{
    // At 120 per second and 60 frames: nothing on the first frame, then two every second frame.
    ParticleContainer* fast = Container(owner, 120);
    Begin(fast);
    // Two particles are due per frame at this rate, but the frame the gate skips is not made up
    // for: two appear every second frame, not four.
    const int expected[] = {0, 2, 2, 4, 4, 6};
    for (int count : expected)
    {
        Frame(fast, 1.0f / 60.0f);
        EXPECT_EQ(Alive(fast), count);
    }

    struct Case
    {
        int pps;
        int low;
        int high; // particles after 10 seconds at 60 frames per second
    };
    // At 10 per second one is due every six frames, so the gate costs nothing and 10 s give about
    // 100. At 120 it halves the output to about 600 instead of 1200. The 1000 slots are enough for
    // both.
    const Case cases[] = {{10, 95, 105}, {120, 595, 605}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(Root("rate"), c.pps, 1000);
        Begin(container);
        for (int frame = 0; frame < 600; ++frame)
            Frame(container, 1.0f / 60.0f);
        EXPECT_GE(Alive(container), c.low) << c.pps << " per second";
        EXPECT_LE(Alive(container), c.high) << c.pps << " per second";
    }
}

TEST_F(ParticleContainerTest, TheRateIsFixedAtAwakeSoAContainerAwokenWithoutOneNeverEmits)
{
    ParticleContainer* c = Container(owner, 0);
    Begin(c);
    // Awake derived the interval from a rate of 0, and a later change of the rate does not derive
    // it again.
    c->pps = 100;
    for (int frame = 0; frame < 30; ++frame)
        Frame(c, 0.05f);
    EXPECT_EQ(Alive(c), 0);

    // Setting it to 0 later stops emission; what is out lives on.
    ParticleContainer* running = Container(Root("running"), 100);
    Begin(running);
    Frame(running, 0.05f);
    Frame(running, 0.05f);
    // 0.05 s at 100 per second make 5, all on the second frame because the first one emits
    // nothing.
    ASSERT_EQ(Alive(running), 5);
    // Unlike the interval, a rate of 0 is looked at while running, so this does stop emission.
    running->pps = 0;
    for (int frame = 0; frame < 10; ++frame)
        Frame(running, 0.05f);
    EXPECT_EQ(Alive(running), 5);
}

TEST_F(ParticleContainerTest, AFullArrayDropsNewParticlesAndNoSlotsTakeNone)
{
    ParticleContainer* small = Container(owner, 100, 3);
    Begin(small);
    for (int frame = 0; frame < 10; ++frame)
        Frame(small, 0.05f);
    // Five are due at the first emission but only three fit. The rest are dropped without waiting
    // for a free slot.
    EXPECT_EQ(Alive(small), 3);

    // With no slots the array stays null, and updates have to cope with an emission that finds no
    // place.
    ParticleContainer* none = Container(Root("none"), 100, 0);
    Begin(none);
    for (int frame = 0; frame < 10; ++frame)
        Frame(none, 0.05f);
    EXPECT_EQ(none->GetParticleCount(), 0);
    EXPECT_EQ(none->GetParticles(), nullptr);
}

TEST_F(ParticleContainerTest, FreedSlotsAreReusedFromTheFirst)
{
    ParticleContainer* c = Container(owner, 100, 4);
    // A life of 0.12 s lasts three updates of 0.05: 0.07 left, then 0.02, then used up.
    c->particleAttributes.lifetime = 0.12f;
    Begin(c);
    Frame(c, 0.05f); // no emission on the first frame
    Frame(c, 0.05f); // five due, four slots
    EXPECT_EQ(Alive(c), 4);
    Frame(c, 0.05f);
    // Emission runs before ageing within an update, so the slots freed here cannot be filled until
    // the next emission frame, two frames later.
    Frame(c, 0.05f); // an emission frame, but the four die only after it tried
    EXPECT_EQ(Alive(c), 0);
    Frame(c, 0.05f); // never right after an emission frame
    EXPECT_EQ(Alive(c), 0);
    Frame(c, 0.05f);
    EXPECT_EQ(Alive(c), 4);
    // 0.12 - 0.05 = 0.07: a particle is already aged in the update that emits it. Finding it in
    // slot 0 shows that the search for a free slot starts at the front.
    EXPECT_NEAR(c->GetParticles()[0].attributes.remaining, 0.07f, 1e-6f);
}

TEST_F(ParticleContainerTest, TransparencyFadesInAndOutOverTheLifetime)
{
    struct Case
    {
        const char* name;
        float fadein;
        float fadeout;
        bool lifetimeTransparency;
        float dt;
        float alphas[3]; // after each of three updates
    };
    // Fades are shares of the lifetime: with 2 s, a fade in of 0.25 lasts 0.5 s, so 0.125 s gives
    // an alpha of 0.25. A fade out of 0.5 covers the last second, so with 0.5 s left the alpha is
    // 0.5.
    const Case cases[] = {
        {"fade in over the first half second", 0.25f, 0.0f, false, 0.125f, {0.25f, 0.5f, 0.75f}},
        {"fade out over the last second", 0.0f, 0.5f, false, 0.5f, {1.0f, 1.0f, 0.5f}},
        {"the fade out wins over the fade in", 0.5f, 0.5f, false, 0.25f, {0.25f, 0.5f, 0.75f}},
        {"scaled by the remaining life, again every update", 0.0f, 0.0f, true, 0.5f, {0.75f, 0.375f, 0.09375f}},
    };
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(Root("fades"), 0);
        ParticleAttributes& t = container->particleAttributes;
        t.lifetime = 2.0f;
        t.fadein = c.fadein;
        t.fadeout = c.fadeout;
        // This flag multiplies the current alpha by the share of life left, on top of the earlier
        // updates: 0.75, then 0.75 * 0.5 = 0.375, then 0.375 * 0.25 = 0.09375. The result depends
        // on the number of updates, not on the time alone.
        t.lifetimeTransparency = c.lifetimeTransparency;
        Begin(container);
        ParticleAttributes& p = Inject(container);
        EXPECT_EQ(p.alpha, 1.0f) << c.name; // awake started the template at full transparency
        for (float alpha : c.alphas)
        {
            Frame(container, c.dt);
            EXPECT_FLOAT_EQ(p.alpha, alpha) << c.name;
            // The color's alpha has to follow, or the two would disagree about how visible the
            // particle is.
            EXPECT_FLOAT_EQ(p.color.a, alpha) << c.name;
        }
    }
}

TEST_F(ParticleContainerTest, AParticleDiesAtItsFirstUpdateWithoutExposureOrSizeAndAtTheEndOfItsLife)
{
    struct Case
    {
        const char* name;
        float exposure;
        Vector2 size;
        float lifetime;
    };
    // Each row has one cause of death and leaves the other two values healthy. In the last, a life
    // of 0.1 less a delta of 0.1 is exactly 0, which already counts as over.
    const Case cases[] = {
        {"no exposure", 0.0f, Vector2(1.0f, 1.0f), 10.0f},
        {"no size", 1.0f, Vector2(0.0f, 0.0f), 10.0f},
        {"life used up", 1.0f, Vector2(1.0f, 1.0f), 0.1f},
    };
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(Root("deaths"), 0);
        container->particleAttributes.exposure = c.exposure;
        container->particleAttributes.size = c.size;
        container->particleAttributes.lifetime = c.lifetime;
        container->particleAttributes.velocity = Vector2(2.0f, 0.0f);
        Begin(container);
        ParticleAttributes& p = Inject(container);
        Frame(container, 0.1f);
        // Death frees the slot and sets exposure, alpha and remaining life to 0, but leaves the
        // position readable.
        EXPECT_FALSE(p.alive) << c.name;
        EXPECT_EQ(p.exposure, 0.0f) << c.name;
        EXPECT_EQ(p.alpha, 0.0f) << c.name;
        EXPECT_EQ(p.remaining, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(p.position.x, 0.2f) << c.name; // the dying update still moves it
    }
}

TEST_F(ParticleContainerTest, AParticleMovesByItsVelocityAndLosesTheRestPerUpdate)
{
    ParticleContainer* c = Container(owner, 0);
    c->particleAttributes.conserve = 0.9f;
    c->particleAttributes.size = Vector2(2.0f, 4.0f);
    c->particleAttributes.rotatetoVelocity = true;
    Begin(c);
    ParticleAttributes& p = Inject(c);
    // Set on the particle after the copy, so the template keeps its own velocity.
    p.velocity = Vector2(0.0f, 10.0f);
    Frame(c, 0.1f);
    // 10 * 0.9 = 9. The position below uses the old 10 for 0.1 s, which gives 1.
    EXPECT_FLOAT_EQ(p.velocity.y, 9.0f);
    EXPECT_FLOAT_EQ(p.position.y, 1.0f); // the velocity from before the loss
    EXPECT_FLOAT_EQ(p.rotation, 90.0f);
    // Translation, rotation, scale: the quad's corner (0.5, 0.5) goes to (-2, 1.5) around (0, 1).
    const Vector2 corner = p.matrix.MultiplyPoint(Vector2(0.5f, 0.5f));
    // The scale (2, 4) takes the corner to (1, 2), the quarter turn takes that to (-2, 1), and the
    // position (0, 1) moves it to (-2, 2). Another order of the three would put it elsewhere.
    EXPECT_NEAR(corner.x, -2.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-5f);
    Frame(c, 0.5f); // the loss does not depend on the delta
    // 9 * 0.9 = 8.1 even though the delta was five times as long, so the loss per second grows
    // with the frame rate.
    EXPECT_FLOAT_EQ(p.velocity.y, 8.1f);
}

TEST_F(ParticleContainerTest, TheWarmUpRunsOneUpdatePerMaximumTimestepOfItsTime)
{
    struct Case
    {
        float warmuptime;
        float maximumStep;
        int updates;
    };
    // 1 s in steps of 0.1 makes 10 updates, and 0.05 s still makes one. A step of 0 or less gives
    // none, since the time could not be divided into such steps.
    const Case cases[] = {{1.0f, 0.1f, 10}, {0.05f, 0.1f, 1}, {0.0f, 0.1f, 0}, {1.0f, 0.0f, 0}, {1.0f, -0.1f, 0}};
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(Root("warm"), 0);
        container->warmuptime = c.warmuptime;
        OrvelEngine::Time::instance->maximumAllowedTimestep = c.maximumStep;
        SetDelta(0.01f); // each update advances by the frame's delta, not by the step
        // Begin is not used here: the particle must be placed after Awake made the slots and
        // before Start runs the warm-up, so that the warm-up ages it.
        container->Awake();
        ParticleAttributes& p = Inject(container);
        container->Start();
        // Ten updates of 0.01 s leave 99.9 of the 100 s, where ten full steps of 0.1 s would leave
        // 99.
        EXPECT_NEAR(p.remaining, 100.0f - 0.01f * static_cast<float>(c.updates), 1e-4f)
            << c.warmuptime << " s in steps of " << c.maximumStep;
    }
}

TEST_F(ParticleContainerTest, ParticlesAreBornAtTheSpawnPointInWorldCoordinates)
{
    owner->transform()->SetPosition(Vector2(10.0f, 20.0f));
    struct Case
    {
        bool isLocal;
        Vector2 born;
    };
    // In world mode the offset is added to the object's position: 10 + 1 and 20 - 2. In local mode
    // the offset alone is the place of birth.
    const Case cases[] = {{false, Vector2(11.0f, 18.0f)}, {true, Vector2(1.0f, -2.0f)}};
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(owner, 100);
        container->offset = Vector2(1.0f, -2.0f);
        container->isLocal = c.isLocal;
        Begin(container);
        Frame(container, 0.05f);
        Frame(container, 0.05f);
        ASSERT_GT(Alive(container), 0);
        const ParticleAttributes& p = container->GetParticles()[0].attributes;
        EXPECT_EQ(p.position.x, c.born.x) << (c.isLocal ? "local" : "world");
        EXPECT_EQ(p.position.y, c.born.y) << (c.isLocal ? "local" : "world");
        // Moving the game object later does not move what is out.
        owner->transform()->SetPosition(Vector2(-50.0f, 0.0f));
        Frame(container, 0.05f);
        EXPECT_EQ(container->GetParticles()[0].attributes.position.x, c.born.x);
        // Puts the object back, since both cases share it and the next one expects the same start.
        owner->transform()->SetPosition(Vector2(10.0f, 20.0f));
    }
}

TEST_F(ParticleContainerTest, OnlyTheFirstFieldOfEachKindActsAndARemovedOneIsSkipped)
{
    // The fields stand on the object before the container awakes. The second force points along y
    // and would show as a y velocity if it acted; the gravity field on another object must have no
    // effect.
    ForceField* first = owner->AddComponent<ForceField>();
    first->direction = Vector2(1.0f, 0.0f);
    first->magnitude = 10.0f;
    ForceField* second = owner->AddComponent<ForceField>();
    second->direction = Vector2(0.0f, 1.0f);
    second->magnitude = 10.0f;
    GravityField* elsewhere = Root("elsewhere")->AddComponent<GravityField>();
    elsewhere->magnitude = 10.0f;
    ParticleContainer* c = Container(owner, 0);
    Begin(c);
    ParticleAttributes& p = Inject(c);
    Frame(c, 0.1f);
    // A magnitude of 10 for 0.1 s along x adds 1. Velocity is kept in full, so the 1 stays until
    // something else acts.
    EXPECT_FLOAT_EQ(p.velocity.x, 1.0f);
    EXPECT_EQ(p.velocity.y, 0.0f);

    // The second force field does not take the place of the removed one: y stays 0 and x stays 1,
    // so the container neither uses the old field nor looks for a new one.
    owner->RemoveComponent(first);
    Frame(c, 0.1f);
    EXPECT_FLOAT_EQ(p.velocity.x, 1.0f);
    EXPECT_EQ(p.velocity.y, 0.0f);
}

TEST_F(ParticleContainerTest, TheContainerMovesTheCentresOfItsFields)
{
    owner->transform()->SetPosition(Vector2(4.0f, 5.0f));
    RadialField* radial = owner->AddComponent<RadialField>();
    VortexField* vortex = owner->AddComponent<VortexField>();
    NewtonField* newton = owner->AddComponent<NewtonField>();
    GravityField* gravity = owner->AddComponent<GravityField>();
    for (bool isLocal : {false, true})
    {
        // -1 marks a centre that nobody has written, so the local case can show that the container
        // left it alone.
        for (Vector2* center : {&radial->center, &vortex->center, &newton->center, &gravity->center})
            *center = Vector2(-1.0f, -1.0f);
        // Each pass adds another container to the same object, but Frame updates only the new one,
        // so the earlier container cannot move the centres again.
        ParticleContainer* c = Container(owner, 0);
        c->isLocal = isLocal;
        Begin(c);
        Frame(c, 0.1f);
        const float followed = isLocal ? -1.0f : 4.0f;
        EXPECT_EQ(radial->center.x, followed);
        EXPECT_EQ(vortex->center.x, followed);
        EXPECT_EQ(newton->center.y, isLocal ? -1.0f : 5.0f);
        // Gravity's centre is written in both modes: the -1 turns into 0 whether or not the
        // container is local.
        EXPECT_EQ(gravity->center.x, 0.0f); // the others always sit at the origin
    }
}

TEST_F(ParticleContainerTest, InheritedVelocityEmitsAgainstTheMotionOfTheBody)
{
    GameObject* parent = Root("parent");
    OrvelEngine::Rigidbody2D* parentBody = parent->AddComponent<OrvelEngine::Rigidbody2D>();
    parentBody->velocity = Vector2(0.0f, 3.0f);
    GameObject* child = Root("child");
    child->transform()->SetParent(parent->transform(), false);
    OrvelEngine::Rigidbody2D* ownBody = child->AddComponent<OrvelEngine::Rigidbody2D>();
    ownBody->velocity = Vector2(3.0f, 0.0f);

    struct Case
    {
        const char* name;
        bool isChild;
        bool isLocal;
        Vector2 velocity; // of the first particle
    };
    // The body gives only the direction, which is reversed, while the speed stays the template's
    // 2: a body moving at (3, 0) yields (-2, 0), not (-3, 0). isChild picks the parent's body
    // instead of the own one, and local mode falls back to the plain direction along x.
    const Case cases[] = {
        {"own body", false, false, Vector2(-2.0f, 0.0f)},
        {"parent's body", true, false, Vector2(0.0f, -2.0f)},
        {"local: nothing inherited", false, true, Vector2(2.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(child, 100);
        container->emitterType = EmitterType::Directional;
        container->particleAttributes.speed = 2.0f;
        container->inheritVelocity = true;
        container->isChild = c.isChild;
        container->isLocal = c.isLocal;
        Begin(container);
        Frame(container, 0.05f);
        Frame(container, 0.05f);
        ASSERT_GT(Alive(container), 0) << c.name;
        const Vector2 v = container->GetParticles()[0].attributes.velocity;
        EXPECT_NEAR(v.x, c.velocity.x, 1e-5f) << c.name;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-5f) << c.name;
    }
}

TEST_F(ParticleContainerTest, AwakeBuildsTheEmitterTheQuadAndTheSlots)
{
    GameObject* rect = Root("rect");
    OrvelEngine::UI::RectTransform* r = rect->AddRectTransform();
    r->width = 30.0f;
    r->height = 12.0f;
    struct Case
    {
        const char* name;
        GameObject* g;
        EmitterType type;
        Vector2 extent; // for a surface emitter
    };
    // A surface takes its extent from a rect transform and has none on a plain one. The value 7
    // names no emitter type and ends up as an omni emitter, so a container has an emitter whatever
    // its setting.
    const Case cases[] = {
        {"surface on a rect", rect, EmitterType::Surface, Vector2(30.0f, 12.0f)},
        {"surface on a plain transform", owner, EmitterType::Surface, Vector2(0.0f, 0.0f)},
        {"directional", owner, EmitterType::Directional, Vector2()},
        {"omni", owner, EmitterType::Omni, Vector2()},
        {"unknown value", owner, static_cast<EmitterType>(7), Vector2()},
    };
    for (const Case& c : cases)
    {
        ParticleContainer* container = Container(c.g, 10, 5);
        container->emitterType = c.type;
        container->spread = 15.0f;
        container->Awake();
        Emitter* emitter = container->GetEmitter();
        if (c.type == EmitterType::Surface)
        {
            SurfaceEmitter* surface = dynamic_cast<SurfaceEmitter*>(emitter);
            ASSERT_NE(surface, nullptr) << c.name;
            EXPECT_EQ(surface->extent.x, c.extent.x) << c.name;
            EXPECT_EQ(surface->extent.y, c.extent.y) << c.name;
        }
        else if (c.type == EmitterType::Directional)
        {
            DirEmitter* dir = dynamic_cast<DirEmitter*>(emitter);
            ASSERT_NE(dir, nullptr) << c.name;
            EXPECT_EQ(dir->spread, 15.0f);
        }
        else
        {
            EXPECT_NE(dynamic_cast<OmniEmitter*>(emitter), nullptr) << c.name;
        }
        EXPECT_EQ(container->GetParticleCount(), 5);
        // The template points at the quad inside its own container, so copies of the template draw
        // with that mesh and depend on the container staying alive.
        EXPECT_EQ(container->particleAttributes.mesh, &container->quad);
        EXPECT_EQ(container->quad.triangles.Count(), 2u);
        // Awake fills the remaining life from the lifetime, so that a plain copy of the template
        // is born with its full life.
        EXPECT_EQ(container->particleAttributes.remaining, 100.0f);
        // One second divided by 10 particles.
        EXPECT_FLOAT_EQ(container->emitInterval, 0.1f);
    }
    const OrvelEngine::MeshTriangle& second = owner->GetComponent<ParticleContainer>()->quad.triangles[1];
    // The first corner of the second triangle is at (0.5, 0.5) and has v = 0, so v is 0 at the
    // edge where y is 0.5.
    EXPECT_EQ(second.p1.x, 0.5f);
    EXPECT_EQ(second.p1.y, 0.5f);
    EXPECT_EQ(second.uv1.x, 1.0f);
    EXPECT_EQ(second.uv1.y, 0.0f);
}

TEST_F(ParticleContainerTest, ACloneTakesTheSettingsAndBuildsItsOwnParticlesAtItsAwake)
{
    ParticleContainer* c = Container(owner, 25, 8);
    c->emitterType = EmitterType::Directional;
    c->direction = 45.0f;
    c->spread = 5.0f;
    c->warmuptime = 2.0f;
    c->offset = Vector2(1.0f, 2.0f);
    c->isLocal = true;
    c->isChild = true;
    c->inheritVelocity = true;
    c->particleAttributes.fadein = 0.3f;
    // The original is awake before it is cloned, so it has slots and an emitter that the clone
    // could wrongly share.
    Begin(c);
    GameObject* other = Root("other");
    stde::shared_ptr<OrvelEngine::Component> copy = c->Clone(*other);
    ParticleContainer* clone = dynamic_cast<ParticleContainer*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->pps, 25);
    EXPECT_EQ(clone->maxParticles, 8);
    EXPECT_EQ(clone->emitterType, EmitterType::Directional);
    EXPECT_EQ(clone->direction, 45.0f);
    EXPECT_EQ(clone->spread, 5.0f);
    EXPECT_EQ(clone->warmuptime, 2.0f);
    EXPECT_EQ(clone->offset.y, 2.0f);
    EXPECT_TRUE(clone->isLocal && clone->isChild && clone->inheritVelocity);
    EXPECT_EQ(clone->particleAttributes.fadein, 0.3f);
    EXPECT_EQ(clone->particleAttributes.remaining, 100.0f); // the whole template, working values too
    // Null here means that nothing is shared with the original: the clone makes its slots and its
    // emitter in its own Awake.
    EXPECT_EQ(clone->GetParticles(), nullptr);
    EXPECT_EQ(clone->GetEmitter(), nullptr);
    clone->OnUpdate(); // before its awake there is nothing to update
}

TEST_F(ParticleContainerTest, EveryParticleComponentIsCreatedByName)
{
    for (const char* name : {"ParticleContainer", "TurbulenceField", "GravityField", "ForceField", "NewtonField",
                             "DragField", "RadialField", "VortexField"})
    {
        OrvelEngine::Component* created = OrvelEngine::ComponentFactory::CreateEngineComponent(name, *owner);
        ASSERT_NE(created, nullptr) << name;
        // The registered type name has to equal the name used for creation, or a component saved
        // under one could not be created by the other.
        EXPECT_EQ(String(created->get_type().get_name().to_string()), name);
        // Several of each may stand on one game object.
        EXPECT_NE(OrvelEngine::ComponentFactory::CreateEngineComponent(name, *owner), nullptr) << name;
    }
}

TEST_F(ParticleContainerTest, SceneFieldsHoldTheTemplateAsANestedObjectAndTheEmitterByName)
{
    ParticleContainer* c = Container(owner, 0);
    // The nested object is merged into the existing template and does not replace it: exposure is
    // absent from the text and keeps the 1 that Container gave it.
    rapidjson::Document fields = JsonParse(
        R"({"pps": 30, "emitterType": "Surface", "particleAttributes": {"lifetime": 3, "size": {"x": 2, "y": 4}, "rotatetoVelocity": true}})");
    Serializer::FromJson(*c, fields);
    EXPECT_EQ(c->pps, 30);
    EXPECT_EQ(c->emitterType, EmitterType::Surface);
    EXPECT_EQ(c->particleAttributes.lifetime, 3.0f);
    EXPECT_EQ(c->particleAttributes.size.y, 4.0f);
    EXPECT_TRUE(c->particleAttributes.rotatetoVelocity);
    EXPECT_EQ(c->particleAttributes.exposure, 1.0f); // members the file leaves out stay

    const String text = JsonToString(Serializer::ToJson(*c));
    const String names[] = {"\"warmuptime\"", "\"sprite\"", "\"offset\"", "\"direction\"", "\"spread\"",
                            "\"particleAttributes\"", "\"fadein\"", "\"fadeout\"", "\"rotation\"", "\"speed\"",
                            "\"color\"", "\"mass\"", "\"conserve\"", "\"lifetime\"", "\"size\"", "\"transparency\"",
                            "\"exposure\"", "\"rotatetoVelocity\"", "\"lifetimeTransparency\"", "\"emitterType\"",
                            "\"maxParticles\"", "\"pps\"", "\"isLocal\"", "\"isChild\"", "\"inheritVelocity\""};
    // Each search starts at the previous hit, so a name written too early is not found and the
    // order is checked along with the presence. The quotes keep a name from matching inside a
    // longer one.
    std::size_t at = 0;
    for (const String& name : names)
    {
        const std::size_t found = text.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in order in " << text;
        at = found;
    }
    // The emitter type is written by its name, so renaming an enumerator would change the scene
    // data.
    EXPECT_NE(text.find("\"emitterType\": \"Surface\""), std::string::npos) << text;
}
} // namespace AnimationTests
