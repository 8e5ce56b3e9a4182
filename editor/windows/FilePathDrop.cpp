/*
 * Turns a path dropped on an ImGui item into text relative to the asset folder and stores it in
 * the caller's buffer. AcceptFilePathDrop reads the payload and lets ToAssetRelative shorten one
 * copy, while the path as dropped is kept for asking the file system what it names.
 */
#include "editor/windows/FilePathDrop.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <imgui.h>

namespace OrvelEditor::Windows
{
void ToAssetRelative(String& path, const String& marker)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    std::error_code error;
    String workingDirectory = String(std::filesystem::current_path(error).string());
    if (!error && !workingDirectory.empty())
    {
        if (workingDirectory.back() != '/')
            workingDirectory += "/";
        if (path.compare(0, workingDirectory.size(), workingDirectory) == 0)
            path.erase(0, workingDirectory.size());
    }
    const std::size_t at = path.find(marker);
    if (at != std::string::npos)
        path.erase(0, at);
}

void AcceptFilePathDrop(char (&buffer)[512])
{
    if (!ImGui::BeginDragDropTarget())
        return;
    if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(FilePathPayload))
    {
        const char* data = static_cast<const char*>(payload->Data);
        const std::size_t size = payload->DataSize > 0 ? static_cast<std::size_t>(payload->DataSize) : 0;
        // The payload may lack a terminating zero, so the search for one stops at DataSize; null
        // data or a size of zero gives an empty string.
        const String dropped(data, data != nullptr ? strnlen(data, size) : 0);

        String text = dropped;
        ToAssetRelative(text, "assets");
        text.erase(0, 7); // "assets/"
        std::error_code error;
        // Tested with the path as dropped, because the shortened text no longer says where the
        // file lies.
        const std::filesystem::path file(static_cast<const std::string&>(dropped));
        if (std::filesystem::is_regular_file(file, error))
        {
            const std::string extension = file.extension().string();
            const std::size_t at = extension.empty() ? std::string::npos : text.find(extension);
            if (at != std::string::npos)
                text.erase(at);
        }
        std::snprintf(buffer, sizeof(buffer), "%s", text.c_str());
    }
    ImGui::EndDragDropTarget();
}
} // namespace OrvelEditor::Windows
