#include <gtest/gtest.h>

#include "engine/runtime/EditorCamera.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/scene/FrameFixture.h"

namespace SceneTests
{
using OrvelEngine::FrameUpdater;

// A canvas scaler that can be made on its own.
class TestScaler : public OrvelEngine::UI::CanvasScaler
{
public:
    explicit TestScaler(GameObject* owner) : CanvasScaler(owner) {}
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return stde::shared_ptr<OrvelEngine::Component>(); }
};

class FrameUpdaterTest : public FrameFixture
{
protected:
    // Roots A (children A1 with A1a, and A2) and B, each with a probe.
    void BuildTree()
    {
        GameObject* a = Root("A");
        GameObject* a1 = Child(a, "A1");
        GameObject* a1a = Child(a1, "A1a");
        GameObject* a2 = Child(a, "A2");
        GameObject* b = Root("B");
        for (GameObject* g : {a, a1, a1a, a2, b})
            g->AddComponent<Probe>();
    }
};

TEST_F(FrameUpdaterTest, EveryHookWalkGoesDepthFirstParentsBeforeChildren)
{
    BuildTree();
    Load();
    Frame();
    const Hooks order = {"A", "A1", "A1a", "A2", "B"};
    for (const char* hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update"})
    {
        Hooks expected;
        for (const std::string& name : order)
            expected.push_back(name + "." + hook);
        EXPECT_EQ(HooksNamed(hook), expected) << hook;
    }
    // Awakening happens once per scene activation; the second frame only updates.
    TakeHooks();
    Frame();
    EXPECT_EQ(HooksNamed("Awake"), Hooks{});
    EXPECT_EQ(HooksNamed("Start"), Hooks{});
    EXPECT_EQ(HooksNamed("Update").size(), 5u);
}

TEST_F(FrameUpdaterTest, ActivationChangesTakeEffectAtTheSync)
{
    GameObject* a = Root("A");
    GameObject* b = Root("B");
    GameObject* c = Root("C", false);
    Probe* changer = a->AddComponent<Probe>();
    for (GameObject* g : {b, c})
    {
        g->AddComponent<Probe>();
        g->AddComponent<Drawer>();
    }
    Load();
    Frame();
    TakeHooks();

    changer->onUpdate = [b, c]() {
        b->SetActive(false);
        c->SetActive(true);
    };
    Frame();
    // B is still updated in this frame (its snapshot holds until the sync) but no longer drawn; C is
    // awoken at once and drawn, but not updated before the next frame.
    EXPECT_EQ(HooksNamed("Update"), (Hooks{"A.Update", "B.Update"}));
    EXPECT_EQ(TakeHooksWith("Draw"), (Hooks{"C.Draw@0"}));

    changer->onUpdate = nullptr;
    Frame();
    EXPECT_EQ(HooksNamed("Start"), (Hooks{"C.Start"}));
    EXPECT_EQ(HooksNamed("Update"), (Hooks{"A.Update", "C.Update"}));
    TakeHooks();

    // Deactivated between frames: the fixed update follows activeSelf, the update the snapshot.
    c->SetActive(false);
    Frame();
    EXPECT_EQ(HooksNamed("FixedUpdate"), (Hooks{"A.FixedUpdate"}));
    EXPECT_EQ(HooksNamed("Update"), (Hooks{"A.Update", "C.Update"}));
}

TEST_F(FrameUpdaterTest, ABehaviourAddedDuringTheUpdateIsStartedAndUpdatedFromTheNextFrame)
{
    GameObject* a = Root("A");
    GameObject* d = Root("D");
    Probe* adder = a->AddComponent<Probe>();
    Load();
    Frame();
    bool added = false;
    adder->onUpdate = [d, &added]() {
        if (!added)
            d->AddComponent<Probe>();
        added = true;
    };
    TakeHooks();

    Frame();
    EXPECT_EQ(TakeHooksWith("D."), Hooks{});
    Frame();
    EXPECT_EQ(TakeHooksWith("D."), (Hooks{"D.Start", "D.FixedUpdate", "D.Update"}));
}

TEST_F(FrameUpdaterTest, ARootDestroyedByAnEarlierRootIsNotUpdatedAndIsReleasedInThatFrame)
{
    GameObject* a = Root("A");
    GameObject* b = Root("B");
    Probe* killer = a->AddComponent<Probe>();
    b->AddComponent<Probe>();
    Load();
    Frame();
    TakeHooks();
    const stde::observer_ptr<GameObject> watched(b->SharedFromThis());
    killer->onUpdate = [b]() { b->Destroy(); };

    Frame();
    EXPECT_EQ(TakeHooks(), (Hooks{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.OnDestroy", "B.OnDisable"}));
    EXPECT_TRUE(watched.expired());
}

TEST_F(FrameUpdaterTest, DisabledBehavioursAreNeitherStartedNorUpdatedButStillGetTheirPreDestroyWork)
{
    GameObject* g = Root("G");
    g->AddComponent<Probe>()->enabled = false;
    Load();
    Frame();
    Frame();
    g->Destroy();
    Frame();
    EXPECT_EQ(TakeHooks(), (Hooks{"G.Awake", "G.OnDestroy", "G.OnDisable"}));
}

TEST_F(FrameUpdaterTest, APersistentRootGetsOnlyOnEnableWhenTheNextSceneAwakens)
{
    GameObject* kept = Root("Kept");
    kept->AddComponent<Probe>();
    Load();
    Frame();
    TakeHooks();
    FrameUpdater::instance->sceneDirty = true; // what a scene change does
    Frame();
    EXPECT_EQ(HooksNamed("Awake"), Hooks{});
    EXPECT_EQ(HooksNamed("OnEnable"), (Hooks{"Kept.OnEnable"}));
    EXPECT_FALSE(FrameUpdater::instance->sceneDirty);
}

TEST_F(FrameUpdaterTest, TheRenderWalkPushesOnlyLiveEnabledScalersAndStaysBalanced)
{
    GameObject* g = Root("G");
    const stde::shared_ptr<OrvelEngine::Component> scaler(new TestScaler(g));
    g->AttachComponent(scaler);
    Drawer* drawer = g->AddComponent<Drawer>();
    GameObject* child = Child(g, "Child");
    child->AddComponent<Drawer>();
    Load();

    struct Case
    {
        const char* what;
        bool enabled;
        bool destroyed;
        Hooks expected;
    };
    const Case cases[] = {
        {"enabled", true, false, {"G.Draw@1", "Child.Draw@1"}},
        {"disabled", false, false, {"G.Draw@0", "Child.Draw@0"}},
        {"destroyed", true, true, {"G.Draw@0", "Child.Draw@0"}},
    };
    for (const Case& c : cases)
    {
        g->canvasScaler->enabled = c.enabled;
        g->canvasScaler->destroyed = c.destroyed;
        FrameUpdater::RenderPass();
        EXPECT_EQ(TakeHooks(), c.expected) << c.what;
        EXPECT_EQ(OrvelEngine::MatrixStack::instance->saved.Count(), 0u) << c.what;
    }

    // A removed drawable is still drawn until the sync takes it out of the iteration copy.
    g->RemoveComponent(drawer);
    FrameUpdater::RenderPass();
    EXPECT_EQ(TakeHooksWith("G."), (Hooks{"G.Draw@0"}));
    FrameUpdater::SyncScene();
    FrameUpdater::RenderPass();
    EXPECT_EQ(TakeHooksWith("G."), Hooks{});
}

// The render walk leaves out subtrees that hold no draw handler; one given a handler later, deep
// below objects without any, or copied in, is drawn from the sync that brings it into the lists,
// under all its ancestors' matrices.
TEST_F(FrameUpdaterTest, TheRenderWalkReachesEveryDrawHandlerHoweverLateOrDeepItCame)
{
    GameObject* root = Root("R");
    GameObject* middle = Child(root, "M");
    GameObject* deep = Child(middle, "D");
    for (GameObject* g : {root, middle, deep})
        g->transform()->SetLocalPosition(OrvelEngine::Vector2(1.0f, 0.0f));
    GameObject* bare = Root("Bare");
    Child(bare, "BareChild");
    Load();
    Frame();
    EXPECT_EQ(TakeHooks().size(), 0u);
    EXPECT_EQ(OrvelEngine::MatrixStack::instance->saved.Count(), 0u);

    deep->AddComponent<Drawer>();
    FrameUpdater::RenderPass(); // not yet in the iteration copy
    EXPECT_EQ(TakeHooks(), Hooks{});
    FrameUpdater::SyncScene();
    FrameUpdater::RenderPass();
    EXPECT_EQ(TakeHooks(), Hooks{"D.Draw@3"});

    // A copy of the subtree under the bare root, then the original's handler taken away.
    GameObject* copy = middle->CloneUnder(bare->transform());
    ASSERT_NE(copy, nullptr);
    copy->SetName("Copy");
    FrameUpdater::SyncScene();
    FrameUpdater::RenderPass();
    EXPECT_EQ(TakeHooks(), (Hooks{"D.Draw@3", "D.Draw@2"}));
    deep->RemoveComponent(deep->GetComponent<Drawer>());
    FrameUpdater::SyncScene();
    FrameUpdater::RenderPass();
    EXPECT_EQ(TakeHooks(), Hooks{"D.Draw@2"});
    EXPECT_EQ(OrvelEngine::MatrixStack::instance->saved.Count(), 0u);
}

TEST_F(FrameUpdaterTest, EveryPassDoesNothingWithoutAnActiveScene)
{
    SceneManager::instance->currentScene.reset();
    FrameUpdater::instance->sceneDirty = true;
    Frame();
    EXPECT_TRUE(FrameUpdater::instance->sceneDirty);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(FrameUpdaterTest, WhileEditingTheSceneIsDrawnThroughTheEditorCamera)
{
    Root("G")->AddComponent<Drawer>();
    Load();
    OrvelEngine::EditorCamera camera;
    OrvelEngine::EditorState::enabled = true;
    OrvelEngine::EditorState::sceneCamera = &camera;

    struct Case
    {
        const char* what;
        bool playing;
        OrvelEngine::Vector2 position;
        Hooks expected;
    };
    const Case cases[] = {
        {"editing, moved camera", false, {10.0f, 0.0f}, {"G.Draw@1"}},
        {"editing, camera at the origin", false, {0.0f, 0.0f}, {"G.Draw@0"}},
        {"playing", true, {10.0f, 0.0f}, {"G.Draw@0"}},
    };
    for (const Case& c : cases)
    {
        OrvelEngine::EditorState::playing = c.playing;
        camera.position = c.position;
        camera.dirty = true;
        FrameUpdater::RenderPass();
        EXPECT_EQ(TakeHooks(), c.expected) << c.what;
        EXPECT_EQ(OrvelEngine::MatrixStack::instance->saved.Count(), 0u) << c.what;
    }
}
} // namespace SceneTests
