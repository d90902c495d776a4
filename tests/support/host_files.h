// What a host test looks at besides windows: the library's log file, files
// it reads whole, and programs it runs (the packer, or itself).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ormelle::test {

// The whole file, or empty when it cannot be read. Opened with every share
// mode, so a file the library holds open can be read too.
std::string ReadFileText(const std::string& path);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The log file that the library writes for this executable.
std::string LogFilePath();

// Remembers the log's length when made; NewText gives what was written since.
class LogWatcher {
 public:
  LogWatcher();
  std::string NewText() const;

 private:
  size_t start_ = 0;
};

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

// Runs a command line, waits for it and collects what it printed.
ProgramResult RunProgram(const std::string& commandLine);

// The packer that the build puts beside the tests.
std::string PackerPath();
// Runs the packer on a folder; the result as RunProgram's.
ProgramResult RunPacker(const std::string& folder, const std::string& output);

}  // namespace ormelle::test
