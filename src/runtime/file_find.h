// Enumerates the files that match a pattern (FindFirstFile / FindNextFile).
// FindFile opens the search; the first entry becomes current with the first
// FindNextFile. A caller handles the current entry after every FindNextFile,
// also after the one that returns false, and stops after that one.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/handles.h"

class omFileFind {
 public:
  omFileFind() = default;
  virtual ~omFileFind() = default;

  virtual std::string GetFileName() const;
  virtual std::string GetFilePath() const;
  virtual std::string GetFileTitle() const;
  virtual std::string GetRoot() const { return root_; }
  virtual DWORD MatchesAttributes(DWORD mask) const;
  virtual bool IsDots() const;
  virtual bool FindFile(const char* pattern);
  virtual bool FindNextFile();
  virtual void Close();

 private:
  std::unique_ptr<WIN32_FIND_DATAA> current_;
  std::unique_ptr<WIN32_FIND_DATAA> next_;
  om::UniqueFind handle_;
  std::string root_;
  char separator_ = '\\';
};
