/*
 * Follows objects and components from the call that destroys them to their release. Destroy and
 * RemoveComponent set the destroyed flag and take the target out of the live lists at once; the
 * destroy pass of a frame then runs OnDestroy and OnDisable on what had been awakened, and the
 * sync after it refreshes the iteration copies, which lets the target be released. Tests of this
 * path build their objects, call LoadAndRun, act, and then run frames and read the hooks.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/engine/scene/FrameFixture.h"

namespace SceneTests
{
using OrvelEngine::Component;

// A canvas that can be made on its own, to fill the canvas slot twice.
class TestCanvas : public OrvelEngine::UI::Canvas
{
public:
    explicit TestCanvas(GameObject* owner) : Canvas(owner) {}
    // No test here copies an object that carries a TestCanvas, so a null copy is enough.
    stde::shared_ptr<Component> Clone(GameObject&) override { return stde::shared_ptr<Component>(); }
};

class DestroyTest : public FrameFixture
{
protected:
    // A loaded scene after its first frame: everything awoken and started, the hooks so far dropped.
    static void LoadAndRun()
    {
        // Load comes first: it marks the active hierarchies awake and sets sceneDirty, which makes
        // the start pass in Frame awaken the scene. Emptying both logs afterwards leaves just what
        // the test itself causes.
        Load();
        Frame();
        TakeHooks();
        TakeLog();
    }

    // Holds no ownership, so expired turns true when the last owner lets go.
    static stde::observer_ptr<GameObject> Watch(GameObject* g) { return stde::observer_ptr<GameObject>(g->SharedFromThis()); }
};

TEST_F(DestroyTest, ASecondDestroyOnlyLogsAndThePreDestroyWorkRunsOnce)
{
    GameObject* g = Root("G");
    Probe* probe = g->AddComponent<Probe>();
    LoadAndRun();
    const stde::observer_ptr<GameObject> watched = Watch(g);
    // Taken before the destroy: a rise of exactly one afterwards shows that the probe went back to
    // its pool once.
    const int64_t freeProbes = ObjectPool<Probe>::FreeCount();

    g->Destroy();
    g->Destroy();
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Trying to destroy already-destroyed gameobject: G\n");
    EXPECT_TRUE(g->destroyed);
    EXPECT_TRUE(probe->destroyed);
    EXPECT_EQ(scene().roots.Count(), 0u);
    EXPECT_FALSE(watched.expired()); // the iteration copy still holds it

    Frame();
    // Not updated once destroyed; released by the frame's sync.
    EXPECT_EQ(TakeHooks(), (Hooks{"G.OnDestroy", "G.OnDisable"}));
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(ObjectPool<Probe>::FreeCount(), freeProbes + 1);
}

TEST_F(DestroyTest, AnObjectMadeAndDestroyedInOneUpdateGetsItsPreDestroyWorkInThatFrame)
{
    GameObject* parent = Root("Parent");
    Probe* maker = parent->AddComponent<Probe>();
    LoadAndRun();
    stde::observer_ptr<GameObject> made;
    bool done = false;
    maker->onUpdate = [&]() {
        // The action runs in every Update of the maker; without the flag the second frame would
        // make another child and its hooks would break the last check.
        if (done)
            return;
        done = true;
        // What instantiation under an active parent does.
        GameObject* child = Child(parent, "Made");
        child->AddComponent<Probe>();
        child->MarkAwake();
        child->SyncLists();
        child->AwakeAndEnable();
        made = Watch(child);
        child->Destroy();
        // The child never entered the parent's iteration copy, so destroyedChildren holds it until
        // the frame's destroy work is done.
        EXPECT_EQ(parent->destroyedChildren.Count(), 1u);
    };

    Frame();
    EXPECT_EQ(TakeHooksWith("Made"), (Hooks{"Made.Awake", "Made.OnEnable", "Made.OnDestroy", "Made.OnDisable"}));
    EXPECT_EQ(parent->destroyedChildren.Count(), 0u);
    EXPECT_TRUE(made.expired());
    Frame();
    EXPECT_EQ(TakeHooksWith("Made"), Hooks{});
}

TEST_F(DestroyTest, DestroyingAParentMarksTheSubtreeAndRunsTheAwakenedPartsTopDown)
{
    GameObject* parent = Root("P");
    GameObject* a = Child(parent, "A");
    GameObject* a1 = Child(a, "A1");
    GameObject* off = Child(parent, "Off", false); // never awakened
    for (GameObject* g : {parent, a, a1, off})
        g->AddComponent<Probe>();
    LoadAndRun();

    parent->Destroy();
    // Checked before the next frame, since that frame releases the objects and the pointers must
    // not be used after it.
    for (GameObject* g : {parent, a, a1, off})
    {
        EXPECT_TRUE(g->destroyed) << g->name();
        EXPECT_TRUE(g->GetComponent<Probe>()->destroyed) << g->name();
    }
    Frame();
    EXPECT_EQ(TakeHooksWith("OnDestroy"), (Hooks{"P.OnDestroy", "A.OnDestroy", "A1.OnDestroy"}));
}

// The pass asks each object once whether destroy work waits below it: a chain 64 deep ends its frames
// at once, where asking each child twice per level would cost 2^64 visits and never end.
TEST_F(DestroyTest, ADeepChainCostsEachFrameOneVisitPerObject)
{
    std::vector<GameObject*> chain{Root("N0")};
    std::vector<std::string> names{"N0"};
    for (int depth = 1; depth < 64; depth++)
    {
        names.push_back("N" + std::to_string(depth));
        chain.push_back(Child(chain.back(), names.back().c_str()));
    }
    // Only the deepest object logs hooks, so N63.OnDestroy shows that the pass got through the 63
    // objects above it.
    chain.back()->AddComponent<Probe>();
    LoadAndRun();
    Frame();
    chain.back()->Destroy();
    Frame();
    EXPECT_EQ(TakeHooksWith("OnDestroy"), Hooks{"N63.OnDestroy"});
    // Destroys the remaining N0 to N62; the last pointer in chain is stale since the frame above
    // and is not touched again.
    chain[0]->Destroy();
    Frame();
    EXPECT_EQ(scene().roots.Count(), 0u);
}

TEST_F(DestroyTest, AnObjectThatWasNeverAwakenedRunsNoPreDestroyWork)
{
    // Load marks only roots with activeSelf set, so this one stays unawakened and neither the
    // destroy pass nor the teardown runs hooks for it.
    GameObject* g = Root("Off", false);
    g->AddComponent<Probe>();
    LoadAndRun();
    g->Destroy();
    Frame();
    scene().DestroyAll(true);
    EXPECT_EQ(TakeHooks(), Hooks{});
}

TEST_F(DestroyTest, ADestroyedChildOfAnInactiveParentGetsItsPreDestroyWorkOnceEver)
{
    GameObject* parent = Root("P");
    GameObject* child = Child(parent, "C");
    child->AddComponent<Probe>();
    LoadAndRun();
    parent->SetActive(false);
    Frame();
    const stde::observer_ptr<GameObject> watched = Watch(child);

    child->Destroy();
    // Three passes and a full teardown each get a chance to repeat the work; one OnDestroy in the
    // log shows that none did.
    Frame();
    Frame();
    Frame();
    scene().DestroyAll(true);
    EXPECT_EQ(TakeHooksWith("OnDestroy"), (Hooks{"C.OnDestroy"}));
    // The sync does not enter the inactive parent, whose iteration copy still holds the child.
    EXPECT_FALSE(watched.expired());
    // Once the parent is active the sync enters it again, drops the destroyed child from the copy
    // and so releases it.
    parent->SetActive(true);
    Frame();
    EXPECT_TRUE(watched.expired());
}

TEST_F(DestroyTest, ARemovedComponentGetsItsPreDestroyWorkInTheNextPassAndIsThenReleased)
{
    GameObject* g = Root("G");
    Probe* probe = g->AddComponent<Probe>();
    LoadAndRun();
    const stde::observer_ptr<Component> watched(probe->SharedFromThis());
    const int64_t freeProbes = ObjectPool<Probe>::FreeCount();

    g->RemoveComponent(probe);
    g->RemoveComponent(probe); // a second removal finds nothing and logs nothing
    EXPECT_EQ(TakeLog(), "");
    EXPECT_TRUE(probe->destroyed);
    EXPECT_EQ(g->components.Count(), 1u); // the Transform
    EXPECT_EQ(g->removedComponents.Count(), 1u);

    Frame();
    EXPECT_EQ(TakeHooks(), (Hooks{"G.OnDestroy", "G.OnDisable"})); // and no update after the removal
    EXPECT_EQ(g->removedComponents.Count(), 0u);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(ObjectPool<Probe>::FreeCount(), freeProbes + 1);

    // The object itself logs no hooks and its probe has had its work, so destroying G afterwards
    // adds nothing.
    g->Destroy();
    Frame();
    EXPECT_EQ(TakeHooks(), Hooks{});
}

// The destroy pass skips its walk while the count of waiting work is 0, so every kind of work must
// count up when it starts to wait and back down when it is done.
TEST_F(DestroyTest, TheWaitingWorkCountReturnsToWhereItStoodOnceEachKindOfWorkIsDone)
{
    struct Case
    {
        const char* what;
        std::function<void(GameObject& parent, GameObject& child)> start;
    };
    const Case cases[] = {
        {"a destroyed child", [](GameObject&, GameObject& child) { child.Destroy(); }},
        {"a destroyed parent", [](GameObject& parent, GameObject&) { parent.Destroy(); }},
        {"a removed component",
         [](GameObject&, GameObject& child) { child.RemoveComponent(child.GetComponent<Probe>()); }},
        {"a child awakened and destroyed in the frame it was made", [](GameObject& parent, GameObject&) {
             GameObject* late = Child(&parent, "Late");
             late->MarkAwake();
             late->Destroy();
         }},
        {"a destroyed child that never awoke", [](GameObject& parent, GameObject&) {
             GameObject* off = Child(&parent, "Off", false);
             // Brings Off into the parent's iteration copy before it is destroyed, unlike Late
             // above, which is destroyed before any sync.
             OrvelEngine::FrameUpdater::SyncScene();
             off->Destroy();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The count is shared by all objects, so each case compares with its own starting value
        // and not with 0.
        const uint64_t before = GameObject::pendingDestroyWork;
        GameObject* parent = Root("P");
        GameObject* child = Child(parent, "C");
        child->AddComponent<Probe>();
        LoadAndRun();
        EXPECT_EQ(GameObject::pendingDestroyWork, before);
        c.start(*parent, *child);
        EXPECT_GT(GameObject::pendingDestroyWork, before);
        Frame();
        Frame();
        EXPECT_EQ(GameObject::pendingDestroyWork, before);
        if (!parent->destroyed)
            parent->Destroy();
        Frame();
        EXPECT_EQ(GameObject::pendingDestroyWork, before);
        TakeHooks();
    }
}

TEST_F(DestroyTest, ATransformAndARequiredComponentAreNotRemoved)
{
    GameObject* g = Root("G");
    Recorder* required = g->AddComponent<Recorder>(); // registered name "Behavior"
    Drawer* dependent = g->AddComponent<Drawer>();
    // Requirements are matched by registered name, so this entry makes the Drawer depend on the
    // Recorder.
    dependent->requiredComponents.Add("Behavior");
    LoadAndRun();
    Transform* transform = g->transform();

    g->RemoveComponent(transform);
    EXPECT_EQ(TakeLog(), "WARNING__ : Removing Transform component is not allowed.\n");
    g->RemoveComponent(required);
    EXPECT_EQ(TakeLog(), "WARNING__ : Cannot remove Behavior because another component depends on it.\n");
    EXPECT_EQ(g->components.Count(), 3u);
    EXPECT_EQ(g->transform(), transform);
    EXPECT_FALSE(required->destroyed);

    // The dependent one is gone from components at once but still counts until the sync.
    dependent->RemoveFromGameObject();
    EXPECT_TRUE(g->IsRequiredByAnotherComponent(required));
    OrvelEngine::FrameUpdater::SyncScene();
    EXPECT_FALSE(g->IsRequiredByAnotherComponent(required));
    g->RemoveComponent(required);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_TRUE(required->destroyed);
}

TEST_F(DestroyTest, RemovingOneOfTwoCanvasesClearsTheSlotOnlyWhenItHoldsThatOne)
{
    GameObject* g = Root("G");
    // The test keeps its own shared owners, so both canvases stay alive after their removal and
    // the pointers can still be compared.
    const stde::shared_ptr<Component> first(new TestCanvas(g));
    const stde::shared_ptr<Component> second(new TestCanvas(g));
    g->AttachComponent(first);
    g->AttachComponent(second);
    ASSERT_EQ(g->canvas, static_cast<TestCanvas*>(second.get()));

    g->RemoveComponent(first.get());
    EXPECT_EQ(g->canvas, static_cast<TestCanvas*>(second.get()));
    g->RemoveComponent(second.get());
    EXPECT_EQ(g->canvas, nullptr);
}

TEST_F(DestroyTest, SceneTeardownRunsEachAwakenedObjectsWorkOnceAndSparesWhatItMustSpare)
{
    struct Case
    {
        const char* what;
        bool editing;        // editor on, not playing, at teardown
        bool ranFrameBefore; // the awake walk ran, as in a play run
        bool includePersistent;
        Hooks expected; // sorted: siblings follow the set's order
    };
    // The first and third cases differ only in editing: neither has run a frame, yet the game
    // still runs the hooks of the loaded objects, while the editor runs none. After a play run the
    // editor runs them too.
    const Case cases[] = {
        {"game", false, false, true, {"Keep.OnDestroy", "KeepChild.OnDestroy", "Root.OnDestroy"}},
        {"game without persistent roots", false, true, false, {"Root.OnDestroy"}},
        {"editing, never awoken", true, false, true, {}},
        {"editing after a play run", true, true, true, {"Keep.OnDestroy", "KeepChild.OnDestroy", "Root.OnDestroy"}},
    };
    for (const Case& c : cases)
    {
        // A new scene for each case keeps the persistent root of the previous case out of this
        // one.
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene(c.what));
        OrvelEngine::EditorState::Reset();
        GameObject* keep = Root("Keep");
        keep->persistent = true;
        keep->AddComponent<Probe>();
        Child(keep, "KeepChild")->AddComponent<Probe>();
        Root("Root")->AddComponent<Probe>();
        Load();
        if (c.ranFrameBefore)
            Frame();
        // Set just before the teardown, so building, loading and the optional frame run as in a
        // game.
        OrvelEngine::EditorState::enabled = c.editing;
        TakeHooks();

        scene().DestroyAll(c.includePersistent);
        scene().DestroyAll(c.includePersistent);
        Hooks destroyed = TakeHooksWith("OnDestroy");
        // find gives end for a missing name: with neither hook present both sides are equal and
        // the check passes. It has to come before the sort, which loses the order in which the
        // hooks ran.
        const auto parentAt = std::find(destroyed.begin(), destroyed.end(), "Keep.OnDestroy");
        const auto childAt = std::find(destroyed.begin(), destroyed.end(), "KeepChild.OnDestroy");
        EXPECT_TRUE(parentAt <= childAt) << c.what << ": a parent's work comes before its child's";
        std::sort(destroyed.begin(), destroyed.end());
        EXPECT_EQ(destroyed, c.expected) << c.what;
    }
}
} // namespace SceneTests
