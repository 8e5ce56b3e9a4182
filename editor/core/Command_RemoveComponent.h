#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// A component removed from its entity. The removal happens in the constructor; the caller only
// records. The command keeps the component for its whole life, so undo puts back the same object.
class Command_RemoveComponent : public Command
{
public:
    Command_RemoveComponent(OrvelEngine::GameObject* entity, OrvelEngine::Component* component);

    // "Remove Component(<type>) from Entity(<name>)".
    String ToString() const override;
    // Attaches the component again at its old place; false when the entity is gone.
    bool Undo() override;
    // Removes it again; false when the entity is gone.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::GameObject> entity;
    stde::shared_ptr<OrvelEngine::Component> held; // the removed component, kept in both states
    uint64_t place = 0;                            // its index among the entity's components when removed
};
} // namespace OrvelEditor
