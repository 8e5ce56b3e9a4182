#pragma once
#include "core/Event.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/String.h"
#include "engine/scene/Scene.h"

namespace OrvelEngine::SceneManagement
{
// The service that owns the active scene.
class SceneManager : public Orvel::Singleton<SceneManager>
{
public:
    SceneManager();
    ~SceneManager() override = default;

    // The active scene, or null before one is loaded (or without the service).
    static Scene* GetActiveScene();
    // The owner of the active scene itself (the editor keeps a copy of it at play).
    static stde::shared_ptr<Scene>& activeScene();

    stde::shared_ptr<Scene> currentScene; // the active scene; null until one is loaded
    String pendingSceneName;              // non-empty: a scene change is pending
    stde::shared_ptr<Event<void>> sceneLoaded; // fired after every successful scene file load
};
} // namespace OrvelEngine::SceneManagement
