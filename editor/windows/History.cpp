/*
 * Prints the undo and redo lists of the Undo instance as coloured lines of text. Draw opens the
 * window and passes both lists to DrawCommands, one after the other.
 */
#include "editor/windows/History.h"

#include <imgui.h>

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/core/Undo.h"

namespace OrvelEditor::Windows
{
namespace
{
void DrawCommands(Undo::CommandList& commands, const ImVec4& colour)
{
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    for (const stde::shared_ptr<Command>& command : commands)
        if (command != nullptr)
            ImGui::TextUnformatted(command->ToString().c_str());
    ImGui::PopStyleColor();
}
} // namespace

History::History(const String& title, const bool& open) : Window(title, open)
{
}

void History::Draw()
{
    // BeginDock is asked first, so the window is drawn and closed by EndDock even when there is no
    // Undo instance.
    if (BeginDock(title.c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize) && Undo::instance != nullptr)
    {
        DrawCommands(Undo::instance->undoList, ImVec4(0.6f, 1.0f, 0.6f, 1.0f));
        DrawCommands(Undo::instance->redoList, ImVec4(1.0f, 0.6f, 0.6f, 1.0f));
    }
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::History, 1);
