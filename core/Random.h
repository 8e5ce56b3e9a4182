#pragma once
#include <cstdint>

#include "core/Color.h"
#include "core/Singleton.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The engine's one pseudo-random generator: a linear congruential generator on a 32-bit state,
// created by the front end and seeded from the configuration before anything draws. Weapon spread,
// coin values, spawn choices and particle emitters all draw from it, so a seed fixes every
// sequence; the operations are static and read and advance the one instance's state.
class Random : public Orvel::Singleton<Random>
{
public:
    std::uint32_t multiplier; // always 1132
    std::uint32_t increment;  // always 1234
    std::uint32_t modulus;    // always 2147483647 (0x7FFFFFFF)
    std::uint32_t state;      // the last draw's state; 0 until seeded

    Random();
    virtual ~Random();

    // The state becomes the seed's 32 bits; no draw.
    static void SetSeed(const int& seed);
    // One draw: true when the unit value is above 0.5.
    static bool Bool();
    // One draw: min + (state mod max), taken unsigned and wrapping as a signed sum. So (0, n) gives
    // 0..n-1, but (5, 10) gives 5..14, not 5..9: coin values rely on this. A max of 0 does not
    // divide and gives min - 1.
    static int Range(const int& min, const int& max);
    // One draw: (max - min) * u + min. The unit value reaches 1.0, so max itself can come out.
    static float Range(const float& min, const float& max);
    // One draw: (cos a, sin a) for an angle a of u full turns.
    static Vector2 OnUnitCircle();
    // Two draws: the angle from the first, the radius the second unit value itself, so points
    // crowd toward the centre.
    static Vector2 InsideUnitCircle();
    // Three draws, taken as value, saturation and hue, in that order. The hue is the unit value
    // itself, 0 to 1 degree: the colours all lie in the red sector with random saturation and value.
    static Color ColorHSV();

private:
    // Advances the state once: ((multiplier * state + increment) mod 2^32) mod modulus.
    static std::uint32_t NextState();
    // Advances the state and returns it as a float times 2^-31, in [0, 1]; states of 2147483584 and
    // above round to exactly 1.
    static float NextUnit();
};
} // namespace OrvelEngine
