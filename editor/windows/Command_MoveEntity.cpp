/*
 * Moves a GameObject under another parent or to the scene's roots, and back again. The constructor
 * moves nothing: it notes the current parent and sibling index, so it must run before the entity
 * leaves its old place. Undo and Redo both go through MoveTo, with the old or the new destination.
 * The objects are observed, not owned, and MoveTo returns false when one it needs has died.
 */
#include "editor/windows/Command_MoveEntity.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace OrvelEditor
{
using OrvelEngine::GameObject;
using OrvelEngine::Transform;

namespace
{
// The index of entity among its parent's children, or among the active scene's roots.
int SiblingIndexOf(GameObject& entity)
{
    Transform* parent = entity.transform() != nullptr ? entity.transform()->parent() : nullptr;
    const GameObject::ChildList* siblings = nullptr;
    if (parent != nullptr)
        siblings = &parent->gameObject->children;
    else if (OrvelEngine::SceneManagement::Scene* scene = OrvelEngine::SceneManagement::SceneManager::GetActiveScene())
        siblings = &scene->roots;
    // Without a parent or an active scene there is no list to search; 0 stands in, as it does for
    // an entity that is not found.
    if (siblings == nullptr)
        return 0;
    for (uint64_t i = 0; i < siblings->Count(); ++i)
        if ((*siblings)[i].get() == &entity)
            return static_cast<int>(i);
    return 0;
}
} // namespace

Command_MoveEntity::Command_MoveEntity(GameObject* entity, Transform* newParent, const int& newIndex)
    : entity(Observe(entity)), oldIndex(0), newParent(Observe(newParent)), newIndex(newIndex),
      hadOldParent(false), hadNewParent(newParent != nullptr)
{
    if (entity == nullptr)
        return;
    // Names are copied now so that ToString can still describe the move after the objects have
    // died.
    entityName = entity->name();
    if (newParent != nullptr)
        newParentName = newParent->gameObject->name();
    Transform* parent = entity->transform() != nullptr ? entity->transform()->parent() : nullptr;
    oldParent = Observe(parent);
    hadOldParent = parent != nullptr;
    oldIndex = SiblingIndexOf(*entity);
}

String Command_MoveEntity::ToString() const
{
    const String name = entity.expired() ? entityName : entity->name();
    if (!hadNewParent)
        return "Move Entity(" + name + ") to the roots";
    const String parentName = newParent.expired() ? newParentName : newParent->gameObject->name();
    return "Move Entity(" + name + ") to Entity(" + parentName + ")";
}

bool Command_MoveEntity::Undo()
{
    return MoveTo(oldParent, hadOldParent, oldIndex);
}

bool Command_MoveEntity::Redo()
{
    return MoveTo(newParent, hadNewParent, newIndex);
}

// hadParent tells a move to the roots from a parent that has since died, as the observer is empty
// in both cases.
bool Command_MoveEntity::MoveTo(const stde::observer_ptr<Transform>& parent, const bool& hadParent, const int& index)
{
    if (entity.expired() || entity->transform() == nullptr || (hadParent && parent.expired()))
        return false;
    Transform* target = hadParent ? parent.get() : nullptr;
    if (!hadParent && OrvelEngine::SceneManagement::SceneManager::GetActiveScene() == nullptr)
        return false;
    Transform* transform = entity->transform();
    // Skipped when the parent stays the same, which makes the move a plain reordering.
    if (transform->parent() != target)
        transform->SetParent(target, false);
    if (transform->parent() != target)
        return false; // refused: the target lies below the entity
    // Comes after the parent change because the index counts among the new siblings. Undoing a
    // move from index 2 under A to index 0 under B first returns the entity to A, then puts it at
    // 2.
    transform->SetSiblingIndex(index);
    return true;
}
} // namespace OrvelEditor
