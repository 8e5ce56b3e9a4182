/*
 * Checks the gizmos of the scene view: dragging the selected object with the transform tools,
 * calling the draw hooks of behaviours, picking images by a click, and the AI path display. Input
 * is simulated by setting the mouse position and key states, and it takes effect only when a frame
 * runs. A drag is therefore a press frame, any number of frames with the button held, and a
 * release frame. Positions are compared in world units, which MoveMouse obtains by converting the
 * window position.
 */
#include <gtest/gtest.h>

#include "core/Vector2.h"
#include "editor/core/Gizmos.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
// A behaviour that writes its owner's name whenever it is asked to draw its gizmo.
class GizmoProbe : public OrvelEngine::Behavior, public OrvelEngine::IDrawGizmosHandler
{
public:
    explicit GizmoProbe(GameObject* owner) : Behavior(owner) {}
    void OnDrawGizmos() override { drawn.push_back(gameObject->name()); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
    // Shared by all probes, so it records the order across objects. It also outlives a single test
    // and grows with every frame, so it has to be cleared right before the frame to be checked.
    static inline std::vector<std::string> drawn;
};
} // namespace EditorTests

OBJECT_POOL(EditorTests::GizmoProbe, 16);

namespace EditorTests
{
using OrvelEditor::Gizmos;
using OrvelEngine::Vector2;

class GizmosTest : public EditorFixture
{
protected:
    // Sets the tool in both the settings and the gizmo, then makes a fresh crate the selection.
    // The tests use 1 to translate, 2 to rotate, 3 to scale and 0 for no tool. The selection only
    // observes the crate and does not keep it alive.
    void StartWithTool(const int& tool)
    {
        StartEditor();
        editor().gizmos.settings.transformTool = tool;
        editor().gizmos.transformGizmo.tool = tool;
        crate = Root("Crate");
        editor().selection = stde::observer_ptr<GameObject>(crate->SharedFromThis());
        Frame();
    }

    // The cursor at a point of the scene view, in world units.
    static Vector2 MoveMouse(const Vector2& window)
    {
        // Runs no frame: a drag in progress sees the new position only at the next Frame().
        Input::SetMousePosition(window);
        return Gizmos::MouseWorldPosition();
    }

    // The button stays down until Release(), so frames run in between count as holding it.
    static void Press()
    {
        Input::SetKeyState(KeyCode::MouseLeft, true);
        Input::SetRawKeyState(KeyCode::MouseLeft, true);
        Frame();
    }

    static void Release()
    {
        Input::SetKeyState(KeyCode::MouseLeft, false);
        Input::SetRawKeyState(KeyCode::MouseLeft, false);
        Frame();
    }

    // A press with the target offset from the cursor by offset: the drag is under way afterwards.
    Vector2 GrabWithTargetAt(const Vector2& offset)
    {
        // The cursor's world position is taken first and the crate placed relative to it, so the
        // distance between them is the length of offset: (30, 40) gives 50 units, near enough for
        // a grab.
        const Vector2 m = MoveMouse(Vector2(0.0f, 0.0f));
        crate->transform()->SetPosition(m + offset);
        Press();
        return m;
    }

    bool Dragging() const { return editor().gizmos.transformGizmo.dragging; }

    GameObject* crate = nullptr;
};

TEST_F(GizmosTest, APressCloserThanOneHundredUnitsStartsADrag)
{
    StartWithTool(1);
    // The limit itself is excluded: 99 units start a drag, 100 do not.
    const struct
    {
        float distance;
        bool starts;
    } cases[] = {{99.0f, true}, {100.0f, false}, {0.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        GrabWithTargetAt(Vector2(c.distance, 0.0f));
        EXPECT_EQ(Dragging(), c.starts);
        // Ends the drag before the next case, which would otherwise begin with one already
        // running.
        Release();
        EXPECT_FALSE(Dragging());
    }
}

TEST_F(GizmosTest, TranslatePutsTheCentreOnTheCursor)
{
    StartWithTool(1);
    GrabWithTargetAt(Vector2(30.0f, 40.0f));
    const Vector2 m = MoveMouse(Vector2(120.0f, -60.0f));
    Frame();
    // The offset at the time of the grab is not kept: the crate's position jumps onto the cursor.
    EXPECT_TRUE(crate->transform()->position().Approximately(m, 1e-3f));
}

TEST_F(GizmosTest, RotatePointsTheTargetAtTheCursor)
{
    StartWithTool(2);
    const struct
    {
        Vector2 cursorFromTarget;
        float degrees;
    } cases[] = {{Vector2(50.0f, 0.0f), 0.0f}, {Vector2(0.0f, 50.0f), 90.0f}};
    for (const auto& c : cases)
    {
        const Vector2 m = GrabWithTargetAt(Vector2(10.0f, 0.0f));
        // The crate is moved instead of the cursor. Placed at m - (0, 50), it has the cursor 50
        // units along positive y, which makes the expected angle 90 degrees; with (50, 0) the
        // cursor lies along positive x and the angle is 0.
        crate->transform()->SetPosition(m - c.cursorFromTarget);
        Frame();
        EXPECT_NEAR(crate->transform()->localRotation(), c.degrees, 1e-3f);
        Release();
    }
}

TEST_F(GizmosTest, ScaleAddsATenthOfTheCursorsMove)
{
    StartWithTool(3);
    const Vector2 m = GrabWithTargetAt(Vector2(0.0f, 0.0f));
    const Vector2 before = crate->transform()->localScale();
    const Vector2 moved = MoveMouse(Vector2(8.0f, 0.0f));
    // Makes sure that the move is large enough in world units for the growth to stand out from the
    // tolerance.
    ASSERT_GT(moved.x - m.x, 1.0f);
    Frame();
    // The growth is a tenth of the move in world units, added to the scale: a move of 8 units
    // would add 0.8.
    EXPECT_NEAR(crate->transform()->localScale().x, before.x + (moved.x - m.x) / 10.0f, 1e-4f);
    EXPECT_NEAR(crate->transform()->localScale().y, before.y, 1e-4f);
    Frame(); // the cursor rests: no further growth
    EXPECT_NEAR(crate->transform()->localScale().x, before.x + (moved.x - m.x) / 10.0f, 1e-4f);
}

TEST_F(GizmosTest, NoToolOrNoSelectionLeavesTheTargetAlone)
{
    StartWithTool(0);
    GrabWithTargetAt(Vector2(0.0f, 0.0f));
    EXPECT_FALSE(Dragging());
    editor().gizmos.transformGizmo.tool = 1;
    editor().selection.reset();
    // The button is still down from the first attempt. Releasing it makes the next grab a new
    // press, this time with a tool but without a selection.
    Release();
    GrabWithTargetAt(Vector2(0.0f, 0.0f));
    EXPECT_FALSE(Dragging());
}

TEST_F(GizmosTest, GizmosAreDrawnForEnabledBehavioursOfActiveObjectsInOrder)
{
    StartEditor();
    GameObject* a = Root("A");
    a->AddComponent<GizmoProbe>();
    stde::shared_ptr<GameObject> child(new GameObject("A child", true));
    child->AddTransform();
    child->transform()->SetParent(a->transform(), false);
    child->AddComponent<GizmoProbe>();
    stde::shared_ptr<GameObject> hidden(new GameObject("Hidden child", false));
    hidden->AddTransform();
    hidden->transform()->SetParent(a->transform(), false);
    hidden->AddComponent<GizmoProbe>();
    // The object is active but its behaviour is disabled. The hidden child and the inactive root
    // are the opposite case: an enabled behaviour on an object that is not active.
    Root("Switched off")->AddComponent<GizmoProbe>()->enabled = false;
    GameObject* inactive = Root("Inactive root");
    inactive->AddComponent<GizmoProbe>();
    inactive->activeSelf() = false;
    Root("B")->AddComponent<GizmoProbe>();
    Frame();

    // The frame before this one has already written names, so the list is emptied to hold exactly
    // one frame.
    GizmoProbe::drawn.clear();
    Frame();
    // A parent comes before its children, and the children before the next root.
    EXPECT_EQ(GizmoProbe::drawn, (std::vector<std::string>{"A", "A child", "B"}));
}

class ScenePickTest : public GizmosTest
{
protected:
    ScenePickTest() { StartEditor(); }

    static GameObject* Image(const char* name, GameObject* parent)
    {
        GameObject* g = parent == nullptr ? Root(name) : nullptr;
        if (g == nullptr)
        {
            stde::shared_ptr<GameObject> child(new GameObject(name, true));
            child->AddTransform();
            child->transform()->SetParent(parent->transform(), false);
            // The local shared pointer ends with this block, so the child has to be attached to
            // its parent by now for the returned raw pointer to stay valid.
            g = child.get();
        }
        g->AddComponent("Image");
        return g;
    }

    static std::string Selected()
    {
        // An expired selection covers both nothing selected and a selected object that has since
        // been destroyed.
        return editor().selection.expired() ? std::string("none") : std::string(editor().selection->name());
    }

    static void ClickAtCentre()
    {
        Input::SetMousePosition(Vector2(0.0f, 0.0f));
        Press();
        Release();
    }
};

TEST_F(ScenePickTest, AClickSelectsTheImageDrawnLast)
{
    GameObject* back = Image("Back", nullptr);
    Image("Front", nullptr);
    // Created last but drawn before Front, because a child is drawn with its parent Back. The
    // order is Back, Badge, Front.
    Image("Badge", back);
    Frame();
    ClickAtCentre();
    EXPECT_EQ(Selected(), "Front");

    // Without the later sibling, the child drawn over its parent wins.
    SceneManager::GetActiveScene()->RemoveRootGameObject(*GameObject::Find("Front"));
    Frame();
    ClickAtCentre();
    EXPECT_EQ(Selected(), "Badge");
}

TEST_F(ScenePickTest, AMissOrAnObjectWithoutGraphicKeepsTheSelection)
{
    Root("Plain");
    // Far enough away that the click misses it, while "Plain" has no image that could be hit.
    // Neither may become the selection.
    Image("Far", nullptr)->transform()->SetLocalPosition(Vector2(5000.0f, 0.0f));
    Frame();
    ClickAtCentre();
    EXPECT_EQ(Selected(), "none");
}

TEST_F(GizmosTest, TheEqualKeyTogglesThePathDisplayWithoutTheEditor)
{
    StartEditor(false);
    // Each pass presses the key for one frame and expects one toggle: the first turns the display
    // on, the second turns it off again, which leaves the flag false at the end.
    for (const char* expected : {"LOG______ : Drawing AI Paths!\n", "LOG______ : Hiding AI Paths\n"})
    {
        OrvelEngine::Debug::instance->logText.clear();
        Input::SetKeyState(KeyCode::Equal, true);
        Frame();
        Input::SetKeyState(KeyCode::Equal, false);
        EXPECT_EQ(Log(), expected);
    }
    EXPECT_FALSE(editor().gizmos.showAgentPaths);
}

TEST_F(GizmosTest, TheAIPathGizmoAsksForPathfindingEveryFrame)
{
    StartEditor();
    editor().gizmos.settings.aiPathGizmo = true;
    OrvelEngine::Debug::instance->logText.clear();
    Frame();
    Frame();
    // The log counts the second frame's report instead of writing it again.
    EXPECT_EQ(Log(), "ERROR____ : GameObject \"Pathfinding\" not found!\n"
                     "ERROR____ : The entry above was repeated 1 more time\n");
    // An object of this name is enough to silence the error, even without any navigation component
    // on it.
    Root("Pathfinding");
    OrvelEngine::Debug::instance->logText.clear();
    Frame();
    EXPECT_EQ(Log(), "");
}
} // namespace EditorTests
