#include "core/File.h"

#include <cstdio>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace
{
bool IsFolder(const String& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates, left to right, every folder the path names before its file name. Each folder path is the
// path's text up to and including the "/" that ends the folder's name, so an absolute path keeps its
// root and empty pieces ("a//b") create nothing of their own. A failed creation is left to show in the
// write that follows.
void CreateFolders(const String& path)
{
    std::vector<String::size_type> folderEnds;
    String::size_type pieceStart = 0;
    for (String::size_type i = 0; i < path.size(); ++i)
    {
        if (path[i] != '/')
            continue;
        if (i > pieceStart)
            folderEnds.push_back(i);
        pieceStart = i + 1;
    }
    // The last piece is the file name, even when the path ends in "/".
    if (pieceStart == path.size() && !folderEnds.empty())
        folderEnds.pop_back();

    for (String::size_type end : folderEnds)
    {
        String folder = path.substr(0, end + 1);
        if (!IsFolder(folder))
            mkdir(folder.c_str(), 0777);
    }
}
}

bool File::Exists(const String& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

String File::ReadAllText(const String& path)
{
    String text;
    TryReadAllText(path, text);
    return text;
}

bool File::TryReadAllText(const String& path, String& text)
{
    // A folder opens as a stream here but is not a file to read.
    if (IsFolder(path))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;

    String content;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        long size = std::ftell(file);
        if (size > 0)
            content.reserve(static_cast<String::size_type>(size));
        std::fseek(file, 0, SEEK_SET);
    }
    // Read until the stream ends rather than trusting the size: the file may change meanwhile.
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        content.append(chunk, got);
    std::fclose(file);

    content.ReplaceAll("\r", String::Empty);
    text = std::move(content);
    return true;
}

void File::WriteAllText(const String& path, const String& text)
{
    TryWriteAllText(path, text);
}

bool File::TryWriteAllText(const String& path, const String& text)
{
    CreateFolders(path);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes the buffer, so a full disk shows only here.
    bool closed = std::fclose(file) == 0;
    return written && closed;
}

bool File::IsNameInside(const String& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    for (const char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    String::size_type start = 0;
    while (start <= name.size())
    {
        String::size_type end = name.find('/', start);
        if (end == String::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
