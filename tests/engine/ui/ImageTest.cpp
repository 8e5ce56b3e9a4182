/*
 * Checks the image graphic in two ways. The ImageTest cases call an image's methods directly and
 * compare the mesh, the stored fields, the draw colour, the tint fade, the clone and the fill mask
 * points with worked numbers. The ImageDrawTest cases render whole frames into a small window and
 * read pixels back, which shows that the mask really limits what reaches the screen. Both rest on
 * the dirty flag: a setter or a field read may raise it, and OnDraw rebuilds the mesh and lowers
 * it again.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTests
{
using OrvelEngine::MeshTriangle;
using OrvelEngine::UI::CanvasGroup;
using OrvelEngine::UI::Image;
using OrvelEngine::UI::RectTransform;

// One triangle's corners as (position, texture coordinate) pairs.
struct Corners
{
    // The members stand in the order of the brace lists in the tests, each position followed by
    // its texture coordinate, so reordering them would silently change what those lists mean.
    Vector2 p0, uv0, p1, uv1, p2, uv2;
};

// Compares triangle by triangle and corner by corner, so the order of both counts: the same quad
// built from another starting corner fails.
inline ::testing::AssertionResult SameTriangles(const OrvelEngine::Mesh& mesh, const std::vector<Corners>& expected)
{
    // The counts have to agree before the loop, because it indexes the mesh with the positions of
    // the expected list.
    if (mesh.triangles.Count() != expected.size())
        return ::testing::AssertionFailure() << mesh.triangles.Count() << " triangles";
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const MeshTriangle& t = mesh.triangles[i];
        const Corners& e = expected[i];
        if (!Near(t.p0, e.p0) || !Near(t.uv0, e.uv0) || !Near(t.p1, e.p1) || !Near(t.uv1, e.uv1) ||
            !Near(t.p2, e.p2) || !Near(t.uv2, e.uv2))
            return ::testing::AssertionFailure() << "triangle " << i << " differs: " << mesh.ToString();
    }
    return ::testing::AssertionSuccess();
}

// Gives the tests an image of a known size without needing a window; nothing is drawn to the
// screen here.
class ImageTest : public UiFixture
{
protected:
    // An image on a root with a width by height rect transform.
    static Image* MakeImage(float width, float height, const char* name = "Image")
    {
        GameObject* g = Root(name);
        Image* image = g->AddComponent<Image>();
        // The cast has to follow AddComponent, since it is the image's required RectTransform that
        // makes the object's transform a rect transform. The result is used unchecked.
        auto* rect = dynamic_cast<RectTransform*>(g->transform());
        rect->SetWidth(width);
        rect->SetHeight(height);
        return image;
    }
};

// Half of 4 by 2 is 2 and 1, and the extra 0.1 on each side gives corners at 2.1 and 1.1. The
// texture's v runs downwards, so the bottom corners have v = 1 and the top ones v = 0.
TEST_F(ImageTest, TheQuadOverlapsTheRectangleByATenthAndTilesAroundTheCentre)
{
    Image* image = MakeImage(4.0f, 2.0f);
    const Vector2 bl(-2.1f, -1.1f), br(2.1f, -1.1f), tl(-2.1f, 1.1f), tr(2.1f, 1.1f);

    image->OnDraw();
    EXPECT_FALSE(image->dirty);
    EXPECT_TRUE(SameTriangles(image->mesh, {{bl, Vector2(0, 1), br, Vector2(1, 1), tl, Vector2(0, 0)},
                                            {br, Vector2(1, 1), tr, Vector2(1, 0), tl, Vector2(0, 0)}}));

    image->SetType(Image::Type::Tiled);
    image->SetTiledRepeats(Vector2(3.0f, 2.0f));
    // Rebuild is called directly because neither setter above marks the mesh dirty, so OnDraw
    // would keep the simple quad. With 3 by 2 repeats, u spans -1.5 to 1.5 and v spans 1 to -1,
    // half the repeats on each side of the centre.
    image->Rebuild();
    EXPECT_TRUE(SameTriangles(image->mesh, {{bl, Vector2(-1.5f, 1), br, Vector2(1.5f, 1), tl, Vector2(-1.5f, -1)},
                                            {br, Vector2(1.5f, 1), tr, Vector2(1.5f, -1), tl, Vector2(-1.5f, -1)}}));
}

TEST_F(ImageTest, OnlyTheFillAmountAndTheRectSizeRebuildTheMesh)
{
    Image* image = MakeImage(4.0f, 2.0f);
    image->OnDraw();
    // The text form of the mesh serves as a snapshot that the later draws are compared with.
    const String simple = image->mesh.ToString();

    // Type, repeats, fill method and sprite are stored without a rebuild.
    image->SetType(Image::Type::Tiled);
    image->SetTiledRepeats(Vector2(3.0f, 2.0f));
    image->SetFillMethod(Image::FillMethod::Radial);
    image->SetSprite(stde::shared_ptr<OrvelEngine::Sprite>());
    EXPECT_FALSE(image->dirty);
    image->OnDraw();
    EXPECT_EQ(image->mesh.ToString(), simple);

    // The new amount raises the flag, and the next draw then also picks up the tiled type and the
    // repeats that were stored earlier.
    image->SetFillAmount(0.5f);
    EXPECT_TRUE(image->dirty);
    image->OnDraw();
    EXPECT_NE(image->mesh.ToString(), simple); // now tiled
}

// The cases share one image and build on each other: the third expects Vertical and Tiled only
// because the second stored them. The amounts 2 and -1 lie outside the range and are read as 1 and
// 0.
TEST_F(ImageTest, StoredFieldsAreReadByNameAndTheFillAmountIsClamped)
{
    struct Case
    {
        const char* fields;
        float fillAmount;
        Image::FillMethod method;
        Image::Type type;
    };
    const Case cases[] = {
        {R"({"fillAmount": 2, "fillMethod": "Radial", "type": "Filled"})", 1.0f, Image::FillMethod::Radial,
         Image::Type::Filled},
        {R"({"fillAmount": -1, "fillMethod": "Vertical", "type": "Tiled"})", 0.0f, Image::FillMethod::Vertical,
         Image::Type::Tiled},
        // Unknown names leave the fields as they were.
        {R"({"fillAmount": 0.3, "fillMethod": "Diagonal", "type": "Stretched"})", 0.3f, Image::FillMethod::Vertical,
         Image::Type::Tiled},
    };
    Image* image = MakeImage(4.0f, 2.0f);
    for (const Case& c : cases)
    {
        // Lowered before every read, so that a raised flag afterwards can only come from that
        // read.
        image->dirty = false;
        ReadFields(*image, c.fields);
        EXPECT_FLOAT_EQ(image->fillAmount, c.fillAmount) << c.fields;
        EXPECT_TRUE(image->dirty) << c.fields;
        EXPECT_EQ(image->fillMethod, c.method) << c.fields;
        EXPECT_EQ(image->type, c.type) << c.fields;
    }
    ReadFields(*image, R"({"color": {"r": 0.5, "g": 0.25, "b": 1, "a": 0.75}, "raycastTarget": true,
                           "tiledRepeats": {"x": 4, "y": 5}})");
    EXPECT_FLOAT_EQ(image->color.g, 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_TRUE(Near(image->tiledRepeats, Vector2(4.0f, 5.0f)));
}

// Colour, group alpha and tint are multiplied. Red is 1 * 0.5 = 0.5, green 0.5 * 1 = 0.5, and
// alpha 0.8 * 0.5 * 0.5 = 0.2, where one 0.5 comes from the group and the other from the tint. The
// group touches alpha alone.
TEST_F(ImageTest, TheDrawColourIsFadedByTheGroupsThenTinted)
{
    Image* image = MakeImage(4.0f, 2.0f);
    image->SetColor(Color(1.0f, 0.5f, 1.0f, 0.8f));
    image->tint = Color(0.5f, 1.0f, 1.0f, 0.5f);
    CanvasGroupStack::Push(0.5f, true, true, false);
    Color out;
    // The result is written into the caller's colour and returned as a reference to it, so it
    // lives no longer than that object.
    EXPECT_EQ(&image->GetDrawColor(out), &out);
    EXPECT_FLOAT_EQ(out.r, 0.5f);
    EXPECT_FLOAT_EQ(out.g, 0.5f);
    EXPECT_FLOAT_EQ(out.b, 1.0f);
    EXPECT_FLOAT_EQ(out.a, 0.8f * 0.5f * 0.5f);
    // The stack is shared by whatever is drawn, so each Push needs its Pop, or the 0.5 would go on
    // fading later graphics.
    CanvasGroupStack::Pop();
}

// With steps of 0.04 s in a fade of 0.1 s, the elapsed time goes 0.04, 0.08, 0.12 and the alpha
// 0.6, 0.2, 0. The third step overshoots the duration and is held at the target instead of going
// below zero.
TEST_F(ImageTest, TheTintFadeEndsAtItsTargetAndThenStops)
{
    Image* image = MakeImage(4.0f, 2.0f);
    OrvelEngine::Time::instance->deltaTime = 0.04f;
    image->OnUpdate(); // no fade: the initial duration of -1 keeps it off
    EXPECT_FLOAT_EQ(image->fadeElapsed, 0.0f);

    image->fadeFrom = Color(1.0f, 1.0f, 1.0f, 1.0f);
    image->fadeTo = Color(1.0f, 1.0f, 1.0f, 0.0f);
    image->fadeElapsed = 0.0f;
    // A fade is started by setting its ends, a zero elapsed time and a positive duration; OnUpdate
    // then moves the tint.
    image->fadeDuration = 0.1f;
    const float alphas[] = {0.6f, 0.2f, 0.0f, 0.0f};
    for (float expected : alphas)
    {
        image->OnUpdate();
        EXPECT_NEAR(image->tint.a, expected, 1e-5f);
    }
    EXPECT_FLOAT_EQ(image->fadeElapsed, 0.12f); // the fourth step did nothing
    Color out;
    EXPECT_FLOAT_EQ(image->GetDrawColor(out).a, 0.0f);
}

// The source gets values that differ from a new image's, so a field that Clone forgot would show.
// The tint and the fade belong to the running image: the copy starts with an opaque tint and no
// fade.
TEST_F(ImageTest, ACloneCopiesTheImageButNotTheFade)
{
    Image* image = MakeImage(4.0f, 2.0f);
    image->enabled = false;
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    image->raycastTarget = true;
    image->type = Image::Type::Filled;
    image->fillAmount = 0.7f;
    image->fillMethod = Image::FillMethod::Radial;
    image->tiledRepeats = Vector2(2.0f, 3.0f);
    image->tint = Color(0.0f, 0.0f, 0.0f, 0.0f);
    image->fadeDuration = 5.0f;
    // Lowered on the source, so the raised flag on the clone cannot have been copied; the clone
    // has yet to build its own mesh.
    image->dirty = false;

    GameObject* other = Root("Other");
    const stde::shared_ptr<Component> copy = image->Clone(*other);
    auto* cloned = dynamic_cast<Image*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->enabled);
    EXPECT_FLOAT_EQ(cloned->color.b, 0.3f);
    EXPECT_TRUE(cloned->raycastTarget);
    EXPECT_EQ(cloned->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(cloned->fillAmount, 0.7f);
    EXPECT_EQ(cloned->fillMethod, Image::FillMethod::Radial);
    EXPECT_TRUE(Near(cloned->tiledRepeats, Vector2(2.0f, 3.0f)));
    EXPECT_TRUE(cloned->dirty);
    EXPECT_FLOAT_EQ(cloned->tint.a, 1.0f);
    EXPECT_FLOAT_EQ(cloned->fadeDuration, -1.0f);
    EXPECT_TRUE(cloned->requiredComponents.Contains("RectTransform"));
}

// A quarter of the width of 40 is 10, so the horizontal mask spans x from -20 to -10. A quarter of
// the height of 20 is 5, so the vertical mask spans y from -10 to -5.
TEST_F(ImageTest, LinearFillMasksAreScreenAlignedBoxesFromTheLeftOrTheBottom)
{
    Image* image = MakeImage(40.0f, 20.0f);
    image->fillAmount = 0.25f;
    const Matrix3x3 identity;
    const auto points = [](const System::Collections::Generic::List<Vector2>& list) {
        return std::vector<Vector2>(list.begin(), list.end());
    };
    // Order matters here too, since the points are the outline of the mask and not a loose set.
    const auto same = [](const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Near(a[i], b[i]))
                return false;
        return true;
    };
    EXPECT_TRUE(same(points(image->HorizontalFillMaskPoints(identity)),
                     {Vector2(-20, -10), Vector2(-10, -10), Vector2(-10, 10), Vector2(-20, 10)}));
    EXPECT_TRUE(same(points(image->VerticalFillMaskPoints(identity)),
                     {Vector2(-20, -10), Vector2(20, -10), Vector2(20, -5), Vector2(-20, -5)}));
    // Turned a quarter, the corners (-20, -10) and (-10, 10) land at (10, -20) and (-10, -10): the
    // mask is the screen box between them, not the turned rectangle.
    const Matrix3x3 turned = Matrix3x3::CreateRotation(90.0f);
    // The outline still starts at the first transformed corner and moves along x first. As the
    // turn puts that corner on the right, the points now run clockwise, where the unturned ones
    // run anticlockwise.
    EXPECT_TRUE(same(points(image->HorizontalFillMaskPoints(turned)),
                     {Vector2(10, -20), Vector2(-10, -20), Vector2(-10, -10), Vector2(10, -10)}));
}

// An amount of 0.25 takes 250 steps, which need 251 arc points, and the centre makes 252. At 0
// there remain the centre and a single arc point, which enclose no area. The radius is the full
// larger side, 40, well beyond the corners at about 22.4 from the centre.
TEST_F(ImageTest, TheRadialMaskFansFromTheCentreInAThousandStepsPerTurn)
{
    Image* image = MakeImage(40.0f, 20.0f);
    const Matrix3x3 identity;
    struct Case
    {
        float amount;
        size_t count; // the centre and the arc points
    };
    for (const Case& c : {Case{0.0f, 2u}, Case{0.25f, 252u}, Case{1.0f, 1002u}})
    {
        image->fillAmount = c.amount;
        const auto points = image->RadialFillMaskPoints(identity);
        ASSERT_EQ(points.Count(), c.count) << c.amount;
        EXPECT_TRUE(Near(points[0], Vector2(0, 0)));
        // The arc starts pointing right at the larger side's length and turns clockwise.
        EXPECT_NEAR(points[1].x, 40.0f, 1e-3f);
        EXPECT_NEAR(points[1].y, 0.0f, 1e-3f);
        if (c.count > 2)
        {
            EXPECT_LT(points[2].y, 0.0f);
        }
    }
    // The full turn closes the circle.
    const auto full = image->RadialFillMaskPoints(identity);
    // The amount is still 1 from the last case of the loop, so the last arc point has to meet the
    // first one.
    EXPECT_NEAR(full.Last().x, 40.0f, 1e-3f);
    EXPECT_NEAR(full.Last().y, 0.0f, 1e-3f);
}

// Drawn into the 64 by 64 window: the image covers the whole view (camera size 1, aspect 1).
class ImageDrawTest : public GlUiFixture
{
protected:
    // A skip in the base SetUp only leaves that function, so it has to be asked about here before
    // anything is built. The 2 by 2 rect fills the view, which is 2 units high and wide.
    void SetUp() override
    {
        GlUiFixture::SetUp();
        if (IsSkipped())
            return;
        AddCamera(1.0f);
        GameObject* g = Root("Image");
        image = g->AddComponent<Image>();
        auto* rect = dynamic_cast<RectTransform*>(g->transform());
        rect->SetWidth(2.0f);
        rect->SetHeight(2.0f);
        image->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    }

    // Which of the probe pixels show red after a frame.
    std::vector<bool> LitAfterRender(const std::vector<std::pair<int, int>>& pixels)
    {
        ClearFrame();
        Render();
        std::vector<bool> lit;
        for (const auto& p : pixels)
            lit.push_back(RedAt(p.first, p.second) > 200);
        return lit;
    }

    // Set by SetUp, and left null when the test is skipped, in which case its body does not run.
    Image* image = nullptr;
};

// Rows count from the bottom, so (16, 16) is the bottom-left quarter. The corner probe tells a
// full radial turn from a mere disc inside the rect: the radius is 2, while a corner lies about
// 1.41 from the centre.
TEST_F(ImageDrawTest, AFilledImageShowsOnlyTheMaskedPart)
{
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // The fill mask is kept in the stencil buffer, so the test stops here if the window has none.
    ASSERT_GE(stencilBits, 1);

    // Bottom-left, bottom-right, top-left, top-right quarter centres, then the bottom-right corner.
    const std::vector<std::pair<int, int>> probes = {{16, 16}, {48, 16}, {16, 48}, {48, 48}, {63, 0}};
    struct Case
    {
        const char* what;
        Image::FillMethod method;
        float amount;
        std::vector<bool> lit;
    };
    const Case cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0.5f, {true, false, true, false, false}},
        {"bottom half", Image::FillMethod::Vertical, 0.5f, {true, true, false, false, true}},
        {"quarter turn clockwise from the right", Image::FillMethod::Radial, 0.25f, {false, true, false, false, true}},
        {"full turn covers the corners", Image::FillMethod::Radial, 1.0f, {true, true, true, true, true}},
        {"nothing of a horizontal fill of 0", Image::FillMethod::Horizontal, 0.0f, {false, false, false, false, false}},
        {"nothing of a radial fill of 0", Image::FillMethod::Radial, 0.0f, {false, false, false, false, false}},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases)
    {
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        EXPECT_EQ(LitAfterRender(probes), c.lit) << c.what;
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << c.what;
    }

    // Colour writes are back on and no stencil test is left: a plain image shows whole.
    image->SetType(Image::Type::Simple);
    // Still at an amount of 0 from the last case, which a simple image ignores.
    EXPECT_EQ(LitAfterRender(probes), std::vector<bool>(5, true));
}

// Only the pixels under the image are made ready for its mask, so a small image away from the centre
// must still find them cleared of the mask of the frame before.
TEST_F(ImageDrawTest, ASmallFilledImageIsMaskedAfreshEachFrame)
{
    auto* rect = dynamic_cast<RectTransform*>(image->transform());
    rect->SetWidth(1.0f);
    rect->SetHeight(1.0f);
    // Centred at (0.5, 0.5) with sides of 1, the image covers pixels 32 to 64 both ways. The
    // probes at 40 and 56 lie in its first and second half on either axis, and the one at 16 lies
    // outside.
    rect->SetLocalPosition(Vector2(0.5f, 0.5f)); // the top-right quarter
    image->SetType(Image::Type::Filled);
    const std::vector<std::pair<int, int>> probes = {{40, 40}, {56, 56}, {16, 16}};
    image->SetFillAmount(1.0f);
    EXPECT_EQ(LitAfterRender(probes), std::vector<bool>({true, true, false}));
    // The amounts shrink from frame to frame, so a mask left over from the frame before would
    // light a probe that must now be dark.
    image->SetFillAmount(0.5f);
    EXPECT_EQ(LitAfterRender(probes), std::vector<bool>({true, false, false}));
    image->SetFillAmount(0.0f);
    EXPECT_EQ(LitAfterRender(probes), std::vector<bool>({false, false, false}));
}

TEST_F(ImageDrawTest, AGroupHalvesTheAlphaAndADisabledImageIsNotDrawn)
{
    CanvasGroup* group = image->gameObject->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    ClearFrame();
    Render();
    // Full red at half alpha over the cleared frame gives about 127.5 of 255, hence the tolerance.
    EXPECT_NEAR(RedAt(32, 32), 128, 2);

    // The group is switched off as well, so the dark pixel can only be due to the disabled image.
    group->enabled = false;
    image->enabled = false;
    ClearFrame();
    Render();
    EXPECT_EQ(RedAt(32, 32), 0);
}
} // namespace UiTests
