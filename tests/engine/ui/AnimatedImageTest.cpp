/*
 * Checks an image that shows one cell of a sprite sheet on a quad. The column count, row count and
 * frame number select the cell; changing them marks the quad dirty, and OnDraw then rebuilds the
 * mesh with the cell's texture coordinates. The tests set these values through setters, stored
 * fields, Awake or Clone, and read the result from the mesh or the dirty flag. A sheet with zero
 * columns or rows has no cell, so the previous mesh stays.
 */
#include <gtest/gtest.h>

#include "engine/ui/AnimatedImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTests
{
using OrvelEngine::MeshTriangle;
using OrvelEngine::UI::AnimatedImage;
using OrvelEngine::UI::RectTransform;

class AnimatedImageTest : public UiFixture
{
protected:
    // An animated image named "Sheet" on a 40 by 20 rect transform.
    static AnimatedImage* MakeSheet()
    {
        GameObject* g = Root("Sheet");
        auto* image = static_cast<AnimatedImage*>(g->AddComponent("AnimatedImage"));
        // Adding the image by name also leaves the object with a RectTransform as its transform,
        // which the size calls below depend on.
        auto* rect = dynamic_cast<RectTransform*>(g->transform());
        EXPECT_NE(rect, nullptr);
        rect->SetWidth(40.0f);
        rect->SetHeight(20.0f);
        return image;
    }

    // The texture coordinate span (left, right, top, bottom) of the quad, checked to be the quad of
    // the rectangle with no margin.
    static std::vector<float> CellOf(const AnimatedImage& image)
    {
        EXPECT_EQ(image.mesh.triangles.Count(), 2u);
        // The count is tested again because EXPECT_EQ does not stop the function, and ASSERT_EQ
        // cannot be used in one that returns a value. The empty result then fails the caller's
        // size check.
        if (image.mesh.triangles.Count() != 2)
            return {};
        const MeshTriangle& a = image.mesh.triangles[0];
        const MeshTriangle& b = image.mesh.triangles[1];
        // The 40 by 20 rectangle is centred on the origin, so its corners lie at x = -20 and 20, y
        // = -10 and 10. The two triangles share the diagonal from bottom right to top left, and
        // their texture coordinates must agree there.
        EXPECT_TRUE(Near(a.p0, Vector2(-20, -10)) && Near(a.p1, Vector2(20, -10)) && Near(a.p2, Vector2(-20, 10)));
        EXPECT_TRUE(Near(b.p0, Vector2(20, -10)) && Near(b.p1, Vector2(20, 10)) && Near(b.p2, Vector2(-20, 10)));
        EXPECT_TRUE(Near(b.uv0, a.uv1) && Near(b.uv2, a.uv2));
        EXPECT_TRUE(Near(b.uv1, Vector2(a.uv1.x, a.uv2.y)));
        return {a.uv0.x, a.uv1.x, a.uv2.y, a.uv0.y};
    }
};

TEST_F(AnimatedImageTest, TheFrameSelectsACellRowByRowFromTheTopLeft)
{
    struct Case
    {
        int cols, rows, frame;
        std::vector<float> cell; // left, right, top, bottom
    };
    // The column is frame % cols and the row is frame / cols. Frame 5 of a 4 by 2 sheet is column
    // 1, row 1: u from 0.25 to 0.5 and v from 0.5 to 1, with v growing downwards. Frame 9 gives
    // row 2, so v runs from 1 to 1.5.
    const Case cases[] = {
        {1, 1, 0, {0.0f, 1.0f, 0.0f, 1.0f}},
        {4, 2, 5, {0.25f, 0.5f, 0.5f, 1.0f}}, // the second cell of the bottom row
        {4, 2, 2, {0.5f, 0.75f, 0.0f, 0.5f}},
        {4, 2, 9, {0.25f, 0.5f, 1.0f, 1.5f}}, // beyond the sheet: the repeating texture wraps it
    };
    AnimatedImage* image = MakeSheet();
    for (const Case& c : cases)
    {
        image->SetCols(c.cols);
        image->SetRows(c.rows);
        image->SetFrame(c.frame);
        image->OnDraw();
        const std::vector<float> cell = CellOf(*image);
        ASSERT_EQ(cell.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(cell[i], c.cell[i], 1e-6f) << "frame " << c.frame << " value " << i;
    }
}

TEST_F(AnimatedImageTest, AnEmptySheetWarnsAtEachRebuildAndKeepsTheOldQuad)
{
    AddCamera(1.0f); // drawing asks for one
    AnimatedImage* image = MakeSheet();
    image->OnDraw();
    const String before = image->mesh.ToString();
    // Drops anything logged by the first draw, so the loop compares the warning alone.
    TakeLog();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        image->SetRows(0);
        image->OnDraw();
        EXPECT_EQ(std::string(TakeLog()), "WARNING__ : Sheet AnimatedImage cols or rows is 0\n");
        EXPECT_EQ(image->mesh.ToString(), before);
    }
}

TEST_F(AnimatedImageTest, ColsRowsAndFrameMarkTheQuadDirtyButInitialFrameDoesNot)
{
    AnimatedImage* image = MakeSheet();
    for (const char* field : {R"({"cols": 3})", R"({"rows": 2})", R"({"frame": 4})"})
    {
        // Cleared before each read, so every field has to mark the quad by itself.
        image->dirty = false;
        ReadFields(*image, field);
        EXPECT_TRUE(image->dirty) << field;
    }
    image->dirty = false;
    ReadFields(*image, R"({"initialFrame": 1})");
    EXPECT_FALSE(image->dirty);
    // Each read named a single field, and the values of the earlier reads are still there.
    EXPECT_EQ(image->cols, 3);
    EXPECT_EQ(image->rows, 2);
    EXPECT_EQ(image->frame, 4);
    EXPECT_EQ(image->initialFrame, 1);
}

TEST_F(AnimatedImageTest, AwakeAndCloneStartAtTheInitialFrame)
{
    struct Case
    {
        int cols, rows;
        bool dirty;
    };
    // A sheet without columns or rows still gets its frame set to the initial one, but the quad is
    // not marked dirty.
    for (const Case& c : {Case{4, 2, true}, Case{0, 2, false}, Case{4, 0, false}})
    {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        AnimatedImage* image = MakeSheet();
        image->cols = c.cols;
        image->rows = c.rows;
        image->initialFrame = 2;
        image->frame = 7;
        image->dirty = false;

        GameObject* other = Root("Other");
        // Cloned before Awake runs, while the source still has frame 7. The clone's frame 2 can
        // therefore come only from initialFrame.
        const stde::shared_ptr<Component> copy = image->Clone(*other);
        auto* cloned = dynamic_cast<AnimatedImage*>(copy.get());
        ASSERT_NE(cloned, nullptr);
        EXPECT_EQ(cloned->frame, 2);
        EXPECT_EQ(cloned->initialFrame, 2);
        EXPECT_EQ(cloned->cols, c.cols);
        EXPECT_EQ(cloned->rows, c.rows);
        EXPECT_EQ(cloned->dirty, c.dirty);
        EXPECT_TRUE(cloned->requiredComponents.Contains("RectTransform"));

        image->Awake();
        EXPECT_EQ(image->frame, 2);
        EXPECT_EQ(image->dirty, c.dirty);
        EXPECT_TRUE(image->enableDeliveredByAwake); // the default Awake ran first
        image->enableDeliveredByAwake = false;
    }
}
} // namespace UiTests
