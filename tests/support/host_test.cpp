#include "host_test.h"

#include <ormelle.h>

#include <atomic>
#include <fstream>
#include <optional>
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

namespace {

// The position of the last mouse message this thread took, while MovePointer
// watches.
std::optional<POINT> g_lastMouseMessage;

LRESULT CALLBACK WatchMouse(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
    g_lastMouseMessage = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The late copies of moves come from the process that owns the desktop, which
// turns the display's reports of them into input of its own: a message to it
// and back lets it hand over what it has, and the pump below takes it.
void FlushPointerEchoes() {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutA(::GetDesktopWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
  PumpMessages();
}

}  // namespace

bool MovePointer(POINT screen, const std::function<bool()>& seen) {
  using namespace std::chrono_literals;
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // Absolute coordinates run from 0 to 65535 over the screen; rounded up so
  // that the pixel is hit exactly.
  input.mi.dx = (screen.x * 65536 + width - 1) / width;
  input.mi.dy = (screen.y * 65536 + height - 1) / height;
  auto same = [&](POINT point) { return point.x == screen.x && point.y == screen.y; };
  // The late copy of a move leaves the cursor where it is but reaches the
  // window with the old position, so the window's last mouse message counts
  // as well.
  auto there = [&] {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return same(cursor) && (!g_lastMouseMessage || same(*g_lastMouseMessage)) && (!seen || seen());
  };
  HHOOK hook = ::SetWindowsHookExA(WH_MOUSE, &WatchMouse, nullptr, ::GetCurrentThreadId());
  bool rests = false;
  FlushPointerEchoes();
  for (int attempt = 0; attempt < 8 && !rests; ++attempt) {
    g_lastMouseMessage.reset();
    ::SendInput(1, &input, sizeof input);
    rests = WaitFor(there, 2s) && (FlushPointerEchoes(), there()) &&
            !WaitFor([&] { return !there(); }, 150ms);
  }
  if (hook) ::UnhookWindowsHookEx(hook);
  g_lastMouseMessage.reset();
  return rests;
}

void SendLeftButton(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  ::SendInput(1, &input, sizeof input);
  WaitFor([&] { return ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) == down; });
  PumpMessages();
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
