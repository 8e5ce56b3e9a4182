/*
 * Prepares the process for the benchmarks and keeps one active scene for them to fill. Start has
 * to run before the other functions, because they work through the static instances it creates.
 * NewScene replaces the active scene, and Placed then adds roots to whichever scene is active at
 * that moment.
 */
#include "bench/BenchWorld.h"

#include <filesystem>

#include "core/Debug.h"
#include "core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace BenchWorld
{
using namespace OrvelEngine;

void Start()
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "km_bench";
    std::filesystem::create_directories(scratch / "assets");
    // This changes the directory of the whole process, so relative paths such as "assets" below
    // resolve inside the scratch folder. The folder has to exist by now.
    std::filesystem::current_path(scratch);
    Debug::Instantiate();
    SceneManagement::SceneManager::Instantiate();
    FrameUpdater::Instantiate();
    MatrixStack::Instantiate();
    Time::Instantiate();
    Time::Configure(0.1f, 0.02f, 1);
    Random::Instantiate();
    Random::SetSeed(7);
    Physics::Instantiate();
    Resources::Instantiate();
    Resources::SetResourcesFolder("assets");
    AssetDatabase::Instantiate();
    EditorState::Reset();
    // Comes last because it goes through the SceneManager instance created above.
    NewScene();
}

void NewScene()
{
    Camera::ResetMain();
    SceneManagement::SceneManager::instance->currentScene =
        stde::shared_ptr<SceneManagement::Scene>(new SceneManagement::Scene("bench"));
    stde::shared_ptr<GameObject> camera(new GameObject("Main Camera", true));
    camera->AddTransform();
    camera->AddComponent<Camera>()->SetOrthographicSize(100.0f);
    SceneManagement::SceneManager::GetActiveScene()->AddRootGameObject(camera);
}

GameObject* Placed(const String& name, const Vector2& position)
{
    stde::shared_ptr<GameObject> g(new GameObject(name, true));
    g->AddComponent<UI::RectTransform>()->SetPosition(position);
    SceneManagement::SceneManager::GetActiveScene()->AddRootGameObject(g);
    // The local shared pointer ends here, so the caller gets a non-owning pointer that is good
    // only while the scene keeps the object.
    return g.get();
}

void ClearLog()
{
    Debug::instance->logText.clear();
}
} // namespace BenchWorld
