/*
 * Draws a panel group's tabs in a child window and carries a panel from its tab to a new place. A
 * press on a tab activates it; a drag detaches it, notes in dragOffset where the mouse holds it
 * and gives it the dragged status. DragPanel then keeps the panel under the mouse and offers drop
 * slots, first on the docked panel below the mouse, then along the workspace border. Releasing the
 * button ends the drag: over a slot the panel is attached, elsewhere it floats. The drop slots
 * draw into the current ImGui window, so they need the overlay that DragPanel opens.
 */
#define IMGUI_DEFINE_MATH_OPERATORS
#include "editor/core/Dock.h"

#include <algorithm>
#include <cstdio>

#include <imgui_internal.h>

#include "editor/core/DockParts.h"

// The tab bar of a group (its tabs, the list button and the close button) and the dragging of a panel
// over the drop slots of the other panels and of the host area's border.

namespace OrvelEditor
{
namespace
{
// Scrolls the current window (a tab bar narrower than its tabs) so that the screen range from left
// to right shows, its left end first when both cannot; the scroll takes effect from the next frame.
void ScrollIntoView(const float& left, const float& right)
{
    const float viewLeft = ImGui::GetWindowPos().x;
    const float viewRight = viewLeft + ImGui::GetWindowWidth();
    const float scroll = ImGui::GetScrollX();
    // The last term holds back the scroll for a range wider than the view. With a view from 100 to
    // 300 and scroll 0, a range of 250 to 350 scrolls by 50; one of 250 to 500 scrolls by 200 - 50
    // = 150, which puts its left end exactly at 100.
    if (right > viewRight)
        ImGui::SetScrollX(scroll + right - viewRight - std::max(0.0f, (right - left) - (viewRight - viewLeft)));
    else if (left < viewLeft)
        ImGui::SetScrollX(std::max(0.0f, scroll - (viewLeft - left)));
}
} // namespace

// Walks the list along nextTab, so firstTab must be its head and not null. Returns true in the
// frame the close button is pressed; closing is left to the caller.
bool Dockspace::DrawTabBar(DockNode* firstTab, bool closeButtons)
{
    const float lineHeight = TabLineHeight();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImRect area = GroupArea(firstTab);
    ImGui::SetCursorScreenPos(area.Min);
    char name[32];
    // The child window is named after the first tab's id, so a group whose first tab changes gets
    // another child window, with a scroll position of its own.
    std::snprintf(name, sizeof(name), "tabs%d", static_cast<int>(firstTab->id));
    // Never taller than the group, so that it covers no bar below.
    const ImVec2 barSize(std::max(1.0f, area.GetWidth()),
                         std::max(1.0f, std::min(lineHeight * 2.0f, area.GetHeight())));
    // ImGui wants EndChild even when BeginChild returns false.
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
        // The gap equals the 15 pixels by which a tab's slanted side reaches beyond its text, and
        // it also keeps the first tab's slant clear of what is on its left.
        ImGui::SameLine(0.0f, 15.0f);
        const char* labelText = tab->label.c_str();
        // Text from "##" on is neither measured nor drawn but still counts in the button's ID:
        // "Log##2" shows as "Log". A label with nothing to show gets width 1, since ImGui asserts
        // on an empty invisible button.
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
            // Measured before Detach, while pos is still the docked one: mouse (130, 45) over a
            // panel at (100, 40) gives (30, 5), which DragPanel subtracts from each later mouse
            // position.
            dragOffset = ImGui::GetIO().MousePos - tab->pos;
            Detach(tab);
            tab->status = DockStatus_Dragged;
        }
        // Read here because the close button below becomes ImGui's last item.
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
            // Widens the shape to take in the close button: a 40 pixel label with a spacing of 8
            // gives 64.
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

// Adds no item for a single tab. Otherwise it must run inside the tab bar's child window, before
// the tabs, which line up to its right.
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
    // OpenPopup and BeginPopup must see the same ID stack, so both stay at this level of the same
    // window.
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
    // The first match in nodes order wins, which settles the overlap that the padding creates
    // between neighbours. The dragged panel fails the status test and so cannot be its own target.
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
    // The overlay window is tiny; without the full-screen clip the slots and previews would be cut
    // off at its edges.
    drawList->PushClipRectFullScreen();

    node->pos = io.MousePos - dragOffset;
    bool docked = false;
    if (target != nullptr)
        docked = DrawDropSlots(node, target, target->pos, target->pos + target->size, false);
    // Tried only when the target took nothing, so that one release cannot attach the panel twice.
    if (!docked)
        docked = DrawDropSlots(node, nullptr, workspacePos, workspacePos + workspaceSize, true);
    if (!docked)
    {
        // Also reached while a slot is merely hovered: the panel's outline, at alpha 0x80, follows
        // the mouse until the release.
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

// Returns true only when the panel has been attached; hovering with the button held draws a
// preview and returns false.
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
        // The slots form a cross with gaps of 10 pixels: for a centre of (200, 150) the left slot
        // spans x 150 to 170 and the tab slot 180 to 220.
        slots[DropSlot_Left] = {ImVec2(c.x - 50, c.y - 20), ImVec2(c.x - 30, c.y + 20)};
        slots[DropSlot_Right] = {ImVec2(c.x + 30, c.y - 20), ImVec2(c.x + 50, c.y + 20)};
        slots[DropSlot_Top] = {ImVec2(c.x - 20, c.y - 50), ImVec2(c.x + 20, c.y - 30)};
        slots[DropSlot_Bottom] = {ImVec2(c.x - 20, c.y + 30), ImVec2(c.x + 20, c.y + 50)};
        slots[DropSlot_Tab] = {ImVec2(c.x - 20, c.y - 20), ImVec2(c.x + 20, c.y + 20)};
    }
    // The border has no tab slot and leaves that entry unset, so DropSlot_Tab must remain the last
    // index.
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
            // Return at once: rectMin can refer to the target's own pos, which must not be relied
            // on after the attach.
            Attach(node, target != nullptr ? target : FindRoot(), slot);
            return true;
        }
        // A side slot previews half the rectangle, the tab slot all of it: from x 0 to 400, left
        // shows 0 to 200.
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
} // namespace OrvelEditor
