#include <gtest/gtest.h>

#include "editor/windows/SceneView.h"

namespace
{
using OrvelEditor::Windows::SceneView;

TEST(SceneViewTest, ThePictureKeepsTheScreenRatioAndFitsTheView)
{
    struct Case
    {
        int screenWidth, screenHeight, viewWidth, viewHeight;
        int width, height;
    };
    const Case cases[] = {
        {1600, 900, 800, 600, 800, 450}, // wider than the view at full height: fitted to the width
        {1600, 900, 400, 800, 400, 225}, // a tall view: fitted to the width
        {1600, 900, 1600, 600, 1066, 600}, // a wide view: full height
        {1600, 900, 0, 0, 0, 0},
        {0, 0, 300, 200, 300, 200}, // no screen size: the picture fills the view
    };
    for (const Case& c : cases)
    {
        const SceneView::ImageSize image = SceneView::FitImage(c.screenWidth, c.screenHeight, c.viewWidth, c.viewHeight);
        EXPECT_EQ(image.width, c.width) << c.viewWidth << "x" << c.viewHeight;
        EXPECT_EQ(image.height, c.height) << c.viewWidth << "x" << c.viewHeight;
    }
}
} // namespace
