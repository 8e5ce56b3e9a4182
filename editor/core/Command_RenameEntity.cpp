/*
 * Switches an entity between two stored names. The constructor does not rename anything; Undo and
 * Redo set the name and keep the recorded one in step with it.
 */
#include "editor/core/Command_RenameEntity.h"

#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
Command_RenameEntity::Command_RenameEntity(OrvelEngine::GameObject* entity, const String& oldName,
                                           const String& newName)
    : entity(Observe(entity)), oldName(oldName), newName(newName)
{
    // The caller gives the entity its new name right after.
    recordedName = newName;
}

String Command_RenameEntity::ToString() const
{
    return "Rename Entity(" + NameOf(entity) + ") from \"" + oldName + "\" to \"" + newName + "\"";
}

bool Command_RenameEntity::Undo()
{
    if (entity.expired())
        return false;
    entity->SetName(oldName);
    // If the entity dies after an undo of "A" to "B", the description still calls it "A", its last
    // name.
    recordedName = oldName;
    return true;
}

bool Command_RenameEntity::Redo()
{
    if (entity.expired())
        return false;
    entity->SetName(newName);
    recordedName = newName;
    return true;
}
} // namespace OrvelEditor
