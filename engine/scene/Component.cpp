/*
 * Gives components their neutral defaults and sends requests that concern the owner to the game
 * object: the transform, the removal and the adding of required neighbours go through the
 * gameObject pointer. The interfaces called by the walks are looked up late, by FindHandlers,
 * because a dynamic_cast inside this base constructor would not yet see the derived class.
 */
#include "engine/scene/Component.h"

#include <rttr/registration>

#include "engine/scene/Behavior.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
Component::Component(GameObject* owner)
    : gameObject(owner), requiredComponents(), destroyed(false), handlers{nullptr, nullptr, nullptr, nullptr},
      handlersFound(false)
{
}

// The handler pointers start empty, since those of the source point into the source object; the
// first GetHandlers on the copy finds its own.
Component::Component(const Component& other)
    : System::Object(),
      System::ISerializable(),
      stde::enable_shared_from_this<System::Object>(),
      gameObject(other.gameObject),
      requiredComponents(other.requiredComponents),
      destroyed(other.destroyed),
      handlers{nullptr, nullptr, nullptr, nullptr},
      handlersFound(false)
{
}

void Component::FindHandlers()
{
    handlers = Handlers{dynamic_cast<Behavior*>(this), dynamic_cast<IUpdateHandler*>(this),
                        dynamic_cast<IFixedUpdateHandler*>(this), dynamic_cast<IDrawHandler*>(this)};
    handlersFound = true;
}

void Component::Reset()
{
}

void Component::OnDeserialize(const rapidjson::Value&)
{
}

void Component::OnSerialize(rapidjson::Value&)
{
}

const char* Component::GetUniqueTypeName() const
{
    return nullptr;
}

Transform* Component::transform() const
{
    return gameObject->transform();
}

void Component::RemoveFromGameObject()
{
    gameObject->RemoveComponent(this);
}

void Component::AddRequiredComponents()
{
    // GetComponents builds a fresh list for each name, so AddComponent may grow the owner's list
    // without disturbing the inner loop.
    for (const String& name : requiredComponents)
    {
        bool present = false;
        for (Component* c : gameObject->GetComponents())
        {
            if (c->ToString() == name)
            {
                present = true;
                break;
            }
        }
        if (!present)
            gameObject->AddComponent(name);
    }
}

stde::shared_ptr<Component> Component::SharedFromThis()
{
    return stde::static_pointer_cast<Component>(shared_from_this());
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::Component>("Component");
}
