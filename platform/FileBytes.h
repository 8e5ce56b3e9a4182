#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
// Reads a whole regular file into bytes and returns true; false, leaving bytes unchanged, when the
// path is missing, a folder or unreadable. The binary asset readers decode from memory, so no decoder
// ever reads a file itself.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
} // namespace Platform
