// Reading a whole file into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

// The file's bytes (shared read); nullopt when it cannot be opened or read
// completely, or is 2 GB or larger.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

}  // namespace om
