#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/EditorState.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/scene/Script.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneTests
{
using Hooks = std::vector<std::string>;

// A script that writes every hook to HookLog as "<object>.<hook>" and runs an optional action from
// its Update, so a test can change the scene in the middle of a walk.
class Probe : public OrvelEngine::Script
{
public:
    explicit Probe(GameObject* owner) : Script(owner) {}

    void Awake() override
    {
        Record("Awake");
        Script::Awake();
    }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override { Record("Start"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Update() override
    {
        Record("Update");
        if (onUpdate)
            onUpdate();
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnColliderEnter(GameObject& other) override { Record("OnColliderEnter(" + other.name() + ")"); }
    void OnTriggerEnter(GameObject& other) override { Record("OnTriggerEnter(" + other.name() + ")"); }
    void OnTriggerStay(GameObject& other) override { Record("OnTriggerStay(" + other.name() + ")"); }
    void OnTriggerExit(GameObject& other) override { Record("OnTriggerExit(" + other.name() + ")"); }

    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override;

    std::function<void()> onUpdate; // run at the end of each Update; empty: nothing

private:
    void Record(const std::string& hook) { HookLog().push_back(gameObject->name() + "." + hook); }
};

// A plain draw handler: logs "<object>.Draw" with the matrix stack depth at that moment.
class Drawer : public OrvelEngine::Component, public OrvelEngine::IDrawHandler
{
public:
    explicit Drawer(GameObject* owner) : Component(owner) {}

    void OnDraw() override
    {
        HookLog().push_back(gameObject->name() + ".Draw@" +
                            std::to_string(OrvelEngine::MatrixStack::instance->saved.Count()));
    }

    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject& newOwner) override;
};

// The scene fixture with the frame clock: a loaded scene and whole frames of passes in the game
// loop's order.
class FrameFixture : public SceneFixture
{
protected:
    FrameFixture()
    {
        OrvelEngine::Time::Instantiate();
        OrvelEngine::EditorState::Reset();
    }

    ~FrameFixture() override
    {
        OrvelEngine::EditorState::Reset();
        OrvelEngine::Time::Destroy();
    }

    // What loading does to the roots built so far: active hierarchies awakened, lists synchronised, the
    // next start pass awakening the scene.
    static void Load()
    {
        for (GameObject* root : scene().GetRootGameObjects())
            if (root->activeSelf())
                root->MarkAwake();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::FrameUpdater::instance->sceneDirty = true;
    }

    // One frame while the game runs: start, one fixed step, update, destroy, sync, render.
    static void Frame(float deltaTime = 0.1f)
    {
        OrvelEngine::Time::instance->deltaTime = deltaTime;
        OrvelEngine::FrameUpdater::StartPass();
        OrvelEngine::FrameUpdater::FixedUpdatePass();
        OrvelEngine::FrameUpdater::UpdatePass();
        OrvelEngine::FrameUpdater::DestroyPass();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::FrameUpdater::RenderPass();
    }

    // The hooks logged so far whose text contains part, emptied with the rest.
    static Hooks TakeHooksWith(const std::string& part)
    {
        Hooks kept;
        for (const std::string& hook : TakeHooks())
            if (hook.find(part) != std::string::npos)
                kept.push_back(hook);
        return kept;
    }

    // The entries of one hook ("Update" leaves out "FixedUpdate"), the log left as it is.
    static Hooks HooksNamed(const std::string& hook)
    {
        const std::string suffix = "." + hook;
        Hooks kept;
        for (const std::string& entry : HookLog())
            if (entry.size() > suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
                kept.push_back(entry);
        return kept;
    }
};
} // namespace SceneTests
