#include "editor/core/Command_RemoveEntity.h"

#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
Command_RemoveEntity::Command_RemoveEntity(OrvelEngine::GameObject* entity, OrvelEngine::Transform* parent)
    : detached(entity != nullptr ? entity->SharedFromThis() : nullptr), parent(Observe(parent))
{
    RecordNames(entity, parent);
}

String Command_RemoveEntity::ToString() const
{
    OrvelEngine::GameObject* shown = detached != nullptr ? detached.get() : nullptr;
    if (shown == nullptr && !entity.expired())
        shown = entity.get();
    if (shown == nullptr)
    {
        if (recordedParent)
            return "Remove Entity(" + recordedName + ") from Entity(" + recordedParentName + ")";
        return "Remove root Entity(" + recordedName + ")";
    }
    String parentName;
    if (ParentNameOf(*shown, detached == nullptr, parent, parentName))
        return "Remove Entity(" + shown->name() + ") from Entity(" + parentName + ")";
    return "Remove root Entity(" + shown->name() + ")";
}

bool Command_RemoveEntity::Undo()
{
    if (detached == nullptr || !Reattach(*detached, parent))
        return false;
    detached->SetAwakenedRecursive(detached->activeInHierarchy());
    detached->SyncLists();
    detached->AwakeAndEnable();
    entity = stde::observer_ptr<OrvelEngine::GameObject>(detached);
    detached.reset();
    return true;
}

bool Command_RemoveEntity::Redo()
{
    if (entity.expired())
        return false;
    detached = entity.lock();
    Detach(*detached);
    return true;
}
} // namespace OrvelEditor
