#pragma once
#include <cstdio>

#include "core/Json.h"
#include "core/String.h"
#include "editor/windows/AnimatorEditor.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

// The text the engine writes for a scene, prefab or animator controller file under "assets/" once it
// has loaded it: what the editor's save of the unchanged file gives. Needs the resources service, the
// scene manager and the game's script factory. "" when the file does not load or is of another kind.
// Shared by the resave tool and the test that every shipped file already is that text.
namespace Resave
{
// The resource name of a file under "assets/": the path without the folder and the extension.
inline String ResourceName(const String& path, const String& extension)
{
    const String name = path.RemovePrefix("assets/");
    return String(name.substr(0, name.size() - extension.size()));
}

inline String ResavedText(const String& path)
{
    using namespace OrvelEngine;
    if (path.EndsWith(".scene"))
    {
        const stde::shared_ptr<SceneManagement::Scene> scene =
            SceneManagement::SceneManager::LoadSceneFile(ResourceName(path, ".scene"));
        return scene ? SceneFileText(scene->GetRootGameObjects()) : String();
    }
    if (path.EndsWith(".prefab"))
    {
        const stde::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(ResourceName(path, ".prefab"));
        return prefab && prefab->GetTemplate() ? PrefabFileText(*prefab->GetTemplate()) : String();
    }
    if (path.EndsWith(".controller"))
    {
        // The animator window's own load and save, as a user opening and saving the file does.
        OrvelEditor::Windows::AnimatorEditor animator("Animator", false);
        std::snprintf(animator.loadPath, sizeof(animator.loadPath), "%s", ResourceName(path, ".controller").c_str());
        animator.Load();
        return animator.layers.Count() != 0 ? JsonToString(animator.ToJson()) : String();
    }
    return String();
}
} // namespace Resave
