// A host that loads ormelle.dll by hand, so that it can unload it again: it
// has the library write a log line, unloads it, and answers through its exit
// code whether the library had the log open until then and closed it at
// unload. log_test runs it with a skin folder whose manifest turns the log on.
#include <windows.h>

#include <string>

namespace {

enum Exit { kClosedAtUnload = 0, kNoLibrary = 1, kNoLine = 2, kNotHeldOpen = 3, kStillOpen = 4 };

std::string ExePath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string ReadAll(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  ::CloseHandle(file);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return kNoLibrary;
  const std::string exe = ExePath();
  const std::string folder = exe.substr(0, exe.find_last_of('\\') + 1);
  const std::string log = exe + ".omlog";
  ::DeleteFileA(log.c_str());

  HMODULE dll = ::LoadLibraryA((folder + "ormelle.dll").c_str());
  if (!dll) return kNoLibrary;
  using LoadSkinFn = int(__cdecl*)(const char*, int);
  using ExitSkinFn = int(__cdecl*)();
  auto loadSkin =
      reinterpret_cast<LoadSkinFn>(reinterpret_cast<void*>(::GetProcAddress(dll, "omLoadSkin")));
  auto exitSkin =
      reinterpret_cast<ExitSkinFn>(reinterpret_cast<void*>(::GetProcAddress(dll, "omExitSkin")));
  if (!loadSkin || !exitSkin) return kNoLibrary;
  const std::string missing = std::string(argv[1]) + "\\missing";
  loadSkin(argv[1], 0);
  loadSkin(missing.c_str(), 0);
  exitSkin();
  if (ReadAll(log).find("error: The skin folder invalid [" + missing + "]") == std::string::npos) {
    return kNoLine;
  }
  // omExitSkin leaves the log open, so the file cannot be removed yet.
  if (::DeleteFileA(log.c_str())) return kNotHeldOpen;
  ::FreeLibrary(dll);
  return ::DeleteFileA(log.c_str()) ? kClosedAtUnload : kStillOpen;
}
