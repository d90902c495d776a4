#include "runtime/file_find.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/files.h"

namespace {

constexpr size_t kPatternLimit = MAX_PATH - 1;

}  // namespace

std::string omFileFind::GetFileName() const {
  return current_ ? current_->cFileName : "";
}

std::string omFileFind::GetFilePath() const {
  return om::EndsInPathSeparator(root_) ? root_ + GetFileName()
                                        : root_ + separator_ + GetFileName();
}

std::string omFileFind::GetFileTitle() const {
  std::string name = GetFileName();
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

DWORD omFileFind::MatchesAttributes(DWORD mask) const {
  return current_ ? current_->dwFileAttributes & mask : 0;
}

bool omFileFind::IsDots() const {
  if (!MatchesAttributes(FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::string name = GetFileName();
  return name == "." || name == "..";
}

bool omFileFind::FindFile(const char* pattern) {
  Close();
  current_.reset();
  next_.reset();
  root_.clear();
  if (!pattern) pattern = "*.*";
  if (std::strlen(pattern) > kPatternLimit) {
    ::SetLastError(ERROR_BAD_ARGUMENTS);
    return false;
  }
  next_ = std::make_unique<WIN32_FIND_DATAA>();
  handle_.reset(::FindFirstFileA(pattern, next_.get()));
  if (!handle_) {
    const DWORD error = ::GetLastError();
    next_.reset();
    ::SetLastError(error);
    return false;
  }
  char full[MAX_PATH] = {};
  char drive[_MAX_DRIVE] = {};
  char directory[_MAX_DIR] = {};
  if (!_fullpath(full, pattern, MAX_PATH)) {
    Close();
    next_.reset();
    ::SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  _splitpath(full, drive, directory, nullptr, nullptr);
  root_ = std::string(drive) + directory;
  return true;
}

bool omFileFind::FindNextFile() {
  if (!handle_) return false;
  if (!current_) current_ = std::make_unique<WIN32_FIND_DATAA>();
  std::swap(current_, next_);
  if (::FindNextFileA(handle_.get(), next_.get())) return true;
  // current_ is the last entry. The search ends here, so that a further call
  // answers false and leaves it as it is.
  Close();
  return false;
}

void omFileFind::Close() {
  handle_.reset();
}
