// Editing the first level in the Scene view: what the picture shows where, what a click picks and
// what a gizmo drag leaves in the history.
#include <gtest/gtest.h>

#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "editor/core/Undo.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"
#include "tests/editor/level/LevelEditorFixture.h"

namespace EditorTests
{
// Keeps the matrix its object is drawn with.
class DrawProbe : public OrvelEngine::Behavior, public OrvelEngine::IDrawHandler
{
public:
    explicit DrawProbe(GameObject* owner) : Behavior(owner) {}
    void OnDraw() override { drawnWith = OrvelEngine::MatrixStack::GetCurrent(); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
    OrvelEngine::Matrix3x3 drawnWith;
};
} // namespace EditorTests

OBJECT_POOL(EditorTests::DrawProbe, 8);

namespace EditorTests
{
using OrvelEngine::Matrix3x3;

class SceneViewEditingTest : public LevelEditorFixture
{
protected:
    static void ChooseTool(int tool)
    {
        editor().gizmos.settings.transformTool = tool;
        editor().gizmos.transformGizmo.tool = tool;
    }
};

TEST_F(SceneViewEditingTest, ObjectsUnderTheWorldCanvasAreDrawnWhereTheMapAndTheGizmoPutThem)
{
    GameObject* map = Find("Pathfinding");
    GameObject* board = Find("World/NoticeBoard");
    GameObject* enemy = Find("World/Enemies/DumDum1");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(enemy, nullptr);
    DrawProbe* mapProbe = map->AddComponent<DrawProbe>();
    DrawProbe* boardProbe = board->AddComponent<DrawProbe>();
    DrawProbe* enemyProbe = enemy->AddComponent<DrawProbe>();
    // Where the game's camera stands must not move the level's objects against its walls.
    for (float rigX : {-900.0f, -400.0f})
    {
        SCOPED_TRACE(rigX);
        Find("CameraRig")->transform()->SetLocalPosition(Vector2(rigX, 0.0f));
        Frame();
        Frame();
        const Vector2 onMap = (mapProbe->drawnWith.Inverse() * boardProbe->drawnWith).MultiplyPoint(Vector2(0.0f, 0.0f));
        EXPECT_NEAR(onMap.x, -1050.0f, 0.01f);
        EXPECT_NEAR(onMap.y, 300.0f, 0.01f);
        // The transform tool is drawn around the object's own world position.
        const Vector2 drawn = enemyProbe->drawnWith.MultiplyPoint(Vector2(0.0f, 0.0f));
        const Vector2 gizmo = editor().sceneCamera.InverseTransformPoint(WorldPosition(enemy));
        EXPECT_NEAR(drawn.x, gizmo.x, 0.01f);
        EXPECT_NEAR(drawn.y, gizmo.y, 0.01f);
    }
}

TEST_F(SceneViewEditingTest, AClickOnAnEnemyUnderTheHudSelectsItEverywhereAndAGizmoDragIsOneUndoStep)
{
    GameObject* enemy = Find("World/Enemies/DumDum1");
    ASSERT_NE(enemy, nullptr);
    // The HUD's full-screen overlays lie over the enemy in the edit view; the enemy's body is the hit.
    SceneClick(enemy);
    ASSERT_FALSE(editor().selection.expired());
    EXPECT_EQ(editor().selection->name(), "DumDum1");
    ASSERT_FALSE(hierarchy().selection.expired());
    EXPECT_EQ(hierarchy().selection.get(), enemy);
    ASSERT_FALSE(inspector().inspected.expired());
    EXPECT_EQ(inspector().inspected.get(), enemy);
    EXPECT_TRUE(History().empty());
    // Its row stays marked while the Scene view keeps the focus.
    Frame();
    EXPECT_EQ(hierarchy().highlighted, enemy);

    ChooseTool(1);
    const Vector2 start = WorldPosition(enemy);
    const Vector2 goal(start.x + 200.0f, start.y + 100.0f);
    MouseDrag(ClientPointOf(start), ClientPointOf(goal));
    // A pixel of the picture is a few world units.
    EXPECT_NEAR(WorldPosition(enemy).x, goal.x, 6.0f);
    EXPECT_NEAR(WorldPosition(enemy).y, goal.y, 6.0f);
    EXPECT_EQ(editor().selection.get(), enemy) << "the press on the tool picked again";
    EXPECT_EQ(History(),
              std::vector<std::string>{"Set Property(localPosition) of Component(RectTransform) on Entity(DumDum1)"});

    Chord({KeyCode::LeftControl, KeyCode::Z});
    EXPECT_EQ(WorldPosition(enemy).x, start.x);
    EXPECT_EQ(WorldPosition(enemy).y, start.y);
    // A click on the tool that does not move it leaves no step.
    SceneClick(enemy);
    EXPECT_TRUE(History().empty());
}

TEST_F(SceneViewEditingTest, APressOnTheToolGrabsWhereItCameThoughTheCursorMovedOnInItsFrame)
{
    GameObject* enemy = Find("World/Enemies/DumDum1");
    ASSERT_NE(enemy, nullptr);
    SceneClick(enemy);
    ChooseTool(1);
    const Vector2 start = WorldPosition(enemy);
    const Vector2 goal(start.x + 300.0f, start.y - 150.0f);
    // Press and move reach the program in one frame, as a quick drag on a slow frame does.
    MouseTo(ClientPointOf(start));
    Post(Platform::WM_LBUTTONDOWN, 0, ClientPointOf(start));
    Post(Platform::WM_MOUSEMOVE, 0, ClientPointOf(goal));
    Frame();
    MouseTo(ClientPointOf(goal));
    Post(Platform::WM_LBUTTONUP, 0, ClientPointOf(goal));
    Frame();
    EXPECT_EQ(editor().selection.get(), enemy);
    EXPECT_NEAR(WorldPosition(enemy).x, goal.x, 6.0f);
    EXPECT_NEAR(WorldPosition(enemy).y, goal.y, 6.0f);
    EXPECT_EQ(History(),
              std::vector<std::string>{"Set Property(localPosition) of Component(RectTransform) on Entity(DumDum1)"});
}

TEST_F(SceneViewEditingTest, AClickWhereOnlyTheHudIsSelectsTheHudGraphic)
{
    GameObject* bar = Find("HUD/PlayerHealthBar/Fill");
    ASSERT_NE(bar, nullptr);
    DrawProbe* probe = bar->AddComponent<DrawProbe>();
    Frame();
    Frame();
    // The edit view's camera stands at the origin unturned: view units are world units.
    MouseClick(ClientPointOf(probe->drawnWith.MultiplyPoint(Vector2(0.0f, 0.0f))));
    ASSERT_FALSE(editor().selection.expired());
    EXPECT_EQ(editor().selection.get(), bar);
}
} // namespace EditorTests
