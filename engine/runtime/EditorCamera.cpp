/*
 * Serves the camera's transform from a cache: every conversion goes through GetMatrix, so a new
 * position, rotation or scale has no effect until dirty is set.
 */
#include "engine/runtime/EditorCamera.h"

#include "engine/runtime/MatrixStack.h"

namespace OrvelEngine
{
const Matrix3x3& EditorCamera::GetMatrix()
{
    if (dirty)
    {
        matrix.SetTRS(position, rotation, scale);
        isIdentity = matrix.IsIdentity();
        dirty = false;
    }
    return matrix;
}

Matrix3x3 EditorCamera::GetInverseMatrix()
{
    return GetMatrix().Inverse();
}

Vector2 EditorCamera::TransformPoint(const Vector2& p)
{
    return GetMatrix().MultiplyPoint(p);
}

Vector2 EditorCamera::InverseTransformPoint(const Vector2& p)
{
    return GetInverseMatrix().MultiplyPoint(p);
}

void EditorCamera::PushView()
{
    GetMatrix();
    // Remembered so that PopView matches this push even if the camera changes in between.
    pushed = !isIdentity;
    if (pushed)
        MatrixStack::Push(matrix.Inverse());
}

void EditorCamera::PopView()
{
    if (pushed)
        MatrixStack::Pop();
}
} // namespace OrvelEngine
