#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace AnimationTests
{
using OrvelEngine::AnimationClip;
using OrvelEngine::Animator;
using OrvelEngine::GameObject;
using OrvelEngine::Resources;
using OrvelEngine::Animations::AnimatorController;

// The component the clips of these tests animate: one reflected field of each animated type,
// registered as "AnimatedProbe" with "value", "count", "flag", "text", "tint" and "sprite".
class AnimatedProbe : public OrvelEngine::Component
{
    RTTR_ENABLE(OrvelEngine::Component)

public:
    explicit AnimatedProbe(GameObject* owner) : Component(owner) {}
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        return ObjectPool<AnimatedProbe>::Create(&newOwner);
    }

    float value = -1.0f;
    int count = -1;
    bool flag = true;
    String text = "unset";
    OrvelEngine::Color tint;
    stde::shared_ptr<OrvelEngine::Sprite> sprite;
};

// Another class with a field of the same name, registered as "OtherProbe" with "value".
class OtherProbe : public OrvelEngine::Component
{
    RTTR_ENABLE(OrvelEngine::Component)

public:
    explicit OtherProbe(GameObject* owner) : Component(owner) {}
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override
    {
        return ObjectPool<OtherProbe>::Create(&newOwner);
    }

    float value = -1.0f;
};

// The log, the resources cache over an empty "assets" folder in a fresh working folder, the clock,
// and an active scene with the frame updater. Folder and working directory are restored after.
class AnimationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousDirectory = std::filesystem::current_path();
        char pattern[] = "/tmp/km-animation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::current_path(root);
        std::filesystem::create_directories("assets");
        OrvelEngine::Debug::Instantiate();
        Resources::Instantiate();
        Resources::SetResourcesFolder("assets");
        OrvelEngine::Time::Instantiate();
        OrvelEngine::SceneManagement::SceneManager::Instantiate();
        OrvelEngine::FrameUpdater::Instantiate();
        OrvelEngine::MatrixStack::Instantiate();
        OrvelEngine::SceneManagement::SceneManager::instance->currentScene =
            stde::shared_ptr<OrvelEngine::SceneManagement::Scene>(new OrvelEngine::SceneManagement::Scene("test"));
        OrvelEngine::FrameUpdater::SetGameRunsQuery(nullptr);
        TakeLog();
    }

    void TearDown() override
    {
        OrvelEngine::SceneManagement::SceneManager::Destroy();
        OrvelEngine::MatrixStack::Destroy();
        OrvelEngine::FrameUpdater::Destroy();
        OrvelEngine::Time::Destroy();
        Resources::Destroy();
        OrvelEngine::Debug::Destroy();
        std::filesystem::current_path(previousDirectory);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes text to assets/<name>, creating its folders.
    static void WriteAsset(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = std::filesystem::path("assets") / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A clip file with one binding of AnimatedProbe's field, of the property type, over the keys (a
    // JSON array text); then the clip through the cache.
    static stde::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& field,
                                                const std::string& propertyType, const std::string& keys,
                                                float duration, bool loop = false)
    {
        WriteAsset(name + ".anim", "{\"duration\": " + std::to_string(duration) +
                                       ", \"loop\": " + (loop ? "true" : "false") +
                                       ", \"bindings\": [{\"component\": \"AnimatedProbe\", \"field\": \"" + field +
                                       "\", \"propertyType\": \"" + propertyType + "\", \"keyframes\": " + keys +
                                       "}]}");
        return Resources::Load<AnimationClip>(name);
    }

    // A root of the active scene with a Transform and an AnimatedProbe.
    static GameObject* Root(const char* name)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        g->AddTransform();
        g->AddComponent<AnimatedProbe>();
        OrvelEngine::SceneManagement::SceneManager::GetActiveScene()->AddRootGameObject(g);
        return g.get();
    }

    static AnimatedProbe& Probe(GameObject* g) { return *g->GetComponent<AnimatedProbe>(); }

    // The log so far, emptied.
    static String TakeLog()
    {
        String text = OrvelEngine::Debug::instance->logText;
        OrvelEngine::Debug::instance->logText.clear();
        return text;
    }

    static void SetDelta(float seconds)
    {
        OrvelEngine::Time::instance->deltaTime = seconds;
        OrvelEngine::Time::instance->unscaledDeltaTime = seconds;
    }

    std::filesystem::path previousDirectory;
    std::filesystem::path root;
};
} // namespace AnimationTests
