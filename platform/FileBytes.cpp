#include "platform/FileBytes.h"

#include <filesystem>
#include <fstream>

namespace Platform
{
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Folders open as streams on some systems and only fail when read, so only regular files are read.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure))
        return false;
    const std::uintmax_t length = std::filesystem::file_size(path, failure);
    if (failure)
        return false;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> contents(static_cast<size_t>(length));
    if (!file || !file.read(reinterpret_cast<char*>(contents.data()), std::streamsize(length)))
        return false;
    bytes = std::move(contents);
    return true;
}
} // namespace Platform
