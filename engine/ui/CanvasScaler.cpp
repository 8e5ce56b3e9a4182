/*
 * Scales a subtree by one factor worked out from the main camera's size, the screen aspect and the
 * reference resolution. PushScale computes the factor afresh at each call and pushes exactly one
 * matrix on either of its paths, so one plain MatrixStack::Pop always matches it. scaleFactor is a
 * result to be read: the matrix is made from the fresh factor, so setting the field does not
 * change the scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::UI::CanvasScaler, 79);

namespace OrvelEngine::UI
{
CanvasScaler::CanvasScaler(GameObject* owner)
    : Behavior(owner), referenceResolution(0.0f, 0.0f), matchWidthOrHeight(0.0f), scaleFactor(0.0f)
{
}

void CanvasScaler::Reset()
{
    referenceResolution = Vector2(1600.0f, 900.0f);
    // scaleFactor gets no default here, as PushScale works it out.
    matchWidthOrHeight = 1.0f;
}

stde::shared_ptr<Component> CanvasScaler::Clone(GameObject& newOwner)
{
    stde::shared_ptr<CanvasScaler> copy = ObjectPool<CanvasScaler>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    copy->referenceResolution = referenceResolution;
    copy->matchWidthOrHeight = matchWidthOrHeight;
    copy->scaleFactor = scaleFactor;
    return copy;
}

void CanvasScaler::PushScale()
{
    Camera* main = Camera::GetMain();
    if (main == nullptr)
    {
        // The identity changes nothing below, but gives the caller's Pop an entry to remove;
        // without it the pop would take a matrix pushed by someone else.
        MatrixStack::Push(Matrix3x3());
        return;
    }
    const float size = main->orthographicSize();
    const float aspect = Screen::GetAspect();
    const float m = matchWidthOrHeight;
    // The view is 2 * size high and 2 * size * aspect wide, and each side is divided by its
    // reference length. With size 5, aspect 1.5 and a reference of 1000 by 500, the width gives 15
    // / 1000 = 0.015 and the height 10 / 500 = 0.02; a match of 0.5 blends them to 0.0175.
    const float factor =
        (1.0f - m) * (2.0f * size * aspect / referenceResolution.x) + m * (2.0f * size / referenceResolution.y);
    // The edited scene keeps what its file says: a save after editing must not store a value the
    // editor's own drawing computed.
    if (!EditorState::IsEditing())
        scaleFactor = factor;
    // Pushed while editing too, which is why the local factor is used and not the field.
    MatrixStack::Push(Matrix3x3::CreateScale(Vector2(factor, factor)));
}

void CanvasScaler::SetReferenceResolution(const Vector2& value)
{
    referenceResolution.x = value.x;
    referenceResolution.y = value.y;
}

void CanvasScaler::SetMatchWidthOrHeight(const float& value)
{
    // Outside 0 to 1 one weight of the blend would turn negative: 1.5 would weigh the width by
    // -0.5.
    matchWidthOrHeight = MathUtil::Clamp01(value);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "CanvasScaler", [](GameObject& owner) -> Component* { return owner.AddComponent<CanvasScaler>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::UI::CanvasScaler;
    rttr::registration::class_<CanvasScaler>("CanvasScaler")
        .property("referenceResolution", &CanvasScaler::GetReferenceResolution, &CanvasScaler::SetReferenceResolution)
        .property("matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
        .property("scaleFactor", &CanvasScaler::GetScaleFactor, &CanvasScaler::SetScaleFactor);
}
