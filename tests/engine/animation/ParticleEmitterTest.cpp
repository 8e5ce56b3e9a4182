/*
 * Emits particles from the omni, directional and surface emitters and checks the velocity,
 * position and copied state of what comes out. A test takes the template prepared by the fixture,
 * sets up an emitter and passes the template to Emit, which returns a record with a living
 * particle of its own. Velocities come from the emitter's direction, its random draws and the
 * template's speed of 2. The fixture creates and seeds the shared random generator before each
 * test and destroys it afterwards, so no test depends on the draws of another.
 */
#include <cmath>
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "core/Random.h"
#include "engine/animation/Emitter.h"
#include "engine/animation/ParticleAttributes.h"
#include "engine/runtime/Mesh.h"

namespace
{
using OrvelEngine::Matrix3x3;
using OrvelEngine::ParticleAttributes;
using OrvelEngine::Random;
using OrvelEngine::Vector2;
using namespace OrvelEngine::ParticleSystem;

class ParticleEmitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Random::Instantiate();
        Random::SetSeed(12345);
        particle.speed = 2.0f;
        particle.position = Vector2(3.0f, -1.0f);
        particle.remaining = 4.0f;
        particle.alpha = 0.75f;
        particle.size = Vector2(2.0f, 3.0f);
        particle.rotation = 30.0f;
        particle.color = OrvelEngine::Color(0.1f, 0.2f, 0.3f, 0.4f);
        // The particle only borrows the mesh. The mesh is declared before the particle, so it
        // outlives it and the pointer stays valid for the whole test.
        particle.mesh = &mesh;
    }
    void TearDown() override { Random::Destroy(); }

    OrvelEngine::Mesh mesh;
    ParticleAttributes particle; // the template
};

TEST_F(ParticleEmitterTest, EveryKindCopiesTheTemplateAndMakesItAlive)
{
    std::unique_ptr<Emitter> kinds[] = {std::unique_ptr<Emitter>(new OmniEmitter()),
                                        std::unique_ptr<Emitter>(new DirEmitter()),
                                        std::unique_ptr<Emitter>(new SurfaceEmitter())};
    for (std::unique_ptr<Emitter>& emitter : kinds)
    {
        // Set for all three through the base, because a directional emitter without a direction
        // gives its particles no velocity.
        emitter->SetDirection(45.0f);
        const OrvelEngine::ParticleRecord born = emitter->Emit(particle);
        const ParticleAttributes& p = born.attributes;
        EXPECT_TRUE(p.alive);
        EXPECT_EQ(born.sprite, nullptr);
        // These values are copied and not computed, so exact comparison of floats is right here
        // and below.
        EXPECT_EQ(p.remaining, 4.0f);
        EXPECT_EQ(p.alpha, 0.75f);
        EXPECT_EQ(p.size.x, 2.0f);
        EXPECT_EQ(p.rotation, 30.0f);
        EXPECT_EQ(p.color.b, 0.3f);
        EXPECT_EQ(p.mesh, &mesh);
        EXPECT_FALSE(particle.alive); // the template itself stays a template
    }
}

TEST_F(ParticleEmitterTest, ADirectionalEmitterWithoutSpreadEmitsAlongItsDirection)
{
    DirEmitter emitter;
    emitter.SetDirection(90.0f);
    for (int i = 0; i < 20; ++i)
    {
        const Vector2 v = emitter.Emit(particle).attributes.velocity;
        // Direction 90 at speed 2 gives (0, 2). The cosine of 90 degrees is not exactly zero in
        // float, hence the tolerance.
        EXPECT_NEAR(v.x, 0.0f, 1e-6f);
        EXPECT_NEAR(v.y, 2.0f, 1e-6f);
    }
    const Vector2 p = emitter.Emit(particle).attributes.position;
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, -1.0f);
}

TEST_F(ParticleEmitterTest, ADirectionalEmitterWhoseDirectionWasNeverSetEmitsStandingParticles)
{
    DirEmitter emitter;
    emitter.spread = 30.0f;
    const Vector2 v = emitter.Emit(particle).attributes.velocity;
    // Turning a zero direction by a random angle leaves it zero, and so does the speed, so the
    // result is exact whatever the draw.
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
}

TEST_F(ParticleEmitterTest, ADirectionalEmitterStaysWithinItsSpread)
{
    DirEmitter emitter;
    emitter.spread = 20.0f;
    emitter.SetDirection(0.0f);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        const float angle = emitter.Emit(particle).attributes.velocity.ToAngle();
        // The spread counts to each side of the direction: 20 allows -20 to 20 degrees. The slack
        // covers rounding on the way from angle to vector and back.
        EXPECT_LE(std::fabs(angle), 20.0f + 1e-3f);
        lowest = std::fmin(lowest, angle);
        highest = std::fmax(highest, angle);
    }
    EXPECT_LT(lowest, -10.0f); // both sides of the cone are used
    EXPECT_GT(highest, 10.0f);
}

TEST_F(ParticleEmitterTest, AnOmniEmitterDrawsTwoIndependentAngles)
{
    OmniEmitter emitter;
    bool shortSeen = false;
    bool longSeen = false;
    for (int i = 0; i < 200; ++i)
    {
        const Vector2 v = emitter.Emit(particle).attributes.velocity;
        EXPECT_LE(std::fabs(v.x), 2.0f);
        EXPECT_LE(std::fabs(v.y), 2.0f);
        // One shared angle would always give a length of exactly the speed.
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        // With separate angles each component ranges over -2 to 2 by itself, so the length can lie
        // anywhere from 0 to about 2.83. The two limits sit clearly on either side of 2.
        shortSeen = shortSeen || length < 1.6f;
        longSeen = longSeen || length > 2.4f;
    }
    EXPECT_TRUE(shortSeen);
    EXPECT_TRUE(longSeen);
    const Vector2 p = emitter.Emit(particle).attributes.position;
    EXPECT_EQ(p.x, 3.0f);
}

TEST_F(ParticleEmitterTest, ASurfaceEmitterScattersOverItsRectangle)
{
    SurfaceEmitter emitter;
    emitter.SetDirection(0.0f);
    for (int i = 0; i < 10; ++i)
    {
        const Vector2 p = emitter.Emit(particle).attributes.position;
        EXPECT_EQ(p.x, 3.0f); // no extent: the spawn point itself
        EXPECT_EQ(p.y, -1.0f);
    }
    emitter.extent = Vector2(4.0f, 2.0f);
    for (int i = 0; i < 100; ++i)
    {
        const Vector2 p = emitter.Emit(particle).attributes.position;
        // The extent is the full size, centred on the template position: 3 plus or minus 2 in x,
        // -1 plus or minus 1 in y.
        EXPECT_GE(p.x, 1.0f);
        EXPECT_LE(p.x, 5.0f);
        EXPECT_GE(p.y, -2.0f);
        EXPECT_LE(p.y, 0.0f);
    }
}

TEST_F(ParticleEmitterTest, ASurfaceEmitterAddsTheTemplateVelocityToItsDirection)
{
    SurfaceEmitter emitter;
    emitter.SetDirection(0.0f);
    particle.velocity = Vector2(-1.0f, 1.0f); // (1, 0) + (-1, 1) points straight up
    const Vector2 v = emitter.Emit(particle).attributes.velocity;
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    // The sum (0, 1) times the speed of 2 gives (0, 2).
    EXPECT_NEAR(v.y, 2.0f, 1e-6f);
}

TEST_F(ParticleEmitterTest, CopyingAParticleCopiesItsStateAndAliveFlag)
{
    particle.alive = true;
    particle.velocity = Vector2(5.0f, 6.0f);
    particle.matrix = Matrix3x3::CreateTranslation(Vector2(7.0f, 8.0f));
    const ParticleAttributes copy(particle);
    // Built first and assigned afterwards, so that the assignment operator runs and not the copy
    // constructor.
    ParticleAttributes assigned;
    assigned = particle;
    // The cast gives both list elements the same pointer type, without which the list's type could
    // not be deduced.
    for (const ParticleAttributes* p : {&copy, static_cast<const ParticleAttributes*>(&assigned)})
    {
        EXPECT_TRUE(p->alive);
        EXPECT_EQ(p->velocity.y, 6.0f);
        EXPECT_EQ(p->matrix.GetTranslation().x, 7.0f);
        EXPECT_EQ(p->matrix.data, p->matrix.m); // its own elements, not the source's
        EXPECT_EQ(p->mesh, &mesh);
    }
}

TEST_F(ParticleEmitterTest, EmittersAreDeletedThroughTheirBase)
{
    // Deleting a derived emitter through a base pointer, as the array of kinds above does, is
    // undefined without a virtual destructor.
    EXPECT_TRUE(std::has_virtual_destructor<Emitter>::value);
}
} // namespace
