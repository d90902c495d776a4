/*
 * Gives tests whole-file access, a view of log text added since a chosen moment, and the captured
 * output of child processes. Log reading goes through ReadFileText and so ReadFileBytes, where a
 * missing file looks the same as an empty one. RunPacker only builds a command line for
 * RunProgram, which reports failure to start through the result's defaults.
 */
#include "host_files.h"

#include <windows.h>

#include "host_test.h"

namespace ormelle::test {

namespace {

struct Handle {
  HANDLE value;
  explicit Handle(HANDLE h) : value(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    // Null must be skipped too: RunProgram clears a handle that it has closed early.
    if (value && value != INVALID_HANDLE_VALUE) ::CloseHandle(value);
  }
};

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  Handle file(::CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr));
  if (file.value == INVALID_HANDLE_VALUE) return {};
  std::vector<uint8_t> bytes(::GetFileSize(file.value, nullptr));
  DWORD read = 0;
  if (!bytes.empty() &&
      !::ReadFile(file.value, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    return {};
  }
  // For an empty file the read is skipped and the count stays 0.
  bytes.resize(read);
  return bytes;
}

std::string ReadFileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  Handle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  // A failed ASSERT returns from this function only; the calling test runs on.
  ASSERT_NE(file.value, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ASSERT_TRUE(
      ::WriteFile(file.value, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

std::string LogFilePath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string exe(path);
  // For C:\t\a.exe this gives C:\t\a.exe.omlog.
  return ExeFolder() + exe.substr(exe.find_last_of('\\') + 1) + ".omlog";
}

// With no log yet the start is 0, so all later text counts as new.
LogWatcher::LogWatcher() : start_(ReadFileText(LogFilePath()).size()) {}

std::string LogWatcher::NewText() const {
  const std::string text = ReadFileText(LogFilePath());
  // With a start of 100 and a log of 130 bytes, the last 30 are returned.
  return text.size() > start_ ? text.substr(start_) : "";
}

ProgramResult RunProgram(const std::string& commandLine) {
  ProgramResult result;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  Handle reader(readEnd);
  // The child must inherit the write end but not the read end, so inheritance is then turned off
  // for the latter.
  Handle writer(writeEnd);
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return result;
  }
  Handle processHandle(process.hProcess);
  Handle threadHandle(process.hThread);
  ::CloseHandle(writer.value);
  // Cleared so that the destructor does not close it again. The close must precede the loop: while
  // this process holds a write end, the pipe never reports its end.
  writer.value = nullptr;

  char buffer[4096];
  DWORD read = 0;
  // Drained before the wait, since a child blocked on a full pipe would never exit.
  while (::ReadFile(reader.value, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    result.output.append(buffer, read);
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  result.exitCode = static_cast<int>(exitCode);
  return result;
}

std::string PackerPath() {
  return ExeFolder() + "ormelle-pack.exe";
}

ProgramResult RunPacker(const std::string& folder, const std::string& output) {
  return RunProgram(Quoted(PackerPath()) + " " + Quoted(folder) + " " + Quoted(output));
}

}  // namespace ormelle::test
