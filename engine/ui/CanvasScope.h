#pragma once
#include "core/SharedPtr.h"

namespace OrvelEngine
{
class Component;
class Transform;

namespace UI
{
class Canvas;
class CanvasGroup;
class CanvasScaler;

// What a walk over the tree pushes on entering a game object and pops on leaving it: the transform's
// local matrix, then a canvas's camera space, a scaler's scale and a group's alpha and flags, each
// only when given. Leaving pops exactly what entering pushed, in the reverse order, even when a hook
// changed the object's typed slots meanwhile; the scope keeps each pushed component whole until then.
class CanvasScope
{
public:
    CanvasScope(Transform* transform, Canvas* canvas, CanvasScaler* scaler, CanvasGroup* group);
    ~CanvasScope();
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    Transform* transform;
    Canvas* canvas;
    CanvasScaler* scaler;
    CanvasGroup* group;
    stde::shared_ptr<Component> owners[3]; // the canvas, scaler and group pushed
};
} // namespace UI
} // namespace OrvelEngine
