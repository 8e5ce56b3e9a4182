/*
 * Defines the shared direction constants and the few operations of the integer vector: comparing,
 * widening to float, flooring from float and printing. None of them changes the vector it is
 * called on.
 */
#include "core/Vector2Int.h"

#include <math.h>

namespace OrvelEngine
{
// Built before the ordinary static initialisers, like the Vector2 constants.
__attribute__((init_priority(1000))) const Vector2Int Vector2Int::down(0, -1);
__attribute__((init_priority(1000))) const Vector2Int Vector2Int::left(-1, 0);
__attribute__((init_priority(1000))) const Vector2Int Vector2Int::one(1, 1);
__attribute__((init_priority(1000))) const Vector2Int Vector2Int::right(1, 0);
__attribute__((init_priority(1000))) const Vector2Int Vector2Int::up(0, 1);
__attribute__((init_priority(1000))) const Vector2Int Vector2Int::zero(0, 0);

Vector2Int::Vector2Int() : x(0), y(0)
{
}

Vector2Int::Vector2Int(const int& x, const int& y) : x(x), y(y)
{
}

bool Vector2Int::operator==(const Vector2Int& other) const
{
    return x == other.x && y == other.y;
}

Vector2Int::operator Vector2() const
{
    // From 2^24 on, neighbouring integers can share a float: 16777217 becomes 16777216.
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

Vector2Int Vector2Int::FloorToInt(const Vector2& v)
{
    // The cast drops the fraction towards zero, so the floor has to come first: -1.2 floors to
    // -2.0 and then converts to -2. The floored value must fit an int.
    return Vector2Int(static_cast<int>(floorf(v.x)), static_cast<int>(floorf(v.y)));
}

String Vector2Int::ToString() const
{
    return "Vector2Int{" + std::to_string(x) + "," + std::to_string(y) + "}";
}
} // namespace OrvelEngine
