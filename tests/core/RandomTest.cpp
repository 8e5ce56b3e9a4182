#include <gtest/gtest.h>

#include <cmath>

#include "core/Random.h"

using OrvelEngine::Color;
using OrvelEngine::Random;
using OrvelEngine::Vector2;

namespace
{
// The unit value of a state: the state as a float times 2^-31.
float Unit(std::uint32_t state)
{
    return std::ldexp(static_cast<float>(state), -31);
}

// The front end's generator: created once, seeded before anything draws.
class RandomTest : public ::testing::Test
{
protected:
    void SetUp() override { Random::Instantiate(); }
    void TearDown() override { Random::Destroy(); }

    static std::uint32_t State() { return Random::instance->state; }
};
} // namespace

TEST_F(RandomTest, ConstantsAreSetByTheConstructor)
{
    EXPECT_EQ(Random::instance->multiplier, 1132u);
    EXPECT_EQ(Random::instance->increment, 1234u);
    EXPECT_EQ(Random::instance->modulus, 2147483647u);
}

TEST_F(RandomTest, SeedZeroGivesTheKnownSequence)
{
    Random::SetSeed(0);
    EXPECT_EQ(State(), 0u); // seeding draws nothing
    EXPECT_FALSE(Random::Bool());
    EXPECT_EQ(State(), 1234u);
    EXPECT_FALSE(Random::Bool());
    EXPECT_EQ(State(), 1398122u);
    EXPECT_TRUE(Random::Bool());
    EXPECT_EQ(State(), 1582675338u);
}

TEST_F(RandomTest, TheProductWrapsBeforeTheRemainder)
{
    Random::SetSeed(-1);
    EXPECT_EQ(State(), 0xFFFFFFFFu);
    Random::Bool();
    EXPECT_EQ(State(), 102u);
}

TEST_F(RandomTest, IntegerRangeAddsTheRemainderToTheFirstArgument)
{
    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(0, 10), 4);
    EXPECT_EQ(Random::Range(0, 10), 2);

    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(5, 10), 9); // 5..14, not 5..9

    // A second argument of 0 does not divide but still draws.
    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(3, 0), 2);
    EXPECT_EQ(State(), 1234u);

    // The remainder is taken unsigned: 1234 mod 2^32 - 1 is 1234.
    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(0, -1), 1234);
}

TEST_F(RandomTest, FloatRangeScalesTheUnitValue)
{
    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), Unit(1234));
    EXPECT_EQ(Random::Range(10.0f, 20.0f), 10.0f * Unit(1398122) + 10.0f);
    // min > max is not checked: the value lies between them.
    float reversed = Random::Range(1.0f, -1.0f);
    EXPECT_EQ(reversed, -2.0f * Unit(1582675338) + 1.0f);
}

TEST_F(RandomTest, TheUnitValueReachesOne)
{
    // 1132 * 589988881 + 1234 wraps to 2147483646, which rounds to 2^31 as a float.
    Random::SetSeed(589988881);
    EXPECT_EQ(Random::Range(0.0f, 5.0f), 5.0f);
    EXPECT_EQ(State(), 2147483646u);
}

TEST_F(RandomTest, CirclePointsTakeTheAngleFromTheFirstDraw)
{
    Random::SetSeed(0);
    Vector2 onCircle = Random::OnUnitCircle();
    double a = Unit(1234) * 6.2831855;
    EXPECT_NEAR(onCircle.x, std::cos(a), 1e-6);
    EXPECT_NEAR(onCircle.y, std::sin(a), 1e-6);

    // Angle from the second state, radius the third unit value itself.
    Vector2 inside = Random::InsideUnitCircle();
    double angle = Unit(1398122) * 6.2831855;
    double radius = Unit(1582675338);
    EXPECT_NEAR(inside.x, radius * std::cos(angle), 1e-6);
    EXPECT_NEAR(inside.y, radius * std::sin(angle), 1e-6);
    EXPECT_EQ(State(), 1582675338u);
}

TEST_F(RandomTest, ColorHsvDrawsValueThenSaturationThenHue)
{
    Random::SetSeed(-1);
    Random::Bool(); // state 102
    std::uint32_t s1 = (1132u * 102u + 1234u) % 2147483647u;
    std::uint32_t s2 = (1132u * s1 + 1234u) % 2147483647u;
    std::uint32_t s3 = (1132u * s2 + 1234u) % 2147483647u;

    Color drawn = Random::ColorHSV();
    Color expected = Color::HSVToRGB(Unit(s3), Unit(s2), Unit(s1));
    EXPECT_EQ(drawn.r, expected.r);
    EXPECT_EQ(drawn.g, expected.g);
    EXPECT_EQ(drawn.b, expected.b);
    EXPECT_EQ(drawn.a, 1.0f);
    EXPECT_EQ(State(), s3);
}
