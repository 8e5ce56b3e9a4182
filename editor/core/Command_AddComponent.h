#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// A component added by type name. The add happens in the constructor; the caller only records.
class Command_AddComponent : public Command
{
public:
    // Adds a component named typeName to entity and resets it to its defaults. When the entity
    // refuses the name (unknown, or a second component of a family held once) nothing is kept and
    // the command fails on its first undo.
    Command_AddComponent(OrvelEngine::GameObject* entity, const String& typeName);

    // "Add Component(<type>) to Entity(<name>)".
    String ToString() const override;
    // Takes the component off its entity and keeps it; false when the entity or the component is
    // gone, nothing was made, or the entity refuses the removal.
    bool Undo() override;
    // Puts the kept component back with the field values it had.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::GameObject> entity;   // empty when the add was refused
    stde::observer_ptr<OrvelEngine::Component> component; // empty when the add was refused
    String componentName = deletedName;                   // the component's description when added
    stde::shared_ptr<OrvelEngine::Component> detached;    // set only while the command is undone
};
} // namespace OrvelEditor
