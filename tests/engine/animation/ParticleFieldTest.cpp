/*
 * Applies force fields to a velocity and compares the change with values worked out by hand.
 * Fields are components added to one owner object; Apply takes the velocity by reference and
 * changes it in place, from the particle's position, the field's settings and the scaled delta
 * time. The fixture sets that delta to 0.5, so most expected pushes are half the field's strength.
 * A table runs the rules on range and enabling over six kinds of field, and the other tests pin
 * down the formula of each field, the turning of the vortex and what a clone takes over.
 */
#include <cmath>
#include <functional>
#include <string>

#include "core/Random.h"
#include "core/SimplexNoise.h"
#include "engine/animation/DragField.h"
#include "engine/animation/ForceField.h"
#include "engine/animation/GravityField.h"
#include "engine/animation/NewtonField.h"
#include "engine/animation/RadialField.h"
#include "engine/animation/TurbulenceField.h"
#include "engine/animation/VortexField.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace AnimationTests
{
using OrvelEngine::Random;
using OrvelEngine::Vector2;
using namespace OrvelEngine::ParticleSystem;

class ParticleFieldTest : public AnimationFixture
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the owner and the delta are made inside
        // a ready fixture and the random generator lives within it.
        AnimationFixture::SetUp();
        Random::Instantiate();
        Random::SetSeed(99);
        owner = Root("fields");
        SetDelta(0.5f);
    }
    void TearDown() override
    {
        Random::Destroy();
        AnimationFixture::TearDown();
    }

    // Made anew by Root for each test; this fixture does not delete it.
    GameObject* owner = nullptr;
};

// Each field set up to act, applied to a particle at rest at a position; the field's centre is the
// origin.
struct FieldCase
{
    const char* name;
    // Adds the field to the object and returns it as a plain behaviour, so one loop can switch
    // every kind on or off.
    std::function<OrvelEngine::Behavior*(GameObject&, float attenuation)> make;
    // Casts back to the kind that make of the same entry created. The static cast is valid only
    // while the two stay paired. The wrapper also hides that Newton's Apply takes one more
    // argument than the others.
    std::function<void(OrvelEngine::Behavior&, Vector2& v, const Vector2& p)> apply;
};

// Drag is left out because it grows with the square of the speed: a particle at rest would not
// move even with the field acting, and the loop below could not tell the two apart.
FieldCase fieldCases[] = {
    {"Turbulence",
     [](GameObject& g, float a) {
         TurbulenceField* f = g.AddComponent<TurbulenceField>();
         f->magnitude = 100.0f;
         f->attenuation = a;
         // Called by hand, since after its awake the field samples the noise at a point that
         // circles the particle with the frame count.
         f->Awake();
         return f;
     },
     [](OrvelEngine::Behavior& f, Vector2& v, const Vector2& p) { static_cast<TurbulenceField&>(f).Apply(v, p); }},
    {"Gravity",
     [](GameObject& g, float a) {
         GravityField* f = g.AddComponent<GravityField>();
         f->magnitude = 9.8f;
         f->attenuation = a;
         return f;
     },
     [](OrvelEngine::Behavior& f, Vector2& v, const Vector2& p) { static_cast<GravityField&>(f).Apply(v, p); }},
    {"Force",
     [](GameObject& g, float a) {
         ForceField* f = g.AddComponent<ForceField>();
         f->direction = Vector2(1.0f, 0.0f);
         f->magnitude = 2.0f;
         f->attenuation = a;
         return f;
     },
     [](OrvelEngine::Behavior& f, Vector2& v, const Vector2& p) { static_cast<ForceField&>(f).Apply(v, p); }},
    {"Newton",
     [](GameObject& g, float a) {
         NewtonField* f = g.AddComponent<NewtonField>();
         // The pull falls with the square of the distance but must stay above zero at the farthest
         // case: 4 / 2500 * 0.5 is 0.0008 at distance 50.
         f->mass = 4.0f;
         f->magnitude = 1.0f;
         f->attenuation = a;
         return f;
     },
     [](OrvelEngine::Behavior& f, Vector2& v, const Vector2& p) { static_cast<NewtonField&>(f).Apply(v, p, 1.0f); }},
    {"Radial",
     [](GameObject& g, float a) {
         RadialField* f = g.AddComponent<RadialField>();
         f->magnitude = 2.0f;
         f->attenuation = a;
         return f;
     },
     [](OrvelEngine::Behavior& f, Vector2& v, const Vector2& p) { static_cast<RadialField&>(f).Apply(v, p); }},
    {"Vortex",
     [](GameObject& g, float a) {
         VortexField* f = g.AddComponent<VortexField>();
         f->magnitude = 2.0f;
         f->attenuation = a;
         return f;
     },
     [](OrvelEngine::Behavior& f, Vector2& v, const Vector2& p) { static_cast<VortexField&>(f).Apply(v, p); }},
};

TEST_F(ParticleFieldTest, AFieldActsOnlyWhenEnabledAndWithinItsAttenuation)
{
    struct Reach
    {
        float attenuation;
        // Lies on the y axis, so with the centre at the origin y is also the distance.
        Vector2 position;
        bool enabled;
        bool acts;
    };
    const Reach reaches[] = {
        {2.0f, Vector2(0.0f, 3.0f), true, false}, // beyond the range
        {2.0f, Vector2(0.0f, 1.5f), true, true},  // within it
        {0.0f, Vector2(0.0f, 50.0f), true, true}, // no range: everywhere
        {-1.0f, Vector2(0.0f, 50.0f), true, true},
        {0.0f, Vector2(0.0f, 1.5f), false, false}, // disabled
    };
    for (const FieldCase& field : fieldCases)
        for (const Reach& r : reaches)
        {
            // Fields pile up on the owner from round to round, but only the one just made is
            // applied, so the rounds do not affect each other.
            OrvelEngine::Behavior* f = field.make(*owner, r.attenuation);
            f->SetEnabled(r.enabled);
            Vector2 v(0.0f, 0.0f);
            field.apply(*f, v, r.position);
            // Either axis will do: gravity changes only y, the force here only x.
            const bool moved = v.x != 0.0f || v.y != 0.0f;
            EXPECT_EQ(moved, r.acts) << field.name << " at attenuation " << r.attenuation << ", y "
                                     << r.position.y << (r.enabled ? "" : ", disabled");
        }
}

TEST_F(ParticleFieldTest, GravityAndForceAddTheirPushTimesTheScaledDelta)
{
    GravityField* gravity = owner->AddComponent<GravityField>();
    gravity->magnitude = 9.8f;
    ForceField* force = owner->AddComponent<ForceField>();
    force->direction = Vector2(3.0f, 4.0f); // not normalized: its length counts
    force->magnitude = 2.0f;
    Vector2 v(1.0f, 1.0f);
    // Gravity has no range set, so the distant position makes no difference: y changes by -9.8 *
    // 0.5.
    gravity->Apply(v, Vector2(100.0f, 100.0f));
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 1.0f - 4.9f);
    force->Apply(v, Vector2());
    // The push is (3, 4) * 2 * 0.5, so x goes from 1 to 4. A normalized direction would add only
    // 0.6.
    EXPECT_FLOAT_EQ(v.x, 4.0f);
    EXPECT_FLOAT_EQ(v.y, 1.0f - 4.9f + 4.0f);
}

TEST_F(ParticleFieldTest, ANewtonFieldStopsAParticleAtItsCentreAndCapsThePullWithinDistanceOne)
{
    NewtonField* newton = owner->AddComponent<NewtonField>();
    newton->mass = 4.0f;
    newton->magnitude = 1.0f;
    newton->center = Vector2(1.0f, 1.0f);
    Vector2 v(3.0f, -2.0f);
    newton->Apply(v, Vector2(1.0f, 1.0f), 7.0f);
    // At the centre the velocity is set to zero and not merely left without a push, as there is no
    // direction to pull in and the distance to divide by is 0.
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);

    struct Case
    {
        float distance;
        float pull; // change of v.x with dt 0.5
    };
    // The pull is mass / distance² * dt, with the distance taken as at least 1. At 0.5 this gives
    // 2, where the bare formula would give 8.
    const Case cases[] = {{0.5f, 4.0f / 1.0f * 0.5f}, {2.0f, 4.0f / 4.0f * 0.5f}, {4.0f, 4.0f / 16.0f * 0.5f}};
    for (const Case& c : cases)
    {
        Vector2 w(0.0f, 0.0f);
        // The particle sits to the left of the centre at the same height, so the pull is all in
        // +x. The last argument is 0 and the pull is still full, so it does not scale the result.
        newton->Apply(w, Vector2(1.0f - c.distance, 1.0f), 0.0f);
        EXPECT_FLOAT_EQ(w.x, c.pull) << "distance " << c.distance;
        EXPECT_EQ(w.y, 0.0f);
    }
}

TEST_F(ParticleFieldTest, ADragFieldSlowsQuadraticallyUpToItsLimit)
{
    DragField* drag = owner->AddComponent<DragField>();
    drag->magnitude = 1.0f;
    Vector2 v(4.0f, 0.0f);
    drag->Apply(v, Vector2());
    EXPECT_EQ(v.x, 4.0f); // density 0: no medium

    drag->density = 1.0f;
    v = Vector2(4.0f, 0.0f);
    drag->Apply(v, Vector2());
    // 16 is the speed squared; the loss is 1.88, leaving 2.12.
    EXPECT_FLOAT_EQ(v.x, 4.0f - 16.0f * 0.235f * 0.5f);

    const float limit = std::sqrt(19.6f / 0.47f);
    v = Vector2(1024.0f, 0.0f);
    drag->Apply(v, Vector2());
    // The square law would take off about 123,000 and throw the particle backwards. The loss is
    // capped at about 6.46 instead, and that cap is not multiplied by the delta.
    EXPECT_FLOAT_EQ(v.x, 1024.0f - limit);
}

TEST_F(ParticleFieldTest, ARadialFieldPushesAwayOrPullsInAndPushesACentredParticleSomewhere)
{
    RadialField* radial = owner->AddComponent<RadialField>();
    radial->magnitude = 2.0f;
    radial->center = Vector2(1.0f, 0.0f);
    Vector2 v(0.0f, 0.0f);
    radial->Apply(v, Vector2(5.0f, 0.0f));
    // The particle is 4 away, yet the push is the full 2 * 0.5: it does not weaken with distance.
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    radial->attract = true;
    v = Vector2(0.0f, 0.0f);
    radial->Apply(v, Vector2(5.0f, 0.0f));
    EXPECT_FLOAT_EQ(v.x, -1.0f);

    // At the centre: only a repelling field without range picks a random direction.
    radial->Apply(v = Vector2(), radial->center);
    EXPECT_EQ(v.x, 0.0f);
    radial->attract = false;
    // The assignment yields v itself, so this resets v and passes it on in one step.
    radial->Apply(v = Vector2(), radial->center);
    // The direction is random, so only the length of the push can be checked.
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 1.0f, 1e-5f);
    radial->attenuation = 5.0f;
    radial->Apply(v = Vector2(), radial->center);
    // A range turns the random push off, though the centre lies well within it.
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
}

TEST_F(ParticleFieldTest, AVortexTurnsItsPushAtOmegaAndWrapsItsAngle)
{
    VortexField* vortex = owner->AddComponent<VortexField>();
    vortex->omega = 90.0f;
    vortex->clockwise = true;
    vortex->magnitude = 2.0f;
    vortex->Awake();
    SetDelta(0.25f);
    for (int i = 0; i < 4; ++i)
        vortex->OnUpdate();
    // omega is in degrees per second and angle in radians: 4 steps of 0.25 s at 90 make 90
    // degrees.
    EXPECT_NEAR(vortex->angle, 1.5707963f, 1e-5f); // a quarter turn after one second
    Vector2 v(0.0f, 0.0f);
    vortex->Apply(v, Vector2(10.0f, 10.0f));
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    // The push follows the field's angle and not the particle's place: (0, 1) * 2 * 0.25.
    EXPECT_NEAR(v.y, 0.5f, 1e-6f);

    for (int i = 0; i < 13; ++i) // past a full turn in all
        vortex->OnUpdate();
    // 17 steps of 22.5 degrees make 382.5, which wraps to 22.5.
    EXPECT_NEAR(vortex->angle, 17 * 0.25f * 1.5707963f - 6.2831855f, 1e-4f);

    vortex->clockwise = false;
    vortex->angle = 0.0f;
    vortex->OnUpdate();
    // Turning the other way makes the angle negative, and it stays so after a small step.
    EXPECT_NEAR(vortex->angle, -0.25f * 1.5707963f, 1e-6f);
}

TEST_F(ParticleFieldTest, TurbulencePushesBothAxesByTheSameNoise)
{
    TurbulenceField* turbulence = owner->AddComponent<TurbulenceField>();
    turbulence->magnitude = 3.0f;
    Vector2 v(1.0f, 2.0f);
    turbulence->Apply(v, Vector2(0.3f, 0.7f)); // before its awake: sampled at the particle itself
    EXPECT_FLOAT_EQ(v.x - 1.0f, v.y - 2.0f);
    // 1.5 is the magnitude of 3 times the delta of 0.5.
    EXPECT_FLOAT_EQ(v.x - 1.0f, static_cast<float>(SimplexNoise(Vector2(0.3f, 0.7f))) * 1.5f);

    turbulence->Awake();
    OrvelEngine::Time::instance->frameCount = 90; // the sample point sits a quarter turn round
    v = Vector2(0.0f, 0.0f);
    turbulence->Apply(v, Vector2(0.3f, 0.7f));
    // The sample point moves one degree per frame on a circle of radius 1 around the particle, so
    // frame 90 samples one unit above it.
    const float expected =
        static_cast<float>(SimplexNoise(Vector2(0.3f + std::cos(90 * 0.017453292f), 0.7f + std::sin(90 * 0.017453292f))));
    EXPECT_FLOAT_EQ(v.x, expected * 1.5f);
    EXPECT_FLOAT_EQ(v.y, v.x);
}

TEST_F(ParticleFieldTest, AClonedFieldKeepsItsSettingsButNotItsState)
{
    VortexField* vortex = owner->AddComponent<VortexField>();
    vortex->clockwise = true;
    vortex->omega = 45.0f;
    vortex->magnitude = 3.0f;
    vortex->attenuation = 7.0f;
    // The angle and the centre are running state. They get values other than 0 so that a copy of
    // them would show in the clone.
    vortex->angle = 1.0f;
    vortex->center = Vector2(5.0f, 5.0f);
    vortex->SetEnabled(false);
    GameObject* other = Root("other");
    stde::shared_ptr<OrvelEngine::Component> copy = vortex->Clone(*other);
    VortexField* clone = dynamic_cast<VortexField*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->gameObject, other);
    EXPECT_TRUE(clone->clockwise);
    EXPECT_EQ(clone->omega, 45.0f);
    EXPECT_EQ(clone->magnitude, 3.0f);
    EXPECT_EQ(clone->attenuation, 7.0f);
    EXPECT_EQ(clone->angle, 0.0f);
    EXPECT_EQ(clone->center.x, 0.0f);
    EXPECT_FALSE(clone->IsEnabled());

    DragField* drag = owner->AddComponent<DragField>();
    drag->density = 2.0f;
    // This gives up the hold on the cloned vortex, so the raw clone pointer is not used from here
    // on.
    copy = drag->Clone(*other);
    // A cast to a reference throws on a wrong type, so no null check is needed.
    EXPECT_EQ(dynamic_cast<DragField&>(*copy).density, 2.0f);
}
} // namespace AnimationTests
