#include "engine/scene/SceneManager.h"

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
} // namespace OrvelEngine::SceneManagement
