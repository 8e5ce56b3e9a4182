/*
 * Undoes and redoes the arrival of an entity that is already placed. The constructor changes
 * nothing in the scene; Undo pulls the entity out and becomes its owner, and Redo hands it back.
 */
#include "editor/core/Command_AddEntity.h"

#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
Command_AddEntity::Command_AddEntity(OrvelEngine::GameObject* entity, OrvelEngine::Transform* parent)
    : entity(Observe(entity)), parent(Observe(parent))
{
    RecordNames(entity, parent);
}

String Command_AddEntity::ToString() const
{
    OrvelEngine::GameObject* shown = detached != nullptr ? detached.get() : nullptr;
    if (shown == nullptr && !entity.expired())
        shown = entity.get();
    if (shown == nullptr)
    {
        if (recordedParent)
            return "Add Entity(" + recordedName + ") to Entity(" + recordedParentName + ")";
        return "Add root Entity(" + recordedName + ")";
    }
    String parentName;
    // A null detached means the entity is in the scene, so its parent link can be read directly.
    if (ParentNameOf(*shown, detached == nullptr, parent, parentName))
        return "Add Entity(" + shown->name() + ") to Entity(" + parentName + ")";
    return "Add root Entity(" + shown->name() + ")";
}

bool Command_AddEntity::Undo()
{
    if (entity.expired())
        return false;
    // Ownership is taken before the detach, which may drop the scene's last reference.
    detached = entity.lock();
    Detach(*detached);
    return true;
}

bool Command_AddEntity::Redo()
{
    // When there is nowhere to put the entity, detached stays set and the command still owns it.
    if (detached == nullptr || !Reattach(*detached, parent))
        return false;
    entity = stde::observer_ptr<OrvelEngine::GameObject>(detached);
    detached.reset();
    return true;
}
} // namespace OrvelEditor
