/*
 * Keeps the latest engine log entries and draws them as a coloured list under a toolbar. The
 * constructor registers two free functions with OrvelEngine::Debug, and these reach the window
 * through liveConsole, so a message travels from the log through TakeEntry into AddLog. Draw
 * handles the toolbar first, because its buttons and filter decide what ListedLogs then returns
 * for the same frame. AddLog and Draw also share scrollToBottom, which stays set until a frame in
 * which the dock is really drawn.
 */
#include "editor/windows/Console.h"

#include <set>
#include <string>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Texture2D.h"

namespace OrvelEditor::Windows
{
namespace
{
// The console the engine log hands its entries to; the window set makes exactly one.
Console* liveConsole = nullptr;

// Both conditions are read at call time, so switching EditorState::enabled takes effect without
// registering again.
bool ConsoleTakesEntries()
{
    return liveConsole != nullptr && OrvelEngine::EditorState::enabled;
}

// Tests for null on its own, so a message that arrives with no console is dropped whether or not
// ConsoleTakesEntries was asked first.
void TakeEntry(int kind, const String& message)
{
    if (liveConsole != nullptr)
        liveConsole->AddLog(Console::Log{kind, message});
}

// A texture that is null gives the name 0, so callers can pass icons that failed to load.
ImTextureID TextureOf(const stde::shared_ptr<OrvelEngine::Texture2D>& texture)
{
    const uintptr_t name = texture != nullptr ? texture->texture : 0;
    return reinterpret_cast<ImTextureID>(name);
}
} // namespace

Console::Console(const String& title, const bool& open) : Window(title, open)
{
    liveConsole = this;
    // liveConsole is set before this call, so a message logged while the icons below are loading
    // already finds its window.
    OrvelEngine::Debug::SetEditorConsole(&ConsoleTakesEntries, &TakeEntry);
    using OrvelEngine::Resources;
    logIcon = Resources::CreateTexture2D("editor/textures/log.dds");
    warningIcon = Resources::CreateTexture2D("editor/textures/warning.dds");
    errorIcon = Resources::CreateTexture2D("editor/textures/error.dds");
    logDisabledIcon = Resources::CreateTexture2D("editor/textures/logdisabled.dds");
    warningDisabledIcon = Resources::CreateTexture2D("editor/textures/warningdisabled.dds");
    errorDisabledIcon = Resources::CreateTexture2D("editor/textures/errordisabled.dds");
}

Console::~Console()
{
    // A console constructed later takes over liveConsole, and destroying the earlier one must then
    // leave that registration alone. If this one is still the live one, pointer and functions go
    // together, so the log cannot reach a destroyed window.
    if (liveConsole == this)
    {
        liveConsole = nullptr;
        OrvelEngine::Debug::SetEditorConsole(nullptr, nullptr);
    }
}

void Console::AddLog(const Log& entry)
{
    logs.AddLast(entry);
    // Each call adds one entry, so removing one is enough: with 200 stored, the next makes the
    // count 201 and the oldest goes.
    if (logs.Count() > MaximumLogs)
        logs.RemoveFirst();
    scrollToBottom = true;
}

// The returned pointers refer into logs, so they hold only until that list changes. Draw asks for
// them after the Clear button and uses them up within the frame.
std::vector<const Console::Log*> Console::ListedLogs() const
{
    using OrvelEngine::Debug;
    std::vector<const Log*> listed;
    std::set<std::string> seen;
    for (const Log& entry : logs)
    {
        // A text counts as seen before the kind and filter tests, so a hidden first occurrence
        // hides its repeats too.
        if (collapse && !seen.insert(entry.text).second)
            continue;
        // A kind outside the three known ones has no toggle and is listed regardless; Draw gives
        // it the error colour.
        const bool shownByKind = entry.kind == Debug::EditorKindLog       ? showLog
                                 : entry.kind == Debug::EditorKindWarning ? showWarning
                                 : entry.kind == Debug::EditorKindError   ? showError
                                                                           : true;
        if (filter.IsActive() && !filter.PassFilter(entry.text.c_str()))
            continue;
        if (shownByKind)
            listed.push_back(&entry);
    }
    return listed;
}

void Console::DrawKindToggle(Console& console, const ImVec4& darkened, bool& show,
                             const stde::shared_ptr<OrvelEngine::Texture2D>& icon,
                             const stde::shared_ptr<OrvelEngine::Texture2D>& disabledIcon)
{
    // Image buttons take their identity from the texture, which missing icons share.
    ImGui::PushID(&show);
    const ImVec4 transparent(0, 0, 0, 0);
    if (show)
    {
        if (ImGui::ImageButton(TextureOf(icon), console.iconSize, ImVec2(0, 0), ImVec2(1, 1), -1, transparent,
                               ImVec4(1, 1, 1, 1)))
            show = false;
    }
    else if (ImGui::ImageButton(TextureOf(disabledIcon), console.iconSize, ImVec2(0, 0), ImVec2(1, 1), -1,
                                transparent, darkened))
    {
        show = true;
    }
    ImGui::PopID();
}

void Console::Draw()
{
    // A quarter of the button colour with alpha kept, so a channel of 0.8 becomes 0.2. It marks
    // hidden kinds and an active Collapse.
    ImVec4 darkened = ImGui::GetStyleColorVec4(ImGuiCol_Button);
    darkened.x *= 0.25f;
    darkened.y *= 0.25f;
    darkened.z *= 0.25f;
    if (BeginDock(title.c_str(), &open, 0))
    {
        if (ImGui::Button("Clear"))
            logs.Clear();
        ImGui::SameLine();
        // The click is only remembered here. Capturing starts inside the child region further
        // down, so the toolbar's labels stay out of the copied text.
        const bool copy = ImGui::Button("Copy");
        ImGui::SameLine();
        filter.Draw("##Filter", -100.0f);
        DrawKindToggle(*this, darkened, showLog, logIcon, logDisabledIcon);
        ImGui::SameLine();
        DrawKindToggle(*this, darkened, showWarning, warningIcon, warningDisabledIcon);
        ImGui::SameLine();
        DrawKindToggle(*this, darkened, showError, errorIcon, errorDisabledIcon);
        ImGui::SameLine();
        // The state before the click decides both the push and the pop. Testing collapse again for
        // the pop would unbalance ImGui's colour stack in the frame where the button flips it.
        const bool collapsing = collapse;
        if (collapsing)
            ImGui::PushStyleColor(ImGuiCol_Button, darkened);
        if (ImGui::Button("Collapse"))
            collapse = !collapse;
        if (collapsing)
            ImGui::PopStyleColor();

        ImGui::Separator();
        ImGui::BeginChild("scrolling", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
        if (copy)
            ImGui::LogToClipboard();
        for (const Log* entry : ListedLogs())
        {
            const ImVec4& colour = entry->kind == OrvelEngine::Debug::EditorKindLog       ? logColour
                                   : entry->kind == OrvelEngine::Debug::EditorKindWarning ? warningColour
                                                                                          : errorColour;
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(entry->text.c_str());
            ImGui::PopStyleColor();
        }
        // Clipboard logging would otherwise run on until the next top-level window ends, taking
        // every window drawn after the console along.
        if (copy)
            ImGui::LogFinish();
        // The cursor now stands behind the last entry, so this brings the end of the list to the
        // bottom edge. Without a new entry the user's own scroll position is kept.
        if (scrollToBottom)
            ImGui::SetScrollHereY(1.0f);
        scrollToBottom = false;
        ImGui::EndChild();
    }
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::Console, 1);
