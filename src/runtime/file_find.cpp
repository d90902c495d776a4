#include "runtime/file_find.h"

// Placeholder until the folder source is written.
std::string omFileFind::GetFileName() const {
  return current_ ? current_->cFileName : "";
}
std::string omFileFind::GetFilePath() const {
  return root_ + GetFileName();
}
std::string omFileFind::GetFileTitle() const {
  return GetFileName();
}
DWORD omFileFind::MatchesAttributes(DWORD mask) const {
  return current_ ? current_->dwFileAttributes & mask : 0;
}
bool omFileFind::IsDots() const {
  return false;
}
bool omFileFind::FindFile(const char*) {
  return false;
}
bool omFileFind::FindNextFile() {
  return false;
}
void omFileFind::Close() {
  handle_.reset();
}

namespace om {
std::string GetHostFolder() {
  return {};
}
}  // namespace om
