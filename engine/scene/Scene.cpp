/*
 * Holds a scene's root objects and runs their teardown. Adding and removing change roots at once
 * and raise rootsDirty but leave rootsIteration as it was, so the two lists can differ until the
 * next synchronisation. Teardown therefore walks the union of both, after the roots waiting in
 * destroyedRoots.
 */
#include "engine/scene/Scene.h"

namespace OrvelEngine::SceneManagement
{
Scene::Scene(const String& name) : name(name), rootsIteration(), roots(), destroyedRoots(), rootsDirty(true)
{
}

String& Scene::GetName()
{
    return name;
}

void Scene::AddRootGameObject(const stde::shared_ptr<GameObject>& root)
{
    roots.Add(root);
    rootsDirty = true;
}

void Scene::RemoveRootGameObject(GameObject& root)
{
    // Keeps root alive until this method returns, even when roots held the last other reference.
    const stde::shared_ptr<GameObject> owner = root.SharedFromThis();
    roots.Remove(owner);
    rootsDirty = true;
}

System::Collections::Generic::List<GameObject*> Scene::GetRootGameObjects() const
{
    System::Collections::Generic::List<GameObject*> result;
    for (const stde::shared_ptr<GameObject>& root : roots)
        result.Add(root.get());
    return result;
}

stde::shared_ptr<Scene> Scene::Clone() const
{
    stde::shared_ptr<Scene> copy(new Scene(name));
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (stde::shared_ptr<GameObject> rootCopy = root->Clone())
            copy->AddRootGameObject(rootCopy); // a null copy: the game object pool reported itself
    return copy;
}

System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> Scene::CollectRoots() const
{
    System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> set;
    for (const stde::shared_ptr<GameObject>& root : rootsIteration)
        set.Add(root);
    for (const stde::shared_ptr<GameObject>& root : roots)
        set.Add(root);
    return set;
}

void Scene::DestroyAll(const bool& includePersistent)
{
    // Walks a copy, so changes to destroyedRoots during DestroyNow cannot disturb the loop. These
    // roots run whatever includePersistent says.
    const RootList pending = destroyedRoots;
    for (const stde::shared_ptr<GameObject>& root : pending)
        root->DestroyNow();
    // Collected only now, so roots added during the first walk are included.
    const System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> all = CollectRoots();
    for (const stde::shared_ptr<GameObject>& root : all)
        if (includePersistent || !root->persistent)
            root->DestroyNow();
}
} // namespace OrvelEngine::SceneManagement
