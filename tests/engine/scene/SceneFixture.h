#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/SceneSupport.h"

namespace SceneTests
{
using OrvelEngine::Behavior;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

// Where the file fixtures work, one folder per test process: test binaries (and checkouts) running
// side by side write files of the same names and must not read each other's half-written ones.
inline std::filesystem::path ScratchFolder()
{
    return std::filesystem::temp_directory_path() / ("km_scene_tests_" + std::to_string(::getpid()));
}

// Every hook of every Recorder, in call order, as "<object>.<hook>".
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

// The Clone of a test behaviour: a T from its pool for newOwner with original's behaviour state; null
// when the pool is exhausted.
template <class T>
stde::shared_ptr<OrvelEngine::Component> CloneBehavior(const T& original, GameObject& newOwner)
{
    stde::shared_ptr<T> copy = ObjectPool<T>::Create(&newOwner);
    if (copy)
        original.CopyStateTo(*copy);
    return copy;
}

// A behaviour that writes its hooks to HookLog. The default Awake stays, so awakening also shows
// the OnEnable it delivers.
class Recorder : public Behavior
{
public:
    explicit Recorder(GameObject* owner) : Behavior(owner) {}

    void Awake() override
    {
        Record("Awake");
        Behavior::Awake();
    }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void OnDestroy() override { Record("OnDestroy"); }

    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override;

private:
    void Record(const char* hook) { HookLog().push_back(gameObject->name() + "." + hook); }
};

// A behaviour whose Awake does not call the default one.
class OwnAwake : public Behavior
{
public:
    explicit OwnAwake(GameObject* owner) : Behavior(owner) {}

    void Awake() override { HookLog().push_back(gameObject->name() + ".Awake"); }
    void OnEnable() override { HookLog().push_back(gameObject->name() + ".OnEnable"); }

    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override;
};

// The smallest world: the log, an active scene named "test", the frame updater and the matrix
// stack; the game runs unless a test says otherwise.
class SceneFixture : public ::testing::Test
{
protected:
    SceneFixture()
    {
        OrvelEngine::Debug::Instantiate();
        SceneManager::Instantiate();
        OrvelEngine::FrameUpdater::Instantiate();
        OrvelEngine::MatrixStack::Instantiate();
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("test"));
        OrvelEngine::FrameUpdater::SetGameRunsQuery(nullptr);
        HookLog().clear();
    }

    ~SceneFixture() override
    {
        SceneManager::Destroy();
        OrvelEngine::MatrixStack::Destroy();
        OrvelEngine::FrameUpdater::Destroy();
        OrvelEngine::FrameUpdater::SetGameRunsQuery(nullptr);
        OrvelEngine::Debug::Destroy();
        HookLog().clear();
    }

    static Scene& scene() { return *SceneManager::GetActiveScene(); }

    // A root of the active scene with a Transform.
    static GameObject* Root(const char* name, bool active = true) { return SceneSupport::AddRoot(name, active); }

    // A child of parent with a Transform.
    static GameObject* Child(GameObject* parent, const char* name, bool active = true)
    {
        return SceneSupport::AddChild(parent, name, active);
    }

    // The log so far, emptied.
    static String TakeLog() { return TestSupport::TakeLog(); }

    static std::vector<std::string> TakeHooks()
    {
        std::vector<std::string> hooks = HookLog();
        HookLog().clear();
        return hooks;
    }

    static void GameRuns(bool runs)
    {
        OrvelEngine::FrameUpdater::SetGameRunsQuery(runs ? nullptr : +[]() { return false; });
    }
};

// The scene fixture over files: the clock, the resources service on "assets/" and the asset database
// with scriptFactory, in a scratch working directory; the log starts empty.
class AssetSceneFixture : public SceneFixture
{
protected:
    static std::filesystem::path ScratchDirectory() { return ScratchFolder(); }

    const std::filesystem::path previousDirectory = std::filesystem::current_path();

    explicit AssetSceneFixture(OrvelEngine::AssetDatabase::ScriptFactory scriptFactory)
    {
        // Files are written under "assets/" of the working directory: keep them out of any checkout.
        std::filesystem::create_directories(ScratchDirectory());
        std::filesystem::current_path(ScratchDirectory());
        OrvelEngine::Time::Instantiate();
        OrvelEngine::Resources::Instantiate();
        OrvelEngine::Resources::SetResourcesFolder("assets");
        OrvelEngine::AssetDatabase::Instantiate();
        OrvelEngine::AssetDatabase::SetScriptFactory(scriptFactory);
        TakeLog();
    }

    ~AssetSceneFixture() override
    {
        std::filesystem::current_path(previousDirectory);
        OrvelEngine::AssetDatabase::SetScriptFactory(nullptr);
        OrvelEngine::AssetDatabase::Destroy();
        OrvelEngine::Resources::Destroy();
        OrvelEngine::Time::Destroy();
    }

    // As a plain string, so that a failure shows the texts and their difference.
    static std::string Text(const String& text) { return text; }
};
} // namespace SceneTests
