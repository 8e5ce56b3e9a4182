/*
 * Checks physics materials from file to bounce: reading the JSON fields, loading by name through
 * the resource cache, combining the materials of a pair, and applying the result to a velocity.
 * The fixture writes its material files before each test, so the loading tests read real files
 * from disk, relative to the working directory. The combining and bouncing tests build their
 * materials in memory instead.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/runtime/Resources.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
using OrvelEngine::Resources;

class PhysicsMaterialTest : public PhysicsFixture
{
protected:
    PhysicsMaterialTest()
    {
        // The extra "colour" key checks that a field the material does not have is ignored.
        File::WriteAllText("assets/physics-test/bouncy.physicsmaterial",
                           R"({"bounciness": 0.5, "friction": 0.2, "colour": "red"})");
        // Here bounciness is missing and friction is text instead of a number; both must end up as
        // zero.
        File::WriteAllText("assets/physics-test/partial.physicsmaterial", R"({"friction": "much"})");
    }
};

TEST_F(PhysicsMaterialTest, AFileFillsTheFieldsItNamesAndLeavesTheRestZero)
{
    const PhysicsMaterial bouncy("assets/physics-test/bouncy.physicsmaterial");
    EXPECT_EQ(bouncy.bounciness, 0.5f);
    EXPECT_EQ(bouncy.friction, 0.2f);
    // The path is expected without the leading "assets/", and the name without the extension as
    // well, which is the form in which colliders refer to a material.
    EXPECT_EQ(bouncy.path, "physics-test/bouncy.physicsmaterial");
    EXPECT_EQ(bouncy.GetName(), "physics-test/bouncy");

    const PhysicsMaterial partial("assets/physics-test/partial.physicsmaterial");
    EXPECT_EQ(partial.bounciness, 0.0f);
    EXPECT_EQ(partial.friction, 0.0f);
    EXPECT_EQ(partial.ToString(), "PhysicsMaterial{0.000000,0.000000}");
    EXPECT_EQ(PhysicsMaterial(0.5f, 0.0f).ToString(), "PhysicsMaterial{0.500000,0.000000}");
}

TEST_F(PhysicsMaterialTest, ColliderFieldsNameTheMaterialAndLoadTheCachedOne)
{
    Resources::Instantiate();
    // With this folder set, the name "physics-test/bouncy" leads to the file the fixture wrote
    // under assets.
    Resources::SetResourcesFolder("assets");
    CircleCollider2D* circle = AddCircle(Root("ball", {0, 0}), 1);
    Serializer::FromJson(*circle, JsonParse(R"({"sharedMaterial": "physics-test/bouncy"})"));
    ASSERT_NE(circle->sharedMaterial, nullptr);
    // Compares addresses, not values: a second load must hand out the very object the collider
    // already holds.
    EXPECT_EQ(circle->sharedMaterial.get(), Resources::Load<PhysicsMaterial>("physics-test/bouncy").get());
    EXPECT_EQ(circle->sharedMaterial->friction, 0.2f);
    rapidjson::Value fields = Serializer::ToJson(*circle);
    // Writing the collider back gives the material's name, not its numbers.
    EXPECT_EQ(JsonGetString(JsonGetMember(fields, "sharedMaterial")), "physics-test/bouncy");
    // The circle lives on in the scene until the fixture is destroyed, so its reference is dropped
    // before Resources goes.
    circle->sharedMaterial.reset();
    Resources::Destroy();
}

TEST_F(PhysicsMaterialTest, PairsCombineBouncinessByProductAndFrictionByItsComplement)
{
    const PhysicsMaterial sticky(0.5f, 1.0f);
    const PhysicsMaterial soft(0.2f, 0.5f);
    struct Case
    {
        const PhysicsMaterial* a;
        const PhysicsMaterial* b;
        float bounciness;
        float friction;
    };
    // Bounciness is a * b and friction is 1 - (1 - a) * (1 - b), where a missing material counts
    // as bounciness 1 and friction 0. Two soft ones give 0.2 * 0.2 = 0.04 and 1 - 0.5 * 0.5 =
    // 0.75; sticky's friction of 1 makes the pair's friction 1 whatever the other has.
    const Case cases[] = {
        {nullptr, nullptr, 1.0f, 0.0f},
        {&soft, nullptr, 0.2f, 0.5f},
        {nullptr, &soft, 0.2f, 0.5f},
        {&soft, &soft, 0.04f, 0.75f},
        {&sticky, &soft, 0.1f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const PhysicsMaterial m = PhysicsMaterial::Combine(c.a, c.b);
        EXPECT_NEAR(m.bounciness, c.bounciness, 1e-6f);
        EXPECT_NEAR(m.friction, c.friction, 1e-6f);
    }
}

TEST_F(PhysicsMaterialTest, BounceReflectsTheNormalPartAndDampsTheRestByTheFrameDelta)
{
    // Bounce reads the frame delta from Time, so it is fixed here. The sliding part is scaled by 1
    // - 0.5 * friction: friction 1 turns 4 into 2, while bounciness 0.5 turns the incoming -10
    // into 5.
    Time::instance->deltaTime = 0.5f;
    struct Case
    {
        PhysicsMaterial m;
        Vector2 expected;
    };
    // s = (0, -10) into the surface, t = (4, 0) along it.
    const Case cases[] = {
        {PhysicsMaterial(1.0f, 0.0f), {4, 10}},
        {PhysicsMaterial(0.0f, 0.0f), {4, 0}},
        {PhysicsMaterial(0.5f, 1.0f), {2, 5}},
        {PhysicsMaterial(0.0f, 4.0f), {-4, 0}}, // 1 - 0.5 * 4 turns the sliding part round
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Physics::Bounce(c.m, {0, -10}, {4, 0}), c.expected)) << c.m.ToString();
}
// A broken material is a failed load naming the file; the collider naming it keeps the default.
TEST_F(PhysicsMaterialTest, InvalidJsonIsAFailedLoadNamingTheFile)
{
    Resources::Instantiate();
    Resources::SetResourcesFolder("assets");
    // The text is 19 characters long and stops after the comma, so the parser reports offset 19,
    // the point where it wanted the next member's name.
    File::WriteAllText("assets/physics-test/broken.physicsmaterial", "{\"bounciness\": 0.5,");
    // Discards what was logged so far, so the comparison below sees only the lines of this load.
    TakeLog();
    EXPECT_EQ(Resources::Load<PhysicsMaterial>("physics-test/broken"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading PhysicsMaterial: assets/physics-test/broken.physicsmaterial\n"
                         "ERROR____ : JSON Parsing error in assets/physics-test/broken.physicsmaterial at line 1, "
                         "offset 19: Missing a name for object member.\n"
                         "ERROR____ : Failed to load PhysicsMaterial \"assets/physics-test/broken.physicsmaterial\": "
                         "unexpected.\n");
}
} // namespace PhysicsTests
