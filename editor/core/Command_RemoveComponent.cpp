/*
 * Removes a component on construction and can put the same object back at its old position. The
 * command holds an owner throughout, so whether the removal stands is read from the entity's
 * component list and not from a field here.
 */
#include "editor/core/Command_RemoveComponent.h"

#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
Command_RemoveComponent::Command_RemoveComponent(OrvelEngine::GameObject* entity, OrvelEngine::Component* component)
    : entity(Observe(entity)), held(component != nullptr ? component->SharedFromThis() : nullptr)
{
    RecordNames(entity, nullptr);
    if (entity == nullptr || component == nullptr)
        return;
    // Counted before the removal, while the component is still in the list. For B in A, B, C the
    // place is 1.
    for (const stde::shared_ptr<OrvelEngine::Component>& c : entity->components)
    {
        if (c.get() == component)
            break;
        ++place;
    }
    entity->RemoveComponent(component);
}

String Command_RemoveComponent::ToString() const
{
    const String type = held != nullptr ? held->ToString() : String(deletedName);
    return "Remove Component(" + type + ") from Entity(" + NameOf(entity) + ")";
}

bool Command_RemoveComponent::Undo()
{
    if (entity.expired() || held == nullptr)
        return false;
    // A removal the entity refused left the component attached: it is not attached a second time.
    const bool wasAttached = Holds(*entity, held.get());
    Reattach(*entity, held);
    if (wasAttached)
        return true;
    // Back where it stood among the entity's components, not at their end.
    OrvelEngine::GameObject::ComponentList& list = entity->components;
    // Attaching put the component last, so it is taken out and inserted again: A, C, B becomes A,
    // C and then A, B, C. The index is capped at the count because the list may have shrunk: place
    // 3 with two components left inserts at 2.
    list.Remove(held);
    list.Insert(place < list.Count() ? place : list.Count(), held);
    entity->componentsDirty = true;
    return true;
}

bool Command_RemoveComponent::Redo()
{
    if (entity.expired() || held == nullptr)
        return false;
    // A component that is already off the entity needs no removal, and the redo still counts as
    // done.
    if (Holds(*entity, held.get()))
        entity->RemoveComponent(held.get());
    return true;
}
} // namespace OrvelEditor
