#include "engine/runtime/Camera.h"

#include "editor/core/EditorSystem.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "tests/engine/runtime/DrawFixture.h"

namespace DrawTests
{
using OrvelEngine::EditorCamera;
using OrvelEngine::FrameUpdater;
using OrvelEngine::Time;
using OrvelEditor::EditorSystem;

// DrawFixture with what a scene replacement goes through: the frame updater and time.
class CameraTest : public DrawFixture
{
protected:
    CameraTest()
    {
        FrameUpdater::Instantiate();
        Time::Instantiate();
    }
    ~CameraTest() override
    {
        SceneManager::Destroy();
        Time::Destroy();
        FrameUpdater::Destroy();
        FrameUpdater::SetGameRunsQuery(nullptr);
    }

    // The walks' copies of the child lists, which the descendant search reads.
    static void Sync() { FrameUpdater::SyncScene(); }
};

TEST_F(CameraTest, TheOrthographicSizeIsKeptBetweenOneAndAMillion)
{
    Camera* camera = Root("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(camera->orthographicSize(), 0.0f); // until the setter runs
    const float cases[][2] = {{0.5f, 1.0f}, {-3.0f, 1.0f}, {1.0f, 1.0f}, {7.0f, 7.0f}, {2000000.0f, 1000000.0f}};
    for (const auto& c : cases)
    {
        camera->SetOrthographicSize(c[0]);
        EXPECT_EQ(camera->orthographicSize(), c[1]) << c[0];
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstOneTheSearchReaches)
{
    // Roots in order; under each root its own components, then each direct child, the child's own
    // camera before its descendants'. Neither enabled nor active flags count.
    GameObject* first = Root("first");
    GameObject* child = Child(first, "child");
    GameObject* grandchild = Child(child, "grandchild", false);
    Camera* deep = AddCamera(grandchild, 3.0f);
    deep->SetEnabled(false);
    GameObject* second = Root("second");
    Camera* later = AddCamera(second, 4.0f);
    Sync();
    EXPECT_EQ(Camera::GetMain(), deep);

    // A camera on a later child of the first root is still after the first child's subtree.
    AddCamera(Child(first, "later child"), 6.0f);
    Sync();
    Camera::ResetMain();
    EXPECT_EQ(Camera::GetMain(), deep);

    // The root's own camera comes before its children's.
    Camera* own = AddCamera(first, 8.0f);
    Camera::ResetMain();
    EXPECT_EQ(Camera::GetMain(), own);
    EXPECT_NE(later, own);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(CameraTest, NoCameraIsReportedAtEverySearch)
{
    Root("empty");
    EXPECT_EQ(Camera::GetMain(), nullptr);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    EXPECT_EQ(TakeLog(), "LOG______ : No Camera found\nLOG______ : No Camera found\n");
}

TEST_F(CameraTest, TheMainCameraIsKeptUntilResetOrDead)
{
    GameObject* b = Root("b");
    Camera* found = AddCamera(b, 5.0f);
    EXPECT_EQ(Camera::GetMain(), found);

    // A camera that a new search would find first does not replace the kept one.
    stde::shared_ptr<GameObject> earlier(new GameObject("a", true));
    earlier->AddTransform();
    Camera* first = AddCamera(earlier.get(), 2.0f);
    scene().roots.Insert(0, earlier);
    EXPECT_EQ(Camera::GetMain(), found);
    Camera::ResetMain();
    EXPECT_EQ(Camera::GetMain(), first);

    // When the kept camera dies, the next call searches again.
    scene().roots.Erase(scene().roots.begin());
    earlier.reset();
    EXPECT_EQ(Camera::GetMain(), found);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(CameraTest, ANewActiveSceneBringsItsOwnMainCamera)
{
    // The old scene, and its camera, stay alive: the cache must still be dropped.
    const stde::shared_ptr<Scene> old = SceneManager::instance->currentScene;
    AddCamera(Root("Main Camera"), 5.0f);
    ASSERT_NE(Camera::GetMain(), nullptr);

    const stde::shared_ptr<Scene> next(new Scene("next"));
    stde::shared_ptr<GameObject> holder(new GameObject("Main Camera", true));
    holder->AddTransform();
    Camera* fresh = AddCamera(holder.get(), 9.0f);
    next->AddRootGameObject(holder);
    SceneManager::SetActiveScene(next);
    EXPECT_EQ(Camera::GetMain(), fresh);
}

TEST_F(CameraTest, TheViewIsTheInverseOfTheCameraPlacement)
{
    GameObject* holder = Root("Main Camera");
    holder->transform()->SetPosition(Vector2(10.0f, -4.0f));
    Camera* camera = AddCamera(holder, 5.0f);

    const Vector2 seen = camera->WorldToCameraPoint(Vector2(12.0f, -1.0f));
    EXPECT_FLOAT_EQ(seen.x, 2.0f);
    EXPECT_FLOAT_EQ(seen.y, 3.0f);
    const Vector2 viewed = camera->GetViewMatrix().MultiplyPoint(Vector2(12.0f, -1.0f));
    EXPECT_FLOAT_EQ(viewed.x, 2.0f);
    EXPECT_FLOAT_EQ(viewed.y, 3.0f);

    camera->PushViewMatrix();
    const Vector2 pushed = MatrixStack::GetCurrent().MultiplyPoint(Vector2(10.0f, -4.0f));
    EXPECT_FLOAT_EQ(pushed.x, 0.0f);
    EXPECT_FLOAT_EQ(pushed.y, 0.0f);
    camera->PopViewMatrix();
    EXPECT_TRUE(MatrixStack::GetCurrent().IsIdentity());
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
}

TEST_F(CameraTest, ACloneKeepsTheSizeAndTheEnabledFlagButIsNotStarted)
{
    Camera* camera = AddCamera(Root("Main Camera"), 12.0f);
    camera->SetEnabled(false);
    camera->started = true;
    stde::shared_ptr<GameObject> other(new GameObject("copy", true));
    const stde::shared_ptr<OrvelEngine::Component> copy = camera->Clone(*other);
    Camera* clone = dynamic_cast<Camera*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->orthographicSize(), 12.0f);
    EXPECT_FALSE(clone->enabled);
    EXPECT_FALSE(clone->started);
    EXPECT_EQ(clone->gameObject, other.get());
}

class CameraGizmoTest : public GlDrawFixture
{
protected:
    CameraGizmoTest() { EditorSystem::Instantiate(); }
    ~CameraGizmoTest() override { EditorSystem::Destroy(); }
};

TEST_F(CameraGizmoTest, TheOutlineOfTheViewIsDrawnWhileEditingOrPaused)
{
    // Size 5 on 1600 by 900: a 17.777779 by 10 rectangle, which the projection of the same size maps
    // onto the whole view. The current matrix moves it by a quarter of the view's width.
    SetScreen(1600, 900);
    Camera* camera = AddCamera(Root("Main Camera"), 5.0f);
    EditorCamera sceneCamera;
    sceneCamera.orthographicSize = 5.0f;
    EditorState::sceneCamera = &sceneCamera;
    MatrixStack::Push(Matrix3x3::CreateTranslation(Vector2(4.4444447f, 0.0f)));

    struct Case
    {
        bool editor, playing, paused, draws;
    };
    const Case cases[] = {
        {false, false, false, false}, // no editor
        {true, false, false, true},   // editing
        {true, true, false, false},   // a running play session shows the camera's view itself
        {true, true, true, true},     // paused
    };
    for (const Case& c : cases)
    {
        EditorState::enabled = c.editor;
        EditorState::playing = c.playing;
        EditorSystem::instance->paused = c.paused;
        GlRecorder::Start();
        camera->OnDrawGizmos();
        const std::vector<Batch> batches = GlRecorder::Stop();
        if (!c.draws)
        {
            EXPECT_TRUE(batches.empty());
            continue;
        }
        std::vector<Vector2> vertices;
        for (const Batch& b : batches)
        {
            EXPECT_EQ(b.mode, GLenum(GL_LINES));
            vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        }
        EXPECT_TRUE(NearPoints(vertices, {Vector2(-0.5f, 1.0f), Vector2(1.5f, 1.0f), Vector2(-0.5f, -1.0f),
                                          Vector2(1.5f, -1.0f), Vector2(1.5f, -1.0f), Vector2(1.5f, 1.0f),
                                          Vector2(-0.5f, 1.0f), Vector2(-0.5f, -1.0f)}));
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
    }
    MatrixStack::Pop();
}
} // namespace DrawTests
