#include "engine/ui/Image.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::UI::Image, 2048);

namespace OrvelEngine::UI
{
Image::Image(GameObject* owner) : Graphic(owner)
{
}

stde::shared_ptr<Component> Image::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Image> copy = ObjectPool<Image>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    return copy;
}

void Image::OnDraw()
{
}

void Image::OnUpdate()
{
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Image", [](GameObject& owner) -> Component* { return owner.AddComponent<Image>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::UI::Image>("Image");
}
