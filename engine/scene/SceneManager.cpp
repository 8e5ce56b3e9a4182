/*
 * Builds scenes from JSON files and decides which one currentScene holds. A requested name waits
 * in pendingSceneName until ChangeSceneNow loads it through LoadSceneFile; start-up uses the same
 * loader, while the editor's operations are handed a scene or make an empty one. Where the old
 * scene is torn down, that happens before currentScene is assigned, and synchronising comes after,
 * because it takes no scene argument. Apart from GetActiveScene, the code that uses instance does
 * not test it for null, so the service must exist first.
 */
#include "engine/scene/SceneManager.h"

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/JsonScratchScope.h"
#include "core/Serializer.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"

namespace OrvelEngine::SceneManagement
{
SceneManager::SceneManager() : currentScene(), pendingSceneName(), sceneLoaded(new Event<void>())
{
}

Scene* SceneManager::GetActiveScene()
{
    return instance != nullptr ? instance->currentScene.get() : nullptr;
}

stde::shared_ptr<Scene>& SceneManager::activeScene()
{
    return instance->currentScene;
}

void SceneManager::ChangeScene(const String& name)
{
    Debug::LogSystem("Requested to change to Scene: " + name);
    instance->pendingSceneName = name;
}

void SceneManager::ApplyPendingSceneChange()
{
    if (!instance->pendingSceneName.empty())
        ChangeSceneNow();
}

void SceneManager::ChangeSceneNow()
{
    SceneManager& self = *instance;
    stde::shared_ptr<Scene> loaded = LoadSceneFile(self.pendingSceneName);
    if (loaded)
    {
        // Between leaving the old scene's list and joining the new one, this list may be the only
        // owner of the persistent roots.
        Scene::RootList carried;
        if (Scene* old = self.currentScene.get())
        {
            Debug::LogSystem("Unloading Scene: " + old->name);
            // Outside the game (editing, or play paused) nothing is carried: persistent roots go with
            // the old scene, without pre-destroy work.
            if (FrameUpdater::GameRuns() && old->roots.Count() != 0)
            {
                Scene::RootList staying;
                for (const stde::shared_ptr<GameObject>& root : old->roots)
                {
                    // Only roots are looked at, so a persistent object that was given a parent
                    // later goes or stays with its root. Null entries count as staying.
                    if (root && root->persistent)
                        carried.Add(root);
                    else
                        staying.Add(root);
                }
                // The carried roots must be out of the list before DestroyAll works on it. With
                // roots A, P, B and only P persistent, A and B are torn down and P is carried.
                old->roots = staying;
                old->rootsDirty = true;
            }
            old->DestroyAll(false);
        }
        // The old scene still holds its objects here, so what it shares with the new one stays cached.
        Resources::UnloadUnused();
        self.currentScene = loaded;
        // Keeps the load out of the next frame's delta.
        Time::instance->lastFrameClock = Clock::Milliseconds() - Time::instance->maximumAllowedTimestep;
        // Carried roots follow those from the file: A and B with a carried P become A, B, P. They
        // join before SettleActiveScene so that its synchronisation includes them.
        if (carried.Count() != 0)
        {
            for (const stde::shared_ptr<GameObject>& root : carried)
                loaded->roots.Add(root);
            loaded->rootsDirty = true;
        }
        SettleActiveScene();
    }
    self.pendingSceneName.clear();
}

stde::shared_ptr<Scene> SceneManager::LoadSceneFile(const String& name)
{
    const String path = GetScenePath(name);
    Debug::LogSystem("Loading Scene: " + path);
    // The name is checked before anything is opened; until then the path serves only the log
    // messages.
    if (!File::IsNameInside(name))
    {
        Debug::LogError("Failed to load Scene " + path + ": " + Resources::NameOutsideReason + ".");
        return stde::shared_ptr<Scene>();
    }
    String text;
    if (!File::TryReadAllText(path, text))
    {
        Debug::LogError("Failed to load Scene " + path + " cannot read file.");
        return stde::shared_ptr<Scene>();
    }
    rapidjson::Document document;
    if (!JsonTryParseFile(text, path, document))
    {
        Debug::LogError("Failed to load Scene " + path + " invalid JSON.");
        return stde::shared_ptr<Scene>();
    }

    // Every root is measured before one object is built, because ReadGameObject recurses once per
    // level and the depth comes from the file. A single tree of 257 levels refuses the whole
    // scene.
    if (document.IsObject() && document.HasMember("roots") && document["roots"].IsArray())
        for (const rapidjson::Value& entry : document["roots"].GetArray())
            if (!GameObjectTreeFits(entry))
            {
                Debug::LogError("Failed to load Scene " + path + ": " + GameObjectTreeTooDeep + ".");
                return stde::shared_ptr<Scene>();
            }

    const Serializer::FileReport report(path);
    stde::shared_ptr<Scene> scene(new Scene(SceneNameOf(name)));
    scene->fileName = name;
    // A root value or "roots" of the wrong kind still gives a scene; null is kept for names and
    // files that are refused above. An object without "roots" loads empty with no warning.
    if (!document.IsObject())
    {
        Debug::LogWarning("Scene " + path + " holds no JSON object: it loads empty.");
    }
    else if (document.HasMember("roots"))
    {
        const rapidjson::Value& roots = document["roots"];
        if (!roots.IsArray())
        {
            Debug::LogWarning("Scene " + path + " has \"roots\" that are not an array: it loads empty.");
        }
        else
        {
            for (const rapidjson::Value& entry : roots.GetArray())
            {
                const stde::shared_ptr<GameObject> root = ReadGameObject(entry);
                if (!root)
                    continue; // reported by the reader
                if (root->activeSelfValue)
                    root->MarkAwake();
                scene->AddRootGameObject(root);
            }
        }
    }
    Debug::LogSystem("Scene successfully loaded");
    // The copied pointer keeps the event alive through Invoke, even if a listener replaces
    // sceneLoaded.
    const stde::shared_ptr<Event<void>> loadedEvent = instance->sceneLoaded;
    loadedEvent->Invoke();
    return scene;
}

// Leaves pendingSceneName alone, so a change requested by a sceneLoaded listener during this load
// is served by the next ApplyPendingSceneChange.
void SceneManager::LoadInitialScene(const String& name)
{
    stde::shared_ptr<Scene> scene = LoadSceneFile(name);
    if (!scene)
        scene = stde::shared_ptr<Scene>(new Scene(SceneNameOf(name))); // the failure is already logged
    instance->currentScene = scene;
    SettleActiveScene();
}

String SceneManager::GetScenePath(const String& name)
{
    return Resources::GetResourcesFolder() + "/" + name + ".scene";
}

void SceneManager::NewScene()
{
    Debug::Log("Creating new Scene");
    if (Scene* old = instance->currentScene.get())
        old->DestroyAll(true);
    // The sync later in the frame fills the new scene's iteration copy.
    instance->currentScene = stde::shared_ptr<Scene>(new Scene("*untitled"));
    JsonScratchScope::ReleasePool();
}

void SceneManager::SetActiveScene(const stde::shared_ptr<Scene>& s)
{
    // This drops the manager's own reference, so the scene before lives on only where someone kept
    // another owner of it.
    instance->currentScene = s;
    Camera::ResetMain();
    FrameUpdater::instance->sceneDirty = true;
    FrameUpdater::SyncScene();
    Time::SetTimeScale(1.0f);
    Time::ResetTimeSinceSceneLoad();
}

void SceneManager::ReplaceActiveScene(const stde::shared_ptr<Scene>& s)
{
    if (Scene* old = instance->currentScene.get())
        old->DestroyAll(true);
    instance->currentScene = s;
    Camera::ResetMain();
    SettleActiveScene();
}

// Only the scene's name is shortened: "levels/cave" is named "cave", while GetScenePath keeps the
// folder and ends in "/levels/cave.scene".
String SceneManager::SceneNameOf(const String& name)
{
    const System::Collections::Generic::List<String> pieces = name.Split("/");
    return pieces.Count() != 0 ? pieces.Last() : name;
}

void SceneManager::SettleActiveScene()
{
    // The scene before is gone: so is the memory its saves were written in.
    JsonScratchScope::ReleasePool();
    FrameUpdater::instance->sceneDirty = true;
    FrameUpdater::SyncScene();
    Time::ResetTimeSinceSceneLoad();
}
} // namespace OrvelEngine::SceneManagement

namespace OrvelEngine
{
// The parent is tested at the time of the call only, and an object without a Transform counts as a
// root. ChangeSceneNow reads the flag later, while the game runs.
void GameObject::DontDestroyOnLoad()
{
    if (transformPtr != nullptr && transformPtr->parentValue != nullptr)
    {
        Debug::LogWarning("Non-root GameObjects cannot be persistent.");
        return;
    }
    persistent = true;
}
} // namespace OrvelEngine
