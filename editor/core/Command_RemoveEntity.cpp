/*
 * Keeps a deleted entity so that it can return to its old parent and position. Ownership starts in
 * detached at construction, although the caller takes the entity out of the scene afterwards. Undo
 * gives it back to the scene and leaves an observer, from which Redo takes ownership again. Parent
 * and sibling index are recorded once, at construction, and serve every later undo.
 */
#include "editor/core/Command_RemoveEntity.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace OrvelEditor
{
namespace
{
// Where entity stands among the children of parent, or among the active scene's roots; -1 when it
// is not there.
int SiblingIndexOf(const OrvelEngine::GameObject& entity, OrvelEngine::Transform* parent)
{
    const OrvelEngine::SceneManagement::Scene* scene = OrvelEngine::SceneManagement::SceneManager::GetActiveScene();
    // With a parent the scene is not needed; without one there are no roots to search.
    if (parent == nullptr && scene == nullptr)
        return -1;
    const auto& siblings = parent != nullptr ? parent->gameObject->children : scene->roots;
    int index = 0;
    for (const stde::shared_ptr<OrvelEngine::GameObject>& sibling : siblings)
    {
        if (sibling.get() == &entity)
            return index;
        ++index;
    }
    return -1;
}
} // namespace

// The index is measured here because the entity is still among its siblings; after the caller's
// detach the search would give -1.
Command_RemoveEntity::Command_RemoveEntity(OrvelEngine::GameObject* entity, OrvelEngine::Transform* parent)
    : detached(entity != nullptr ? entity->SharedFromThis() : nullptr),
      parent(Observe(parent)),
      siblingIndex(entity != nullptr ? SiblingIndexOf(*entity, parent) : -1)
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
    // A failed reattach leaves detached set, so the entity stays owned and a later undo can still
    // succeed.
    if (detached == nullptr || !Reattach(*detached, parent))
        return false;
    // Back among the siblings it left, not after them; under a parent that is gone it stays last.
    const bool wasRoot = !recordedParent;
    // The index counts places in the old list and means nothing in another one. A third child has
    // index 2; if its parent has died it becomes the last root and is not moved to root position
    // 2.
    if (siblingIndex >= 0 && (wasRoot || !parent.expired()))
        detached->transform()->SetSiblingIndex(siblingIndex);
    // The active state is read after the entity is back in its place, and the awakened marks are
    // set from it before the awake and enable work starts.
    detached->SetAwakenedRecursive(detached->activeInHierarchy());
    detached->SyncLists();
    detached->AwakeAndEnable();
    entity = stde::observer_ptr<OrvelEngine::GameObject>(detached);
    // Dropped last, since the steps above work through it; the scene owns the entity by then.
    detached.reset();
    return true;
}

bool Command_RemoveEntity::Redo()
{
    // Before the first undo this observer is empty, so a redo without an undo answers false.
    if (entity.expired())
        return false;
    // The owner is taken before Detach removes the scene's reference.
    detached = entity.lock();
    Detach(*detached);
    return true;
}
} // namespace OrvelEditor
