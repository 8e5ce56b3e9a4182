/*
 * Enters a game object on construction and leaves it on destruction, so the pushes are undone
 * however the enclosing block is left. The destructor runs in the reverse order of the
 * constructor, because each pop removes the latest entry. A null pointer skips its step on both
 * sides.
 */
#include "engine/ui/CanvasScope.h"

#include "engine/runtime/MatrixStack.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

namespace OrvelEngine::UI
{
CanvasScope::CanvasScope(Transform* transform, Canvas* canvas, CanvasScaler* scaler, CanvasGroup* group)
    : transform(transform), canvas(canvas), scaler(scaler), group(group)
{
    if (transform != nullptr)
        transform->PushLocalMatrix();
    if (canvas != nullptr)
    {
        // The shared pointer keeps the component alive until the destructor has used the raw one,
        // even if its game object lets go of it in between.
        owners[0] = canvas->SharedFromThis();
        canvas->PushCameraSpace();
    }
    if (scaler != nullptr)
    {
        owners[1] = scaler->SharedFromThis();
        scaler->PushScale();
    }
    if (group != nullptr)
    {
        owners[2] = group->SharedFromThis();
        group->PushGroup();
    }
}

CanvasScope::~CanvasScope()
{
    if (group != nullptr)
        group->PopGroup();
    // PushScale left one entry with or without a main camera, so this pop needs no condition of
    // its own.
    if (scaler != nullptr)
        MatrixStack::Pop();
    if (canvas != nullptr)
        canvas->PopCameraSpace();
    if (transform != nullptr)
        transform->PopLocalMatrix();
}
} // namespace OrvelEngine::UI
