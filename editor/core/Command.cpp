#include "editor/core/Command.h"

#include "core/Observers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEditor
{
using OrvelEngine::Component;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

const char* const Command::deletedName = "(deleted)";

stde::observer_ptr<GameObject> Command::Observe(GameObject* entity)
{
    if (entity == nullptr)
        return stde::observer_ptr<GameObject>();
    return stde::observer_ptr<GameObject>(entity->SharedFromThis());
}

stde::observer_ptr<Transform> Command::Observe(Transform* transform)
{
    if (transform == nullptr)
        return stde::observer_ptr<Transform>();
    return stde::observer_ptr<Transform>(stde::static_pointer_cast<Transform>(transform->SharedFromThis()));
}

String Command::NameOf(const stde::observer_ptr<GameObject>& entity) const
{
    return entity.expired() ? recordedName : entity->name();
}

void Command::RecordNames(GameObject* entity, Transform* parent)
{
    if (entity != nullptr)
        recordedName = entity->name();
    recordedParent = parent != nullptr;
    if (parent != nullptr)
        recordedParentName = parent->gameObject->name();
}

void Command::Detach(GameObject& entity)
{
    Transform* transform = entity.transform();
    Transform* parent = transform != nullptr ? transform->parent() : nullptr;
    if (parent != nullptr)
        parent->RemoveChild(transform);
    else if (Scene* scene = SceneManager::GetActiveScene())
        scene->RemoveRootGameObject(entity);
}

bool Command::Reattach(GameObject& entity, const stde::observer_ptr<Transform>& parent)
{
    Transform* transform = entity.transform();
    Transform* target = Observers::Live(parent);
    if (transform == nullptr || (target == nullptr && SceneManager::GetActiveScene() == nullptr))
        return false;
    // The link still names the parent of the time of the detach, which may have died since; the
    // entity is in no list, so there is nothing to unlink it from.
    transform->parentValue = nullptr;
    transform->SetParent(target, false);
    return true;
}

bool Command::ParentNameOf(GameObject& entity, const bool& attached,
                           const stde::observer_ptr<Transform>& recordedParent, String& name) const
{
    Transform* transform = entity.transform();
    Transform* parent = transform != nullptr ? transform->parent() : nullptr;
    if (parent == nullptr)
        return false;
    if (!recordedParent.expired() && recordedParent.get() == parent)
        name = recordedParent->gameObject->name();
    else
        name = attached ? parent->gameObject->name() : recordedParentName;
    return true;
}

void Command::Reattach(GameObject& entity, const stde::shared_ptr<Component>& component)
{
    if (!Holds(entity, component.get()))
        entity.AttachComponent(component);
    // A removal marks the component destroyed and queues it for its pre-destroy work; back on its
    // entity it must take part in the frame again and keep its state.
    component->destroyed = false;
    entity.removedComponents.Remove(component);
}

bool Command::Holds(GameObject& entity, Component* component)
{
    for (const stde::shared_ptr<Component>& c : entity.components)
        if (c.get() == component)
            return true;
    return false;
}
} // namespace OrvelEditor
