#pragma once
#include <imgui.h>

#include <vector>

#include "core/LinkedList.h"
#include "core/SharedPtr.h"
#include "editor/core/Window.h"

namespace OrvelEngine
{
class Texture2D;
}

namespace OrvelEditor::Windows
{
// The "Console" window: the last 200 log, warning and error entries of the engine log, coloured by
// kind, with kind toggles, a text filter, collapsing of repeated texts, copy to the clipboard and
// clear. While it exists it is where the engine log hands its entries with the editor enabled.
class Console : public Window
{
public:
    // One entry of the list.
    struct Log
    {
        int kind;    // 1 log, 2 error, 3 warning
        String text; // the message as passed to the log, without the level prefix
    };

    static constexpr uint64_t MaximumLogs = 200;

    Console(const String& title, const bool& open);
    ~Console() override;

    void Draw() override;

    // Appends entry, dropping the oldest beyond 200, and has the next draw scroll to the end.
    void AddLog(const Log& entry);
    // The entries the list shows, oldest first, after the kind toggles, collapsing and the filter.
    std::vector<const Log*> ListedLogs() const;
    // One kind button: its icon while the kind is shown, the disabled icon in the darkened colour while
    // it is hidden; a click flips show.
    static void DrawKindToggle(Console& console, const ImVec4& darkened, bool& show,
                               const stde::shared_ptr<OrvelEngine::Texture2D>& icon,
                               const stde::shared_ptr<OrvelEngine::Texture2D>& disabledIcon);

    System::Collections::Generic::LinkedList<Log> logs; // oldest first, at most 200
    ImVec4 logColour = ImVec4(1, 1, 1, 1);              // text colour of log entries
    ImVec4 warningColour = ImVec4(1, 1, 0, 1);          // text colour of warning entries
    ImVec4 errorColour = ImVec4(1, 0, 0, 1);            // error entries and any other kind
    ImVec2 iconSize = ImVec2(15, 15);                   // size of the three kind buttons
    bool collapse = false;                              // show each distinct text once
    // Each null when its file could not be made into a texture.
    stde::shared_ptr<OrvelEngine::Texture2D> logIcon, warningIcon, errorIcon;
    stde::shared_ptr<OrvelEngine::Texture2D> logDisabledIcon, warningDisabledIcon, errorDisabledIcon;
    ImGuiTextFilter filter;                             // the "##Filter" field and its parsed terms
    bool showLog = true, showWarning = true, showError = true; // which kinds are listed
    bool scrollToBottom = false;                        // set by each new entry, consumed by the next draw
};
} // namespace OrvelEditor::Windows
