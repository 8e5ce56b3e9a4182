#pragma once
#include "core/Vector2.h"

// Two-dimensional simplex noise of a point, roughly within -1 to 1 (camera shake, turbulence,
// enemy jitter). Double precision except the first sum p.x + p.y, which is taken in single
// precision; callers narrow the result to float.
double SimplexNoise(const OrvelEngine::Vector2& p);
