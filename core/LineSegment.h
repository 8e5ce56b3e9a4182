#pragma once
#include "core/Vector2.h"

namespace OrvelEngine
{
// Two end points for the physics contact tests; a plain record, not a reflected value.
class LineSegment
{
public:
    Vector2 start;
    Vector2 end;

    LineSegment(const Vector2& start, const Vector2& end);

    LineSegment operator+(const Vector2& offset) const;
    // (end - start) turned a quarter clockwise and normalised by the approximate length: between
    // 0.9428 and 1 long, exactly 1 when the squared length is a power of four.
    Vector2 GetNormal() const;

    // True when the point lies strictly inside the circle whose diameter is the segment; on the
    // segment's line that means strictly between the end points (an end point itself is outside).
    static bool IsPointBetween(const Vector2& point, const LineSegment& segment);
};
} // namespace OrvelEngine
