#include <gtest/gtest.h>

#include <unistd.h>

#include "editor/core/Command_AddComponent.h"
#include "editor/windows/PrefabView.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::PrefabView;

// The editor run from its own folder, as the program runs from its: new prefabs go to
// "assets/prefabs/" there.
class PrefabViewTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        if (!startFrom.empty())
        {
            ASSERT_EQ(chdir(startFrom.c_str()), 0);
        }
        HierarchyFixture::SetUp();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        editor().windows.prefabView->open = true;
        Frame();
        Show("Prefab Editor");
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    static ImGuiWindow* View() { return PanelOf("Prefab Editor"); }
    static ImVec2 Inside(ImGuiWindow* window)
    {
        return ImVec2(window->Pos.x + window->Size.x * 0.5f, window->Pos.y + window->Size.y * 0.5f);
    }

    // "Create Prefab" in the view's right-click menu: the naming popup, with its field taking keys.
    static ImGuiWindow* NamingPopup()
    {
        ImGuiWindow* options = PopupAt(Inside(View()));
        EXPECT_NE(options, nullptr);
        if (options == nullptr || !ClickWidget(Id(options->ID, "Create Prefab"), options))
            return nullptr;
        ImGuiWindow* naming = TopPopup();
        if (naming == options || !ClickWidget(Id(naming->ID, "Prefab Name"), naming))
            return nullptr;
        return naming;
    }

    static std::string Read(const std::string& path)
    {
        String text;
        return File::TryReadAllText(path, text) ? std::string(text) : std::string("(missing)");
    }

    char previous[4096];
    std::string startFrom; // where the engine starts, when not here
};

TEST_F(PrefabViewTest, TheNamingPopupWritesAnEmptyInactivePrefab)
{
    ASSERT_NE(NamingPopup(), nullptr);
    EXPECT_TRUE(PrefabView::creating);
    Type("crate");
    PressReturn();
    Frame();
    EXPECT_EQ(Read("assets/prefabs/crate.prefab"), "{\n  \"name\": \"crate\",\n  \"activeSelf\": false\n}");
    EXPECT_FALSE(PrefabView::creating);
    EXPECT_EQ(PrefabView::nameBuffer[0], '\0');

    // An empty name is used as typed.
    ASSERT_NE(NamingPopup(), nullptr);
    PressReturn();
    Frame();
    EXPECT_EQ(Read("assets/prefabs/.prefab"), "{\n  \"name\": \"\",\n  \"activeSelf\": false\n}");

    // Escape closes it without writing.
    ASSERT_NE(NamingPopup(), nullptr);
    Type("gone");
    Chord({KeyCode::Escape});
    Frame();
    EXPECT_FALSE(PrefabView::creating);
    EXPECT_EQ(Read("assets/prefabs/gone.prefab"), "(missing)");
}

TEST_F(PrefabViewTest, AnOpenedPrefabIsEditedSavedAndLoadsBackWithTheEdit)
{
    ASSERT_NE(NamingPopup(), nullptr);
    Type("crate");
    PressReturn();
    Frame();
    ASSERT_TRUE(PrefabView::Open("assets/prefabs/crate.prefab"));
    GameObject* prefab = PrefabView::prefab.get();

    // Focused, the view has the hierarchy list the prefab.
    Click(Inside(View()));
    EXPECT_TRUE(PrefabView::IsFocused());
    EXPECT_EQ(hierarchy().root.get(), prefab);
    Undo::Record(stde::shared_ptr<OrvelEditor::Command>(new OrvelEditor::Command_AddComponent(prefab, "BoxCollider2D")));

    ImGuiWindow* options = PopupAt(Inside(View()));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickWidget(Id(options->ID, "Save Prefab"), options));

    const stde::shared_ptr<OrvelEngine::Prefab> loaded = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("prefabs/crate");
    ASSERT_NE(loaded, nullptr);
    GameObject* instance = OrvelEngine::Prefab::Instantiate(loaded, nullptr);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "crate");
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_NE(instance->GetComponent<OrvelEngine::BoxCollider2D>(), nullptr);

    // The hierarchy shows the prefab's tree until the scene view takes the focus.
    Show("Hierarchy");
    EXPECT_NE(TreeText().find("crate"), std::string::npos);
    Show("Scene");
    Click(Inside(PanelOf("Scene")));
    EXPECT_TRUE(hierarchy().root.expired());
}
} // namespace EditorTests

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Gl.h"

namespace EditorTests
{
// The editor in a real window with OpenGL, under the test runner's display.
class PrefabPictureTest : public PrefabViewTest
{
protected:
    void SetUp() override
    {
        if (!UseRealWindow())
            GTEST_SKIP() << "no display";
        // The shaders are found from the source folder, as the game finds them from its own.
        startFrom = KM_SOURCE_DIR;
        PrefabViewTest::SetUp();
    }
};

TEST_F(PrefabPictureTest, AUiPrefabIsFramedInAPictureOfTheWindowsSize)
{
    ASSERT_TRUE(Platform::GlContext::Exists());
    stde::shared_ptr<GameObject> panel(new GameObject("Panel", true));
    OrvelEngine::UI::RectTransform* rect = panel->AddRectTransform();
    rect->SetLocalPosition(Vector2(300.0f, -200.0f)); // framed where it is, not at the world's origin
    rect->SetWidth(40.0f);
    panel->AddComponent<OrvelEngine::UI::Image>()->SetColor(OrvelEngine::Color(1, 0.5f, 0, 1));
    panel->SyncLists();
    PrefabView::prefab = panel;
    Frame();
    Frame();
    PrefabView& view = *editor().windows.prefabView;
    ASSERT_NE(view.pictureTexture, 0u);

    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, view.pictureTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, static_cast<int>(View()->Size.x));
    EXPECT_EQ(height, static_cast<int>(View()->Size.y));
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The 40 by 100 panel, in its colour, in the middle; it spans four fifths of the picture's
    // height, or of its width when the picture is narrower than the panel.
    int rows = 0;
    int columns = 0;
    for (int y = 0; y < height; ++y)
        rows += pixels[(static_cast<size_t>(y) * width + width / 2) * 3] > 200 ? 1 : 0;
    for (int x = 0; x < width; ++x)
        columns += pixels[(static_cast<size_t>(height / 2) * width + x) * 3] > 200 ? 1 : 0;
    const float pixelsPerUnit = std::min(0.8f * height / 100.0f, 0.8f * width / 40.0f);
    EXPECT_NEAR(rows, 100.0f * pixelsPerUnit, 2.0f);
    EXPECT_NEAR(columns, 40.0f * pixelsPerUnit, 2.0f);
    const size_t middle = (static_cast<size_t>(height / 2) * static_cast<size_t>(width) + static_cast<size_t>(width / 2)) * 3;
    EXPECT_GT(pixels[middle], 200) << "the panel is not at the picture's centre";

    // An entity without a Transform (a new, empty prefab) has nothing to draw.
    PrefabView::prefab.reset(new GameObject("Empty", false));
    Frame();
    EXPECT_EQ(view.pictureTexture, 0u);
}
} // namespace EditorTests
