#pragma once
#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"

namespace OrvelEngine
{
class Component;
class GameObject;
class Transform;
} // namespace OrvelEngine

namespace OrvelEditor
{
// One undoable edit of the editor. A command is applied while it sits in the undo history's undo
// list and undone while it sits in its redo list; Undo and Redo move it between those states.
//
// Commands reach the objects they act on through observers and own an object only while it is out
// of the scene (a removed entity, a detached component, a tile taken out of a cell). A command
// whose object died in the meantime (a scene change, leaving play mode) answers false and changes
// nothing; the history then drops the list that held it.
//
// Made with plain new and owned by a stde::shared_ptr<Command> that the recording caller hands to
// Undo::Record, so the history is the only owner.
class Command : public System::Object
{
public:
    Command() = default;
    virtual ~Command() = default;

    // The one-line description the History window lists. Safe to call whatever has died since.
    String ToString() const override = 0;
    // Reverts the edit: true when reverted, false (and nothing changed) when the object to act on
    // is gone or there is nothing to restore.
    virtual bool Undo() = 0;
    // Applies the edit again, under the same rule.
    virtual bool Redo() = 0;

protected:
    // What a description shows in place of an object that no longer exists and whose name was never
    // recorded.
    static const char* const deletedName;

    // Observers of an object by raw pointer (empty for null).
    static stde::observer_ptr<OrvelEngine::GameObject> Observe(OrvelEngine::GameObject* entity);
    static stde::observer_ptr<OrvelEngine::Transform> Observe(OrvelEngine::Transform* transform);
    // The entity's name, or the recorded name when it is gone.
    String NameOf(const stde::observer_ptr<OrvelEngine::GameObject>& entity) const;
    // Takes entity out of its parent's children, or out of the active scene's roots when it has no
    // parent. Its own parent link stays as it was; the caller holds an owner of it.
    static void Detach(OrvelEngine::GameObject& entity);
    // Puts a detached entity back under parent, keeping its local values, or at the end of the
    // active scene's roots when parent is empty or gone. False when there is nowhere to put it (no
    // active scene).
    static bool Reattach(OrvelEngine::GameObject& entity, const stde::observer_ptr<OrvelEngine::Transform>& parent);
    // The description's "to/from Entity(...)" part: false when the entity has no parent, else true
    // with the parent's name. attached tells whether the entity is in the scene now (then its
    // parent link is live); a detached entity's link is only trusted while it names the live
    // recorded parent.
    bool ParentNameOf(OrvelEngine::GameObject& entity, const bool& attached,
                      const stde::observer_ptr<OrvelEngine::Transform>& recordedParent, String& name) const;
    // Keeps the names a description shows once the entity (and its parent) are gone.
    void RecordNames(OrvelEngine::GameObject* entity, OrvelEngine::Transform* parent);
    // Component ownership back on its entity: attached again (once) and no longer counted as removed.
    static void Reattach(OrvelEngine::GameObject& entity, const stde::shared_ptr<OrvelEngine::Component>& component);
    // Whether the entity's component list holds the component.
    static bool Holds(OrvelEngine::GameObject& entity, OrvelEngine::Component* component);

    String recordedName = deletedName;       // the entity's name when the command was made
    String recordedParentName = deletedName; // its parent's name then
    bool recordedParent = false;             // it had a parent then
};
} // namespace OrvelEditor
