#include "runtime/log.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace om {

namespace {

constexpr unsigned kSmallestCap = 4096;
constexpr DWORD kTrimChunk = 64 * 1024;

// One thread writes the log, so the state needs no lock.
struct LogState {
  bool enabled = false;
  int minimumLevel = LOG_ERROR;
  UniqueFile file;
  std::string path;
  unsigned sizeCap = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelPrefix(int level) {
  switch (level) {
    case LOG_INFO:
      return "info: ";
    case LOG_WARNING:
      return "warning: ";
    case LOG_ERROR:
      return "error: ";
    default:
      return "";
  }
}

bool WriteAll(HANDLE file, const void* bytes, DWORD size) {
  DWORD written = 0;
  return ::WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

void Disable() {
  LogState& state = State();
  state.file.reset();
  state.enabled = false;
}

// Drops the oldest quarter of the file once it reaches the cap. The newest
// part is copied to the front through a second handle and the file is cut
// behind it, so the kept text is never held only in memory.
bool TrimLogFile() {
  LogState& state = State();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(state.file.get(), &size)) {
    Disable();
    return false;
  }
  if (size.QuadPart < state.sizeCap) return true;

  const int64_t keep = (size.QuadPart - size.QuadPart / 4) & ~int64_t{1};
  const int64_t dropped = size.QuadPart - keep;
  UniqueFile reader(::CreateFileA(state.path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
  bool ok = reader.valid();
  std::vector<char> chunk(kTrimChunk);
  for (int64_t done = 0; ok && done < keep;) {
    const DWORD part = static_cast<DWORD>(std::min<int64_t>(kTrimChunk, keep - done));
    LARGE_INTEGER from{}, to{};
    from.QuadPart = dropped + done;
    to.QuadPart = done;
    DWORD read = 0;
    ok = ::SetFilePointerEx(reader.get(), from, nullptr, FILE_BEGIN) &&
         ::ReadFile(reader.get(), chunk.data(), part, &read, nullptr) && read == part &&
         ::SetFilePointerEx(state.file.get(), to, nullptr, FILE_BEGIN) &&
         WriteAll(state.file.get(), chunk.data(), part);
    done += part;
  }
  LARGE_INTEGER end{};
  end.QuadPart = keep;
  ok = ok && ::SetFilePointerEx(state.file.get(), end, nullptr, FILE_BEGIN) &&
       ::SetEndOfFile(state.file.get()) && ::FlushFileBuffers(state.file.get());
  if (!ok) {
    Disable();
    return false;
  }
  return true;
}

bool WriteAndFlush(const std::string& line) {
  HANDLE file = State().file.get();
  if (!WriteAll(file, line.data(), static_cast<DWORD>(line.size()))) return false;
  ::FlushFileBuffers(file);
  return true;
}

bool WriteLogLine(const std::string& line) {
  LogState& state = State();
  if (!state.file) {
    state.enabled = false;
    return false;
  }
  if (WriteAndFlush(line)) return TrimLogFile();

  // The file may have been lost under us (a removed folder, a full disk for
  // a moment): open it again once and retry.
  Disable();
  const size_t cut = state.path.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? "" : state.path.substr(0, cut + 1);
  if (OpenLogFile(folder.c_str(), state.sizeCap) && WriteAndFlush(line)) return TrimLogFile();
  Disable();
  return false;
}

}  // namespace

void EnableLog(int level) {
  OpenLogFile(GetHostFolder().c_str(), kLogSizeCap);
  State().minimumLevel = level;
}

bool OpenLogFile(const char* folder, unsigned cap) {
  Disable();
  LogState& state = State();
  const std::string exe = GetHostPath();
  if (exe.empty() || !folder) return false;
  const std::string name = exe.substr(exe.find_last_of('\\') + 1);

  std::string path = folder;
  if (!EndsInPathSeparator(path)) path += '\\';
  path += name + ".omlog";
  if (path.size() >= MAX_PATH) return false;
  state.path = path;
  state.sizeCap = std::max(cap, kSmallestCap);
  if (!CreateDirectoryChain(folder)) return false;

  UniqueFile file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                0, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return false;
  // Every run appends to what the earlier ones wrote.
  if (size.QuadPart > 0 && !::SetFilePointerEx(file.get(), {}, nullptr, FILE_END)) return false;
  state.file = std::move(file);
  state.enabled = true;
  return true;
}

void WriteLog(int level, const char* format, ...) {
  LogState& state = State();
  if (!state.enabled || level < state.minimumLevel || !format) return;

  char message[kLogMessageLimit + 1];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  // An empty message, or one that did not fit, is not written at all.
  if (length <= 0 || length > kLogMessageLimit) return;

  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const std::string line =
      FormatString("%02d:%02d:%02d %04d-%02d-%02d  %s%s\r\n", now.wHour, now.wMinute, now.wSecond,
                   now.wYear, now.wMonth, now.wDay, LevelPrefix(level), message);
  WriteLogLine(line);
}

void CloseLog() {
  Disable();
}

bool CreateDirectoryChain(const char* path) {
  if (!path || !*path) return false;
  const std::string whole = path;
  if (IsDirectory(whole)) return true;
  // Each missing parent is made in turn; failures for parts that exist or
  // cannot be made (a drive root) are expected, and the last test decides.
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == '\\' || whole[i] == '/') {
      ::CreateDirectoryA(whole.substr(0, i).c_str(), nullptr);
    }
  }
  ::CreateDirectoryA(whole.c_str(), nullptr);
  return IsDirectory(whole);
}

}  // namespace om
