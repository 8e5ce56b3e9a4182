#pragma once
#include <map>
#include <string>

#include <imgui.h>

struct ImGuiTextBuffer;

namespace OrvelEditor
{
// The editor's docking layer. Inside a host window the editor windows (panels) are arranged as a
// tree: every leaf is a group of tabs, every split divides its area between two children side by
// side or one above the other, with a draggable dividing line. A panel can be dragged out by its tab
// and dropped on one of five slots of another panel or four slots at the border of the host area,
// or left floating as an ordinary ImGui window. A closed panel remembers where it sat.
//
// Every editor window brackets its contents with BeginDock and EndDock; the host window brackets the
// windows with BeginDockspace and EndDockspace. The layout lives in the "Dock" sections of ImGui's
// settings file. Main thread only, between ImGui::NewFrame and ImGui::Render.

enum DockStatus
{
    DockStatus_Docked = 0,
    DockStatus_Floating = 1,
    DockStatus_Dragged = 2,
};

enum DropSlot
{
    DropSlot_Left = 0,
    DropSlot_Right = 1,
    DropSlot_Top = 2,
    DropSlot_Bottom = 3,
    DropSlot_Tab = 4,
    DropSlot_None = 6, // the panel floats
};

// One panel, or one split of the tree. Owned by its Dockspace.
struct DockNode
{
    std::string label;           // the panel's ImGui name (title, "##", dockspace name); empty for a split
    ImGuiID id = 0;              // ImGui's hash of label (seed 0); 0 for a split
    DockNode* nextTab = nullptr; // the tab group as a doubly linked list
    DockNode* prevTab = nullptr; // null for the group's first tab
    DockNode* children[2] = {nullptr, nullptr}; // set only on a split; [0] is the left or upper part
    DockNode* parent = nullptr;  // the split above; null for the tree's root and for floating panels
    bool active = true;          // the tab shown in its group (one per group)
    ImVec2 pos = ImVec2(0, 0);   // screen position of the node's area, shared by a group's tabs
    ImVec2 size = ImVec2(0, 0);  // size of that area
    int status = DockStatus_Floating; // DockStatus
    int lastFrame = 0;           // ImGui frame count of the node's last BeginDock
    int invalidFrames = 0;       // consecutive checks that found this docked panel not drawn
    char location[16] = {};      // path codes from the panel up to the root, zero-terminated, at most 15
    bool opened = false;         // the panel's last known open state
    bool firstUse = true;        // not begun yet

    bool IsSplit() const { return children[0] != nullptr; }
    // A split is horizontal when its second child lies right of its first.
    bool IsHorizontal() const;
    DockNode* FirstTab();
    DockNode* LastTab();
    // 16 wide and one tab line plus 16 high for a group; splits add up along their direction.
    ImVec2 GetMinimumSize() const;
    // Makes this the shown tab of its group.
    void Activate();
    // Gives the node and every tab of its group the rectangle; a split shares it between its
    // children, keeping their proportion and their minimum sizes.
    void SetRect(const ImVec2& newPos, const ImVec2& newSize);
};

// The docking state of one host window.
struct Dockspace
{
    Dockspace() = default;
    ~Dockspace();
    Dockspace(const Dockspace&) = delete;
    Dockspace& operator=(const Dockspace&) = delete;

    ImVector<DockNode*> nodes;            // every node, in creation order (the order of the settings file)
    ImVec2 dragOffset = ImVec2(0, 0);     // mouse minus the dragged panel's position when the drag began
    DockNode* current = nullptr;          // the panel between BeginDock and EndDock
    DockNode* nextParent = nullptr;       // the group a newly opened panel joins: last opened or chosen
    int lastFrame = 0;                    // ImGui frame count of the last splitter update
    int endAction = 0;                    // what EndDock closes: 0 nothing, 2 the floating window, 3 the child
    ImVec2 workspacePos = ImVec2(0, 0);   // the host area, from the dockspace region each frame
    ImVec2 workspaceSize = ImVec2(0, 0);
    int nextSlot = DropSlot_Tab;          // slot by which a newly opened panel is attached; always Tab

    DockNode* FindOrCreateNode(const char* label, bool opened);
    bool BeginPanel(const char* label, bool* open, ImGuiWindowFlags flags);
    // The first node without a parent that is docked or a split; null for an empty tree.
    DockNode* FindRoot();
    void DropStaleNodes();
    void Attach(DockNode* node, DockNode* target, int slot);
    // For a layout made before any panel is begun: the open panel label docked by slot onto target
    // (null: it fills the host area); a side slot gives it share of target's area, a tab slot joins
    // target's group. The panel becomes the shown tab of its group. Its first BeginDock then keeps
    // it in place and takes its window's open flag as it is, so that window must be open.
    DockNode* DockPanel(const std::string& label, DockNode* target, int slot, float share);
    void Detach(DockNode* node);
    void UpdateSplitters();
    bool DrawTabBar(DockNode* firstTab, bool closeButtons);
    void DrawTabListButton(DockNode* firstTab);
    void DragPanel(DockNode* node);
    bool DrawDropSlots(DockNode* node, DockNode* target, const ImVec2& rectMin, const ImVec2& rectMax, bool border);
    void RememberLocation(DockNode* node);
    void RestoreLocation(DockNode* node);
    // Index of node in nodes; -1 for null or a node of another dockspace.
    int IndexOf(const DockNode* node) const;
    // Whether the links form tab lists and trees (what the settings reader needs before the layout
    // is used: a cycle would make the walks above endless).
    bool LinksAreSound() const;
    // Whether every panel that is docked, dragged or in a tab group has a label (a tab without one
    // cannot be drawn: ImGui refuses an empty ID).
    bool PanelsHaveLabels() const;
};

// Every dockspace by host window name, in byte-wise name order.
std::map<std::string, Dockspace>& Dockspaces();

// The name of the ImGui window being drawn becomes the current dockspace and its region is begun;
// false when no window is being drawn or the region is hidden. EndDockspace must follow either way.
bool BeginDockspace();
void EndDockspace();
// False outside a dockspace; otherwise the panel "title##dockspace" is begun (docked, floating or
// dragged) and the result says whether its contents should be drawn. open may be null (always open,
// no close button). EndDock must follow every BeginDock, whatever it returned.
bool BeginDock(const char* title, bool* open, ImGuiWindowFlags flags);
// The label under which the dockspace of host window hostName knows the panel title:
// "title##hostName", cut to 127 bytes.
std::string PanelLabel(const char* title, const std::string& hostName);
void EndDock();
// Hooks the dock layout into ImGui's settings file as its "Dock" sections. Called after the ImGui
// context exists and before its first frame, when ImGui reads the file.
void RegisterDockSettingsHandler();
// Frees every node of every dockspace; called by the window set's destructor.
void ShutdownDock();

// The settings handler's callbacks. ReadOpen returns the entry that later lines go to, or null.
void* DockSettingsReadOpen(const char* name);
void DockSettingsReadLine(void* entry, const char* line);
// After a whole file: a dockspace whose links do not form trees and tab lists, or that places a panel
// without a label, is dropped with a warning, so its panels dock afresh. Positions and sizes are read
// clamped to the display.
void DockSettingsApplyAll();
void DockSettingsWriteAll(ImGuiTextBuffer* buffer);
} // namespace OrvelEditor
