/*
 * Computes a shifted copy, a normal and a between-test straight from the two end points, changing
 * neither.
 */
#include "core/LineSegment.h"

namespace OrvelEngine
{
LineSegment::LineSegment(const Vector2& start, const Vector2& end) : start(start), end(end)
{
}

LineSegment LineSegment::operator+(const Vector2& offset) const
{
    return LineSegment(start + offset, end + offset);
}

Vector2 LineSegment::GetNormal() const
{
    return (end - start).Perpendicular().normalized();
}

bool LineSegment::IsPointBetween(const Vector2& point, const LineSegment& segment)
{
    // From inside the circle the ends appear over 90 degrees apart, making the dot negative: ends
    // x=0 and x=4, point x=1 give -1 * 3 = -3.
    return (segment.start - point).Dot(segment.end - point) < 0.0f;
}
} // namespace OrvelEngine
