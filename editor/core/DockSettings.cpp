#define IMGUI_DEFINE_MATH_OPERATORS
#include "editor/core/Dock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <imgui_internal.h>

#include "core/Debug.h"
#include "editor/core/DockParts.h"

// The "Dock" sections of ImGui's settings file: the reader, which holds what it reads to the screen
// and drops a layout whose links do not hold, and the writer.

namespace OrvelEditor
{
namespace
{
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
// The layout's walks (sizes, rectangles, locations) recurse once per level of its tree: a deeper tree
// is not a layout anyone made.
constexpr int MaximumDockDepth = 256;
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

// Whether the dockspace's tree has more than MaximumDockDepth levels (a root is at level 1). Its parent
// chains must end (sound links).
bool TreeTooDeep(const Dockspace& dockspace)
{
    static_assert(MaximumDockDepth == 256, "the warning's text names the limit");
    for (const DockNode* node : dockspace.nodes)
    {
        int level = 1;
        for (const DockNode* above = node->parent; above != nullptr; above = above->parent)
            if (++level > MaximumDockDepth)
                return true;
    }
    return false;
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

void ResetDockSettingsReading()
{
    selectedDockspace.clear();
    settingsEntry = DockSettingsEntry();
}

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
        Dockspace& dockspace = Dockspaces()[selectedDockspace];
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
        auto it = Dockspaces().find(selectedDockspace);
        if (it == Dockspaces().end())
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
    for (auto it = Dockspaces().begin(); it != Dockspaces().end();)
    {
        const char* fault = !it->second.LinksAreSound()      ? "its links do not form trees and tab lists"
                            : !it->second.PanelsHaveLabels() ? "a panel in its tree has no label"
                            : TreeTooDeep(it->second)        ? "its tree nests deeper than 256 levels"
                                                             : nullptr;
        if (fault == nullptr)
        {
            ++it;
            continue;
        }
        OrvelEngine::Debug::LogWarning("The saved dock layout of " + it->first + " is dropped (" + fault +
                                       "); its panels dock afresh");
        it = Dockspaces().erase(it);
    }
    settingsEntry = DockSettingsEntry();
}

void DockSettingsWriteAll(ImGuiTextBuffer* buffer)
{
    int nodeCount = 0;
    for (const auto& entry : Dockspaces())
        nodeCount += entry.second.nodes.Size;
    buffer->reserve(buffer->size() + 64 * static_cast<int>(Dockspaces().size()) + 144 * nodeCount);
    for (const auto& entry : Dockspaces())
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
