#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// An entity renamed in the hierarchy. Built and recorded before the caller sets the new name.
class Command_RenameEntity : public Command
{
public:
    Command_RenameEntity(OrvelEngine::GameObject* entity, const String& oldName, const String& newName);

    // Rename Entity(<current name>) from "<old>" to "<new>".
    String ToString() const override;
    // The old name back; false when the entity is gone.
    bool Undo() override;
    // The new name again; false when the entity is gone.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::GameObject> entity;
    String oldName;
    String newName;
};
} // namespace OrvelEditor
