/*
 * Checks where a canvas places its content in each render mode. A camera-space canvas pushes a
 * matrix that shifts its content by the main camera's position; the other modes push nothing.
 * PushCameraSpace and PopCameraSpace must stay paired on the shared matrix stack, even if the mode
 * changes between them. Most tests render one probe below the canvas and compare where its origin
 * lands.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTests
{
using OrvelEngine::RenderMode;
using OrvelEngine::UI::Canvas;

class CanvasTest : public UiFixture
{
protected:
    // A root canvas at (1, 2) in the given mode with a probe on a child at (3, 0).
    static Canvas* BuildCanvas(RenderMode mode)
    {
        GameObject* root = Root("Canvas");
        root->transform()->SetLocalPosition(Vector2(1.0f, 2.0f));
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->renderMode = mode;
        GameObject* child = Child(root, "Child");
        child->transform()->SetLocalPosition(Vector2(3.0f, 0.0f));
        child->AddComponent<Probe>();
        return canvas;
    }

    // Where the probe's origin lands in view units.
    static Vector2 ProbeOrigin()
    {
        const std::vector<Seen> seen = Render();
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
        // The size check above does not stop the function, so an empty result is caught here. The
        // far-off point then fails the caller's comparison as well.
        return seen.empty() ? Vector2(-999.0f, -999.0f) : seen[0].matrix.MultiplyPoint(Vector2(0.0f, 0.0f));
    }
};

TEST_F(CanvasTest, OnlyACameraSpaceCanvasFollowsTheMainCamera)
{
    struct Case
    {
        RenderMode mode;
        Vector2 expected; // the probe's origin with the camera at (10, -5)
    };
    // Canvas (1, 2) plus child (3, 0) puts the probe at (4, 2). In camera space the camera's
    // position is subtracted: 4 - 10 = -6 and 2 - (-5) = 7.
    const Case cases[] = {
        {RenderMode::ScreenSpace, Vector2(4.0f, 2.0f)},
        {RenderMode::WorldSpace, Vector2(4.0f, 2.0f)},
        {RenderMode::CameraSpace, Vector2(-6.0f, 7.0f)},
    };
    Camera* camera = AddCamera(5.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Canvas* canvas = BuildCanvas(c.mode);
        // With the camera at the origin all modes agree. This also undoes the move made by the
        // previous case.
        camera->transform()->SetLocalPosition(Vector2(0.0f, 0.0f));
        EXPECT_TRUE(Near(ProbeOrigin(), Vector2(4.0f, 2.0f)));
        camera->transform()->SetLocalPosition(Vector2(10.0f, -5.0f));
        EXPECT_TRUE(Near(ProbeOrigin(), c.expected));
        // ProbeOrigin expects exactly one probe, so the old canvas has to go before the next case.
        // The sync completes the removal.
        canvas->gameObject->Destroy();
        OrvelEngine::FrameUpdater::SyncScene();
    }
}

TEST_F(CanvasTest, ADisabledCanvasPushesNothing)
{
    AddCamera(5.0f, Vector2(10.0f, 0.0f));
    Canvas* canvas = BuildCanvas(RenderMode::CameraSpace);
    // If the canvas still pushed, the probe would land at (-6, 2).
    canvas->enabled = false;
    EXPECT_TRUE(Near(ProbeOrigin(), Vector2(4.0f, 2.0f)));
}

TEST_F(CanvasTest, WithoutAMainCameraACameraSpaceCanvasPushesTheIdentity)
{
    BuildCanvas(RenderMode::CameraSpace);
    EXPECT_TRUE(Near(ProbeOrigin(), Vector2(4.0f, 2.0f)));
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
}

TEST_F(CanvasTest, ThePopUndoesThePushEvenWhenTheModeChangedInBetween)
{
    AddCamera(5.0f, Vector2(10.0f, 0.0f));
    Canvas* canvas = BuildCanvas(RenderMode::CameraSpace);
    // The pop has to go by what the push did and not by the current mode. Testing the mode would
    // leave this matrix on the stack, and in the second half would pop one that was not pushed.
    canvas->PushCameraSpace();
    canvas->renderMode = RenderMode::ScreenSpace;
    canvas->PopCameraSpace();
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);

    canvas->PushCameraSpace(); // screen space: nothing
    canvas->renderMode = RenderMode::CameraSpace;
    canvas->PopCameraSpace();
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
    EXPECT_EQ(TakeLog(), ""); // no pop of what was never pushed
}

TEST_F(CanvasTest, RenderModeIsReadByNameAndACloneCopiesIt)
{
    Canvas* canvas = BuildCanvas(RenderMode::ScreenSpace);
    ReadFields(*canvas, R"({"renderMode": "CameraSpace"})");
    EXPECT_EQ(canvas->renderMode, RenderMode::CameraSpace);
    // An unknown mode name is ignored and the earlier value stays.
    ReadFields(*canvas, R"({"renderMode": "Sideways"})");
    EXPECT_EQ(canvas->renderMode, RenderMode::CameraSpace);
    // The mode is written by name, in the same form that is read above.
    EXPECT_EQ(JsonToString(Serializer::ToJson(*canvas)), "{\n  \"isEnabled\": true,\n  \"renderMode\": \"CameraSpace\"\n}");

    canvas->enabled = false;
    GameObject* other = Root("Other");
    const stde::shared_ptr<Component> copy = canvas->Clone(*other);
    auto* cloned = dynamic_cast<Canvas*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->renderMode, RenderMode::CameraSpace);
    EXPECT_FALSE(cloned->enabled);
    EXPECT_EQ(cloned->GetUniqueTypeName(), nullptr);
}
} // namespace UiTests
