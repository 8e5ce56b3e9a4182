/*
 * Checks that a dotted path such as "inner.point.y" sets one reflected field and leaves its
 * neighbours alone. Inner and Target supply values nested in values, and the tests look at both
 * the returned bool and the fields afterwards. The names used in the paths come from the
 * registration block at the end, which runs during static initialisation, before the test bodies.
 */
#include <gtest/gtest.h>

#include <rttr/registration>

#include "core/Color.h"
#include "core/PropertyPath.h"
#include "core/Vector2.h"

namespace PropertyPathTests
{
using OrvelEngine::Color;
using OrvelEngine::Vector2;

// A reflected value inside a value: the target of three-name paths.
class Inner : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    Vector2 point = Vector2(1.0f, 2.0f);
    float weight = 3.0f;
};

class Target : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    float x = 0.0f;
    Vector2 position = Vector2(5.0f, 6.0f);
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Inner inner;

    // Reached only through its getter and setter; the setter counts its calls.
    const Vector2& offset() const { return offsetValue; }
    void SetOffset(const Vector2& value)
    {
        offsetValue = value;
        ++offsetSets;
    }
    // Neither this field nor the counter is registered, so a path reaches the stored value only
    // under the name "offset".
    Vector2 offsetValue;
    int offsetSets = 0;
};

TEST(SetPropertyByPath, SetsTheFieldThePathNamesAndNothingBesideIt)
{
    const float value = 0.25f;
    Target target;

    EXPECT_TRUE(SetPropertyByPath(target, "x", value));
    EXPECT_EQ(target.x, 0.25f);

    EXPECT_TRUE(SetPropertyByPath(target, "position.x", value));
    EXPECT_EQ(target.position.x, 0.25f);
    EXPECT_EQ(target.position.y, 6.0f);

    EXPECT_TRUE(SetPropertyByPath(target, "color.a", value));
    EXPECT_EQ(target.color.a, 0.25f);
    EXPECT_EQ(target.color.r, 1.0f);

    EXPECT_TRUE(SetPropertyByPath(target, "inner.point.y", value));
    EXPECT_EQ(target.inner.point.y, 0.25f);
    EXPECT_EQ(target.inner.point.x, 1.0f);
    EXPECT_EQ(target.inner.weight, 3.0f);

    // A path may also end at a whole struct, provided the value has exactly that type.
    const Vector2 whole(7.0f, 8.0f);
    EXPECT_TRUE(SetPropertyByPath(target, "inner.point", whole));
    EXPECT_EQ(target.inner.point.x, 7.0f);
}

TEST(SetPropertyByPath, WritesEachCopyBackThroughItsSetter)
{
    Target target;
    // Expects one setter call for one write. A count of 0 would mean that the change stayed in a
    // temporary or went round SetOffset.
    EXPECT_TRUE(SetPropertyByPath(target, "offset.y", 4.0f));
    EXPECT_EQ(target.offsetSets, 1);
    EXPECT_EQ(target.offsetValue.y, 4.0f);
}

TEST(SetPropertyByPath, ChangesNothingForAPathOrValueThatDoesNotFit)
{
    struct Case
    {
        const char* path;
        bool set;
    };
    // Empty names are dropped; anything else that does not name a float field fails.
    const Case cases[] = {
        {"position..x", true},
        {".position.x.", true},
        {"", false},
        {"...", false},
        {"missing", false},
        {"missing.x", false},
        {"position.z", false},
        {"position.x.y", false},
        {"Position.x", false},
    };
    for (const Case& c : cases)
    {
        // A new target for each row, so that a write made by one path cannot show up in the checks
        // of the next.
        Target target;
        EXPECT_EQ(SetPropertyByPath(target, c.path, 9.0f), c.set) << c.path;
        // A refused path has to leave the starting value of 5.
        EXPECT_EQ(target.position.x, c.set ? 9.0f : 5.0f) << c.path;
        EXPECT_EQ(target.position.y, 6.0f) << c.path;
    }

    // No conversion: an int, a double or a float through a float field of another type all fail.
    Target target;
    const int whole = 2;
    const double wide = 2.0;
    EXPECT_FALSE(SetPropertyByPath(target, "position.x", whole));
    EXPECT_FALSE(SetPropertyByPath(target, "x", wide));
    EXPECT_FALSE(SetPropertyByPath(target, "position", 2.0f));
    EXPECT_EQ(target.position.x, 5.0f);
    EXPECT_EQ(target.x, 0.0f);
}

TEST(SetPropertyByPath, SetsInsideAHeldValue)
{
    // Here the root is a variant, not an object. The path starts inside the held Vector2, and the
    // changed value must end up in the holder itself, from which it is read back.
    System::Reflection::variant holder = Vector2(1.0f, 2.0f);
    EXPECT_TRUE(SetPropertyByPath(holder, "y", 3.0f));
    EXPECT_EQ(holder.get_value<Vector2>().y, 3.0f);
    EXPECT_EQ(holder.get_value<Vector2>().x, 1.0f);
}
} // namespace PropertyPathTests

// Only "offset" is bound to a getter and setter, so its writes are counted; the others are bound
// straight to their members.
RTTR_REGISTRATION
{
    using namespace PropertyPathTests;
    rttr::registration::class_<Inner>("PropertyPathTestInner")
        .property("point", &Inner::point)
        .property("weight", &Inner::weight);
    rttr::registration::class_<Target>("PropertyPathTestTarget")
        .property("x", &Target::x)
        .property("position", &Target::position)
        .property("color", &Target::color)
        .property("inner", &Target::inner)
        .property("offset", &Target::offset, &Target::SetOffset);
}
