// The minimal example, built against the installed package, run as a user
// starts it: it loads the skin folder beside it, shows its frame and button
// painted from that skin, and ends with exit code 0 once its window closes.
#include <windows.h>

#include <string>

#include "host_test.h"

namespace ormelle::test {
namespace {

// The colours of the example's skin.
constexpr COLORREF kCaption = RGB(0x2e, 0x5e, 0x4e);
constexpr COLORREF kPaper = RGB(0xf4, 0xf1, 0xea);
constexpr COLORREF kAccent = RGB(0x3d, 0x7a, 0x66);

COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  HDC screen = ::GetDC(nullptr);
  const COLORREF color = ::GetPixel(screen, rect.left + x, rect.top + y);
  ::ReleaseDC(nullptr, screen);
  return color;
}

class Process {
 public:
  explicit Process(std::string command) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &info_);
  }
  ~Process() {
    if (!started_) return;
    if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(info_.hProcess, 1);
    }
    ::CloseHandle(info_.hThread);
    ::CloseHandle(info_.hProcess);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return started_; }
  bool Running() const { return ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
  // The exit code, or STILL_ACTIVE when the process did not end in time.
  DWORD Wait(DWORD milliseconds) const {
    DWORD code = STILL_ACTIVE;
    if (::WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0) {
      ::GetExitCodeProcess(info_.hProcess, &code);
    }
    return code;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

TEST(MinimalExampleTest, PaintsItsSkinnedWindowAndEndsCleanly) {
  Process host("\"" MINIMAL_EXAMPLE "\"");
  ASSERT_TRUE(host.started()) << MINIMAL_EXAMPLE;
  HWND window = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        window = ::FindWindowA("OrmelleMinimal", nullptr);
        return (window && ::IsWindowVisible(window)) || !host.Running();
      },
      std::chrono::seconds(20)));
  ASSERT_TRUE(window) << "the host ended with " << host.Wait(0) << " before showing its window";

  // The frame draws its own caption, and the button is the skin's.
  EXPECT_FALSE(::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION);
  HWND button = ::FindWindowExA(window, nullptr, "BUTTON", nullptr);
  ASSERT_TRUE(button);
  EXPECT_TRUE(WaitFor([&] {
    return ScreenPixel(window, 4, 4) == kCaption && ScreenPixel(window, 4, 60) == kPaper &&
           ScreenPixel(button, 0, 15) == kAccent && ScreenPixel(button, 8, 15) == kPaper;
  }));
  EXPECT_EQ(ScreenPixel(window, 4, 4), kCaption);
  EXPECT_EQ(ScreenPixel(window, 4, 60), kPaper);
  EXPECT_EQ(ScreenPixel(button, 0, 15), kAccent);

  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(host.Wait(10000), 0u);
}

}  // namespace
}  // namespace ormelle::test
