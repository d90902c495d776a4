// Reading a whole file into memory, and where the host executable lies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

// The file's bytes (shared read); nullopt when it cannot be opened or read
// completely, or is 2 GB or larger.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

// Whether the path names a file or folder, and whether it names a folder.
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Whether the text ends in a backslash or a slash.
bool EndsInPathSeparator(std::string_view text);

// The full path of the host executable; empty when it cannot be had within
// the path limit.
std::string GetHostPath();
// The folder of the host executable, ending in a backslash; empty when the
// path cannot be had.
std::string GetHostFolder();

}  // namespace om
