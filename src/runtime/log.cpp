#include "runtime/log.h"

// Placeholder until the log file is written.
namespace om {
void EnableLog(int) {}
bool OpenLogFile(const char*, unsigned) {
  return false;
}
void WriteLog(int, const char*, ...) {}
void CloseLog() {}
bool CreateDirectoryChain(const char*) {
  return false;
}
std::string GetExeFolder() {
  return {};
}
}  // namespace om
