#include "engine/runtime/Camera.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::Camera, 79);

namespace OrvelEngine
{
Camera::Camera(GameObject* owner) : Behavior(owner), orthographicSizeValue(0.0f)
{
}

const float& Camera::orthographicSize() const
{
    return orthographicSizeValue;
}

void Camera::SetOrthographicSize(const float& value)
{
    if (value < 1.0f)
        orthographicSizeValue = 1.0f;
    else
        orthographicSizeValue = value < 1000000.0f ? value : 1000000.0f;
}

const char* Camera::GetUniqueTypeName() const
{
    return "Camera";
}

stde::shared_ptr<Component> Camera::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Camera> copy = ObjectPool<Camera>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    copy->orthographicSizeValue = orthographicSizeValue;
    return copy;
}

void Camera::OnDrawGizmos()
{
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Camera", [](GameObject& owner) -> Component* { return owner.AddComponent<Camera>(); });
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::Camera;
    rttr::registration::class_<Camera>("Camera").property("orthographicSize", &Camera::orthographicSize,
                                                           &Camera::SetOrthographicSize);
}
