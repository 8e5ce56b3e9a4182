/*
 * Keeps a tree of panels for a host window and turns it into screen rectangles and ImGui windows.
 * BeginPanel finds or creates the node for a label, attaches or detaches it as the open flag
 * changes, then draws it as a floating window or as a child region inside its group's area.
 * Attach, Detach and SetRect reshape the tree and rely on the children's positions, because a
 * split's direction is derived from them rather than stored. The current host name selects the
 * Dockspace, so BeginDock and EndDock do nothing outside a dockspace. The define has to precede
 * the ImGui headers, which then supply the ImVec2 arithmetic used below.
 */
#define IMGUI_DEFINE_MATH_OPERATORS
#include "editor/core/Dock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <imgui_internal.h>

#include "editor/core/DockParts.h"

// The dock space: the nodes of the tree, how a panel is begun, attached, detached and restored, the
// splitters, and the free functions the editor windows call. The tab bars and the dragging of a panel
// are in DockTabBar.cpp, the "Dock" sections of the settings file in DockSettings.cpp.
//
// Index
//   DockNode         sizes, tabs and rectangles of one node
//   Dockspace        begin a panel, attach and detach, splitters, remembered locations, link checks
//   Free functions   BeginDockspace, BeginDock, EndDock, EndDockspace, ShutdownDock
//
// Call flow of one frame: BeginDockspace (host window) -> BeginDock / EndDock per editor window
// (BeginPanel draws the tab bar or the dragged panel) -> EndDockspace.

namespace OrvelEditor
{
namespace
{
// Keyed by host window name. An entry is created by the first BeginDockspace in that window and
// lives until ShutdownDock, so the layout outlasts frames in which the host is not drawn.
std::map<std::string, Dockspace> dockspaces;
std::string currentDockspace; // empty: no dockspace is being drawn
bool dockspaceRegionBegun = false; // BeginDockspace began the region that EndDockspace ends

// Looked up by name on each call. Null before BeginDockspace and after EndDockspace, which is how
// BeginDock and EndDock notice that they have nothing to work on.
Dockspace* CurrentDockspace()
{
    if (currentDockspace.empty())
        return nullptr;
    auto it = dockspaces.find(currentDockspace);
    return it == dockspaces.end() ? nullptr : &it->second;
}

// The path code of node within its split: "1" left and "0" right in a horizontal split, "2" upper
// and "3" lower in a vertical one.
char PathCode(const DockNode* node)
{
    const DockNode* split = node->parent;
    if (split == nullptr || !split->IsSplit())
        return '0';
    // The larger child position is that of the right or lower child, so a node before it is the
    // left or upper one. With children at x 0 and 400, a node at 0 gives '1' and a node at 400
    // gives '0'. Positions are shared by a group's tabs, so this works for a tab that is not the
    // first.
    if (split->IsHorizontal())
        return node->pos.x < std::max(split->children[0]->pos.x, split->children[1]->pos.x) ? '1' : '0';
    return node->pos.y < std::max(split->children[0]->pos.y, split->children[1]->pos.y) ? '2' : '3';
}

// A split's bar takes the mouse over a band wider than the line drawn in its middle, so it is easy
// to grab; the panels on either side leave the whole band free.
constexpr float splitterThickness = 6.0f;
constexpr float splitterDrawnThickness = 3.0f;

// The bar by which a split is dragged: right of its first child for a side-by-side split, over the
// first child's last pixels for one above the other.
ImRect SplitterBar(const DockNode* split)
{
    // For a first child at x 0 and 400 wide the bar spans x 400 to 406, over the second child's
    // first pixels. For an upper child at y 0 and 300 high it spans y 294 to 300, inside that
    // child.
    const DockNode* first = split->children[0];
    if (split->IsHorizontal())
    {
        const ImVec2 min(split->pos.x + first->size.x, split->pos.y);
        return ImRect(min, min + ImVec2(splitterThickness, std::max(1.0f, split->size.y)));
    }
    const ImVec2 min(split->pos.x, split->pos.y + first->size.y - splitterThickness);
    return ImRect(min, min + ImVec2(std::max(1.0f, split->size.x), splitterThickness));
}
} // namespace

float TabLineHeight()
{
    return ImGui::GetTextLineHeightWithSpacing();
}

// The part of a group's rectangle that is left for drawing once the splitter bars are taken out.
// Bars of splits further up can touch the group too, so the walk goes on to the root.
ImRect GroupArea(DockNode* group)
{
    ImRect area(group->pos, group->pos + group->size);
    for (const DockNode* split = group->parent; split != nullptr; split = split->parent)
    {
        if (!split->IsSplit() || split->children[1] == nullptr)
            continue;
        const ImRect bar = SplitterBar(split);
        // Overlaps is strict, so a group that merely ends where a bar begins keeps its full area.
        if (!area.Overlaps(bar))
            continue;
        // A side-by-side bar covers the left edge of what lies right of it, so the left edge moves
        // in: from 400 to 406 for a bar at 400. A bar between upper and lower covers the upper
        // part's bottom, so the bottom edge moves up. The clamps keep the area from turning inside
        // out.
        if (split->IsHorizontal())
            area.Min.x = std::min(area.Max.x, bar.Max.x);
        else
            area.Max.y = std::max(area.Min.y, bar.Min.y);
    }
    return area;
}

// ---- DockNode ----

bool DockNode::IsHorizontal() const
{
    // The direction is read from the children's positions, so these must be set before anything
    // asks. Children with equal x count as stacked.
    return IsSplit() && children[1] != nullptr && children[1]->pos.x > children[0]->pos.x;
}

DockNode* DockNode::FirstTab()
{
    // Ends only if the list has no cycle, which LinksAreSound tests. A split has no tabs and
    // returns itself.
    DockNode* tab = this;
    while (tab->prevTab != nullptr)
        tab = tab->prevTab;
    return tab;
}

DockNode* DockNode::LastTab()
{
    DockNode* tab = this;
    while (tab->nextTab != nullptr)
        tab = tab->nextTab;
    return tab;
}

ImVec2 DockNode::GetMinimumSize() const
{
    if (!IsSplit() || children[1] == nullptr)
        return ImVec2(16.0f, 16.0f + TabLineHeight());
    const ImVec2 first = children[0]->GetMinimumSize();
    const ImVec2 second = children[1]->GetMinimumSize();
    // Minimums add along the split and take the larger across it. Two groups side by side need 32
    // in width; with a third group below them the whole still needs 32 in width, but the height of
    // two groups.
    if (IsHorizontal())
        return ImVec2(first.x + second.x, std::max(first.y, second.y));
    return ImVec2(std::max(first.x, second.x), first.y + second.y);
}

void DockNode::Activate()
{
    // Clearing the whole group first leaves exactly one active tab, whichever was shown before.
    for (DockNode* tab = FirstTab(); tab != nullptr; tab = tab->nextTab)
        tab->active = false;
    active = true;
}

// Recurses down the tree, so setting the root's rectangle lays out everything below it.
void DockNode::SetRect(const ImVec2& newPos, const ImVec2& newSize)
{
    for (DockNode* tab = FirstTab(); tab != nullptr; tab = tab->nextTab)
    {
        tab->pos = newPos;
        tab->size = newSize;
    }
    if (!IsSplit() || children[1] == nullptr)
        return;
    DockNode* first = children[0];
    DockNode* second = children[1];
    // Read before the children are moved: their positions define the direction, and the recursive
    // calls below overwrite them.
    const bool horizontal = IsHorizontal();
    const int axis = horizontal ? 0 : 1;
    const float total = horizontal ? newSize.x : newSize.y;
    const float oldFirst = horizontal ? first->size.x : first->size.y;
    const float oldSecond = horizontal ? second->size.x : second->size.y;
    // The old sizes serve as the ratio. With old widths 200 and 400 and a new total of 900, the
    // first child gets 900 * 200 / 600 = 300 and the second the remaining 600. Cutting to whole
    // pixels leaves no gap, because the second child takes what is left over.
    const float oldSum = oldFirst + oldSecond;
    // Two children without an area yet share it equally instead of dividing by zero.
    float length = oldSum > 0.0f ? static_cast<float>(static_cast<int>(total * oldFirst / oldSum))
                                 : static_cast<float>(static_cast<int>(total / 2.0f));
    const float firstMinimum = axis == 0 ? first->GetMinimumSize().x : first->GetMinimumSize().y;
    const float secondMinimum = axis == 0 ? second->GetMinimumSize().x : second->GetMinimumSize().y;
    // The second child's minimum is looked at when the first already has enough. With total 100,
    // length 95 and a second minimum of 16, the first child is cut back to 84.
    if (length < firstMinimum)
        length = firstMinimum;
    else if (total - length < secondMinimum)
        length = total - secondMinimum;
    if (horizontal)
    {
        first->SetRect(newPos, ImVec2(length, newSize.y));
        second->SetRect(ImVec2(newPos.x + length, newPos.y), ImVec2(newSize.x - length, newSize.y));
    }
    else
    {
        first->SetRect(newPos, ImVec2(newSize.x, length));
        second->SetRect(ImVec2(newPos.x, newPos.y + length), ImVec2(newSize.x, newSize.y - length));
    }
}

// ---- Dockspace ----

Dockspace::~Dockspace()
{
    // Panels and splits are both held in nodes, so this frees the whole tree without following its
    // links.
    for (DockNode* node : nodes)
        delete node;
    nodes.clear();
}

int Dockspace::IndexOf(const DockNode* node) const
{
    if (node == nullptr)
        return -1;
    for (int i = 0; i < nodes.Size; ++i)
        if (nodes[i] == node)
            return i;
    return -1;
}

DockNode* Dockspace::FindOrCreateNode(const char* label, bool opened)
{
    // Hashed with seed 0 and not through ImGui's ID stack, so a label finds the same node wherever
    // it is begun.
    const ImGuiID id = ImHashStr(label, 0, 0);
    for (DockNode* node : nodes)
        if (!node->IsSplit() && node->id == id)
            return node;
    DockNode* node = new DockNode();
    node->label = label;
    node->id = id;
    node->active = true;
    // The first panel of an empty dockspace becomes the root. Later ones start floating and are
    // docked by BeginPanel or DockPanel.
    node->status = nodes.empty() ? DockStatus_Docked : DockStatus_Floating;
    node->pos = ImVec2(0, 0);
    node->size = ImGui::GetIO().DisplaySize;
    node->opened = opened;
    node->firstUse = true;
    nodes.push_back(node);
    return node;
}

DockNode* Dockspace::FindRoot()
{
    // When the root is a tab group, its tabs have no parent either, so this may return a tab that
    // is not the first. Attach copes, as it goes to the first or last tab itself.
    for (DockNode* node : nodes)
        if (node->parent == nullptr && (node->status == DockStatus_Docked || node->IsSplit()))
            return node;
    return nullptr;
}

bool Dockspace::BeginPanel(const char* label, bool* open, ImGuiWindowFlags flags)
{
    const int slot = nextSlot;
    nextSlot = DropSlot_Tab;
    const bool shown = open == nullptr || *open;
    DockNode* node = FindOrCreateNode(label, shown);
    // Has to run before opened is updated below, since the old value is what reveals that the
    // panel was closed and is now open again.
    if (!node->opened && shown)
        RestoreLocation(node);
    node->lastFrame = ImGui::GetFrameCount();
    // The id can stay the same while the label changes: ImGui's hash restarts at "###", so the
    // text in front of it does not count.
    if (node->label != label)
        node->label = label;

    // Cleared first, so that the early returns below leave EndDock with nothing to close.
    endAction = 0;
    const bool wasOpened = node->opened;
    const bool wasFirst = node->firstUse;
    // On its first begin, a node that already existed hands its stored open state to the caller. A
    // node created a moment ago stored the caller's own value, so the flag keeps it.
    if (wasFirst && open != nullptr)
        *open = node->opened;
    node->firstUse = false;
    if (open != nullptr && !*open)
    {
        if (node->status != DockStatus_Floating)
        {
            // The path is built from the parent links, which Detach clears, so it must be saved
            // first.
            RememberLocation(node);
            Detach(node);
            node->status = DockStatus_Floating;
        }
        node->opened = false;
        return false;
    }
    node->opened = true;

    // Runs after lastFrame was set above, so the panel being begun does not count as stale.
    DropStaleNodes();

    if (wasFirst || wasOpened != node->opened)
    {
        // A panel without a parent joins the group of the last opened panel, or else the root. In
        // an empty dockspace the first panel is the root itself and is not attached; the second
        // and third then become tabs beside it.
        DockNode* root = nextParent != nullptr ? nextParent : FindRoot();
        if (root != nullptr && root != node && node->parent == nullptr)
            Attach(node, root, slot);
        nextParent = node;
    }

    current = node;
    if (node->status == DockStatus_Dragged)
        DragPanel(node);

    if (node->status == DockStatus_Floating)
    {
        ImGui::SetNextWindowPos(node->pos, ImGuiCond_Always, ImVec2(0, 0));
        // A size of 0 by 0 makes ImGui fit the window to its contents. Any other stored size
        // applies only if ImGui has none for this window yet, so a size the user set is kept.
        const bool noSize = node->size.x == 0.0f && node->size.y == 0.0f;
        ImGui::SetNextWindowSize(node->size, noSize ? ImGuiCond_Always : ImGuiCond_FirstUseEver);
        const bool result = ImGui::Begin(label, open, flags | ImGuiWindowFlags_NoCollapse);
        endAction = 2;
        // Read back each frame, because the position is forced from the node at the next begin.
        node->pos = ImGui::GetWindowPos();
        node->size = ImGui::GetWindowSize();
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        // ImGui has begun to move the window by its title bar or background. The dock takes over
        // from here: the node becomes dragged, and the offset keeps the grabbed point under the
        // mouse.
        if (ImGui::GetActiveID() == window->MoveId && ImGui::IsMouseDown(0))
        {
            dragOffset = ImGui::GetIO().MousePos - node->pos;
            Detach(node);
            node->status = DockStatus_Dragged;
        }
        return result;
    }

    // A tab hidden behind another draws nothing, and endAction is still 0, so EndDock closes
    // nothing.
    if (!node->active && node->status != DockStatus_Dragged)
        return false;
    endAction = 3;
    // Must come before GroupArea, which needs this frame's rectangles.
    UpdateSplitters();
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0, 0, 0, 0));
    if (DrawTabBar(node->FirstTab(), open != nullptr))
    {
        // Saved while the panel is still in the tree. It is drawn once more in this frame; the
        // next BeginPanel that sees the flag false detaches it.
        RememberLocation(node);
        *open = false;
    }
    const float barHeight = TabLineHeight() + ImGui::GetStyle().WindowPadding.y;
    const ImRect area = GroupArea(node);
    const ImVec2 contentPos(area.Min.x, area.Min.y + barHeight);
    // A child of size 0 would take the whole remaining region instead.
    const ImVec2 contentSize(std::max(1.0f, area.GetWidth()), std::max(1.0f, area.GetHeight() - barHeight));
    ImGui::SetCursorScreenPos(contentPos);
    const ImGuiWindowFlags childFlags = flags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // The child has to be ended whether or not it is visible, which is why endAction was set to 3
    // regardless of this result.
    const bool result = ImGui::BeginChild(label, contentSize, true, childFlags);
    ImGui::PopStyleColor();
    return result;
}

// Takes docked panels whose windows are no longer begun out of the tree, so they leave no empty
// area. It runs for each open panel that is begun, so the count it keeps is of checks, and several
// can fall in one frame.
void Dockspace::DropStaleNodes()
{
    // In frame 100 the limit is 98: a panel last begun in frame 98 is still fresh, one from frame
    // 97 is stale. A panel may therefore be begun later in the frame than the one doing the check.
    const int limit = std::max(0, ImGui::GetFrameCount() - 2);
    for (DockNode* node : nodes)
    {
        if (node->IsSplit() || node->status == DockStatus_Floating)
            continue;
        if (node->lastFrame < limit)
        {
            node->invalidFrames += 1;
            // The third stale check in a row detaches the panel.
            if (node->invalidFrames > 2)
            {
                Detach(node);
                node->status = DockStatus_Floating;
            }
            // Detach may erase a split from nodes, so the loop must not go on over the changed
            // array. Other stale panels wait for a later check.
            return;
        }
        node->invalidFrames = 0;
    }
}

// Puts node into the tree relative to target. The node should carry no links from an earlier
// place, as they are overwritten here without being undone; Detach clears them.
void Dockspace::Attach(DockNode* node, DockNode* target, int slot)
{
    if (target == nullptr)
    {
        node->status = DockStatus_Docked;
        node->SetRect(workspacePos, workspaceSize);
        node->Activate();
        return;
    }
    // A panel joins a group, never a split: a split reached by a remembered path stands for its
    // first group.
    while (target->IsSplit())
        target = target->children[0];

    if (slot == DropSlot_Tab)
    {
        DockNode* last = target->LastTab();
        bool inGroup = false;
        // A panel already in the group is not linked a second time, which would make the tab list
        // a cycle.
        for (DockNode* tab = target->FirstTab(); tab != nullptr; tab = tab->nextTab)
            inGroup = inGroup || tab == node;
        if (!inGroup)
        {
            last->nextTab = node;
            node->prevTab = last;
            node->pos = last->pos;
            node->size = last->size;
            node->parent = target->parent;
        }
        node->status = DockStatus_Docked;
    }
    else if (slot == DropSlot_None)
    {
        node->status = DockStatus_Floating;
    }
    else if (slot >= DropSlot_Left && slot <= DropSlot_Bottom)
    {
        DockNode* group = target->FirstTab();
        // The new split takes over the group's parent and area, and the group and the node become
        // its halves. If the group was the root, the split has no parent and is the new root.
        DockNode* split = new DockNode();
        split->status = DockStatus_Docked;
        split->children[0] = group;
        split->children[1] = node;
        split->parent = group->parent;
        split->pos = group->pos;
        split->size = group->size;
        // The split above still points at the group and must point at the new split instead.
        if (split->parent != nullptr)
            for (DockNode*& child : split->parent->children)
                if (child == group)
                    child = split;
        for (DockNode* tab = group; tab != nullptr; tab = tab->nextTab)
            tab->parent = split;
        node->parent = split;
        node->status = DockStatus_Docked;

        ImVec2 targetPos = split->pos, targetSize = split->size;
        ImVec2 nodePos = split->pos, nodeSize = split->size;
        if (slot == DropSlot_Left || slot == DropSlot_Right)
        {
            // Both parts get half the area. For the left slot of a group at x 0 and 800 wide, the
            // node takes 0 to 400 and the group moves to 400 to 800.
            targetSize.x /= 2;
            nodeSize.x /= 2;
            if (slot == DropSlot_Left)
                targetPos.x += nodeSize.x;
            else
                nodePos.x += targetSize.x;
        }
        else
        {
            targetSize.y /= 2;
            nodeSize.y /= 2;
            if (slot == DropSlot_Top)
                targetPos.y += nodeSize.y;
            else
                nodePos.y += targetSize.y;
        }
        node->pos = nodePos;
        node->size = nodeSize;
        nodes.push_back(split);
        group->SetRect(targetPos, targetSize);
        DockNode* first = split->children[0];
        DockNode* second = split->children[1];
        // The group was put in as child 0 whatever the slot. After docking left or above it lies
        // behind the node, and the swap restores the rule that child 0 is the left or upper one.
        if (first->pos.x > second->pos.x || first->pos.y > second->pos.y)
            std::swap(split->children[0], split->children[1]);
    }
    node->Activate();
}

DockNode* Dockspace::DockPanel(const std::string& label, DockNode* target, int slot, float share)
{
    DockNode* node = FindOrCreateNode(label.c_str(), true);
    node->opened = true;
    node->firstUse = false;
    // Counted as drawn now, so the stale check leaves it docked until its window begins it.
    node->lastFrame = ImGui::GetFrameCount();
    Attach(node, target, target == nullptr ? DropSlot_Tab : slot);
    DockNode* split = node->parent;
    // Only a side slot made a new split whose share needs setting. A tab, or the panel that fills
    // the host area, is finished here.
    if (slot < DropSlot_Left || slot > DropSlot_Bottom || split == nullptr || !split->IsSplit())
        return node;
    DockNode* rest = split->children[0] == node ? split->children[1] : split->children[0];
    ImVec2 nodeSize = split->size;
    ImVec2 restSize = split->size;
    if (slot == DropSlot_Left || slot == DropSlot_Right)
    {
        // For a split 1000 wide and a share of 0.25 the panel gets 250 and the rest 750.
        nodeSize.x = static_cast<float>(static_cast<int>(split->size.x * share));
        restSize.x = split->size.x - nodeSize.x;
    }
    else
    {
        nodeSize.y = static_cast<float>(static_cast<int>(split->size.y * share));
        restSize.y = split->size.y - nodeSize.y;
    }
    node->size = nodeSize;
    rest->size = restSize;
    // The two sizes add up to the split's own, so SetRect reproduces them as the ratio, corrects
    // the positions, applies the minimums and passes the rectangles on to the other tabs.
    split->SetRect(split->pos, split->size);
    return node;
}

// Takes node out of its tab group and its split, collapsing a split that loses a half. The status
// is left to the caller, which sets it to floating or dragged afterwards.
void Dockspace::Detach(DockNode* node)
{
    // A neighbour becomes the shown tab, the previous one if there is one. This must precede the
    // unlinking, because Activate walks the list.
    if (node->prevTab != nullptr)
        node->prevTab->Activate();
    else if (node->nextTab != nullptr)
        node->nextTab->Activate();
    else
        node->active = false;

    DockNode* split = node->parent;
    if (split != nullptr)
    {
        // A split points at the first tab of a group, so the slot stays -1 for later tabs and the
        // split needs no change.
        int slot = -1;
        for (int i = 0; i < 2; ++i)
            if (split->children[i] == node)
                slot = i;
        if (slot >= 0)
        {
            split->children[slot] = node->nextTab;
            if (split->children[slot] == nullptr)
            {
                // The half is empty now, so the other half replaces the split and takes its whole
                // area. With A beside B, detaching B leaves A filling both places.
                DockNode* remaining = split->children[1 - slot];
                split->children[0] = split->children[1] = nullptr;
                if (remaining != nullptr)
                {
                    if (split->parent != nullptr)
                        for (DockNode*& child : split->parent->children)
                            if (child == split)
                                child = remaining;
                    for (DockNode* tab = remaining->FirstTab(); tab != nullptr; tab = tab->nextTab)
                        tab->parent = split->parent;
                    remaining->SetRect(split->pos, split->size);
                }
                nodes.find_erase(split);
                // These two pointers may refer to the split and would dangle after the delete.
                if (nextParent == split)
                    nextParent = nullptr;
                if (current == split)
                    current = nullptr;
                delete split;
            }
        }
    }

    // Done after the split was updated, since that step still needs node's link to the next tab.
    if (node->prevTab != nullptr)
        node->prevTab->nextTab = node->nextTab;
    if (node->nextTab != nullptr)
        node->nextTab->prevTab = node->prevTab;
    node->parent = nullptr;
    node->prevTab = nullptr;
    node->nextTab = nullptr;
}

void Dockspace::UpdateSplitters()
{
    const int frame = ImGui::GetFrameCount();
    // The first docked panel drawn in a frame does the work for the whole tree; later calls in
    // that frame return here.
    if (lastFrame == frame)
        return;
    lastFrame = frame;
    ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());

    // Refits the tree to the host area, so resizing the host window reaches the panels. A root
    // split that is being dragged has the dragged status and is passed over.
    for (DockNode* node : nodes)
        if (node->parent == nullptr && node->status == DockStatus_Docked)
            node->SetRect(workspacePos, workspaceSize);

    const ImGuiIO& io = ImGui::GetIO();
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    for (int i = 0; i < nodes.Size; ++i)
    {
        DockNode* split = nodes[i];
        if (!split->IsSplit() || split->children[1] == nullptr)
            continue;
        // The buttons share one name, so the index keeps their ImGui IDs apart.
        ImGui::PushID(i);
        // Releasing the mouse ends a drag even when the pointer has left the bar.
        if (!ImGui::IsMouseDown(0))
            split->status = DockStatus_Docked;
        DockNode* first = split->children[0];
        DockNode* second = split->children[1];
        const ImVec2 firstMinimum = first->GetMinimumSize();
        const ImVec2 secondMinimum = second->GetMinimumSize();
        const bool horizontal = split->IsHorizontal();
        const ImRect bar = SplitterBar(split);
        ImGui::SetCursorScreenPos(bar.Min);
        ImGui::InvisibleButton("split", bar.GetSize());
        if (horizontal)
        {
            float delta = split->status == DockStatus_Dragged ? io.MouseDelta.x : 0.0f;
            // Limits the movement so neither side goes below its minimum. With both sides 400 wide
            // and minimums of 16, a delta of -500 becomes -384, which leaves 16 and 784.
            delta = std::min(std::max(delta, firstMinimum.x - first->size.x), second->size.x - secondMinimum.x);
            float firstWidth = first->size.x + delta;
            // Derived from the split's width and not from the old second width, so the two parts
            // add up to the split again even if it was resized.
            const float secondWidth = std::max(secondMinimum.x, split->size.x - firstWidth);
            firstWidth = std::max(firstMinimum.x, split->size.x - secondWidth);
            first->SetRect(split->pos, ImVec2(firstWidth, split->size.y));
            second->SetRect(ImVec2(split->pos.x + firstWidth, split->pos.y), ImVec2(secondWidth, split->size.y));
        }
        else
        {
            float delta = split->status == DockStatus_Dragged ? io.MouseDelta.y : 0.0f;
            delta = std::min(std::max(delta, firstMinimum.y - first->size.y), second->size.y - secondMinimum.y);
            float firstHeight = first->size.y + delta;
            const float secondHeight = std::max(secondMinimum.y, split->size.y - firstHeight);
            firstHeight = std::max(firstMinimum.y, split->size.y - secondHeight);
            first->SetRect(split->pos, ImVec2(split->size.x, firstHeight));
            second->SetRect(ImVec2(split->pos.x, split->pos.y + firstHeight), ImVec2(split->size.x, secondHeight));
        }
        const bool hovered = ImGui::IsItemHovered();
        if (hovered)
        {
            ImGui::SetMouseCursor(horizontal ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
            // Only marks the split. The delta was read above, so the bar starts to move in the
            // next frame.
            if (ImGui::IsMouseClicked(0))
                split->status = DockStatus_Dragged;
        }
        // (6 - 3) / 2 = 1.5 pixels are left undrawn on both sides of the line.
        const float inset = (splitterThickness - splitterDrawnThickness) / 2.0f;
        const ImVec2 drawnInset = horizontal ? ImVec2(inset, 0.0f) : ImVec2(0.0f, inset);
        drawList->AddRectFilled(ImGui::GetItemRectMin() + drawnInset, ImGui::GetItemRectMax() - drawnInset,
                                ImGui::GetColorU32(hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button));
        ImGui::PopID();
    }
}

void Dockspace::RememberLocation(DockNode* node)
{
    // A floating panel has no place in the tree, so the path saved earlier is kept.
    if (node->status == DockStatus_Floating)
        return;
    // Deeper than 15 splits only the 15 codes nearest the panel are kept.
    int length = 0;
    // The code nearest the panel comes first. A panel in the lower part of the right half is
    // stored as "30". A tab of a root group has no parent and stores an empty path. The limit of
    // 15 leaves room for the terminator.
    for (DockNode* level = node; level->parent != nullptr && length < 15; level = level->parent)
        node->location[length++] = PathCode(level);
    node->location[length] = '\0';
}

// Follows the saved path from the root as far as today's tree allows, then docks the panel there.
// An empty path is left alone, and BeginPanel then attaches the panel as a new tab.
void Dockspace::RestoreLocation(DockNode* node)
{
    if (node->status == DockStatus_Docked || node->location[0] == '\0')
        return;
    DockNode* root = FindRoot();
    if (root == nullptr)
        return;
    // The last character belongs to the split nearest the root, so the path is read backwards.
    int cursor = static_cast<int>(std::strlen(node->location)) - 1;
    DockNode* at = root;
    DockNode* last = nullptr;
    while (cursor >= 0 && at != nullptr)
    {
        // A code that does not match the first child leads to the second, even if the split's
        // direction has changed since. A tab group has no children, so at becomes null there, last
        // holds the group, and the cursor stays on the code that could not be followed.
        const char code = at->children[0] != nullptr ? PathCode(at->children[0]) : '0';
        DockNode* child = code == node->location[cursor] ? at->children[0] : at->children[1];
        last = at;
        at = child;
        if (child != nullptr)
            --cursor;
    }
    // The whole path was found, so the panel joins the group there as a tab.
    if (at != nullptr)
    {
        Attach(node, at, DropSlot_Tab);
        return;
    }
    // The tree is shallower than the path, so the missing split is made again from the unused
    // code. With "30" and a right half that is now a single group, '0' leads to that group and '3'
    // docks the panel below it.
    const char code = node->location[std::max(cursor, 0)];
    const int slot = code == '1' ? DropSlot_Left : code == '2' ? DropSlot_Top : code == '3' ? DropSlot_Bottom : DropSlot_Right;
    Attach(node, last, slot);
}

bool Dockspace::LinksAreSound() const
{
    const int count = nodes.Size;
    std::vector<int> childOf(count, 0);
    for (const DockNode* node : nodes)
    {
        // Neighbours must point at each other. The second pass relies on this: a cycle through
        // prevTab is then also one through nextTab, where the step count finds it.
        if (node->nextTab != nullptr && node->nextTab->prevTab != node)
            return false;
        if (node->prevTab != nullptr && node->prevTab->nextTab != node)
            return false;
        if (node->nextTab == node || node->prevTab == node)
            return false;
        const bool split = node->children[0] != nullptr || node->children[1] != nullptr;
        if (split)
        {
            // A split has two distinct children, each the first tab of a group below it, and no tabs.
            if (node->children[0] == nullptr || node->children[1] == nullptr || node->children[0] == node->children[1])
                return false;
            if (node->nextTab != nullptr || node->prevTab != nullptr)
                return false;
            for (const DockNode* child : node->children)
            {
                if (child == node || child->prevTab != nullptr || child->parent != node)
                    return false;
                // A child must belong to this dockspace, and a second reference to it would mean
                // that two places in the tree share one node.
                const int index = IndexOf(child);
                if (index < 0 || ++childOf[index] > 1)
                    return false;
            }
        }
        if (node->parent != nullptr && !node->parent->IsSplit())
            return false;
    }
    for (const DockNode* node : nodes)
    {
        // Tab lists end, and every tab of a group has the group's parent.
        int steps = 0;
        // A list of count nodes has fewer than count steps, so taking more proves that a node was
        // visited twice.
        for (const DockNode* tab = node; tab->nextTab != nullptr; tab = tab->nextTab)
            if (++steps > count || tab->nextTab->parent != node->parent)
                return false;
        // Parent chains end at a root, and a node with a parent is reachable from it.
        steps = 0;
        for (const DockNode* level = node; level->parent != nullptr; level = level->parent)
            if (++steps > count)
                return false;
        if (node->parent != nullptr)
        {
            // FirstTab has no limit of its own. It is reached only after the loop above has shown
            // that this node's tab list ends.
            const DockNode* first = const_cast<DockNode*>(node)->FirstTab();
            if (node->parent->children[0] != first && node->parent->children[1] != first)
                return false;
        }
    }
    return true;
}

bool Dockspace::PanelsHaveLabels() const
{
    for (const DockNode* node : nodes)
    {
        if (node->IsSplit() || !node->label.empty())
            continue;
        // Unlabelled and alone it is never begun; in a tree or a tab group it would be drawn as a tab.
        const bool placed = node->status != DockStatus_Floating || node->parent != nullptr ||
                            node->prevTab != nullptr || node->nextTab != nullptr;
        if (placed)
            return false;
    }
    return true;
}

// ---- Free functions ----

std::map<std::string, Dockspace>& Dockspaces()
{
    return dockspaces;
}

bool BeginDockspace()
{
    // Without a window being drawn no region is begun and the flag stays false, so the
    // EndDockspace that follows has no child to end.
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || context->CurrentWindow == nullptr)
        return false;
    currentDockspace = context->CurrentWindow->Name;
    const std::string regionName = "##" + currentDockspace;
    const bool shown = ImGui::BeginChild(regionName.c_str(), ImVec2(0, 0), false,
                                         ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    // Set even when the region is hidden, because ImGui wants EndChild after each BeginChild
    // whatever it returned.
    dockspaceRegionBegun = true;
    Dockspace& dockspace = dockspaces[currentDockspace];
    // The region is the current window now, so these are its own position and size, not those of
    // the host window around it.
    dockspace.workspacePos = ImGui::GetWindowPos();
    dockspace.workspaceSize = ImGui::GetWindowSize();
    return shown;
}

void EndDockspace()
{
    if (dockspaceRegionBegun)
        ImGui::EndChild();
    dockspaceRegionBegun = false;
    // With the name empty, a BeginDock after this point returns false until the next
    // BeginDockspace.
    currentDockspace.clear();
}

bool BeginDock(const char* title, bool* open, ImGuiWindowFlags flags)
{
    Dockspace* dockspace = CurrentDockspace();
    if (dockspace == nullptr)
        return false;
    // The temporary label lives until BeginPanel returns, and the node keeps its own copy.
    return dockspace->BeginPanel(PanelLabel(title, currentDockspace).c_str(), open, flags);
}

std::string PanelLabel(const char* title, const std::string& hostName)
{
    // Labels that do not fit are cut.
    char label[128];
    // The end is cut first: a title of 120 bytes leaves room for "##" and 5 bytes of the host
    // name.
    std::snprintf(label, sizeof(label), "%s##%s", title, hostName.c_str());
    return label;
}

void EndDock()
{
    Dockspace* dockspace = CurrentDockspace();
    if (dockspace == nullptr)
        return;
    dockspace->current = nullptr;
    // Undoes what BeginPanel opened, so it matches the Begin or BeginChild even if the node's
    // status has changed in between.
    if (dockspace->endAction == 2)
    {
        ImGui::End();
    }
    else if (dockspace->endAction == 3)
    {
        ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0, 0, 0, 0));
        ImGui::EndChild();
        ImGui::PopStyleColor();
    }
    // A second EndDock for the same panel must not end another window.
    dockspace->endAction = 0;
}

void ShutdownDock()
{
    // Destroys the Dockspace objects, whose destructors delete their nodes. Node pointers held
    // elsewhere are invalid after this.
    dockspaces.clear();
    currentDockspace.clear();
    dockspaceRegionBegun = false;
    ResetDockSettingsReading();
}
} // namespace OrvelEditor
