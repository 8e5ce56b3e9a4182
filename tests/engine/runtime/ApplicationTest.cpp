/*
 * Sends window focus messages and checks that the application pauses, resumes and tells the
 * scene's pause handlers exactly when it should. Tests build objects with Make, publish them with
 * Sync, then Send a message and take the recorded notices. Sync has to come before the message,
 * because the notification walk goes over the synchronised lists, not the ones being built. All
 * recorders write to one shared list, which gives the order of notices across objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/runtime/WindowFixture.h"

namespace WindowTests
{
using OrvelEngine::Behavior;
using OrvelEngine::GameObject;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

// Every pause notice as "<object>:<paused>", in order.
std::vector<std::string>& Notices()
{
    // Shared by every recorder and outliving each test, so the fixture clears it both before and
    // after a test.
    static std::vector<std::string> notices;
    return notices;
}

// A behaviour that writes down its pause notices, and can destroy its game object on one.
class PauseRecorder : public Behavior, public OrvelEngine::IApplicationPauseHandler
{
public:
    explicit PauseRecorder(GameObject* owner) : Behavior(owner) {}

    void OnApplicationPause(bool paused) override
    {
        Notices().push_back(gameObject->name() + ":" + (paused ? "1" : "0"));
        // Comes after the notice is recorded, as that needs the owner's name.
        if (destroyOwner)
            gameObject->Destroy();
    }

    // No test clones an object that carries a recorder, so there is nothing to copy.
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }

    bool destroyOwner = false; // destroy the game object when told
};
} // namespace WindowTests

// Stands at global scope with the qualified name, which is why the namespace is closed above and
// opened again below.
OBJECT_POOL(WindowTests::PauseRecorder, 32);

namespace WindowTests
{
namespace
{
using namespace Platform;

// The window services with an active scene and the log.
class ApplicationTest : public WindowFixture
{
protected:
    ApplicationTest()
    {
        OrvelEngine::Debug::Instantiate();
        SceneManager::Instantiate();
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("test"));
        Notices().clear();
    }

    ~ApplicationTest() override
    {
        // The scene goes before the log, the reverse of construction, so the log still exists
        // while objects are being destroyed.
        SceneManager::Destroy();
        OrvelEngine::Debug::Destroy();
        Notices().clear();
    }

    // A game object with a Transform: a root of the active scene when parent is null.
    static GameObject* Make(const char* name, GameObject* parent = nullptr, bool active = true)
    {
        // The local pointer is released on return. From then on the scene or the parent keeps the
        // object alive, and the returned raw pointer owns nothing.
        stde::shared_ptr<GameObject> g(new GameObject(name, active));
        g->AddTransform();
        if (parent == nullptr)
            SceneManager::GetActiveScene()->AddRootGameObject(g);
        else
            g->transform()->SetParent(parent->transform(), false);
        made.push_back(g.get());
        return g.get();
    }

    static PauseRecorder* Handler(GameObject* g) { return g->AddComponent<PauseRecorder>(); }

    // What the end of a frame does: the walks see what was built.
    static void Sync()
    {
        Scene& scene = *SceneManager::GetActiveScene();
        // Copies the root list and then each new object's own lists. An object made after this
        // call stays unseen by the walk until the next Sync.
        scene.rootsIteration = scene.roots;
        for (GameObject* g : made)
            g->SyncLists();
        made.clear();
    }

    static std::vector<std::string> TakeNotices()
    {
        std::vector<std::string> taken = Notices();
        Notices().clear();
        return taken;
    }

    // Objects waiting for Sync, not owned. Each test that calls Make also calls Sync, which
    // empties the list, so no pointer is carried into the next test.
    static inline std::vector<GameObject*> made;
};

TEST_F(ApplicationTest, FocusLossTellsEveryHandlerOnceThenPausesAndRegainResumes)
{
    GameObject* a = Make("A");
    Handler(a);
    GameObject* hidden = Make("Hidden", a, false); // inactive objects and disabled handlers are told too
    Handler(hidden)->enabled = false;
    Handler(Make("B"));
    Sync();

    Send(WM_KILLFOCUS);
    // The repeat finds the game already paused and must add no notices. The expected order is each
    // root followed by its children, then the next root.
    Send(WM_KILLFOCUS);
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"A:1", "Hidden:1", "B:1"}));
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_TRUE(window().IsMinimized());

    Send(WM_SETFOCUS);
    Send(WM_SETFOCUS);
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"A:0", "Hidden:0", "B:0"}));
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(window().IsMinimized());
}

TEST_F(ApplicationTest, AnObjectDestroyedByItsHandlerHearsNoMoreButItsSiblingsDo)
{
    GameObject* a = Make("A");
    // The first handler destroys A during the walk, so A's second handler and its child must stay
    // silent, while the walk still goes on to B.
    Handler(a)->destroyOwner = true;
    Handler(a);
    Handler(Make("A child", a));
    GameObject* gone = Make("Gone");
    Handler(gone);
    Handler(Make("B"));
    Sync();
    // Destroyed after Sync, so it is still in the list being walked and has to be passed over
    // there.
    gone->Destroy();

    Send(WM_KILLFOCUS);
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"A:1", "B:1"}));
    EXPECT_TRUE(Application::IsPaused());
}

TEST_F(ApplicationTest, RunningInBackgroundIgnoresFocusChanges)
{
    Handler(Make("A"));
    Sync();
    Application::ChangeRunInBackground(true);
    Send(WM_KILLFOCUS);
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(window().IsMinimized());
}

TEST_F(ApplicationTest, ChangingRunInBackgroundWhilePausedResumesEitherWay)
{
    Handler(Make("A"));
    Sync();
    for (bool value : {true, false})
    {
        SCOPED_TRACE(value);
        // The first round leaves the setting on, and focus loss would then not pause. Turning it
        // off makes both rounds start alike.
        Application::ChangeRunInBackground(false);
        Send(WM_KILLFOCUS);
        TakeNotices();
        ASSERT_TRUE(Application::IsPaused());

        Application::ChangeRunInBackground(value);
        EXPECT_EQ(Application::GetRunInBackground(), value);
        EXPECT_FALSE(Application::IsPaused());
        // The pause notice was taken above, so just the one resume notice remains, whichever value
        // was set.
        EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"A:0"}));
        Send(WM_SETFOCUS);
    }
}

TEST_F(ApplicationTest, WithoutAnActiveSceneTheFocusStillPausesAndResumes)
{
    // With no scene there are no handlers to tell, but the paused state must still change.
    SceneManager::instance->currentScene = nullptr;
    Send(WM_KILLFOCUS);
    EXPECT_TRUE(Application::IsPaused());
    Send(WM_SETFOCUS);
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ApplicationTest, QuitEndsTheGameButNeverTheEditor)
{
    // The editor case goes first: nothing in this test clears quit once it is set, so the other
    // order would spoil the first check.
    EditorState::enabled = true;
    Application::Quit();
    EXPECT_FALSE(GameLoop::instance->quit);
    EditorState::enabled = false;
    Application::Quit();
    EXPECT_TRUE(GameLoop::instance->quit);
}
} // namespace
} // namespace WindowTests
