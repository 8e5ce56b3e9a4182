#include "engine/ui/RectTransform.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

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
    copy->width = width;
    copy->height = height;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "RectTransform", [](GameObject& owner) -> Component* { return owner.AddComponent<RectTransform>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::UI::RectTransform>("RectTransform");
}
