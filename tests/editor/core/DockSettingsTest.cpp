/*
 * Feeds hand-written "[Dock]" text to ImGui's settings loader and checks the dockspaces, nodes and
 * links that come of it, and the text written back from them. Read puts a text in, Dockspaces()
 * shows the result and Written gives the text to compare. The dockspaces are shared state outside
 * the fixture, so a test that reads several texts calls ShutdownDock between them. The tests cover
 * exact round trips, values held to their range, sections that are passed over and layouts that
 * are dropped whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include <imgui_internal.h>

#include "editor/core/Dock.h"

namespace
{
using namespace OrvelEditor;

// The "Dock" sections through ImGui's own settings reader, on a bare context with no file.
class DockSettingsTest : public ::testing::Test
{
protected:
    DockSettingsTest()
    {
        // The context comes first, as ImGui keeps its settings handlers in it. Without an ini name
        // ImGui neither loads nor saves a file by itself, and the 1280 by 720 display is the bound
        // that the clamping tests expect.
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().DisplaySize = ImVec2(1280, 720);
        RegisterDockSettingsHandler();
    }
    ~DockSettingsTest() override
    {
        // The dockspaces go while the context still stands, and the next test starts with none.
        ShutdownDock();
        ImGui::DestroyContext();
    }

    static std::string Written()
    {
        ImGuiTextBuffer buffer;
        DockSettingsWriteAll(&buffer);
        // Copied into a string, since the characters belong to the buffer, which ends here.
        return buffer.c_str();
    }
    static void Read(const std::string& text) { ImGui::LoadIniSettingsFromMemory(text.c_str(), text.size()); }
    // A file that cannot be opened gives an empty text and no error, so the failure shows up in
    // the checks of the calling test.
    static std::string File(const char* name)
    {
        std::ifstream file(std::string(KM_SOURCE_DIR "/tests/data/bad-inputs/") + name);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

// A horizontal split (node 2) of a group of two tabs on the left and one panel on the right.
const char* const layout = "[Dock][panel:EditorSystemDock]\n"
                           "[Dock][Size:4]\n"
                           "[Dock][Dock:0]\nlabel=Scene##1##EditorSystemDock\nx=0\ny=20\nsize_x=400\nsize_y=580\n"
                           "active=1\nopened=1\nlocation=\nstatus=0\nprev=-1\nnext=3\nchild0=-1\nchild1=-1\nparent=2\n"
                           "[Dock][Dock:1]\nlabel=Inspector##7##EditorSystemDock\nx=400\ny=20\nsize_x=600\n"
                           "size_y=580\nactive=1\nopened=1\nlocation=\nstatus=0\nprev=-1\nnext=-1\nchild0=-1\n"
                           "child1=-1\nparent=2\n"
                           "[Dock][Dock:2]\nlabel=\nx=0\ny=20\nsize_x=1000\nsize_y=580\nactive=1\nopened=0\n"
                           "location=\nstatus=0\nprev=-1\nnext=-1\nchild0=0\nchild1=1\nparent=-1\n"
                           "[Dock][Dock:3]\nlabel=Console##1##EditorSystemDock\nx=0\ny=20\nsize_x=400\nsize_y=580\n"
                           "active=0\nopened=0\nlocation=12\nstatus=1\nprev=0\nnext=-1\nchild0=-1\nchild1=-1\n"
                           "parent=2\n";

TEST_F(DockSettingsTest, ALayoutReadBackIsWrittenOutTheSame)
{
    Read(layout);
    ASSERT_EQ(Dockspaces().size(), 1u);
    const Dockspace& dockspace = Dockspaces().at("EditorSystemDock");
    ASSERT_EQ(dockspace.nodes.Size, 4);
    DockNode* const* n = dockspace.nodes.Data;
    EXPECT_EQ(n[0]->label, "Scene##1##EditorSystemDock");
    // The id is not part of the text; it is hashed from the label with seed 0.
    EXPECT_EQ(n[0]->id, ImHashStr("Scene##1##EditorSystemDock", 0, 0));
    // Indices in the text become pointers: next=3 in node 0 and prev=0 in node 3 tie the two tabs
    // together.
    EXPECT_EQ(n[0]->nextTab, n[3]);
    EXPECT_EQ(n[3]->prevTab, n[0]);
    // Only the first tab of the group is a child of the split. Node 3 also names the split as its
    // parent, but is reached through the tab list.
    EXPECT_EQ(n[2]->children[0], n[0]);
    EXPECT_EQ(n[2]->children[1], n[1]);
    EXPECT_EQ(n[1]->parent, n[2]);
    EXPECT_TRUE(n[2]->label.empty());
    EXPECT_STREQ(n[3]->location, "12");
    EXPECT_EQ(n[3]->status, DockStatus_Floating);
    EXPECT_FALSE(n[3]->opened);
    EXPECT_EQ(n[1]->pos.x, 400.0f);
    EXPECT_EQ(n[1]->size.y, 580.0f);
    // The coordinates are whole numbers within the display, so neither clamping nor truncation
    // alters them and the texts can match exactly.
    EXPECT_EQ(Written(), layout);
}

TEST_F(DockSettingsTest, PositionsAreWrittenTruncatedAndDockspacesInNameOrder)
{
    // Made in the order b, B but written B first, because upper case sorts before lower case.
    Dockspaces()["b"].FindOrCreateNode("P##b", true);
    DockNode* node = Dockspaces()["B"].FindOrCreateNode("Q##B", false);
    // Truncation goes towards zero, so -3.7 becomes -3 and not -4. The negative value also shows
    // that writing does not clamp to the screen as reading does.
    node->pos = ImVec2(10.9f, -3.7f);
    node->size = ImVec2(200.5f, 100.0f);
    std::strcpy(node->location, "03");
    const std::string text = Written();
    EXPECT_EQ(text.substr(0, text.find("[Dock][panel:b]")),
              "[Dock][panel:B]\n[Dock][Size:1]\n[Dock][Dock:0]\nlabel=Q##B\nx=10\ny=-3\nsize_x=200\nsize_y=100\n"
              "active=1\nopened=0\nlocation=03\nstatus=0\nprev=-1\nnext=-1\nchild0=-1\nchild1=-1\nparent=-1\n");
}

TEST_F(DockSettingsTest, LinesAreReadByTheirRules)
{
    struct Case
    {
        // One line added to the section of node 1, and what must hold for that node afterwards.
        const char* line;
        std::function<bool(const DockNode&, const Dockspace&)> holds;
    };
    const std::string longText(64, 'x');
    // With five nodes, parent=7 is out of range and reads as no parent. Any status but 0, 1 or 2
    // is expected to read as floating, an empty label leaves the earlier "P##S" in place, and a
    // location of 19 digits is cut to 15.
    const Case cases[] = {
        {"child0=-1", [](const DockNode& n, const Dockspace&) { return n.children[0] == nullptr; }},
        {"parent=7", [](const DockNode& n, const Dockspace&) { return n.parent == nullptr; }},
        {"active=5", [](const DockNode& n, const Dockspace&) { return n.active; }},
        {"active=0", [](const DockNode& n, const Dockspace&) { return !n.active; }},
        {"status=0", [](const DockNode& n, const Dockspace&) { return n.status == DockStatus_Docked; }},
        {"status=2", [](const DockNode& n, const Dockspace&) { return n.status == DockStatus_Dragged; }},
        {"status=9", [](const DockNode& n, const Dockspace&) { return n.status == DockStatus_Floating; }},
        // Positions and sizes are held to the screen.
        {"x=99999999999", [](const DockNode& n, const Dockspace&) { return n.pos.x == 1280.0f; }},
        {"y=-40", [](const DockNode& n, const Dockspace&) { return n.pos.y == 0.0f; }},
        {"size_x=-2147483648", [](const DockNode& n, const Dockspace&) { return n.size.x == 0.0f; }},
        {"size_y=900", [](const DockNode& n, const Dockspace&) { return n.size.y == 720.0f; }},
        {"label=Tab^rest", [](const DockNode& n, const Dockspace&) { return n.label == "Tab"; }},
        {"label=", [](const DockNode& n, const Dockspace&) { return n.label == "P##S"; }},
        {"location=1230123012301230123", [](const DockNode& n, const Dockspace&) {
             return std::string(n.location) == "123012301230123"; }},
        {"opened=1", [](const DockNode& n, const Dockspace&) { return n.opened; }},
        {"unknown=1", [](const DockNode& n, const Dockspace&) { return !n.opened && n.label == "P##S"; }},
    };
    for (const Case& c : cases)
    {
        // Size sections append to a dockspace that already exists, so without this node 1 would
        // carry over the values of the earlier cases.
        ShutdownDock();
        // Labelled, so that the node may be docked.
        Read(std::string("[Dock][panel:S]\n[Dock][Size:5]\n[Dock][Dock:1]\nlabel=P##S\n") + c.line + "\n");
        const Dockspace& dockspace = Dockspaces().at("S");
        EXPECT_TRUE(c.holds(*dockspace.nodes[1], dockspace)) << c.line;
    }
    // A value of 64 characters or more is not read at all.
    ShutdownDock();
    Read("[Dock][panel:S]\n[Dock][Size:1]\n[Dock][Dock:0]\nlabel=" + longText + "\n");
    EXPECT_TRUE(Dockspaces().at("S").nodes[0]->label.empty());
}

TEST_F(DockSettingsTest, SectionsOutsideTheirDockspaceOrRangeReadNothing)
{
    // "Lost" comes before any dockspace is named. The two sizes then make 2 + 3 = 5 nodes,
    // numbered 0 to 4, so 5 and -1 are out of range, and "Other" is not a kind of section that is
    // read.
    Read("[Dock][Dock:0]\nlabel=Lost\n"
         "[Dock][panel:S]\n[Dock][Size:2]\n[Dock][Size:3]\n"
         "[Dock][Dock:5]\nlabel=Beyond\n[Dock][Dock:-1]\nlabel=Negative\n[Dock][Other:1]\nlabel=Other\n"
         "[Dock][Dock:4]\nlabel=Last\nprev=0\n[Dock][Dock:0]\nlabel=First\nnext=4\n");
    ASSERT_EQ(Dockspaces().size(), 1u);
    const Dockspace& dockspace = Dockspaces().at("S");
    // Two size sections append: five nodes, and links reach across both.
    ASSERT_EQ(dockspace.nodes.Size, 5);
    EXPECT_EQ(dockspace.nodes[4]->label, "Last");
    // Node 4 names node 0 before the section of node 0 is read; the link holds because the size
    // sections have already made both.
    EXPECT_EQ(dockspace.nodes[4]->prevTab, dockspace.nodes[0]);
    EXPECT_EQ(dockspace.nodes[0]->label, "First");
    // Node 1 would be labelled "Other" if the kind of the section were ignored.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(dockspace.nodes[i]->label.empty()) << i;
    // Nodes without a section keep their defaults: a size of -1 and floating.
    EXPECT_EQ(dockspace.nodes[1]->size.x, -1.0f);
    EXPECT_EQ(dockspace.nodes[1]->status, DockStatus_Floating);
}

TEST_F(DockSettingsTest, ADockspaceWhoseLinksDoNotFormATreeOrThatPlacesAPanelWithoutALabelIsDropped)
{
    // A missing label is only a fault where the panel is placed: the test above keeps unlabelled
    // nodes that float outside any tab group.
    const char* const broken[] = {
        // A split that is its own child.
        "[Dock][panel:S]\n[Dock][Size:2]\n[Dock][Dock:0]\nchild0=0\nchild1=1\n[Dock][Dock:1]\nparent=0\n",
        // Two nodes that are each other's parent.
        "[Dock][panel:S]\n[Dock][Size:2]\n[Dock][Dock:0]\nparent=1\n[Dock][Dock:1]\nparent=0\n",
        // A tab list that runs in a circle.
        "[Dock][panel:S]\n[Dock][Size:2]\n[Dock][Dock:0]\nnext=1\nprev=1\n[Dock][Dock:1]\nnext=0\nprev=0\n",
        // Panels without a label: docked, dragged, and floating in a tab group.
        "[Dock][panel:S]\n[Dock][Size:1]\n[Dock][Dock:0]\nstatus=0\n",
        "[Dock][panel:S]\n[Dock][Size:1]\n[Dock][Dock:0]\nstatus=2\n",
        "[Dock][panel:S]\n[Dock][Size:2]\n[Dock][Dock:0]\nlabel=A##S\nnext=1\n[Dock][Dock:1]\nprev=0\n",
    };
    for (const char* text : broken)
    {
        ShutdownDock();
        Read(text);
        EXPECT_EQ(Dockspaces().count("S"), 0u) << text;
    }
    ShutdownDock();
    // The counterpart to the broken texts: a sound tree passes the same check and is kept.
    Read(layout);
    EXPECT_EQ(Dockspaces().count("EditorSystemDock"), 1u);
}

// A number beyond an int reads as the screen's edge and is written back as such.
TEST_F(DockSettingsTest, APositionBeyondAnIntIsWrittenBackAtTheScreensEdge)
{
    Read(File("dock-position-int-max.ini"));
    EXPECT_EQ(Dockspaces().at("").nodes[0]->pos.y, 720.0f);
    const std::string text = Written();
    // Only the first lines of the node are compared. The sizes of -1 are the defaults, since a
    // negative size that is read becomes 0.
    EXPECT_NE(text.find("[Dock][Dock:0]\nlabel=\nx=0\ny=720\nsize_x=-1\nsize_y=-1\n"), std::string::npos) << text;
}

TEST_F(DockSettingsTest, AHugeNodeCountIsCapped)
{
    // Without the cap this one line would ask for two billion nodes.
    Read("[Dock][panel:S]\n[Dock][Size:2000000000]\n");
    EXPECT_EQ(Dockspaces().at("S").nodes.Size, 4096);
}
} // namespace
