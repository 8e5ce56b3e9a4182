#pragma once
#include "core/HashSet.h"
#include "core/List.h"
#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/GameObject.h"

namespace OrvelEngine::SceneManagement
{
// A named forest of game objects. The scene owns its roots through its lists; each root owns its
// subtree. Like a game object's lists, the roots exist twice: roots changes at once and raises
// rootsDirty, rootsIteration is what the frame walks and only the synchronisation replaces it.
// Plainly allocated and owned through stde::shared_ptr; not registered for reflection.
class Scene : public System::Object
{
public:
    using RootList = System::Collections::Generic::List<stde::shared_ptr<GameObject>>;

    explicit Scene(const String& name);

    String& GetName();
    // Appends to roots.
    void AddRootGameObject(const stde::shared_ptr<GameObject>& root);
    // Removes every entry for root from roots, also when there is none; throws "bad_weak_ptr" when no
    // owner holds root.
    void RemoveRootGameObject(GameObject& root);
    // The raw pointers of roots, in order.
    System::Collections::Generic::List<GameObject*> GetRootGameObjects() const;
    // A scene of the same name holding copies of the roots, not awakened.
    stde::shared_ptr<Scene> Clone() const;

    // rootsIteration, then the entries of roots not yet in the set: every root the destroy walks visit.
    System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> CollectRoots() const;
    // Teardown before the scene is let go: the pre-destroy work of every awakened object that has not
    // had it, pending destroyed roots first, persistent roots only when includePersistent. Nothing is
    // removed from the scene.
    void DestroyAll(const bool& includePersistent);

    // Every component of type T in the scene: each root with GameObject::GetComponentsInChildren; an
    // inactive root contributes nothing unless includeInactive.
    template <class T>
    System::Collections::Generic::List<T*> GetComponentsOfType(const bool& includeInactive) const;

    String name;             // the last piece of the requested name; "*untitled" for a new scene
    String fileName;         // the whole name it was read under (for example "scenes/level1"); empty when not read
    IterationList<stde::shared_ptr<GameObject>> rootsIteration; // what the frame walks
    RootList roots;          // authoritative, sibling order
    RootList destroyedRoots; // destroyed after awakening but before reaching rootsIteration
    bool rootsDirty;
};

template <class T>
System::Collections::Generic::List<T*> Scene::GetComponentsOfType(const bool& includeInactive) const
{
    System::Collections::Generic::List<T*> result;
    for (const stde::shared_ptr<GameObject>& root : roots)
    {
        if (!root->activeSelfValue && !includeInactive)
            continue;
        for (T* match : root->GetComponentsInChildren<T>(includeInactive))
            result.Add(match);
    }
    return result;
}
} // namespace OrvelEngine::SceneManagement
