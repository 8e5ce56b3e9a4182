// A prefab of the game opened for editing beside the first level, in a real window with OpenGL: the
// Prefab Editor shows it framed in its picture, and the mouse over the picture moves its camera.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/windows/PrefabView.h"
#include "editor/windows/ProjectView.h"
#include "platform/Gl.h"
#include "tests/editor/level/LevelEditorFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::PrefabView;

class LevelPrefabViewTest : public LevelEditorFixture
{
protected:
    void SetUp() override
    {
        if (!UseRealWindow())
            GTEST_SKIP() << "no display";
        LevelEditorFixture::SetUp();
    }

    // What the prefab view's last picture shows: its size and the box of its pixels that are not
    // the black background.
    struct Picture
    {
        int width = 0;
        int height = 0;
        int left = 0, top = 0, right = -1, bottom = -1; // the lit box, in picture pixels (rows bottom-up)
        int LitWidth() const { return right - left + 1; }
        int LitHeight() const { return bottom - top + 1; }
    };
    static Picture Read(const PrefabView& view)
    {
        Picture picture;
        glBindTexture(GL_TEXTURE_2D, view.pictureTexture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &picture.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &picture.height);
        std::vector<unsigned char> pixels(static_cast<size_t>(picture.width * picture.height * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        picture.left = picture.width;
        picture.top = picture.height;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                const unsigned char* p = &pixels[(static_cast<size_t>(y) * picture.width + x) * 3];
                if (p[0] + p[1] + p[2] < 30)
                    continue;
                picture.left = std::min(picture.left, x);
                picture.right = std::max(picture.right, x);
                picture.top = std::min(picture.top, y);
                picture.bottom = std::max(picture.bottom, y);
            }
        return picture;
    }
};

TEST_F(LevelPrefabViewTest, AnOpenedPrefabIsFramedToFillTheViewAndKeepsTheUsersZoom)
{
    ASSERT_TRUE(Platform::GlContext::Exists());
    // Opened from the Project view, the prefab is shown in the Prefab Editor, closed until then.
    PrefabView& view = *editor().windows.prefabView;
    ASSERT_FALSE(view.open);
    OrvelEditor::Windows::OpenPrefabForEditing("assets/prefabs/Barrel.prefab");
    ASSERT_NE(PrefabView::prefab, nullptr);
    Frame();
    Frame();
    ImGuiWindow* panel = PanelOf("Prefab Editor");
    ASSERT_NE(panel, nullptr) << "the Prefab Editor is not shown";

    // The picture is the window's, with the 72 by 72 barrel in its middle, filling most of the
    // picture's shorter side.
    const Picture framed = Read(view);
    EXPECT_EQ(framed.width, static_cast<int>(panel->Size.x));
    EXPECT_EQ(framed.height, static_cast<int>(panel->Size.y));
    const int shorter = std::min(framed.width, framed.height);
    EXPECT_GT(std::max(framed.LitWidth(), framed.LitHeight()), shorter * 6 / 10)
        << "the barrel is " << framed.LitWidth() << " by " << framed.LitHeight() << " pixels";
    EXPECT_LE(std::max(framed.LitWidth(), framed.LitHeight()), shorter);
    EXPECT_NEAR((framed.left + framed.right) / 2, framed.width / 2, 2);
    EXPECT_NEAR((framed.top + framed.bottom) / 2, framed.height / 2, 2);
    EXPECT_EQ(editor().sceneCamera.orthographicSize, OrvelEngine::EditorCamera().orthographicSize)
        << "the scene's camera moved";

    // A zoom of the user's stays; the next prefab opened is framed afresh, and brought to the
    // front of its group.
    editor().prefabCamera.orthographicSize *= 2.0f;
    Frame();
    const Picture zoomed = Read(view);
    EXPECT_NEAR(zoomed.LitHeight(), framed.LitHeight() / 2, 2);
    Show("Scene");
    ASSERT_EQ(PanelOf("Prefab Editor"), nullptr);
    OrvelEditor::Windows::OpenPrefabForEditing("assets/prefabs/Coin.prefab");
    Frame();
    Frame();
    ASSERT_NE(PanelOf("Prefab Editor"), nullptr) << "the Prefab Editor stays behind the Scene";
    const Picture coin = Read(view);
    EXPECT_GT(std::max(coin.LitWidth(), coin.LitHeight()), shorter * 6 / 10);
}

TEST_F(LevelPrefabViewTest, OverItsPictureTheWheelZoomsAndARightDragPansThePrefabCamera)
{
    editor().windows.prefabView->open = true;
    OrvelEditor::Windows::OpenPrefabForEditing("assets/prefabs/Barrel.prefab");
    Show("Prefab Editor");
    ImGuiWindow* panel = PanelOf("Prefab Editor");
    ASSERT_NE(panel, nullptr);
    const ImVec2 middle(panel->Pos.x + panel->Size.x * 0.5f, panel->Pos.y + panel->Size.y * 0.5f);
    OrvelEngine::EditorCamera& camera = editor().prefabCamera;
    const OrvelEngine::EditorCamera scene = editor().sceneCamera;

    const float size = camera.orthographicSize;
    Wheel(middle, 1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, size * 0.9f);

    // The world follows the mouse, and a drag is no click: the options stay shut.
    const Vector2 at = camera.position;
    Post(Platform::WM_RBUTTONDOWN, 0, middle);
    Frame();
    MouseTo(ImVec2(middle.x + 40.0f, middle.y + 20.0f));
    Post(Platform::WM_RBUTTONUP, 0, ImVec2(middle.x + 40.0f, middle.y + 20.0f));
    Frame();
    const float unitsPerPixel = camera.orthographicSize * 2.0f / static_cast<float>(static_cast<int>(panel->Size.y));
    EXPECT_NEAR(camera.position.x, at.x - 40.0f * unitsPerPixel, 0.01f);
    EXPECT_NEAR(camera.position.y, at.y + 20.0f * unitsPerPixel, 0.01f);
    EXPECT_EQ(TopPopup(), nullptr) << "the drag opened the options";
    EXPECT_EQ(editor().sceneCamera.orthographicSize, scene.orthographicSize);
    EXPECT_EQ(editor().sceneCamera.position.x, scene.position.x);
    EXPECT_EQ(editor().sceneCamera.position.y, scene.position.y);

    // A right click opens them.
    Post(Platform::WM_RBUTTONDOWN, 0, middle);
    Frame();
    Post(Platform::WM_RBUTTONUP, 0, middle);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(GImGui->OpenPopupStack.back().PopupId, Id(panel->ID, "Prefab Options"));
}
} // namespace EditorTests
