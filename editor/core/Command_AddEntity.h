#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// An entity created or pasted. Built after the caller has placed the entity.
class Command_AddEntity : public Command
{
public:
    // parent: where the entity was placed, null for a root of the active scene.
    Command_AddEntity(OrvelEngine::GameObject* entity, OrvelEngine::Transform* parent);

    // "Add Entity(<name>) to Entity(<parent>)", or "Add root Entity(<name>)" without a parent.
    String ToString() const override;
    // Takes the entity out of the scene and keeps it; false when it is gone.
    bool Undo() override;
    // Puts it back under the recorded parent, or as a root of the active scene when there was none
    // or it is gone. Its awake and enable hooks do not run again.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::GameObject> entity;
    stde::shared_ptr<OrvelEngine::GameObject> detached; // set only while the command is undone
    stde::observer_ptr<OrvelEngine::Transform> parent;  // empty for an entity added as a root
};
} // namespace OrvelEditor
