#include "engine/scene/Prefab.h"

#include <rttr/registration>

#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEngine
{
Prefab::Prefab(const String& filePath) : path(filePath.RemovePrefix("assets/")), templateObject()
{
    rapidjson::Document document;
    if (!JsonTryParseFile(File::ReadAllText(filePath), filePath, document))
    {
        Resources::ReportLoadFailure(ResourceTraits<Prefab>::word, filePath, "invalid JSON");
        return;
    }
    if (!GameObjectTreeFits(document))
    {
        Resources::ReportLoadFailure(ResourceTraits<Prefab>::word, filePath, GameObjectTreeTooDeep);
        return;
    }
    const Serializer::FileReport report(filePath);
    templateObject = ReadGameObject(document);
}

String Prefab::GetName() const
{
    return NameFromPath(path);
}

stde::shared_ptr<GameObject> Prefab::CloneTemplate() const
{
    return templateObject ? templateObject->Clone() : stde::shared_ptr<GameObject>();
}

const stde::shared_ptr<GameObject>& Prefab::GetTemplate() const
{
    return templateObject;
}

GameObject* Prefab::Instantiate(Transform* const& parent) const
{
    return GameObject::Instantiate(templateObject.get(), parent);
}

GameObject* Prefab::Instantiate(Transform* const& parent, const Vector2& position, const bool& local) const
{
    return GameObject::Instantiate(templateObject.get(), parent, position, local);
}

GameObject* Prefab::Instantiate(const stde::shared_ptr<Prefab>& prefab, Transform* const& parent)
{
    return prefab ? prefab->Instantiate(parent) : nullptr;
}

GameObject* Prefab::Instantiate(const stde::shared_ptr<Prefab>& prefab, Transform* const& parent,
                                const Vector2& position, const bool& local)
{
    return prefab ? prefab->Instantiate(parent, position, local) : nullptr;
}

// ---- instantiation ----

namespace
{
// The copy under parent, placed; null when there is nothing to copy or nowhere to put it.
GameObject* PlaceCopy(GameObject* const& source, Transform* const& parent)
{
    if (source == nullptr)
        return nullptr;
    // Without a parent the scene would own the copy; with no scene nothing would.
    if (parent == nullptr && SceneManagement::SceneManager::GetActiveScene() == nullptr)
        return nullptr;
    return source->CloneUnder(parent);
}

// The steps after placing: awakened only when active in the hierarchy, synchronised, and its Awake
// and OnEnable run in every case (under an inactive parent and in edit mode too).
GameObject* Bring(GameObject* clone)
{
    if (clone->activeInHierarchy())
        clone->MarkAwake();
    clone->SyncLists();
    clone->AwakeAndEnable();
    return clone;
}
} // namespace

GameObject* GameObject::Instantiate(GameObject* const& source, Transform* const& parent)
{
    GameObject* clone = PlaceCopy(source, parent);
    return clone != nullptr ? Bring(clone) : nullptr;
}

GameObject* GameObject::Instantiate(GameObject* const& source, Transform* const& parent, const Vector2& position,
                                    const bool& local)
{
    GameObject* clone = PlaceCopy(source, parent);
    if (clone == nullptr)
        return nullptr;
    if (local)
        clone->transformPtr->SetLocalPosition(position);
    else
        clone->transformPtr->SetPosition(position);
    return Bring(clone);
}

stde::shared_ptr<Prefab> Resources::LoadPrefab(const String& name)
{
    return Load<Prefab>(name);
}

namespace
{
const bool prefabLoader = Resources::RegisterType<Prefab>();
// Prefab fields of scene and prefab files are read and written by name through the cache.
const bool prefabFieldsUseTheCache = [] {
    Serializer::SetResourceLoader<Prefab>(ResourceTraits<Prefab>::word, &Resources::Load<Prefab>);
    return true;
}();
} // namespace
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::Prefab>("Prefab");
}
