#pragma once
#include "core/Object.h"
#include "core/String.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The integer twin of Vector2: grid cells (the keys of the tile and physics grids) and window sizes.
// A value type like Vector2; every copy has its own, empty self observer.
class Vector2Int : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    int x; // any signed 32-bit value
    int y;

    Vector2Int();
    Vector2Int(const int& x, const int& y);

    bool operator==(const Vector2Int& other) const;
    // Exact up to 2^24, the nearest float beyond.
    operator Vector2() const;

    // Floors each component in single precision, then converts; (-0.5, 1.5) gives (-1, 1) where the
    // conversion of Vector2 would truncate to (0, 1).
    static Vector2Int FloorToInt(const Vector2& v);

    // "Vector2Int{x,y}" in decimal, without spaces.
    String ToString() const override;

    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int one;
    static const Vector2Int right;
    static const Vector2Int up;
    static const Vector2Int zero;
};
} // namespace OrvelEngine
