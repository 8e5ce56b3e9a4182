#pragma once
#include "core/Event.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/String.h"
#include "engine/scene/Scene.h"

namespace OrvelEngine::SceneManagement
{
// The service that owns the active scene, loads scene files and serves scene-change requests.
//
// A change is only requested during a frame (ChangeScene) and served early in the next one
// (ApplyPendingSceneChange, before the start pass), so no walk of the old scene is cut short. While
// the game runs, persistent roots move from the old scene into the new one; everything else of the
// old scene gets its pre-destroy work and goes with it. The editor swaps in the copy it plays and
// brings the edited scene back with SetActiveScene and ReplaceActiveScene.
//
// Every operation but the accessors works on the one instance, which the front end creates.
class SceneManager : public Orvel::Singleton<SceneManager>
{
public:
    SceneManager();
    ~SceneManager() override = default;

    // The active scene, or null before one is loaded (or without the service).
    static Scene* GetActiveScene();
    // The owner of the active scene itself (the editor keeps a copy of it at play).
    static stde::shared_ptr<Scene>& activeScene();

    // Logs the request and stores the name; the last request before the next frame wins, and an
    // empty name cancels.
    static void ChangeScene(const String& name);
    // Once per frame that is not paused: serves the pending request, if any.
    static void ApplyPendingSceneChange();
    // Loads the pending scene; when it loads, the old scene is torn down (persistent roots carried
    // over while the game runs) and the new one becomes active. A failed load keeps the current scene.
    // The request is cleared in every case, so one made while a change is served is lost.
    static void ChangeSceneNow();
    // Reads resourcesFolder/name.scene into a new scene that is not yet active, fires sceneLoaded
    // (while the previous scene is still the active one) and returns it; null when the file cannot be
    // read or is not valid JSON (an error names the file).
    static stde::shared_ptr<Scene> LoadSceneFile(const String& name);
    // Start-up: the scene of that name becomes active; when it cannot be loaded, an empty scene of
    // that name does, so that the frame has a scene to work on.
    static void LoadInitialScene(const String& name);
    // resourcesFolder + "/" + name + ".scene".
    static String GetScenePath(const String& name);

    // The editor's operations. NewScene tears the active scene down, persistent roots included, and
    // puts an empty "*untitled" one in its place.
    static void NewScene();
    // Makes s active without destroying the previous scene (the editor's play keeps it) and resets
    // the time scale to 1.
    static void SetActiveScene(const stde::shared_ptr<Scene>& s);
    // Tears the active scene down, persistent roots included, and makes s active (the editor's stop).
    static void ReplaceActiveScene(const stde::shared_ptr<Scene>& s);

    stde::shared_ptr<Scene> currentScene;      // the active scene; null until the initial scene is loaded
    String pendingSceneName;                   // non-empty: a scene change is pending
    stde::shared_ptr<Event<void>> sceneLoaded; // fired after every successful scene file load

private:
    // The last piece of the requested name split on "/"; the whole name when it has no piece.
    static String SceneNameOf(const String& name);
    // Marks the new active scene for the awake walk, synchronises it and restarts the time since
    // the scene loaded.
    static void SettleActiveScene();
};
} // namespace OrvelEngine::SceneManagement
