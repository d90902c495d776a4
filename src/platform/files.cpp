#include "platform/files.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstring>

#include "platform/handles.h"

namespace om {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart >= 0x7FFFFFFF) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

bool FileExists(const std::string& path) {
  return ::PathFileExistsA(path.c_str()) != FALSE;
}

bool IsDirectory(const std::string& path) {
  return ::PathIsDirectoryA(path.c_str()) != FALSE;
}

bool EndsInPathSeparator(std::string_view text) {
  return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

std::string GetHostPath() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return path;
}

std::string GetHostFolder() {
  std::string path = GetHostPath();
  if (path.empty()) return {};
  ::PathRemoveFileSpecA(path.data());
  path.resize(std::strlen(path.c_str()));
  // A drive root already ends in its backslash.
  if (!EndsInPathSeparator(path)) path += '\\';
  return path;
}

}  // namespace om
