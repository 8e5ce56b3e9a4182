#pragma once
#include "core/Matrix3x3.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The editor's own view camera: the scene view and the prefab view each hold one. While editing, the
// mouse position in world units and the projection use its orthographic size in place of the main
// camera's. Only the data lives here; the editor builds its matrix and pushes its view.
struct EditorCamera
{
    Vector2 position{0.0f, 0.0f}; // world position of the view centre
    float rotation = 0.0f;        // degrees, counter-clockwise
    Vector2 scale{1.0f, 1.0f};
    Matrix3x3 matrix;             // cached transform built from the three above; identity at first
    bool dirty = true;            // matrix must be rebuilt before use
    bool isIdentity = true;       // matrix is the identity
    bool pushed = false;          // its view is on the matrix stack
    float orthographicSize = 450.0f; // half the view height in world units
};
} // namespace OrvelEngine
