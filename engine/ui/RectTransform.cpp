/*
 * Creates, copies and resizes the sized kind of transform. A new one measures 100 by 100, whether
 * built for an owner or from a Transform it replaces; a clone then takes the source's size. The
 * setters, which the reflection properties also use, store the value and flag the owner's graphic;
 * a direct write to the public fields flags nothing.
 */
#include "engine/ui/RectTransform.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

OBJECT_POOL(OrvelEngine::UI::RectTransform, 12287);

namespace OrvelEngine::UI
{
RectTransform::RectTransform(GameObject* owner) : Transform(owner), width(100.0f), height(100.0f)
{
}

RectTransform::RectTransform(const Transform& replaced) : Transform(replaced), width(100.0f), height(100.0f)
{
}

stde::shared_ptr<RectTransform> RectTransform::CreateFrom(const Transform& replaced)
{
    return ObjectPool<RectTransform>::Create(replaced);
}

stde::shared_ptr<Component> RectTransform::Clone(GameObject& newOwner)
{
    stde::shared_ptr<RectTransform> copy = ObjectPool<RectTransform>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyValuesTo(*copy);
    // Written straight to the fields, so cloning flags no graphic on the new owner.
    copy->width = width;
    copy->height = height;
    return copy;
}

void RectTransform::SetWidth(const float& value)
{
    width = value;
    MarkGraphicDirty();
}

void RectTransform::SetHeight(const float& value)
{
    height = value;
    MarkGraphicDirty();
}

void RectTransform::MarkGraphicDirty()
{
    if (gameObject != nullptr && gameObject->graphic != nullptr)
        gameObject->graphic->dirty = true;
}

namespace
{
// Only the initialiser matters: it registers the creator during static initialisation, and the
// value is not read.
const bool creatorInstalled = ComponentFactory::SetCreator(
    "RectTransform", [](GameObject& owner) -> Component* { return owner.AddComponent<RectTransform>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    using OrvelEngine::UI::RectTransform;
    rttr::registration::class_<RectTransform>("RectTransform")
        .property("width", &RectTransform::GetWidth, &RectTransform::SetWidth)
        .property("height", &RectTransform::GetHeight, &RectTransform::SetHeight);
}
