#define IMGUI_DEFINE_MATH_OPERATORS
#include "editor/core/Dock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <imgui_internal.h>

#include "core/Debug.h"

namespace OrvelEditor
{
namespace
{
std::map<std::string, Dockspace> dockspaces;
std::string currentDockspace; // empty: no dockspace is being drawn
bool dockspaceRegionBegun = false; // BeginDockspace began the region that EndDockspace ends

// Reading state of the settings handler.
struct DockSettingsEntry
{
    Dockspace* dockspace = nullptr;
    DockNode* node = nullptr;
};
std::string selectedDockspace; // named by the last "panel:" section
DockSettingsEntry settingsEntry; // reset at every header

// A file can ask for any node count; beyond this many nodes a dockspace is not a layout anyone made.
constexpr int MaximumNodesPerDockspace = 4096;
// The screen's side when ImGui does not know the display yet: no screen is larger.
constexpr float LargestScreenSide = 16384.0f;

// The range a position or size read from the file is held to: the display ImGui draws on.
ImVec2 ScreenRange()
{
    const ImGuiContext* context = ImGui::GetCurrentContext();
    const ImVec2 display = context != nullptr ? context->IO.DisplaySize : ImVec2(0, 0);
    return ImVec2(display.x > 0.0f ? display.x : LargestScreenSide, display.y > 0.0f ? display.y : LargestScreenSide);
}

float ClampToScreen(int value, float side)
{
    return std::clamp(static_cast<float>(value), 0.0f, side);
}

// What the file holds for a coordinate: truncated, and defined for any float a node may carry.
int TruncatedCoordinate(float value)
{
    return static_cast<int>(std::clamp(std::isnan(value) ? 0.0f : value, -LargestScreenSide, LargestScreenSide));
}

float TabLineHeight()
{
    return ImGui::GetTextLineHeightWithSpacing();
}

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
    if (split->IsHorizontal())
        return node->pos.x < std::max(split->children[0]->pos.x, split->children[1]->pos.x) ? '1' : '0';
    return node->pos.y < std::max(split->children[0]->pos.y, split->children[1]->pos.y) ? '2' : '3';
}

// The leading decimal integer of text, clamped to the int range; false when there is none.
bool LeadingInt(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    if (parsed > INT_MAX || (errno == ERANGE && parsed > 0))
        value = INT_MAX;
    else if (parsed < INT_MIN || (errno == ERANGE && parsed < 0))
        value = INT_MIN;
    else
        value = static_cast<int>(parsed);
    return true;
}

bool StartsWith(const char* text, const char* prefix, const char*& rest)
{
    const size_t length = std::strlen(prefix);
    if (std::strncmp(text, prefix, length) != 0)
        return false;
    rest = text + length;
    return true;
}

// "key=" followed by an integer.
bool ReadIntLine(const char* line, const char* key, int& value)
{
    const char* rest = nullptr;
    return StartsWith(line, key, rest) && LeadingInt(rest, value);
}

// "key=" followed by 1 to 63 characters up to the end of the line or the first caret; longer values
// are not read at all.
bool ReadTextLine(const char* line, const char* key, char (&value)[64])
{
    const char* rest = nullptr;
    if (!StartsWith(line, key, rest))
        return false;
    size_t length = 0;
    while (rest[length] != '\0' && rest[length] != '\n' && rest[length] != '\r' && rest[length] != '^')
    {
        if (length == 63)
            return false;
        ++length;
    }
    if (length == 0)
        return false;
    std::memcpy(value, rest, length);
    value[length] = '\0';
    return true;
}

// A split's bar takes the mouse over a band wider than the line drawn in its middle, so it is easy
// to grab; the panels on either side leave the whole band free.
constexpr float splitterThickness = 6.0f;
constexpr float splitterDrawnThickness = 3.0f;

// The bar by which a split is dragged: right of its first child for a side-by-side split, over the
// first child's last pixels for one above the other.
ImRect SplitterBar(const DockNode* split)
{
    const DockNode* first = split->children[0];
    if (split->IsHorizontal())
    {
        const ImVec2 min(split->pos.x + first->size.x, split->pos.y);
        return ImRect(min, min + ImVec2(splitterThickness, std::max(1.0f, split->size.y)));
    }
    const ImVec2 min(split->pos.x, split->pos.y + first->size.y - splitterThickness);
    return ImRect(min, min + ImVec2(std::max(1.0f, split->size.x), splitterThickness));
}

// What a group draws on: its area less the splitter bars of the splits above it that lie on its
// edge, so that no panel's region covers a bar and takes the mouse from it.
ImRect GroupArea(DockNode* group)
{
    ImRect area(group->pos, group->pos + group->size);
    for (const DockNode* split = group->parent; split != nullptr; split = split->parent)
    {
        if (!split->IsSplit() || split->children[1] == nullptr)
            continue;
        const ImRect bar = SplitterBar(split);
        if (!area.Overlaps(bar))
            continue;
        if (split->IsHorizontal())
            area.Min.x = std::min(area.Max.x, bar.Max.x);
        else
            area.Max.y = std::max(area.Min.y, bar.Min.y);
    }
    return area;
}

// Scrolls the current window (a tab bar narrower than its tabs) so that the screen range from left
// to right shows, its left end first when both cannot; the scroll takes effect from the next frame.
void ScrollIntoView(const float& left, const float& right)
{
    const float viewLeft = ImGui::GetWindowPos().x;
    const float viewRight = viewLeft + ImGui::GetWindowWidth();
    const float scroll = ImGui::GetScrollX();
    if (right > viewRight)
        ImGui::SetScrollX(scroll + right - viewRight - std::max(0.0f, (right - left) - (viewRight - viewLeft)));
    else if (left < viewLeft)
        ImGui::SetScrollX(std::max(0.0f, scroll - (viewLeft - left)));
}

void* ReadOpenCallback(ImGuiContext*, ImGuiSettingsHandler*, const char* name)
{
    return DockSettingsReadOpen(name);
}

void ReadLineCallback(ImGuiContext*, ImGuiSettingsHandler*, void* entry, const char* line)
{
    DockSettingsReadLine(entry, line);
}

void ApplyAllCallback(ImGuiContext*, ImGuiSettingsHandler*)
{
    DockSettingsApplyAll();
}

void WriteAllCallback(ImGuiContext*, ImGuiSettingsHandler*, ImGuiTextBuffer* buffer)
{
    DockSettingsWriteAll(buffer);
}
} // namespace

// ---- DockNode ----

bool DockNode::IsHorizontal() const
{
    return IsSplit() && children[1] != nullptr && children[1]->pos.x > children[0]->pos.x;
}

DockNode* DockNode::FirstTab()
{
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
    if (IsHorizontal())
        return ImVec2(first.x + second.x, std::max(first.y, second.y));
    return ImVec2(std::max(first.x, second.x), first.y + second.y);
}

void DockNode::Activate()
{
    for (DockNode* tab = FirstTab(); tab != nullptr; tab = tab->nextTab)
        tab->active = false;
    active = true;
}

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
    const bool horizontal = IsHorizontal();
    const int axis = horizontal ? 0 : 1;
    const float total = horizontal ? newSize.x : newSize.y;
    const float oldFirst = horizontal ? first->size.x : first->size.y;
    const float oldSecond = horizontal ? second->size.x : second->size.y;
    const float oldSum = oldFirst + oldSecond;
    // Two children without an area yet share it equally instead of dividing by zero.
    float length = oldSum > 0.0f ? static_cast<float>(static_cast<int>(total * oldFirst / oldSum))
                                 : static_cast<float>(static_cast<int>(total / 2.0f));
    const float firstMinimum = axis == 0 ? first->GetMinimumSize().x : first->GetMinimumSize().y;
    const float secondMinimum = axis == 0 ? second->GetMinimumSize().x : second->GetMinimumSize().y;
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
    const ImGuiID id = ImHashStr(label, 0, 0);
    for (DockNode* node : nodes)
        if (!node->IsSplit() && node->id == id)
            return node;
    DockNode* node = new DockNode();
    node->label = label;
    node->id = id;
    node->active = true;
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
    if (!node->opened && shown)
        RestoreLocation(node);
    node->lastFrame = ImGui::GetFrameCount();
    if (node->label != label)
        node->label = label;

    endAction = 0;
    const bool wasOpened = node->opened;
    const bool wasFirst = node->firstUse;
    if (wasFirst && open != nullptr)
        *open = node->opened;
    node->firstUse = false;
    if (open != nullptr && !*open)
    {
        if (node->status != DockStatus_Floating)
        {
            RememberLocation(node);
            Detach(node);
            node->status = DockStatus_Floating;
        }
        node->opened = false;
        return false;
    }
    node->opened = true;

    DropStaleNodes();

    if (wasFirst || wasOpened != node->opened)
    {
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
        const bool noSize = node->size.x == 0.0f && node->size.y == 0.0f;
        ImGui::SetNextWindowSize(node->size, noSize ? ImGuiCond_Always : ImGuiCond_FirstUseEver);
        const bool result = ImGui::Begin(label, open, flags | ImGuiWindowFlags_NoCollapse);
        endAction = 2;
        node->pos = ImGui::GetWindowPos();
        node->size = ImGui::GetWindowSize();
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        if (ImGui::GetActiveID() == window->MoveId && ImGui::IsMouseDown(0))
        {
            dragOffset = ImGui::GetIO().MousePos - node->pos;
            Detach(node);
            node->status = DockStatus_Dragged;
        }
        return result;
    }

    if (!node->active && node->status != DockStatus_Dragged)
        return false;
    endAction = 3;
    UpdateSplitters();
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0, 0, 0, 0));
    if (DrawTabBar(node->FirstTab(), open != nullptr))
    {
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
    const bool result = ImGui::BeginChild(label, contentSize, true, childFlags);
    ImGui::PopStyleColor();
    return result;
}

void Dockspace::DropStaleNodes()
{
    const int limit = std::max(0, ImGui::GetFrameCount() - 2);
    for (DockNode* node : nodes)
    {
        if (node->IsSplit() || node->status == DockStatus_Floating)
            continue;
        if (node->lastFrame < limit)
        {
            node->invalidFrames += 1;
            if (node->invalidFrames > 2)
            {
                Detach(node);
                node->status = DockStatus_Floating;
            }
            return;
        }
        node->invalidFrames = 0;
    }
}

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
        DockNode* split = new DockNode();
        split->status = DockStatus_Docked;
        split->children[0] = group;
        split->children[1] = node;
        split->parent = group->parent;
        split->pos = group->pos;
        split->size = group->size;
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
    if (slot < DropSlot_Left || slot > DropSlot_Bottom || split == nullptr || !split->IsSplit())
        return node;
    DockNode* rest = split->children[0] == node ? split->children[1] : split->children[0];
    ImVec2 nodeSize = split->size;
    ImVec2 restSize = split->size;
    if (slot == DropSlot_Left || slot == DropSlot_Right)
    {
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
    split->SetRect(split->pos, split->size);
    return node;
}

void Dockspace::Detach(DockNode* node)
{
    if (node->prevTab != nullptr)
        node->prevTab->Activate();
    else if (node->nextTab != nullptr)
        node->nextTab->Activate();
    else
        node->active = false;

    DockNode* split = node->parent;
    if (split != nullptr)
    {
        int slot = -1;
        for (int i = 0; i < 2; ++i)
            if (split->children[i] == node)
                slot = i;
        if (slot >= 0)
        {
            split->children[slot] = node->nextTab;
            if (split->children[slot] == nullptr)
            {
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
                if (nextParent == split)
                    nextParent = nullptr;
                if (current == split)
                    current = nullptr;
                delete split;
            }
        }
    }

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
    if (lastFrame == frame)
        return;
    lastFrame = frame;
    ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());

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
        ImGui::PushID(i);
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
            delta = std::min(std::max(delta, firstMinimum.x - first->size.x), second->size.x - secondMinimum.x);
            float firstWidth = first->size.x + delta;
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
            if (ImGui::IsMouseClicked(0))
                split->status = DockStatus_Dragged;
        }
        const float inset = (splitterThickness - splitterDrawnThickness) / 2.0f;
        const ImVec2 drawnInset = horizontal ? ImVec2(inset, 0.0f) : ImVec2(0.0f, inset);
        drawList->AddRectFilled(ImGui::GetItemRectMin() + drawnInset, ImGui::GetItemRectMax() - drawnInset,
                                ImGui::GetColorU32(hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button));
        ImGui::PopID();
    }
}

bool Dockspace::DrawTabBar(DockNode* firstTab, bool closeButtons)
{
    const float lineHeight = TabLineHeight();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect area = GroupArea(firstTab);
    ImGui::SetCursorScreenPos(area.Min);
    char name[32];
    std::snprintf(name, sizeof(name), "tabs%d", static_cast<int>(firstTab->id));
    // Never taller than the group, so that it covers no bar below.
    const ImVec2 barSize(std::max(1.0f, area.GetWidth()),
                         std::max(1.0f, std::min(lineHeight * 2.0f, area.GetHeight())));
    if (!ImGui::BeginChild(name, barSize, true))
    {
        ImGui::EndChild();
        return false;
    }
    DrawTabListButton(firstTab);

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    bool closePressed = false;
    float lastTop = firstTab->pos.y;
    DockNode* tab = firstTab;
    while (tab != nullptr)
    {
        // A tab dragged out leaves the list, so the next tab is taken first.
        DockNode* next = tab->nextTab;
        ImGui::SameLine(0.0f, 15.0f);
        const char* labelText = tab->label.c_str();
        const char* labelEnd = ImGui::FindRenderedTextEnd(labelText);
        const float width = std::max(1.0f, ImGui::CalcTextSize(labelText, labelEnd).x);
        ImGui::InvisibleButton(labelText, ImVec2(width, lineHeight));
        const bool hovered = ImGui::IsItemHovered();
        if (ImGui::IsItemClicked(0))
        {
            tab->Activate();
            nextParent = tab;
        }
        if (ImGui::IsItemActive() && ImGui::IsMouseDragging(0))
        {
            dragOffset = ImGui::GetIO().MousePos - tab->pos;
            Detach(tab);
            tab->status = DockStatus_Dragged;
        }
        const ImVec2 p = ImGui::GetItemRectMin();
        const float h = ImGui::GetItemRectSize().y;
        lastTop = p.y;
        float w = width;
        bool drawClose = false;
        ImVec2 closeCentre;
        if (tab->active && closeButtons)
        {
            ImGui::SameLine();
            if (ImGui::InvisibleButton("close", ImVec2(16.0f, 16.0f)))
                closePressed = true;
            closeCentre = (ImGui::GetItemRectMin() + ImGui::GetItemRectMax()) * 0.5f;
            drawClose = true;
            w += 16.0f + style.ItemSpacing.x;
        }
        const ImGuiCol shapeColour =
            hovered ? ImGuiCol_FrameBgHovered : (tab->active ? ImGuiCol_FrameBgActive : ImGuiCol_FrameBg);
        drawList->PathLineTo(p + ImVec2(-15.0f, h));
        drawList->PathBezierCubicCurveTo(p + ImVec2(-10.0f, h), p + ImVec2(-5.0f, 0.0f), p, 10);
        drawList->PathLineTo(p + ImVec2(w, 0.0f));
        drawList->PathBezierCubicCurveTo(p + ImVec2(w + 5.0f, 0.0f), p + ImVec2(w + 10.0f, h),
                                         p + ImVec2(w + 15.0f, h), 10);
        drawList->PathFillConvex(ImGui::GetColorU32(shapeColour));
        drawList->AddText(p + ImVec2(0.0f, 1.0f), ImGui::GetColorU32(ImGuiCol_Text), labelText, labelEnd);
        if (drawClose)
        {
            const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text);
            drawList->AddLine(closeCentre + ImVec2(-3.5f, -3.5f), closeCentre + ImVec2(3.5f, 3.5f), text);
            drawList->AddLine(closeCentre + ImVec2(3.5f, -3.5f), closeCentre + ImVec2(-3.5f, 3.5f), text);
        }
        if (tab->active)
            ScrollIntoView(p.x - 15.0f, p.x + w + 15.0f);
        tab = next;
    }
    drawList->AddLine(ImVec2(area.Min.x, lastTop + lineHeight), ImVec2(area.Max.x, lastTop + lineHeight),
                      ImGui::GetColorU32(ImGuiCol_FrameBg));
    ImGui::EndChild();
    return closePressed;
}

void Dockspace::DrawTabListButton(DockNode* firstTab)
{
    if (firstTab->nextTab == nullptr)
        return;
    if (ImGui::InvisibleButton("list", ImVec2(16.0f, 16.0f)))
        ImGui::OpenPopup("tab_list_popup");
    const ImVec2 min = ImGui::GetItemRectMin();
    const float centre = (min.x + ImGui::GetItemRectMax().x) * 0.5f;
    const ImU32 colour = ImGui::GetColorU32(ImGui::IsItemHovered() ? ImGuiCol_FrameBgActive : ImGuiCol_Text);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    drawList->AddRectFilled(ImVec2(centre - 4.0f, min.y + 3.0f), ImVec2(centre + 4.0f, min.y + 5.0f), colour);
    drawList->AddTriangleFilled(ImVec2(centre - 4.0f, min.y + 7.0f), ImVec2(centre + 4.0f, min.y + 7.0f),
                                ImVec2(centre, min.y + 12.0f), colour);
    if (ImGui::BeginPopup("tab_list_popup"))
    {
        for (DockNode* tab = firstTab; tab != nullptr; tab = tab->nextTab)
            if (ImGui::Selectable(tab->label.c_str()))
            {
                tab->Activate();
                nextParent = tab;
            }
        ImGui::EndPopup();
    }
}

void Dockspace::DragPanel(DockNode* node)
{
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 padding = ImGui::GetStyle().TouchExtraPadding;
    DockNode* target = nullptr;
    for (DockNode* candidate : nodes)
    {
        if (candidate->IsSplit() || candidate->status != DockStatus_Docked)
            continue;
        const ImRect rect(candidate->pos - padding, candidate->pos + candidate->size + padding);
        if (rect.Contains(io.MousePos))
        {
            target = candidate;
            break;
        }
    }

    const ImGuiWindowFlags overlayFlags = ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoTitleBar |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                          ImGuiWindowFlags_Tooltip;
    ImGui::Begin("##Overlay", nullptr, overlayFlags);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    drawList->PushClipRectFullScreen();

    node->pos = io.MousePos - dragOffset;
    bool docked = false;
    if (target != nullptr)
        docked = DrawDropSlots(node, target, target->pos, target->pos + target->size, false);
    if (!docked)
        docked = DrawDropSlots(node, nullptr, workspacePos, workspacePos + workspaceSize, true);
    if (!docked)
    {
        drawList->AddRectFilled(node->pos, node->pos + node->size,
                                (ImGui::GetColorU32(ImGuiCol_FrameBg) & ~IM_COL32_A_MASK) |
                                    (0x80u << IM_COL32_A_SHIFT));
        if (!ImGui::IsMouseDown(0))
        {
            node->status = DockStatus_Floating;
            node->location[0] = '\0';
            node->Activate();
        }
    }
    drawList->PopClipRect();
    ImGui::End();
}

bool Dockspace::DrawDropSlots(DockNode* node, DockNode* target, const ImVec2& rectMin, const ImVec2& rectMax,
                              bool border)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImVec2 c = (rectMin + rectMax) * 0.5f;
    struct Slot
    {
        ImVec2 min, max;
    };
    Slot slots[5];
    if (border)
    {
        slots[DropSlot_Left] = {ImVec2(rectMin.x + 10, c.y - 20), ImVec2(rectMin.x + 30, c.y + 20)};
        slots[DropSlot_Right] = {ImVec2(rectMax.x - 30, c.y - 20), ImVec2(rectMax.x - 10, c.y + 20)};
        slots[DropSlot_Top] = {ImVec2(c.x - 20, rectMin.y + 10), ImVec2(c.x + 20, rectMin.y + 30)};
        slots[DropSlot_Bottom] = {ImVec2(c.x - 20, rectMax.y - 30), ImVec2(c.x + 20, rectMax.y - 10)};
    }
    else
    {
        slots[DropSlot_Left] = {ImVec2(c.x - 50, c.y - 20), ImVec2(c.x - 30, c.y + 20)};
        slots[DropSlot_Right] = {ImVec2(c.x + 30, c.y - 20), ImVec2(c.x + 50, c.y + 20)};
        slots[DropSlot_Top] = {ImVec2(c.x - 20, c.y - 50), ImVec2(c.x + 20, c.y - 30)};
        slots[DropSlot_Bottom] = {ImVec2(c.x - 20, c.y + 30), ImVec2(c.x + 20, c.y + 50)};
        slots[DropSlot_Tab] = {ImVec2(c.x - 20, c.y - 20), ImVec2(c.x + 20, c.y + 20)};
    }
    const int count = border ? 4 : 5;
    for (int slot = 0; slot < count; ++slot)
    {
        const Slot& s = slots[slot];
        const bool hovered = io.MousePos.x >= s.min.x && io.MousePos.x < s.max.x && io.MousePos.y >= s.min.y &&
                             io.MousePos.y < s.max.y;
        drawList->AddRectFilled(s.min, s.max, ImGui::GetColorU32(hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button));
        if (!hovered)
            continue;
        if (!ImGui::IsMouseDown(0))
        {
            Attach(node, target != nullptr ? target : FindRoot(), slot);
            return true;
        }
        ImVec2 previewMin = rectMin, previewMax = rectMax;
        if (slot == DropSlot_Left)
            previewMax.x = c.x;
        else if (slot == DropSlot_Right)
            previewMin.x = c.x;
        else if (slot == DropSlot_Top)
            previewMax.y = c.y;
        else if (slot == DropSlot_Bottom)
            previewMin.y = c.y;
        drawList->AddRectFilled(previewMin, previewMax, ImGui::GetColorU32(ImGuiCol_Button));
    }
    return false;
}

void Dockspace::RememberLocation(DockNode* node)
{
    if (node->status == DockStatus_Floating)
        return;
    // Deeper than 15 splits only the 15 codes nearest the panel are kept.
    int length = 0;
    for (DockNode* level = node; level->parent != nullptr && length < 15; level = level->parent)
        node->location[length++] = PathCode(level);
    node->location[length] = '\0';
}

void Dockspace::RestoreLocation(DockNode* node)
{
    if (node->status == DockStatus_Docked || node->location[0] == '\0')
        return;
    DockNode* root = FindRoot();
    if (root == nullptr)
        return;
    int cursor = static_cast<int>(std::strlen(node->location)) - 1;
    DockNode* at = root;
    DockNode* last = nullptr;
    while (cursor >= 0 && at != nullptr)
    {
        const char code = at->children[0] != nullptr ? PathCode(at->children[0]) : '0';
        DockNode* child = code == node->location[cursor] ? at->children[0] : at->children[1];
        last = at;
        at = child;
        if (child != nullptr)
            --cursor;
    }
    if (at != nullptr)
    {
        Attach(node, at, DropSlot_Tab);
        return;
    }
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
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || context->CurrentWindow == nullptr)
        return false;
    currentDockspace = context->CurrentWindow->Name;
    const std::string regionName = "##" + currentDockspace;
    const bool shown = ImGui::BeginChild(regionName.c_str(), ImVec2(0, 0), false,
                                         ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    dockspaceRegionBegun = true;
    Dockspace& dockspace = dockspaces[currentDockspace];
    dockspace.workspacePos = ImGui::GetWindowPos();
    dockspace.workspaceSize = ImGui::GetWindowSize();
    return shown;
}

void EndDockspace()
{
    if (dockspaceRegionBegun)
        ImGui::EndChild();
    dockspaceRegionBegun = false;
    currentDockspace.clear();
}

bool BeginDock(const char* title, bool* open, ImGuiWindowFlags flags)
{
    Dockspace* dockspace = CurrentDockspace();
    if (dockspace == nullptr)
        return false;
    return dockspace->BeginPanel(PanelLabel(title, currentDockspace).c_str(), open, flags);
}

std::string PanelLabel(const char* title, const std::string& hostName)
{
    // Labels that do not fit are cut.
    char label[128];
    std::snprintf(label, sizeof(label), "%s##%s", title, hostName.c_str());
    return label;
}

void EndDock()
{
    Dockspace* dockspace = CurrentDockspace();
    if (dockspace == nullptr)
        return;
    dockspace->current = nullptr;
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
    dockspaces.clear();
    currentDockspace.clear();
    dockspaceRegionBegun = false;
    selectedDockspace.clear();
    settingsEntry = DockSettingsEntry();
}

// ---- The "Dock" sections of the settings file ----

void RegisterDockSettingsHandler()
{
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr)
        return;
    ImGuiSettingsHandler handler;
    handler.TypeName = "Dock";
    handler.TypeHash = ImHashStr("Dock", 0, 0);
    handler.ReadOpenFn = ReadOpenCallback;
    handler.ReadLineFn = ReadLineCallback;
    handler.ApplyAllFn = ApplyAllCallback;
    handler.WriteAllFn = WriteAllCallback;
    context->SettingsHandlers.push_back(handler);
}

void* DockSettingsReadOpen(const char* name)
{
    settingsEntry = DockSettingsEntry();
    const char* rest = nullptr;
    if (StartsWith(name, "panel:", rest))
    {
        selectedDockspace = rest;
        return &settingsEntry;
    }
    if (StartsWith(name, "Size:", rest))
    {
        Dockspace& dockspace = dockspaces[selectedDockspace];
        int count = 0;
        if (!LeadingInt(rest, count) || count < 0)
            count = 0;
        count = std::min(count, MaximumNodesPerDockspace - dockspace.nodes.Size);
        for (int i = 0; i < count; ++i)
        {
            DockNode* node = new DockNode();
            node->active = true;
            node->size = ImVec2(-1, -1);
            node->status = DockStatus_Floating;
            node->opened = false;
            // Begun for the first time this run, so the saved open state reaches the caller.
            node->firstUse = true;
            dockspace.nodes.push_back(node);
        }
        return nullptr;
    }
    if (StartsWith(name, "Dock:", rest))
    {
        auto it = dockspaces.find(selectedDockspace);
        if (it == dockspaces.end())
            return &settingsEntry;
        int index = -1;
        if (LeadingInt(rest, index) && index >= 0 && index < it->second.nodes.Size)
        {
            settingsEntry.dockspace = &it->second;
            settingsEntry.node = it->second.nodes[index];
        }
        return &settingsEntry;
    }
    return &settingsEntry;
}

void DockSettingsReadLine(void* entry, const char* line)
{
    DockSettingsEntry* read = static_cast<DockSettingsEntry*>(entry);
    if (read == nullptr || read->node == nullptr)
        return;
    DockNode* node = read->node;
    const Dockspace& dockspace = *read->dockspace;
    auto link = [&](int index) { return index >= 0 && index < dockspace.nodes.Size ? dockspace.nodes[index] : nullptr; };
    char text[64];
    int value = 0;
    // Positions and sizes lie on the screen: a file edited by hand or cut short cannot place a panel
    // thousands of screens away, nor give a number that no longer fits an int when written back.
    const ImVec2 screen = ScreenRange();
    if (ReadTextLine(line, "label=", text))
    {
        node->label = text;
        node->id = ImHashStr(text, 0, 0);
    }
    else if (ReadIntLine(line, "x=", value))
        node->pos.x = ClampToScreen(value, screen.x);
    else if (ReadIntLine(line, "y=", value))
        node->pos.y = ClampToScreen(value, screen.y);
    else if (ReadIntLine(line, "size_x=", value))
        node->size.x = ClampToScreen(value, screen.x);
    else if (ReadIntLine(line, "size_y=", value))
        node->size.y = ClampToScreen(value, screen.y);
    else if (ReadIntLine(line, "active=", value))
        node->active = value != 0;
    else if (ReadIntLine(line, "opened=", value))
        node->opened = value != 0;
    else if (ReadTextLine(line, "location=", text))
    {
        // Only 15 codes fit; a longer path keeps its first 15.
        std::strncpy(node->location, text, sizeof(node->location) - 1);
        node->location[sizeof(node->location) - 1] = '\0';
    }
    else if (ReadIntLine(line, "status=", value))
        // A status the layer does not know would leave the panel in no state at all.
        node->status = value >= DockStatus_Docked && value <= DockStatus_Dragged ? value : DockStatus_Floating;
    else if (ReadIntLine(line, "prev=", value))
        node->prevTab = link(value);
    else if (ReadIntLine(line, "next=", value))
        node->nextTab = link(value);
    else if (ReadIntLine(line, "child0=", value))
        node->children[0] = link(value);
    else if (ReadIntLine(line, "child1=", value))
        node->children[1] = link(value);
    else if (ReadIntLine(line, "parent=", value))
        node->parent = link(value);
}

void DockSettingsApplyAll()
{
    for (auto it = dockspaces.begin(); it != dockspaces.end();)
    {
        const char* fault = !it->second.LinksAreSound()      ? "its links do not form trees and tab lists"
                            : !it->second.PanelsHaveLabels() ? "a panel in its tree has no label"
                                                             : nullptr;
        if (fault == nullptr)
        {
            ++it;
            continue;
        }
        OrvelEngine::Debug::LogWarning("The saved dock layout of " + it->first + " is dropped (" + fault +
                                       "); its panels dock afresh");
        it = dockspaces.erase(it);
    }
    settingsEntry = DockSettingsEntry();
}

void DockSettingsWriteAll(ImGuiTextBuffer* buffer)
{
    int nodeCount = 0;
    for (const auto& entry : dockspaces)
        nodeCount += entry.second.nodes.Size;
    buffer->reserve(buffer->size() + 64 * static_cast<int>(dockspaces.size()) + 144 * nodeCount);
    for (const auto& entry : dockspaces)
    {
        const Dockspace& dockspace = entry.second;
        buffer->appendf("[%s][panel:%s]\n", "Dock", entry.first.c_str());
        buffer->appendf("[%s][Size:%d]\n", "Dock", dockspace.nodes.Size);
        for (int i = 0; i < dockspace.nodes.Size; ++i)
        {
            const DockNode* node = dockspace.nodes[i];
            buffer->appendf("[%s][Dock:%d]\n", "Dock", i);
            buffer->appendf("label=%s\n", node->label.c_str());
            buffer->appendf("x=%d\n", TruncatedCoordinate(node->pos.x));
            buffer->appendf("y=%d\n", TruncatedCoordinate(node->pos.y));
            buffer->appendf("size_x=%d\n", TruncatedCoordinate(node->size.x));
            buffer->appendf("size_y=%d\n", TruncatedCoordinate(node->size.y));
            buffer->appendf("active=%d\n", node->active ? 1 : 0);
            buffer->appendf("opened=%d\n", node->opened ? 1 : 0);
            buffer->appendf("location=%s\n", node->location);
            buffer->appendf("status=%d\n", node->status);
            buffer->appendf("prev=%d\n", dockspace.IndexOf(node->prevTab));
            buffer->appendf("next=%d\n", dockspace.IndexOf(node->nextTab));
            buffer->appendf("child0=%d\n", dockspace.IndexOf(node->children[0]));
            buffer->appendf("child1=%d\n", dockspace.IndexOf(node->children[1]));
            buffer->appendf("parent=%d\n", dockspace.IndexOf(node->parent));
        }
    }
}
} // namespace OrvelEditor
