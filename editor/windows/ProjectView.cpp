/*
 * Draws a two-column browser of the asset folder. A click in the tree or on a folder icon goes
 * through MakeCurrent, which decides what the right column lists on its next pass. Drawing the
 * entries also records what the mouse was last over, as either hoveredFile or hoveredFolder, and
 * the context menu, drawn after both columns, acts on that record. A menu choice either opens a
 * prefab at once or is left in pendingAction, which Draw then calls each time until it reports
 * that it is done.
 */
#include "editor/windows/ProjectView.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include <imgui.h>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/FilePathDrop.h"
#include "editor/windows/Hierarchy.h"
#include "editor/windows/PrefabView.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Texture2D.h"

namespace fs = std::filesystem;

namespace OrvelEditor::Windows
{
namespace
{
constexpr float iconSize = 64.0f;

// The folder's entries sorted by name, so that the listing is stable whatever the file system's
// order; empty when the folder cannot be listed.
std::vector<fs::path> EntriesOf(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    // The error code overloads do not throw. A folder that cannot be opened skips the loop, and a
    // failure midway ends it with the entries read so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A folder that is not a symbolic link: links are not followed, so a link back up cannot loop.
bool IsFolder(const fs::path& path)
{
    std::error_code error;
    // symlink_status describes the link itself, so a link to a folder is left out of the tree and
    // listed on the right like a file. A path that cannot be examined also counts as no folder.
    return fs::is_directory(fs::symlink_status(path, error));
}

String NameOf(const fs::path& path) { return String(path.filename().string()); }

String AssetRelative(const fs::path& path)
{
    String text(path.string());
    ToAssetRelative(text, "assets");
    return text;
}

ImTextureID TextureOf(const stde::shared_ptr<OrvelEngine::Texture2D>& texture)
{
    // The texture name is widened to pointer size before the cast; a null texture gives 0.
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture != nullptr ? texture->texture : 0));
}
} // namespace

ProjectView::ProjectView(const String& title, const bool& open)
    : Window(title, open), filter{}, pendingAction(nullptr)
{
    std::error_code error;
    // Fixed at construction, so a later change of working directory does not move the tree. If the
    // directory cannot be read, the path is empty and root becomes the relative "assets".
    root = fs::current_path(error) / "assets";
    currentFolder = stde::shared_ptr<fs::path>(new fs::path(root));
    folderIcon = OrvelEngine::Resources::CreateTexture2D("editor/textures/folder_icon.dds");
    fileIcon = OrvelEngine::Resources::CreateTexture2D("editor/textures/file_icon.dds");
}

void ProjectView::MakeCurrent(const fs::path& folder)
{
    currentFolder = stde::shared_ptr<fs::path>(new fs::path(folder));
    // The keys are bare file names, so a thumbnail kept from the previous folder would appear on a
    // file of the same name in the new one.
    thumbnails = System::Collections::Generic::Dictionary<String, stde::shared_ptr<OrvelEngine::Texture2D>>();
}

void ProjectView::HoverFolder(const fs::path& path)
{
    // Refers to the item submitted last, so the call has to follow the tree node directly. The
    // record is not cleared when the mouse leaves, so it is still there when the mouse moves onto
    // the menu.
    if (ImGui::IsItemHovered())
    {
        hoveredFolder = stde::shared_ptr<fs::path>(new fs::path(path));
        hoveredFile.reset();
    }
}

void ProjectView::Draw()
{
    if (BeginDock(title.c_str(), &open, 0))
    {
        ImGui::Columns(1);
        const float half = ImGui::GetContentRegionAvail().x * 0.5f;
        ImGui::PushItemWidth(half);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(root.filename().string().c_str());
        ImGui::SameLine(half);
        ImGui::InputText("##Filtercomponent", filter, sizeof(filter));
        ImGui::PopItemWidth();

        ImGui::PushItemWidth(-1);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
        ImGui::Columns(2, nullptr, true);

        ImGuiTreeNodeFlags rootFlags = ImGuiTreeNodeFlags_FramePadding;
        if (*currentFolder == root)
            rootFlags |= ImGuiTreeNodeFlags_Selected;
        // Without the open-on-arrow flags of the other nodes, a click anywhere on this row both
        // toggles it and makes the root current.
        const bool rootOpen = ImGui::TreeNodeEx(root.string().c_str(), rootFlags, "%s", root.filename().string().c_str());
        if (ImGui::IsItemClicked())
            MakeCurrent(root);
        if (rootOpen)
        {
            for (const fs::path& entry : EntriesOf(root))
                DrawFolderNode(entry);
            ImGui::TreePop();
        }

        ImGui::PopStyleVar();
        ImGui::PopItemWidth();
        ImGui::NextColumn();

        if (filter[0] == '\0')
        {
            // EntriesOf returns its own list, so a click that replaces currentFolder during the
            // loop does not disturb the iteration.
            for (const fs::path& entry : EntriesOf(*currentFolder))
                DrawEntry(entry);
        }
        else
            DrawFiltered(*currentFolder);

        DrawContextMenu();
        // Runs after the menu has closed its popup scope, so an action chosen there starts in the
        // same frame.
        if (pendingAction != nullptr && pendingAction(pendingArgument))
            pendingAction = nullptr;
        ImGui::NextColumn();
        ImGui::Columns(1);
    }
    EndDock();
}

void ProjectView::DrawFolderNode(const fs::path& path)
{
    if (!IsFolder(path))
        return;
    const std::vector<fs::path> entries = EntriesOf(path);
    // Only subfolders count: a folder holding nothing but files becomes a leaf without an arrow.
    // The same list serves the recursion below, so a closed folder costs one directory read.
    const bool hasFolder = std::any_of(entries.begin(), entries.end(), IsFolder);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_FramePadding | ImGuiTreeNodeFlags_OpenOnArrow |
                               ImGuiTreeNodeFlags_OpenOnDoubleClick;
    if (!hasFolder)
        flags |= ImGuiTreeNodeFlags_Leaf;
    if (*currentFolder == path)
        flags |= ImGuiTreeNodeFlags_Selected;
    // The full path is the ID, which keeps folders of equal name apart, while only the name is
    // shown. Passing it through "%s" keeps a percent sign in a name from being read as a format.
    const bool opened = ImGui::TreeNodeEx(path.string().c_str(), flags, "%s", NameOf(path).c_str());
    HoverFolder(path);
    if (ImGui::IsItemClicked())
        MakeCurrent(path);
    if (opened)
    {
        for (const fs::path& entry : entries)
            DrawFolderNode(entry);
        ImGui::TreePop();
    }
}

void ProjectView::DrawEntry(const fs::path& path)
{
    const String name = NameOf(path);
    const ImVec2 size(iconSize, iconSize);
    const ImVec4 transparent(0, 0, 0, 0);
    const ImVec4 white(1, 1, 1, 1);
    // The buttons have no label and many share one icon texture, so the name is pushed to tell
    // them apart.
    ImGui::PushID(name.c_str());
    if (IsFolder(path))
    {
        if (ImGui::ImageButton(TextureOf(folderIcon), size, ImVec2(0, 0), ImVec2(1, 1), -1, transparent, white))
            MakeCurrent(path);
    }
    else
    {
        stde::shared_ptr<OrvelEngine::Texture2D> picture = fileIcon;
        if (path.extension().string() == ".dds")
        {
            stde::shared_ptr<OrvelEngine::Texture2D> thumbnail;
            if (!thumbnails.TryGetValue(name, thumbnail))
            {
                thumbnail = OrvelEngine::Resources::CreateTexture2D(AssetRelative(path));
                // A null result is stored too, so a file that fails to load is not tried again
                // every frame.
                thumbnails[name] = thumbnail;
            }
            // A file that does not load keeps the plain file icon.
            if (thumbnail != nullptr)
                picture = thumbnail;
        }
        if (ImGui::ImageButton(TextureOf(picture), size, ImVec2(0, 0), ImVec2(1, 1), -1, transparent, white))
            OrvelEngine::Debug::Log(String(path.string()));
    }
    ImGui::PopID();
    if (ImGui::IsItemHovered())
    {
        // Folders in this list are recorded here as well. Clearing hoveredFolder means that
        // "Create Prefab" is offered for folders of the tree, not for these icons.
        hoveredFile = stde::shared_ptr<fs::path>(new fs::path(path));
        hoveredFolder.reset();
    }
    if (hoveredFile != nullptr && ImGui::BeginDragDropSource())
    {
        const std::string dragged = hoveredFile->string();
        // The extra byte carries the terminating zero, so the receiver can read the payload as a C
        // string. ImGui copies the data, so the local string may go out of scope.
        ImGui::SetDragDropPayload(FilePathPayload, dragged.c_str(), dragged.size() + 1);
        ImGui::TextUnformatted(dragged.c_str());
        ImGui::EndDragDropSource();
    }
    ImGui::TextUnformatted(name.c_str());
}

void ProjectView::DrawFiltered(const fs::path& folder)
{
    // folder may refer to the path that a click in DrawEntry replaces, so it must not be read
    // after the list is made. Subfolders are searched whether or not their own name matches, and
    // their matches come before the folder itself.
    for (const fs::path& entry : EntriesOf(folder))
    {
        if (IsFolder(entry))
            DrawFiltered(entry);
        if (NameOf(entry).Contains(filter, false))
            DrawEntry(entry);
    }
}

void ProjectView::DrawContextMenu()
{
    // EndPopup may be called only when this returned true, hence the early return.
    if (!ImGui::BeginPopupContextWindow("##file options"))
        return;
    if (hoveredFile != nullptr)
    {
        const String path = AssetRelative(*hoveredFile);
        if (hoveredFile->extension().string() == ".prefab" && ImGui::MenuItem("Load Prefab##load prefab"))
            OpenPrefabForEditing(path);
    }
    // The whole path is tested, so a folder below "prefabs" qualifies without having the word in
    // its own name.
    if (hoveredFolder != nullptr && String(hoveredFolder->string()).Contains("prefab", false) &&
        ImGui::Selectable("Create Prefab##create prefab"))
    {
        // Stored instead of called, because the popup closes with this click and the dialog needs
        // further frames.
        pendingAction = &PrefabView::CreatePrefabPopup;
        pendingArgument = AssetRelative(*hoveredFolder) + "/";
    }
    ImGui::EndPopup();
}

void OpenPrefabForEditing(const String& path)
{
    // Has to succeed before the hierarchy is touched, since SetRoot below is given
    // PrefabView::prefab.
    if (!PrefabView::Open(path))
        return;
    if (EditorSystem::instance == nullptr)
        return;
    EditorWindowSet& windows = EditorSystem::instance->windows;
    if (windows.hierarchy != nullptr)
        windows.hierarchy->SetRoot(stde::observer_ptr<OrvelEngine::GameObject>(PrefabView::prefab));
    // What was opened is shown.
    if (windows.prefabView != nullptr)
        EditorWindowSet::Show(*windows.prefabView);
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::ProjectView, 1);
