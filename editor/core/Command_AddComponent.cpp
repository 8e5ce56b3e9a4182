/*
 * Adds a component to an entity by type name and lets that be undone and redone with the same
 * object. While the command is applied it merely observes the component; an undo moves ownership
 * into detached and a redo gives it back to the entity.
 */
#include "editor/core/Command_AddComponent.h"

#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
Command_AddComponent::Command_AddComponent(OrvelEngine::GameObject* entity, const String& typeName)
{
    OrvelEngine::Component* added = entity != nullptr ? entity->AddComponent(typeName) : nullptr;
    // After a refused add both observers stay empty, so Undo and Redo answer false.
    if (added == nullptr)
        return;
    added->Reset();
    component = stde::observer_ptr<OrvelEngine::Component>(added->SharedFromThis());
    this->entity = Observe(entity);
    RecordNames(entity, nullptr);
    componentName = added->ToString();
}

String Command_AddComponent::ToString() const
{
    String type = componentName;
    if (detached != nullptr)
        type = detached->ToString();
    else if (!component.expired())
        type = component->ToString();
    return "Add Component(" + type + ") to Entity(" + NameOf(entity) + ")";
}

bool Command_AddComponent::Undo()
{
    if (entity.expired() || component.expired())
        return false;
    // This owner keeps the component alive while the entity lets go of it, and lets the check
    // below compare a valid pointer.
    const stde::shared_ptr<OrvelEngine::Component> owner = component.lock();
    entity->RemoveComponent(owner.get());
    // A refused removal (a component another one depends on) leaves it where it is; keeping it
    // as detached would attach it a second time on redo.
    if (Holds(*entity, owner.get()))
        return false;
    detached = owner;
    return true;
}

bool Command_AddComponent::Redo()
{
    if (entity.expired() || detached == nullptr)
        return false;
    Reattach(*entity, detached);
    component = stde::observer_ptr<OrvelEngine::Component>(detached);
    // Released after the entity owns the component again; a null detached also makes a second redo
    // in a row answer false.
    detached.reset();
    return true;
}
} // namespace OrvelEditor
