/*
 * Checks the component that scales a UI tree so that a reference resolution fits the main camera's
 * view. During Render the scaler works out scaleFactor from the screen's aspect ratio, the camera
 * size, the reference resolution and the match value, and pushes that scale for its own object and
 * its children. The probes record the resulting matrices, from which the tests read where points
 * land. With no main camera, or when disabled, it leaves scaleFactor untouched and the children
 * unscaled.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTests
{
using OrvelEngine::UI::CanvasScaler;

class CanvasScalerTest : public UiFixture
{
protected:
    // A root scaler with a probe on its own object and one on a child at (100, 0).
    static CanvasScaler* BuildScaler()
    {
        GameObject* root = Root("Scaler");
        CanvasScaler* scaler = static_cast<CanvasScaler*>(root->AddComponent("CanvasScaler"));
        // A new scaler has a zero reference resolution, which the scale divides by. Reset fills in
        // 1600 by 900 and full height match.
        scaler->Reset();
        root->AddComponent<Probe>();
        GameObject* child = Child(root, "Child");
        child->transform()->SetLocalPosition(Vector2(100.0f, 0.0f));
        child->AddComponent<Probe>();
        return scaler;
    }
};

TEST_F(CanvasScalerTest, TheScaleFitsTheReferenceResolutionToTheView)
{
    struct Case
    {
        const char* what;
        int screenWidth, screenHeight;
        float size;
        Vector2 reference;
        float match;
        float expected;
    };
    // The view is 2 * size units high, and that times the aspect ratio wide. At size 3 on 800 x
    // 600 it is 8 by 6, so matching the width gives 8 / 1600 = 0.005 and matching the height 6 /
    // 900 = 0.00667. A match of 0.5 gives their average, about 0.00583.
    const Case cases[] = {
        {"height match: 900 reference units span the view height", 1600, 900, 5.0f, Vector2(1600, 900), 1.0f,
         2.0f * 5.0f / 900.0f},
        {"width match on a 4:3 screen", 800, 600, 3.0f, Vector2(1600, 900), 0.0f, 2.0f * 3.0f * (800.0f / 600.0f) / 1600.0f},
        {"half way blends linearly", 800, 600, 3.0f, Vector2(1600, 900), 0.5f,
         0.5f * (2.0f * 3.0f * (800.0f / 600.0f) / 1600.0f) + 0.5f * (2.0f * 3.0f / 900.0f)},
    };
    // The size given here is replaced in each case below, but a main camera has to exist for the
    // scale to be computed.
    AddCamera(1.0f);
    CanvasScaler* scaler = BuildScaler();
    for (const Case& c : cases)
    {
        SetScreen(c.screenWidth, c.screenHeight);
        Camera::GetMain()->SetOrthographicSize(c.size);
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        const std::vector<Seen> seen = Render();
        ASSERT_EQ(seen.size(), 2u) << c.what;
        EXPECT_NEAR(scaler->scaleFactor, c.expected, 1e-7f) << c.what;
        // The scale applies to the scaler's own object and, after its own transform, to its children.
        EXPECT_NEAR(seen[0].matrix.MultiplyPoint(Vector2(1.0f, 0.0f)).x, c.expected, 1e-7f) << c.what;
        // The child's position is scaled along with its content. In the first case the factor is
        // 10 / 900, so 100 units become about 1.11.
        EXPECT_NEAR(seen[1].matrix.MultiplyPoint(Vector2(0.0f, 0.0f)).x, 100.0f * c.expected, 1e-5f) << c.what;
        EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u) << c.what;
    }
}

TEST_F(CanvasScalerTest, DefaultsComeOnlyFromReset)
{
    GameObject* g = Root("G");
    CanvasScaler* scaler = g->AddComponent<CanvasScaler>();
    EXPECT_EQ(g->canvasScaler, scaler);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 0.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 0.0f);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.0f);
    scaler->Reset();
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1600.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 900.0f);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
    // Reset leaves scaleFactor alone, because it is a result of rendering and not a setting.
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 0.0f);
}

TEST_F(CanvasScalerTest, StoredFieldsAreReadByNameAndTheMatchIsClamped)
{
    struct Case
    {
        float match;
        float stored;
    };
    // The match is limited to the range 0 to 1: -0.5 is stored as 0 and 3 as 1, while 0.25 passes
    // unchanged. The scaleFactor read next to it is stored as given.
    const Case cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}};
    CanvasScaler* scaler = BuildScaler();
    for (const Case& c : cases)
    {
        const std::string json = R"({"referenceResolution": {"x": 800, "y": 600}, "scaleFactor": 7, "matchWidthOrHeight": )" +
                                 std::to_string(c.match) + "}";
        ReadFields(*scaler, json.c_str());
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.stored) << c.match;
        EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 800.0f);
        EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 600.0f);
        EXPECT_FLOAT_EQ(scaler->scaleFactor, 7.0f);
    }
}

TEST_F(CanvasScalerTest, WithoutAMainCameraTheIdentityIsPushedAndThePassStaysBalanced)
{
    CanvasScaler* scaler = BuildScaler();
    // A value that would show if it were used: the child would land at 50 instead of 100. Without
    // a camera it is neither applied nor recomputed.
    scaler->scaleFactor = 0.5f;
    const std::vector<Seen> seen = Render();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Near(seen[1].matrix.MultiplyPoint(Vector2(0.0f, 0.0f)), Vector2(100.0f, 0.0f)));
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 0.5f);
    EXPECT_EQ(MatrixStack::instance->saved.Count(), 0u);
}

TEST_F(CanvasScalerTest, ADisabledScalerPushesNothing)
{
    // A camera is present, so only the disabled flag can keep the scale away. The factor of 0 at
    // the end shows that it was not even computed.
    AddCamera(5.0f);
    CanvasScaler* scaler = BuildScaler();
    scaler->enabled = false;
    const std::vector<Seen> seen = Render();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Near(seen[1].matrix.MultiplyPoint(Vector2(0.0f, 0.0f)), Vector2(100.0f, 0.0f)));
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 0.0f);
}

TEST_F(CanvasScalerTest, ACloneCopiesTheEnabledFlagAndTheThreeFields)
{
    CanvasScaler* scaler = BuildScaler();
    // These values differ from the defaults of Reset, so the clone can have them only by copying.
    // The computed scaleFactor is copied as well.
    scaler->SetReferenceResolution(Vector2(640.0f, 480.0f));
    scaler->SetMatchWidthOrHeight(0.25f);
    scaler->scaleFactor = 2.0f;
    scaler->enabled = false;
    GameObject* other = Root("Other");
    const stde::shared_ptr<Component> copy = scaler->Clone(*other);
    auto* cloned = dynamic_cast<CanvasScaler*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_FLOAT_EQ(cloned->referenceResolution.x, 640.0f);
    EXPECT_FLOAT_EQ(cloned->referenceResolution.y, 480.0f);
    EXPECT_FLOAT_EQ(cloned->matchWidthOrHeight, 0.25f);
    EXPECT_FLOAT_EQ(cloned->scaleFactor, 2.0f);
    EXPECT_FALSE(cloned->enabled);
}
} // namespace UiTests
