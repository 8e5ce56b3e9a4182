#include "core/Vector2.h"

#include "core/MathUtil.h"
#include "core/Vector2Int.h"

#include <limits>
#include <math.h>

namespace OrvelEngine
{
namespace
{
// 57.295776f is one unit in the last place below the float nearest 180/pi; the angles that gameplay
// stores were measured with it.
const float RadiansToDegrees = 57.295776f;
} // namespace

// Built before the ordinary static initialisers, so that pools and registrations in other units can
// already copy the constants.
__attribute__((init_priority(1000))) const Vector2 Vector2::down(0.0f, -1.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::left(-1.0f, 0.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::negativeInfinity(-std::numeric_limits<float>::infinity(),
                                                                             -std::numeric_limits<float>::infinity());
__attribute__((init_priority(1000))) const Vector2 Vector2::one(1.0f, 1.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::positiveInfinity(std::numeric_limits<float>::infinity(),
                                                                             std::numeric_limits<float>::infinity());
__attribute__((init_priority(1000))) const Vector2 Vector2::right(1.0f, 0.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::up(0.0f, 1.0f);
__attribute__((init_priority(1000))) const Vector2 Vector2::zero(0.0f, 0.0f);

Vector2::operator Vector2Int() const
{
    return Vector2Int(static_cast<int>(x), static_cast<int>(y));
}

Vector2 Vector2::Project(const Vector2& onto) const
{
    float k = (onto.x * x + onto.y * y) / (onto.x * onto.x + onto.y * onto.y);
    return Vector2(onto.x * k, onto.y * k);
}

float Vector2::ToAngle() const
{
    return atan2f(y, x) * RadiansToDegrees;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, const float& t)
{
    float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Vector2((b.x - a.x) * c + a.x, (b.y - a.y) * c + a.y);
}

Vector2 Vector2::LerpUnclamped(const float& t, const Vector2& a, const Vector2& b)
{
    return Vector2((b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y);
}

String Vector2::ToString() const
{
    return "(" + MathUtil::ToFixedString(x) + ", " + MathUtil::ToFixedString(y) + ")";
}
} // namespace OrvelEngine
