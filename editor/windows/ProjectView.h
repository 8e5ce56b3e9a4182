#pragma once
#include <filesystem>

#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "editor/core/Window.h"

namespace OrvelEngine
{
class Texture2D;
}

namespace OrvelEditor::Windows
{
// The "Project" window: a folder tree of the asset folder on the left, the current folder's entries
// (or every entry of its subtree matching the filter) on the right as icons, ".dds" files as
// thumbnails. Entries are drag sources of their full path (FilePathDrop.h). The right-click menu opens
// a hovered prefab in the prefab editor or starts a new prefab in a hovered prefab folder. The disk is
// read every frame; only the thumbnails are kept, until the current folder changes.
class ProjectView : public Window
{
public:
    ProjectView(const String& title, const bool& open);
    ~ProjectView() override = default;

    void Draw() override;

    std::filesystem::path root;                          // the top of the tree: working directory + "/assets"
    stde::shared_ptr<std::filesystem::path> currentFolder; // the folder listed on the right
    stde::shared_ptr<std::filesystem::path> hoveredFile;   // the list entry the mouse was last over
    stde::shared_ptr<std::filesystem::path> hoveredFolder; // the tree folder the mouse was last over
    char filter[512];                                      // when not empty, matching entries are listed
    bool (*pendingAction)(const String&);                  // a dialog run every frame until it returns true
    String pendingArgument;                                // handed to pendingAction
    stde::shared_ptr<OrvelEngine::Texture2D> folderIcon;   // icon of folder entries
    stde::shared_ptr<OrvelEngine::Texture2D> fileIcon;     // icon of files other than ".dds"
    // Thumbnails of ".dds" files, keyed by the file name alone.
    System::Collections::Generic::Dictionary<String, stde::shared_ptr<OrvelEngine::Texture2D>> thumbnails;

private:
    void MakeCurrent(const std::filesystem::path& folder);
    void DrawFolderNode(const std::filesystem::path& path);
    void HoverFolder(const std::filesystem::path& path);
    void DrawEntry(const std::filesystem::path& path);
    void DrawFiltered(const std::filesystem::path& folder);
    void DrawContextMenu();
};

// Loads the prefab file at path into the prefab editor and shows its tree in the hierarchy; a file
// that cannot be read or is not valid JSON changes nothing.
void OpenPrefabForEditing(const String& path);
} // namespace OrvelEditor::Windows
