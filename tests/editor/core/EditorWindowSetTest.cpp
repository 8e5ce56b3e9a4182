/*
 * Checks the editor's set of windows and the docking layer that shows them. The fixture starts an
 * editor before each test, and a call to Frame() then draws the windows into the dockspace named
 * "EditorSystemDock". A dock label is the window's title followed by "##" and the dockspace name,
 * which is how the tests get from a window to its dock node. The set only observes its windows, so
 * an entry has to be locked before use and can expire. The last test leaves the editor's frame
 * aside and calls the dock functions by hand between NewFrame and Render.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <imgui_internal.h>

#include "editor/core/Dock.h"
#include "editor/core/Window.h"
#include "editor/windows/About.h"
#include "editor/windows/ProjectView.h"
#include "engine/runtime/EditorState.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
class EditorWindowSetTest : public EditorFixture
{
protected:
    EditorWindowSetTest() { StartEditor(); }

    // Locks each entry and skips those that have expired, so the result holds the titles of living
    // windows in list order and can be shorter than the list.
    static std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (const stde::observer_ptr<OrvelEditor::Window>& entry : editor().windows.windows)
            if (stde::shared_ptr<OrvelEditor::Window> window = entry.lock())
                titles.push_back(window->title);
        return titles;
    }
};

TEST_F(EditorWindowSetTest, TheThirteenWindowsAreNumberedInCreationOrderWithTheirStartingOpenFlags)
{
    const std::pair<const char*, bool> expected[] = {
        {"Console##0", true},          {"Scene##1", true},         {"Hierarchy##2", true},
        {"About OrvelEngine##3", false}, {"Profiler##4", false},   {"Project##5", false},
        {"Inspector##6", true},        {"Prefab Editor##7", false}, {"Tilemap Palette##8", false},
        {"Animation##9", false},       {"Sprite Animation##10", false}, {"Animator##11", false},
        {"History##12", false},
    };
    const OrvelEditor::EditorWindowSet& set = editor().windows;
    ASSERT_EQ(set.windows.Count(), 13u);
    // Numbering starts at 0, so after thirteen windows the counter stands at the last number given
    // out, 12, and not at the count.
    EXPECT_EQ(set.counter, 12);
    for (uint64_t i = 0; i < 13; ++i)
    {
        // The number in a title is also the index in the list: entry 6 is "Inspector##6".
        // Inserting a window in the middle shifts every later title, and with it the dock labels
        // that saved layouts refer to.
        stde::shared_ptr<OrvelEditor::Window> window = set.windows[i].lock();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->title, expected[i].first);
        EXPECT_EQ(window->open, expected[i].second) << expected[i].first;
    }
    // The About window can be reached both through its own pointer and as entry 3. Both must lead
    // to the same object.
    EXPECT_EQ(set.about.get(), set.windows[3].lock().get());
    EXPECT_FALSE(set.showDemo);
}

TEST_F(EditorWindowSetTest, OpenWindowsAreDrawnInTheHostWindowUnderTheirDockLabels)
{
    // Docked windows are panels of the host's dockspace, known by their dock labels.
    auto opened = [](const char* label) {
        for (const OrvelEditor::DockNode* node : OrvelEditor::Dockspaces().at("EditorSystemDock").nodes)
            if (node->label == label)
                return node->opened;
        // A label without a node gives false as well, so the check on History below passes whether
        // its panel is closed or does not exist yet.
        return false;
    };
    Frame();
    EXPECT_NE(ImGui::FindWindowByName("EditorSystemDock"), nullptr);
    EXPECT_TRUE(opened("Console##0##EditorSystemDock"));
    EXPECT_TRUE(opened("Inspector##6##EditorSystemDock"));
    EXPECT_FALSE(opened("History##12##EditorSystemDock"));

    for (const stde::observer_ptr<OrvelEditor::Window>& entry : editor().windows.windows)
        entry.lock()->open = true;
    // With every window and the demo open, this one frame runs the drawing code of all of them,
    // including those that start closed.
    editor().windows.showDemo = true;
    Frame();
    EXPECT_TRUE(opened("History##12##EditorSystemDock"));
    EXPECT_TRUE(opened("Profiler##4##EditorSystemDock"));
}

TEST_F(EditorWindowSetTest, WithoutASavedLayoutTheMainWindowsAreDockedSideBySideAndShown)
{
    // No layout was loaded before this first frame, so the default one is built during it.
    Frame();
    const OrvelEditor::Dockspace& dockspace = OrvelEditor::Dockspaces().at("EditorSystemDock");
    auto panel = [&dockspace](const std::string& title) -> const OrvelEditor::DockNode* {
        for (const OrvelEditor::DockNode* node : dockspace.nodes)
            if (node->label == title + "##EditorSystemDock")
                return node;
        // Null means that no panel has this label. The callers assert on it before they read any
        // member.
        return nullptr;
    };
    const OrvelEditor::DockNode* hierarchy = panel("Hierarchy##2");
    const OrvelEditor::DockNode* scene = panel("Scene##1");
    const OrvelEditor::DockNode* inspector = panel("Inspector##6");
    const OrvelEditor::DockNode* project = panel("Project##5");
    const OrvelEditor::DockNode* console = panel("Console##0");
    // The console is left out here because it shares a tab group with the project panel and is not
    // the tab in front.
    for (const OrvelEditor::DockNode* shown : {hierarchy, scene, inspector, project})
    {
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->status, OrvelEditor::DockStatus_Docked) << shown->label;
        EXPECT_TRUE(shown->active) << shown->label;
        EXPECT_TRUE(shown->opened) << shown->label;
        EXPECT_GT(shown->size.x, 60.0f) << shown->label;
        EXPECT_GT(shown->size.y, 60.0f) << shown->label;
    }
    // The project window starts closed, as the first test shows, so it is the default layout that
    // opened it.
    EXPECT_TRUE(editor().windows.projectView->open);
    ASSERT_NE(console, nullptr);
    // The console is the tab right behind the project panel. Being inactive, it is checked by its
    // link and not by its size.
    EXPECT_EQ(console->prevTab, project);
    EXPECT_FALSE(console->active);

    // Left to right: hierarchy, scene over project, inspector, together filling the host area.
    const ImVec2 origin = dockspace.workspacePos;
    const ImVec2 area = dockspace.workspaceSize;
    EXPECT_EQ(hierarchy->pos.x, origin.x);
    EXPECT_EQ(hierarchy->size.y, area.y);
    // Neighbours must meet exactly, without gap or overlap: each panel starts where the one to its
    // left ends, and the last one ends at the right edge of the host area.
    EXPECT_EQ(scene->pos.x, hierarchy->pos.x + hierarchy->size.x);
    EXPECT_EQ(project->pos.x, scene->pos.x);
    EXPECT_EQ(project->pos.y, scene->pos.y + scene->size.y);
    EXPECT_GT(scene->size.y, project->size.y);
    EXPECT_EQ(inspector->pos.x, scene->pos.x + scene->size.x);
    EXPECT_EQ(inspector->pos.x + inspector->size.x, origin.x + area.x);

    // The scene view is drawn, so its picture has a size; the layout stays over later frames.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_GT(OrvelEngine::EditorState::imageWidth, 0);
    EXPECT_EQ(scene->status, OrvelEditor::DockStatus_Docked);
    EXPECT_TRUE(scene->active);
    EXPECT_EQ(project->pos.y, scene->pos.y + scene->size.y);
}

TEST_F(EditorWindowSetTest, ASavedLayoutIsUsedAsItIs)
{
    // A saved layout with a single node: the Scene panel, docked alone, with every link to other
    // nodes set to -1.
    const char* saved = "[Dock][panel:EditorSystemDock]\n[Dock][Size:1]\n"
                        "[Dock][Dock:0]\nlabel=Scene##1##EditorSystemDock\nx=0\ny=20\nsize_x=640\nsize_y=340\n"
                        "active=1\nopened=1\nlocation=\nstatus=0\nprev=-1\nnext=-1\nchild0=-1\nchild1=-1\nparent=-1\n";
    // Must come before the first frame, which is when the default layout would be built if none
    // had been loaded.
    ImGui::LoadIniSettingsFromMemory(saved);
    Frame();
    const OrvelEditor::Dockspace& dockspace = OrvelEditor::Dockspaces().at("EditorSystemDock");
    // The default layout would have opened the project window, so its staying closed shows that
    // the default was not applied on top of the saved one.
    EXPECT_FALSE(editor().windows.projectView->open);
    for (const OrvelEditor::DockNode* node : dockspace.nodes)
        EXPECT_FALSE(node->IsSplit()) << "a split made by the default layout";
}

TEST_F(EditorWindowSetTest, AWindowThatIsGoneLeavesTheDrawListAndTheOthersKeepTheirOrder)
{
    std::vector<std::string> expected = Titles();
    expected.erase(expected.begin() + 3);
    // This pointer keeps the About window alive, while the list only observes it. Resetting it
    // makes entry 3 expire, and the next frame takes the entry out.
    editor().windows.about.reset();
    Frame();
    // Titles() skips expired entries by itself, so only this count proves that the dead entry has
    // really left the list.
    EXPECT_EQ(editor().windows.windows.Count(), 12u);
    EXPECT_EQ(Titles(), expected);
}

TEST_F(EditorWindowSetTest, APanelIsOnlyBegunInsideADockspaceAndWhileOpen)
{
    // ImGui's frame is opened directly instead of through Frame(), so no dockspace is current when
    // the first panel is begun.
    ImGui::NewFrame();
    bool open = true;
    EXPECT_FALSE(OrvelEditor::BeginDock("Loose", &open, 0));
    // EndDock is called after every BeginDock, also when that returned false.
    OrvelEditor::EndDock();

    ImGui::Begin("Host");
    ASSERT_TRUE(OrvelEditor::BeginDockspace());
    bool closed = false;
    EXPECT_FALSE(OrvelEditor::BeginDock("Closed", &closed, 0));
    OrvelEditor::EndDock();
    EXPECT_TRUE(OrvelEditor::BeginDock("Shown", &open, 0));
    // A panel is an ImGui window of its own, named after its label and the host window, joined by
    // "##".
    EXPECT_STREQ(ImGui::GetCurrentWindow()->Name, "Shown##Host");
    OrvelEditor::EndDock();
    OrvelEditor::EndDockspace();
    // Ending the dockspace must leave the host as the current window again, otherwise ImGui::End()
    // would close the wrong one.
    EXPECT_STREQ(ImGui::GetCurrentWindow()->Name, "Host");
    ImGui::End();
    ImGui::Render();

    // A closed panel is turned away before ImGui creates a window for it, so the name is unknown
    // afterwards.
    EXPECT_EQ(ImGui::FindWindowByName("Closed##Host"), nullptr);
}
} // namespace EditorTests
