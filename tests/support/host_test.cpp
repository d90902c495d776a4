#include "host_test.h"

#include <ormelle.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace ormelle::test {

int CountGdiObjects() {
  int count = 0;
  for (uintptr_t value = 1; value < 16384; ++value) {
    if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value))) ++count;
  }
  return count;
}

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    PumpMessages();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  char base[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, base);
  path_ = std::filesystem::path(base) / ("ormelle-test-" + std::to_string(::GetCurrentProcessId()) +
                                         "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view relative, std::string_view contents) const {
  const std::filesystem::path file = path_ / std::filesystem::path(std::string(relative));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return file.string();
}

std::string ExeFolder() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

void HostTest::SetUp() {
  PumpMessages();
  gdiAtStart_ = CountGdiObjects();
}

void HostTest::TearDown() {
  omExitSkin();
  PumpMessages();
  const int leaked = CountGdiObjects() - gdiAtStart_ - allowedGdiGrowth;
  EXPECT_LE(leaked, 0) << "the test left " << leaked << " GDI objects behind";
}

}  // namespace ormelle::test
