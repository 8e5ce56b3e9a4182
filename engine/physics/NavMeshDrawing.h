#pragma once
#include "core/Matrix3x3.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"
#include "engine/scene/Transform.h"

namespace OrvelEngine::AI
{
// The matrix the grid's debug drawings go through: the local-to-world of the grid's holder, then the
// view of the scene camera while editing or of the main camera otherwise. False, with nothing to draw,
// when that camera is missing.
inline bool GridDrawMatrix(Transform* holder, Matrix3x3& out)
{
    Matrix3x3 view;
    if (EditorState::IsEditing())
    {
        if (EditorState::sceneCamera == nullptr)
            return false;
        view = EditorState::sceneCamera->GetInverseMatrix();
    }
    else
    {
        Camera* camera = Camera::GetMain();
        if (camera == nullptr)
            return false;
        view = camera->GetViewMatrix();
    }
    out = view * (holder != nullptr ? holder->GetLocalToWorldMatrix() : Matrix3x3());
    return true;
}

inline bool GridDrawMatrix(Tilemaps::Tilemap& map, Matrix3x3& out)
{
    return GridDrawMatrix(map.transform(), out);
}
} // namespace OrvelEngine::AI
