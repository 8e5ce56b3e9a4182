#pragma once
#include "core/Matrix3x3.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The editor's own view camera: the scene view and the prefab view each hold one. While editing, the
// mouse position in world units and the projection use its orthographic size in place of the main
// camera's, and the render pass draws the scene as seen from it. Whoever changes position, rotation
// or scale sets dirty.
struct EditorCamera
{
    // Rebuilds matrix when dirty, then returns it.
    const Matrix3x3& GetMatrix();
    Matrix3x3 GetInverseMatrix();
    Vector2 TransformPoint(const Vector2& p);
    Vector2 InverseTransformPoint(const Vector2& p);
    // Pushes the inverse of the camera's matrix on the matrix stack unless it is the identity, so
    // that what follows is drawn as seen from the camera; PopView pops it again when it was pushed.
    void PushView();
    void PopView();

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
