#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// An entity dragged to another place in the hierarchy: another parent, or another index among its
// siblings. Built before the move, which Redo makes; local position, rotation and scale stay.
class Command_MoveEntity : public Command
{
public:
    // newParent null: a root of the active scene; newIndex among the siblings there.
    Command_MoveEntity(OrvelEngine::GameObject* entity, OrvelEngine::Transform* newParent, const int& newIndex);

    // "Move Entity(<name>) to Entity(<parent>)", or "Move Entity(<name>) to the roots"; a gone
    // entity or parent shows its name of the time of the move.
    String ToString() const override;
    // Back under the old parent at the old index; false when the entity or that parent is gone.
    bool Undo() override;
    // To the new place again, under the same rule.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::GameObject> entity;
    stde::observer_ptr<OrvelEngine::Transform> oldParent; // empty for a root
    int oldIndex;                                         // among the old siblings
    stde::observer_ptr<OrvelEngine::Transform> newParent; // empty for a root
    int newIndex;                                         // among the new siblings
    String entityName;                                    // at the time of the move
    String newParentName;                                 // likewise; empty for a root

private:
    // Moves the entity under parent at index; false when the entity is gone, or the parent was
    // recorded (hadParent) and is gone.
    bool MoveTo(const stde::observer_ptr<OrvelEngine::Transform>& parent, const bool& hadParent, const int& index);

    bool hadOldParent;
    bool hadNewParent;
};
} // namespace OrvelEditor
