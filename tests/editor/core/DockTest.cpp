/*
 * Runs the docking code in real ImGui frames without a renderer and checks the tree of tab groups
 * and splits it keeps. Frame draws the given panels inside one host window, which creates their
 * nodes, and Node finds them again by title. Tests then change the tree directly with Detach and
 * Attach, or set the mouse state and run more frames, and look at links, rectangles and status.
 * Dockspaces outlast a frame, so tests that go through several layouts call ShutdownDock first and
 * fetch the host and nodes anew.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include <imgui_internal.h>

#include "core/Debug.h"
#include "editor/core/Dock.h"

namespace
{
using namespace OrvelEditor;

// A bare ImGui context (no engine, no OpenGL) with a full-screen host window "Host" whose dockspace
// holds the panels a test draws.
class DockTest : public ::testing::Test
{
protected:
    DockTest()
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1000, 600);
        // ImGui expects a time step above zero from the second frame on.
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Called for its side effect: it builds the font atlas, which NewFrame requires and which
        // a renderer would normally ask for. The pixels themselves are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    }
    ~DockTest() override
    {
        // The nodes go before the context they were drawn in, and the next test finds no
        // dockspace.
        ShutdownDock();
        ImGui::DestroyContext();
    }

    // One frame; panels draws the panels between BeginDockspace and EndDockspace.
    void Frame(const std::function<void()>& panels)
    {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        // The dockspace takes its name from this window, hence "Host" in the lookups below. NoMove
        // keeps a drag on a splitter from moving the window itself, and NoBringToFrontOnFocus
        // keeps a click from raising it over floating panels.
        ImGui::Begin("Host", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoBringToFrontOnFocus);
        BeginDockspace();
        panels();
        EndDockspace();
        ImGui::End();
        // Render closes the frame but leaves the draw lists and hover state in place, so tests can
        // read them afterwards.
        ImGui::Render();
    }

    // EndDock is called whatever BeginDock returns, so the two stay paired even for a hidden or
    // closed panel. Through open a test can close the panel and open it again.
    static void Panel(const char* title, bool* open = nullptr)
    {
        BeginDock(title, open, 0);
        EndDock();
    }

    // Throws until a first frame has made the dockspace, and must be called again after
    // ShutdownDock.
    static Dockspace& Host() { return Dockspaces().at("Host"); }

    // After a first frame of the panels, B docked to the right of A in the host.
    void DockBRightOfA(const std::function<void()>& panels)
    {
        // The frame creates both nodes and makes B a tab of A's group; B has to leave that group
        // before it can be attached at its side.
        Frame(panels);
        DockNode* b = Node("B");
        Host().Detach(b);
        Host().Attach(b, Node("A"), DropSlot_Right);
    }

    static DockNode* Node(const char* title)
    {
        // Labels carry the name of their dockspace, so "A" is stored as "A##Host", and the id is
        // the hash of that whole label.
        const ImGuiID id = ImHashStr((std::string(title) + "##Host").c_str(), 0, 0);
        for (DockNode* node : Host().nodes)
            if (node->id == id)
                return node;
        // Null if the host has no panel of that title.
        return nullptr;
    }
};

// ImGui refuses a tab without a name, so such a layout once ended the editor at its first frame, on
// every start.
TEST_F(DockTest, ASavedLayoutWithAnUnlabelledDockedPanelIsDroppedWithAWarningAndPanelsDockAfresh)
{
    // The log has to exist before the layout is read, as the warning is looked up in it below.
    OrvelEngine::Debug::Instantiate();
    RegisterDockSettingsHandler();
    std::ifstream file(KM_SOURCE_DIR "/tests/data/bad-inputs/dock-unlabelled-docked-node.ini");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The layout is renamed to the dockspace that Frame draws. Under its own name it would never
    // meet these panels, and the frames below would prove nothing.
    text.replace(text.find("EditorSystemDock"), std::strlen("EditorSystemDock"), "Host");
    ImGui::LoadIniSettingsFromMemory(text.c_str(), text.size());
    EXPECT_EQ(Dockspaces().count("Host"), 0u);
    // The whole log is compared, so a second message would fail the test as well.
    EXPECT_EQ(OrvelEngine::Debug::instance->logText, "WARNING__ : The saved dock layout of Host is dropped (a panel in "
                                                     "its tree has no label); its panels dock afresh\n");
    for (int i = 0; i < 3; ++i)
        Frame([] {
            Panel("Scene");
            Panel("Console");
        });
    // Two nodes and no more: nothing of the dropped layout is left, and the panels have become
    // tabs of one group in the order they were drawn.
    ASSERT_EQ(Host().nodes.Size, 2);
    EXPECT_EQ(Node("Scene")->status, DockStatus_Docked);
    EXPECT_EQ(Node("Scene")->nextTab, Node("Console"));
    OrvelEngine::Debug::Destroy();
}

TEST_F(DockTest, BeginDockOutsideADockspaceDrawsNothing)
{
    // No host window and no BeginDockspace here, so the panel has nothing to belong to.
    ImGui::NewFrame();
    EXPECT_FALSE(BeginDock("Alone", nullptr, 0));
    EndDock(); // must not end any window
    ImGui::Render();
    EXPECT_TRUE(Dockspaces().empty());
}

TEST_F(DockTest, FirstPanelFillsTheWorkspaceAndLaterOnesJoinItAsTabs)
{
    Frame([] {
        Panel("A");
        Panel("B");
        Panel("C");
    });
    Frame([] {
        Panel("A");
        Panel("B");
        Panel("C");
    });
    DockNode* a = Node("A");
    DockNode* b = Node("B");
    DockNode* c = Node("C");
    ASSERT_TRUE(a && b && c);
    // Tabs of one group are linked to each other and need no split node, so three panels make
    // three nodes.
    EXPECT_EQ(Host().nodes.Size, 3);
    for (DockNode* node : {a, b, c})
    {
        // Hidden tabs carry the full rectangle of the group too, and a group that fills the
        // workspace has no parent.
        EXPECT_EQ(node->status, DockStatus_Docked);
        EXPECT_EQ(node->parent, nullptr);
        EXPECT_EQ(node->pos.x, Host().workspacePos.x);
        EXPECT_EQ(node->size.x, Host().workspaceSize.x);
        EXPECT_EQ(node->size.y, Host().workspaceSize.y);
    }
    EXPECT_EQ(a->nextTab, b);
    EXPECT_EQ(b->nextTab, c);
    EXPECT_EQ(c->prevTab, b);
    // The panel attached last is the one shown.
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(b->active);
    EXPECT_TRUE(c->active);
}

TEST_F(DockTest, DroppingOnTheLeftSlotHalvesTheTargetAndPutsThePanelLeft)
{
    Frame([] {
        Panel("A");
        Panel("B");
    });
    Dockspace& host = Host();
    DockNode* a = Node("A");
    DockNode* b = Node("B");
    // Copied before the changes, because attaching B shrinks A's rectangle.
    const ImVec2 pos = a->pos, size = a->size;
    host.Detach(b);
    host.Attach(b, a, DropSlot_Left);

    ASSERT_EQ(host.nodes.Size, 3);
    // The split is a new node added after A and B, hence index 2.
    DockNode* split = host.nodes[2];
    EXPECT_EQ(split->children[0], b);
    EXPECT_EQ(split->children[1], a);
    EXPECT_TRUE(split->IsHorizontal());
    EXPECT_EQ(a->parent, split);
    EXPECT_EQ(b->parent, split);
    EXPECT_FLOAT_EQ(b->pos.x, pos.x);
    EXPECT_FLOAT_EQ(b->size.x, size.x / 2);
    EXPECT_FLOAT_EQ(a->pos.x, pos.x + size.x / 2);
    EXPECT_FLOAT_EQ(a->size.x, size.x / 2);
    // Each panel is now alone in its group, so both are shown, whereas as tabs only one of them
    // was.
    EXPECT_TRUE(a->active);
    EXPECT_TRUE(b->active);
}

TEST_F(DockTest, EachSlotPutsThePanelOnItsSideAndTheFirstChildLeftOrAbove)
{
    struct Case
    {
        int slot;
        bool horizontal;
        bool panelFirst; // the dropped panel is children[0]
    };
    const Case cases[] = {
        {DropSlot_Left, true, true},
        {DropSlot_Right, true, false},
        {DropSlot_Top, false, true},
        {DropSlot_Bottom, false, false},
    };
    for (const Case& c : cases)
    {
        // Starts each slot from a fresh pair of tabs; the host and node pointers of the previous
        // case are gone after this.
        ShutdownDock();
        Frame([] {
            Panel("A");
            Panel("B");
        });
        Dockspace& host = Host();
        DockNode* a = Node("A");
        DockNode* b = Node("B");
        host.Detach(b);
        host.Attach(b, a, c.slot);
        // Found through the parent link, since B sits directly under the split made for it.
        DockNode* split = b->parent;
        ASSERT_NE(split, nullptr) << c.slot;
        EXPECT_EQ(split->IsHorizontal(), c.horizontal) << c.slot;
        EXPECT_EQ(split->children[0], c.panelFirst ? b : a) << c.slot;
        EXPECT_EQ(split->children[1], c.panelFirst ? a : b) << c.slot;
    }
}

TEST_F(DockTest, DetachingOneSideOfASplitRemovesItAndTheOtherTakesItsArea)
{
    Frame([] {
        Panel("A");
        Panel("B");
    });
    Dockspace& host = Host();
    DockNode* a = Node("A");
    DockNode* b = Node("B");
    const ImVec2 pos = a->pos, size = a->size;
    host.Detach(b);
    host.Attach(b, a, DropSlot_Bottom);
    DockNode* split = b->parent;
    // Points the host at the split that is about to be removed, to check that Detach clears this
    // pointer and leaves none to a deleted node.
    host.nextParent = split;

    host.Detach(b);
    // A, B and the split made three nodes. A split with one side left has no purpose, so it goes
    // and A moves up into its place.
    EXPECT_EQ(host.nodes.Size, 2);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(host.nextParent, nullptr);
    EXPECT_FLOAT_EQ(a->pos.y, pos.y);
    EXPECT_FLOAT_EQ(a->size.y, size.y);
    EXPECT_FLOAT_EQ(a->size.x, size.x);
}

TEST_F(DockTest, ClosingADockedPanelAndReopeningItPutsItBackInItsPlace)
{
    // The lambda holds this by reference, so changing it between frames closes and reopens B.
    bool openB = true;
    auto panels = [&] {
        Panel("A");
        Panel("B", &openB);
    };
    DockBRightOfA(panels);
    Dockspace& host = Host();
    DockNode* a = Node("A");
    DockNode* b = Node("B");
    // Drawn once in the split, so that the place recorded next is the one B really has on screen.
    Frame(panels);
    const ImVec2 pos = b->pos, size = b->size;

    openB = false;
    Frame(panels);
    EXPECT_EQ(b->status, DockStatus_Floating);
    // The way back is kept as a path of digits; the right side of the topmost split is the single
    // digit 0.
    EXPECT_STREQ(b->location, "0");
    EXPECT_EQ(a->parent, nullptr);
    // Closing removes the split but keeps B's node, so the pointer b stays valid for the
    // reopening.
    EXPECT_EQ(host.nodes.Size, 2);

    openB = true;
    Frame(panels);
    // This is a newly made split, as the first one was removed; B is its second child again, on
    // the right.
    ASSERT_NE(b->parent, nullptr);
    EXPECT_EQ(b->parent->children[1], b);
    EXPECT_EQ(b->status, DockStatus_Docked);
    EXPECT_FLOAT_EQ(b->pos.x, pos.x);
    EXPECT_FLOAT_EQ(b->size.x, size.x);
    EXPECT_FLOAT_EQ(b->size.y, size.y);
}

TEST_F(DockTest, ALocationDeeperThanTheTreeStillLandsInAGroup)
{
    // The remembered path names a split that no longer exists: the panel lands beside the group.
    Frame([] { Panel("A"); });
    DockNode* a = Node("A");
    // Made by hand and never drawn, so that RestoreLocation alone decides where B goes.
    DockNode* b = Host().FindOrCreateNode("B##Host", true);
    // Three steps deep, while the tree is nothing but the single group of A.
    std::strcpy(b->location, "212");
    Host().RestoreLocation(b);
    ASSERT_NE(b->parent, nullptr);
    EXPECT_FALSE(b->IsSplit());
    // Which side B takes is left open; what counts is that it shares a split with A.
    EXPECT_TRUE(b->parent->children[0] == a || b->parent->children[1] == a);
    EXPECT_TRUE(Host().LinksAreSound());
}

TEST_F(DockTest, APanelNoLongerDrawnIsFloatedAfterThreeStaleChecks)
{
    Frame([] {
        Panel("A");
        Panel("B");
    });
    DockNode* b = Node("B");
    // A check per BeginDock of another panel; B's frame lies more than two frames back from the third
    // frame on.
    Frame([] { Panel("A"); });
    Frame([] { Panel("A"); });
    EXPECT_EQ(b->status, DockStatus_Docked);
    // B was last drawn in the opening frame, so the two frames above are one and two frames later
    // and do not count as stale. This one is three later and raises the count to 1, the next to 2,
    // and the last to 3, which floats B.
    Frame([] { Panel("A"); });
    Frame([] { Panel("A"); });
    EXPECT_EQ(b->status, DockStatus_Docked);
    EXPECT_EQ(b->invalidFrames, 2);
    Frame([] { Panel("A"); });
    EXPECT_EQ(b->status, DockStatus_Floating);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(b->prevTab, nullptr);
    // B was attached last and so was the tab shown; A has to take over, or the group would show
    // nothing.
    EXPECT_TRUE(Node("A")->active);
}

TEST_F(DockTest, DraggingASplitterStopsAtTheMinimumSizeOfEachSide)
{
    auto panels = [] {
        Panel("A");
        Panel("B");
    };
    DockBRightOfA(panels);
    DockNode* a = Node("A");
    DockNode* b = Node("B");
    DockNode* split = b->parent;
    Frame(panels);
    const float minimum = a->GetMinimumSize().x;
    EXPECT_FLOAT_EQ(minimum, 16.0f);

    struct Case
    {
        float move;     // horizontal mouse movement while the splitter is held
        bool leftSide;  // the side that ends at its minimum
    };
    // The second case starts where the first one ended, with A at its minimum, and pushes the bar
    // all the way to the other side.
    for (const Case& c : {Case{-5000.0f, true}, Case{5000.0f, false}})
    {
        ImGuiIO& io = ImGui::GetIO();
        // ImGui takes the movement from the difference between two frames. This frame sets the
        // starting point, so the next one sees exactly c.move.
        io.MousePos = ImVec2(500, 300);
        io.MouseDown[0] = true;
        Frame(panels);
        // Set by hand, so the drag does not depend on the mouse having found the bar first.
        split->status = DockStatus_Dragged;
        io.MousePos = ImVec2(500 + c.move, 300);
        Frame(panels);
        EXPECT_FLOAT_EQ((c.leftSide ? a : b)->size.x, minimum) << c.move;
        // What one side loses the other gains, so no gap or overlap appears even when the move is
        // cut short.
        EXPECT_FLOAT_EQ(a->size.x + b->size.x, split->size.x) << c.move;
        io.MouseDown[0] = false;
        Frame(panels);
        EXPECT_EQ(split->status, DockStatus_Docked);
    }
}

// The bar is drawn 3 pixels wide and takes the mouse over 6, so a hand need not find one pixel.
TEST_F(DockTest, TheSplitterIsDrawnThinAndGrabbedOverAWiderBand)
{
    auto panels = [] {
        Panel("A");
        Panel("B");
    };
    DockBRightOfA(panels);
    DockNode* a = Node("A");
    DockNode* b = Node("B");
    Frame(panels);
    DockNode* split = b->parent;
    const float left = split->pos.x + a->size.x; // where the bar's band begins
    int grabbed = 0;
    // Twelve positions, from 2.5 pixels before the band to 8.5 after its start. Six of them, 0.5
    // to 5.5, lie inside a band 6 pixels wide.
    for (float x = left - 3.0f; x < left + 9.0f; x += 1.0f)
    {
        ImGui::GetIO().MousePos = ImVec2(x + 0.5f, split->pos.y + 200.0f);
        Frame(panels);
        // The second frame lets the hover state settle at the new mouse position.
        Frame(panels);
        // The resize cursor is the sign that the bar would take a press here.
        grabbed += ImGui::GetMouseCursor() == ImGuiMouseCursor_ResizeEW ? 1 : 0;
    }
    EXPECT_GE(grabbed, 6);
    // One filled rectangle of the bar's height, 3 pixels wide, in the middle of the band.
    int drawn = 0;
    // Every window is searched, so the test does not depend on which one the bar is drawn into.
    for (const ImGuiWindow* window : GImGui->Windows)
    {
        const ImVector<ImDrawVert>& v = window->DrawList->VtxBuffer;
        // A filled rectangle is written as four corners in turn, so vertices i and i + 2 are
        // opposite ones and their difference is the width and height. The bound keeps all four
        // inside the buffer.
        for (int i = 0; i + 3 < v.Size; ++i)
            if (v[i + 2].pos.x - v[i].pos.x == 3.0f && v[i + 2].pos.y - v[i].pos.y == split->size.y)
            {
                // A bar of 3 pixels in the middle of a band of 6 leaves 1.5 on each side.
                EXPECT_FLOAT_EQ(v[i].pos.x, left + 1.5f);
                ++drawn;
            }
    }
    EXPECT_EQ(drawn, 1);
}

// The mouse grabs the bar between the two sides, moves and lets go, as a user drags it.
TEST_F(DockTest, TheMouseDragsTheSplitterBetweenTwoGroups)
{
    auto panels = [] {
        Panel("A");
        Panel("B");
    };
    for (int slot : {DropSlot_Right, DropSlot_Bottom})
    {
        ShutdownDock();
        Frame(panels);
        Dockspace& host = Host();
        DockNode* a = Node("A");
        DockNode* b = Node("B");
        host.Detach(b);
        host.Attach(b, a, slot);
        Frame(panels);
        const bool horizontal = slot == DropSlot_Right;
        const int axis = horizontal ? 0 : 1;
        DockNode* split = b->parent;
        const float before = horizontal ? a->size.x : a->size.y;
        // The middle of the bar's band: right of the first side, or over its last 6 pixels.
        ImVec2 grab = horizontal ? ImVec2(split->pos.x + before + 3.0f, split->pos.y + 200)
                                 : ImVec2(split->pos.x + 300, split->pos.y + before - 3.0f);
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = grab;
        // The bar has to be hovered before the button goes down, or the press would not belong to
        // it. HoveredIdPreviousFrame is filled at the start of a frame from the one before, so it
        // takes two frames to show the bar.
        Frame(panels);
        Frame(panels);
        // Hovered: the bar is what the mouse is over, not a panel's region.
        EXPECT_NE(ImGui::GetCurrentContext()->HoveredIdPreviousFrame, 0u) << slot;
        io.MouseDown[0] = true;
        // The press gets a frame without movement, so the grab itself shifts nothing.
        Frame(panels);
        // Four steps of 25 pixels, towards the left or the top, take 100 from the first side.
        for (int step = 0; step < 4; ++step)
        {
            (axis == 0 ? grab.x : grab.y) -= 25.0f;
            io.MousePos = grab;
            Frame(panels);
        }
        io.MouseDown[0] = false;
        Frame(panels);
        const float after = horizontal ? a->size.x : a->size.y;
        EXPECT_FLOAT_EQ(after, before - 100.0f) << slot;
        EXPECT_FLOAT_EQ(horizontal ? a->size.x + b->size.x : a->size.y + b->size.y,
                        horizontal ? split->size.x : split->size.y)
            << slot;
        EXPECT_EQ(split->status, DockStatus_Docked) << slot;

        // The layout file keeps the new sizes.
        ImGuiTextBuffer written;
        DockSettingsWriteAll(&written);
        // The file holds sizes cut to whole numbers, so the expected text is cut the same way.
        const std::string size = (horizontal ? "size_x=" : "size_y=") + std::to_string(static_cast<int>(after));
        EXPECT_NE(std::string(written.c_str()).find(size), std::string::npos) << written.c_str();
    }
}

// A group narrower than its tabs: the shown tab, the last one, is still there to be seen and clicked.
TEST_F(DockTest, ANarrowedGroupKeepsItsActiveTabInSight)
{
    auto panels = [] {
        Panel("A first panel with a long title");
        Panel("B second panel with a long title");
        Panel("C third panel with a long title");
        Panel("Narrow");
    };
    Frame(panels);
    Dockspace& host = Host();
    DockNode* narrow = Node("Narrow");
    // Narrow was drawn last and so was the tab shown; once it leaves, C, the last of the three
    // long tabs, is shown.
    host.Detach(narrow);
    DockNode* first = Node("A first panel with a long title");
    host.Attach(narrow, first, DropSlot_Right);
    DockNode* split = narrow->parent;
    // The three long tabs keep a quarter of the width, which their titles far exceed.
    const ImVec2 pos = split->pos, size = split->size;
    // Set on the first tab, which stands for the whole group in the tree. The other side gets the
    // rest of the width, so the two still fill the split.
    first->SetRect(pos, ImVec2(250, size.y));
    narrow->SetRect(ImVec2(pos.x + 250, pos.y), ImVec2(size.x - 250, size.y));
    DockNode* active = Node("C third panel with a long title");
    ASSERT_TRUE(active->active);
    Frame(panels);
    Frame(panels);

    // The mouse goes along the group's tab line, looking for the active tab's button.
    const std::string name = "/tabs" + std::to_string(static_cast<int>(first->id)) + "_";
    ImGuiWindow* tabs = nullptr;
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (std::strstr(window->Name, name.c_str()) != nullptr)
            tabs = window;
    ASSERT_NE(tabs, nullptr);
    // Confirms that the group really was narrowed to 250 before the search begins.
    ASSERT_LT(tabs->Size.x, 260.0f);
    // ImGui hashes an item's label with its window's id as the seed, so this is the id the tab's
    // button has inside that window.
    const ImGuiID button = ImHashStr(active->label.c_str(), 0, tabs->ID);
    bool seen = false;
    for (float x = tabs->Pos.x + 1; x < tabs->Pos.x + tabs->Size.x && !seen; x += 8)
    {
        ImGui::GetIO().MousePos = ImVec2(x, tabs->Pos.y + ImGui::GetStyle().WindowPadding.y + 4);
        Frame(panels);
        // The id hovered in the first frame only becomes HoveredIdPreviousFrame when the second
        // one starts.
        Frame(panels);
        seen = ImGui::GetCurrentContext()->HoveredIdPreviousFrame == button;
    }
    EXPECT_TRUE(seen);
}

TEST_F(DockTest, ADraggedPanelReleasedOnATabSlotJoinsThatGroup)
{
    auto panels = [] {
        Panel("A");
        Panel("B");
    };
    DockBRightOfA(panels);
    Dockspace& host = Host();
    DockNode* b = Node("B");
    Frame(panels);
    // C is put by hand into the middle of a drag. As the mouse button is already up, the single
    // frame below sees the release and drops the panel.
    DockNode* c = host.FindOrCreateNode("C##Host", true);
    c->firstUse = false;
    c->opened = true;
    c->status = DockStatus_Dragged;
    host.dragOffset = ImVec2(0, 0);
    // The middle of a group is where the slot for joining its tabs lies.
    const ImVec2 centre(b->pos.x + b->size.x / 2, b->pos.y + b->size.y / 2);
    ImGui::GetIO().MousePos = centre;
    ImGui::GetIO().MouseDown[0] = false;
    Frame([] {
        Panel("A");
        Panel("B");
        Panel("C");
    });
    EXPECT_EQ(c->status, DockStatus_Docked);
    EXPECT_EQ(b->nextTab, c);
    // Joining as a tab makes no new split: C shares the parent that B already had.
    EXPECT_EQ(c->parent, b->parent);
    EXPECT_TRUE(c->active);
    EXPECT_FALSE(b->active);
}

TEST_F(DockTest, ADraggedPanelReleasedAwayFromEverySlotFloats)
{
    Frame([] { Panel("A"); });
    Dockspace& host = Host();
    DockNode* c = host.FindOrCreateNode("C##Host", true);
    c->firstUse = false;
    c->opened = true;
    c->status = DockStatus_Dragged;
    // A remembered place from before, to show that dropping the panel in the open clears it.
    std::strcpy(c->location, "1");
    // Inside A's area, but on none of the slots offered there.
    ImGui::GetIO().MousePos = ImVec2(100, 100);
    Frame([] {
        Panel("A");
        Panel("C");
    });
    EXPECT_EQ(c->status, DockStatus_Floating);
    EXPECT_STREQ(c->location, "");
    EXPECT_EQ(c->parent, nullptr);
}
} // namespace
