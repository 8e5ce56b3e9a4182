/*
 * Drives the editor's project view with simulated mouse and keyboard input and checks what it
 * draws, what its menus do and what a dragged file turns into. The fixtures choose the working
 * directory before the editor starts, since the view takes its asset root from there. Tests find
 * tree nodes by their ImGui IDs, but find listed entries by sweeping the mouse until the view
 * reports the wanted name. The last test needs a real OpenGL window, where it reads pixels back to
 * see that thumbnails were drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "editor/windows/FieldEditors.h"
#include "editor/windows/PrefabView.h"
#include "editor/windows/ProjectView.h"
#include "engine/ui/Image.h"
#include "platform/Gl.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::PrefabView;
using OrvelEditor::Windows::ProjectView;

// The editor run from a folder below one named "myassets", over a small asset tree with a
// directory link back up to the asset folder.
class ProjectViewTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        // The parent folder's name ends in "assets" too, so a path cut at the first "assets" in
        // its text would come out wrong. The expected results below, such as
        // "assets/prefabs/Player.prefab", hold only if the cut is made at the inner folder.
        work = std::string(folder) + "/myassets/work";
        const std::string assets = work + "/assets";
        File::WriteAllText(String(assets + "/prefabs/Player.prefab"),
                           "{\"name\": \"Player\", \"active\": true, \"components\": []}");
        File::WriteAllText(String(assets + "/prefabs/bad.prefab"), "{ not json");
        File::WriteAllText(String(assets + "/prefabs/enemies/playerghost.prefab"), "{}");
        File::WriteAllText(String(assets + "/sprites/ui/button.dds"), "not a texture");
        File::WriteAllText(String(assets + "/sprites/100%s.txt"), "");
        std::filesystem::create_directory_symlink(assets, assets + "/prefabs/loop");
        // The files are written and the directory is changed before HierarchyFixture::SetUp, so
        // the editor starts with the finished tree as its root. The working directory belongs to
        // the whole process, which is why TearDown puts it back.
        ASSERT_EQ(chdir(work.c_str()), 0);
        HierarchyFixture::SetUp();
        view().open = true;
        Frame();
        Show("Project");
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    static ProjectView& view() { return *editor().windows.projectView; }
    static ImGuiWindow* Panel() { return PanelOf("Project"); }

    // Moves the mouse over the panel until the project view reports the entry named name hovered.
    static std::optional<ImVec2> Hover(const std::string& name, bool folderNode = false)
    {
        ImGuiWindow* panel = Panel();
        if (panel == nullptr)
            return std::nullopt;
        // The sweep goes row by row in steps of 12 by 8 pixels, so an entry smaller than that
        // could be missed. A frame runs after every move, because the view updates its hovered
        // paths while drawing. The first match by file name wins, whatever folder it lies in.
        for (float y = panel->Pos.y + 4.0f; y < panel->Pos.y + panel->Size.y; y += 8.0f)
            for (float x = panel->Pos.x + 4.0f; x < panel->Pos.x + panel->Size.x; x += 12.0f)
            {
                MoveTo(ImVec2(x, y));
                Frame();
                const stde::shared_ptr<std::filesystem::path>& hovered = folderNode ? view().hoveredFolder : view().hoveredFile;
                // A matching path is not enough: ImGui must also have a widget under the mouse at
                // this moment, so that the returned point can be clicked.
                if (hovered != nullptr && hovered->filename().string() == name && GImGui->HoveredId != 0)
                    return ImVec2(x, y);
            }
        return std::nullopt;
    }

    // Right-clicks on the panel and returns the menu's text.
    static std::string MenuAt(const ImVec2& point)
    {
        ImGuiWindow* menu = PopupAt(point);
        return menu != nullptr ? TextIn(*menu->DrawList) : std::string();
    }

    char previous[4096];
    std::string work;
};

TEST_F(ProjectViewTest, TheTreeListsAFolderAndTheFilterSearchesItsSubtreeWithoutFollowingLinks)
{
    const std::string assets = work + "/assets";
    EXPECT_EQ(view().root, std::filesystem::path(assets));
    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, assets.c_str()), Panel()));       // opens the root
    // A node's ID is made from its full path and seeded with its parent's ID, hence the nested Id
    // calls. The root has to be opened first, or this child is not there to click.
    ASSERT_TRUE(ClickWidget(Id(Id(Panel()->ID, assets.c_str()), (assets + "/prefabs").c_str()), Panel()));
    EXPECT_EQ(*view().currentFolder, std::filesystem::path(assets + "/prefabs"));
    std::string shown = TextIn(*Panel()->DrawList);
    EXPECT_NE(shown.find("Player.prefab"), std::string::npos) << shown;
    EXPECT_NE(shown.find("enemies"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("playerghost"), std::string::npos) << shown;

    // Upper case on purpose matches both "Player" and "playerghost", so the search ignores case.
    // The second file lies in "enemies", one level below the current folder.
    std::snprintf(view().filter, sizeof view().filter, "PLAYER");
    Frame();
    shown = TextIn(*Panel()->DrawList);
    EXPECT_NE(shown.find("Player.prefab"), std::string::npos) << shown;
    EXPECT_NE(shown.find("playerghost.prefab"), std::string::npos) << shown;
    // Through the link the same files would show again.
    EXPECT_EQ(shown.find("playerghost.prefab"), shown.rfind("playerghost.prefab")) << shown;

    // A file name reaches the screen as typed; a texture that does not load shows no thumbnail.
    std::snprintf(view().filter, sizeof view().filter, "%s", "");
    ASSERT_TRUE(ClickWidget(Id(Id(Panel()->ID, assets.c_str()), (assets + "/sprites").c_str()), Panel()));
    shown = TextIn(*Panel()->DrawList);
    EXPECT_NE(shown.find("100%s.txt"), std::string::npos) << shown;
}

TEST_F(ProjectViewTest, TheMenuLoadsAPrefabKeepsTheEditorOnBadJsonAndCreatesOneInAPrefabFolder)
{
    const std::string assets = work + "/assets";
    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, assets.c_str()), Panel()));
    ASSERT_TRUE(ClickWidget(Id(Id(Panel()->ID, assets.c_str()), (assets + "/prefabs").c_str()), Panel()));

    const std::optional<ImVec2> player = Hover("Player.prefab");
    ASSERT_TRUE(player.has_value());
    ImGuiWindow* menu = PopupAt(*player);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickWidget(Id(menu->ID, "Load Prefab##load prefab"), menu));
    ASSERT_NE(PrefabView::prefab, nullptr);
    EXPECT_EQ(PrefabView::prefab->name(), "Player");
    // The path is relative to the working directory, although the view's root is absolute.
    EXPECT_EQ(PrefabView::savePath, "assets/prefabs/Player.prefab");

    const std::optional<ImVec2> bad = Hover("bad.prefab");
    ASSERT_TRUE(bad.has_value());
    menu = PopupAt(*bad);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickWidget(Id(menu->ID, "Load Prefab##load prefab"), menu));
    // The failed load leaves the earlier prefab in place and reports the file in the log.
    EXPECT_EQ(PrefabView::prefab->name(), "Player");
    EXPECT_NE(Log().find("bad.prefab is not valid JSON"), String::npos);

    // A tree folder named after prefabs offers a new prefab there.
    const std::optional<ImVec2> folderNode = Hover("prefabs", true);
    ASSERT_TRUE(folderNode.has_value());
    menu = PopupAt(*folderNode);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ClickWidget(Id(menu->ID, "Create Prefab##create prefab"), menu));
    // The chosen folder waits here, with its closing slash, while the popup asks for a name;
    // "crate" then ends up as "assets/prefabs/crate.prefab". Once the file is written the pending
    // action is cleared.
    EXPECT_EQ(view().pendingArgument, "assets/prefabs/");
    ImGuiWindow* naming = TopPopup();
    ASSERT_NE(naming, nullptr);
    ASSERT_TRUE(ClickWidget(Id(naming->ID, "Prefab Name"), naming));
    Type("crate");
    PressReturn();
    Frame();
    EXPECT_TRUE(std::filesystem::exists(assets + "/prefabs/crate.prefab"));
    EXPECT_EQ(view().pendingAction, nullptr);
}

TEST_F(ProjectViewTest, AnEntryDraggedOntoASpriteFieldNamesTheAssetBelowTheAssetFolder)
{
    const std::string assets = work + "/assets";
    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, assets.c_str()), Panel()));
    ASSERT_TRUE(ClickWidget(Id(Id(Panel()->ID, assets.c_str()), (assets + "/sprites").c_str()), Panel()));
    // A folder in the listing is reported through hoveredFile, like a file; hoveredFolder is for
    // nodes of the tree.
    const std::optional<ImVec2> ui = Hover("ui");
    ASSERT_TRUE(ui.has_value());
    Click(*ui);
    const std::optional<ImVec2> button = Hover("button.dds");
    ASSERT_TRUE(button.has_value());
    // Its bytes are no texture: the entry keeps the plain file icon.
    ASSERT_TRUE(view().thumbnails.ContainsKey("button.dds"));
    EXPECT_EQ(view().thumbnails.At("button.dds"), nullptr);
    // The button stays down while the mouse moves 20 pixels each way, past ImGui's drag threshold,
    // so the press becomes a drag instead of a click.
    PressRaw({KeyCode::MouseLeft});
    Frame();
    MoveTo(ImVec2(button->x + 20.0f, button->y + 20.0f));
    Frame();
    Frame();
    const ImGuiPayload* payload = ImGui::GetDragDropPayload();
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(payload->IsDataType(OrvelEditor::Windows::FilePathPayload));
    // Copied while the button is still down, as ImGui clears the payload once the drag ends.
    const std::string carried(static_cast<const char*>(payload->Data));
    EXPECT_EQ(carried, assets + "/sprites/ui/button.dds");
    ReleaseRaw({KeyCode::MouseLeft});
    Frame();

    // The panels share a tab group, so the drop lands on the Inspector's field as a drag from outside.
    GameObject* icon = Entity("Icon", {"Image"});
    auto* image = icon->GetComponent<OrvelEngine::UI::Image>();
    Show("Inspector");
    Inspect(icon);
    ASSERT_TRUE(Open(image));
    const std::optional<ImVec2> field = Locate(RowWidget(image, "sprite", "##tags buffer"));
    ASSERT_TRUE(field.has_value());
    DropFile(carried, *field);
    // The field keeps neither the folders up to and including the asset folder nor the extension:
    // ".../myassets/work/assets/sprites/ui/button.dds" becomes "sprites/ui/button".
    EXPECT_STREQ(OrvelEditor::Windows::spriteBuffer, "sprites/ui/button");
}
} // namespace EditorTests

namespace EditorTests
{
// The project view in a real window with OpenGL over the project's own assets, so that ".dds"
// files get thumbnails.
class ProjectPictureTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        if (!UseRealWindow())
            GTEST_SKIP() << "no display";
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(KM_SOURCE_DIR), 0);
        HierarchyFixture::SetUp();
        editor().windows.projectView->open = true;
        Frame();
        Show("Project");
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    char previous[4096] = {};
};

TEST_F(ProjectPictureTest, TheTileFolderShowsItsTexturesAsThumbnails)
{
    ASSERT_TRUE(Platform::GlContext::Exists());
    ProjectView& view = *editor().windows.projectView;
    view.currentFolder = stde::shared_ptr<std::filesystem::path>(
        new std::filesystem::path(view.root / "movra/Game/Environment/Tilemap/Tiles"));
    Frame();
    Frame();
    ImGuiWindow* panel = PanelOf("Project");
    ASSERT_NE(panel, nullptr);

    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The last frame's draw lists are drawn again over black and read from the back buffer with no
    // swap between, since a swap may leave its contents undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    OrvelEditor::EditorSystem::RenderDrawLists(ImGui::GetDrawData());
    glFinish();
    const int x = static_cast<int>(panel->Pos.x);
    const int width = static_cast<int>(panel->Size.x);
    const int height = static_cast<int>(panel->Size.y);
    // ImGui measures y down from the top, OpenGL up from the bottom. With a display 800 high, a
    // panel at y 100 that is 300 high has its lower edge at 800 - 100 - 300 = 400.
    const int y = static_cast<int>(display.y - panel->Pos.y) - height;
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    // Rows are packed without padding to fit the buffer. At the default alignment of 4, a width of
    // 301 would take 904 bytes a row instead of 903 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, std::max(y, 0), width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // brick.dds is listed first: its amber checks show in the listing.
    size_t amber = 0;
    // A pixel such as (200, 120, 40) counts; the black background fails on red, and white text
    // fails on green and blue.
    for (size_t i = 0; i < pixels.size(); i += 3)
        amber += pixels[i] > 180 && pixels[i + 1] > 90 && pixels[i + 1] < 150 && pixels[i + 2] < 80 ? 1 : 0;
    EXPECT_GT(amber, 200u) << "no thumbnail shown";
    EXPECT_TRUE(view.thumbnails.ContainsKey("brick.dds"));
}
} // namespace EditorTests
