#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// An entity deleted in the editor. Built and recorded before the caller detaches the entity. The
// entity is not destroyed: while the removal stands the command alone keeps it, and it dies with
// the command, none of its destroy hooks run.
class Command_RemoveEntity : public Command
{
public:
    // parent: the entity's parent, null for a root.
    Command_RemoveEntity(OrvelEngine::GameObject* entity, OrvelEngine::Transform* parent);

    // "Remove Entity(<name>) from Entity(<parent>)", or "Remove root Entity(<name>)".
    String ToString() const override;
    // Puts the entity back under the recorded parent at its old place among its siblings (or as the
    // last root of the active scene when its parent is gone), then awakens and enables what it holds,
    // in edit mode too; false when nothing is kept.
    bool Undo() override;
    // Takes it out of the scene again; false when it is gone.
    bool Redo() override;

    stde::shared_ptr<OrvelEngine::GameObject> detached; // set while the removal stands
    stde::observer_ptr<OrvelEngine::GameObject> entity; // set by the first undo
    stde::observer_ptr<OrvelEngine::Transform> parent;  // empty for a root
    int siblingIndex = -1; // its place among its siblings when removed; -1 when it was in no list
};
} // namespace OrvelEditor
