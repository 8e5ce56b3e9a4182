#include "engine/ui/Canvas.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::UI::Canvas, 79);

namespace OrvelEngine::UI
{
Canvas::Canvas(GameObject* owner) : Behavior(owner), renderMode(RenderMode::ScreenSpace), pushedView(false)
{
}

stde::shared_ptr<Component> Canvas::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Canvas> copy = ObjectPool<Canvas>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    copy->renderMode = renderMode;
    return copy;
}

void Canvas::PushCameraSpace()
{
    if (renderMode != RenderMode::CameraSpace)
        return;
    // While editing, the editor camera's view is already on the stack: the subtree lies in the world
    // as it is, where the tilemaps beside it are drawn too.
    if (EditorState::IsEditing())
        MatrixStack::Push(Matrix3x3());
    else if (Camera* main = Camera::GetMain())
        main->PushViewMatrix();
    else
        MatrixStack::Push(Matrix3x3());
    pushedView = true;
}

void Canvas::PopCameraSpace()
{
    if (!pushedView)
        return;
    pushedView = false;
    // The camera may be gone by now; the stack entry is there either way.
    MatrixStack::Pop();
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Canvas", [](GameObject& owner) -> Component* { return owner.AddComponent<Canvas>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::RenderMode;
    using OrvelEngine::UI::Canvas;
    rttr::registration::class_<Canvas>("Canvas").property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode);
    rttr::registration::enumeration<RenderMode>("RenderMode")(rttr::value("WorldSpace", RenderMode::WorldSpace),
                                                              rttr::value("CameraSpace", RenderMode::CameraSpace),
                                                              rttr::value("ScreenSpace", RenderMode::ScreenSpace));
}
