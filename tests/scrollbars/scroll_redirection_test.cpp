// The redirection of the scroll-bar functions: real controls' own calls
// reach the engine, every other window reaches the system, and a window of
// another process is never mistaken for one of ours.
#include "scrollbars/scroll_redirection.h"

#include <richedit.h>

#include <cstdlib>
#include <string>

#include "scroll_fixture.h"
#include "scrollbars/scroll_api.h"

namespace ormelle::test {
namespace {

using namespace std::chrono_literals;

constexpr char kOtherProcessTitle[] = "ormelle-other-process-window";
constexpr char kOtherProcessVariable[] = "ORMELLE_TEST_OTHER_PROCESS";

class ScrollRedirectionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ::LoadLibraryA("msftedit.dll");
    om::InstallScrollApiRedirection();
    ASSERT_TRUE(om::IsScrollApiRedirected());
  }
  void TearDown() override {
    om::RemoveScrollApiRedirection();
    HostTest::TearDown();
  }
};

SCROLLINFO SystemValues(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof info, SIF_ALL};
  om::ScrollApi().getScrollInfo(hwnd, bar, &info);
  return info;
}

SCROLLINFO EngineValues(HWND hwnd, int bar) {
  return om::CsbFindState(hwnd)->bar(bar).info;
}

std::string ManyLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(ScrollRedirectionTest, ARichEditsOwnCallsReachTheEngine) {
  HWND edit = ::CreateWindowExA(
      0, "RICHEDIT50W", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
      kBesideOrigin.x, kBesideOrigin.y, 200, 120, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  PumpMessages();
  ASSERT_EQ(om::CsbAttach(edit), 1);
  ::SetWindowTextA(edit, ManyLines(100).c_str());
  PumpMessages();
  const SCROLLINFO engine = EngineValues(edit, SB_VERT);
  EXPECT_GT(engine.nMax, 100) << "the rich edit's range reached the engine";
  EXPECT_GT(engine.nPage, 0u);
  EXPECT_TRUE(om::CsbFindState(edit)->vert.on());
  // The system's bar keeps what it holds for a window that never had a range.
  const SCROLLINFO system = SystemValues(edit, SB_VERT);
  EXPECT_NE(system.nMax, engine.nMax);
  EXPECT_EQ(system.nPage, 0u);

  ::SendMessageA(edit, EM_SCROLL, SB_PAGEDOWN, 0);
  PumpMessages();
  EXPECT_GT(EngineValues(edit, SB_VERT).nPos, 0);
  // The rich edit reads its position back through the redirection too.
  POINT scrolled{};
  ::SendMessageA(edit, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
  EXPECT_GT(scrolled.y, 0);

  // Scrolling the window through the engine's own message moves its text.
  ::SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
  PumpMessages();
  EXPECT_EQ(EngineValues(edit, SB_VERT).nPos, 0);
  ::DestroyWindow(edit);
}

TEST_F(ScrollRedirectionTest, AListBoxsOwnCallsReachTheEngine) {
  HWND list = ::CreateWindowExA(0, "LISTBOX", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                kBesideOrigin.x, kBesideOrigin.y, 150, 100, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_EQ(om::CsbAttach(list), 1);
  for (int i = 0; i < 50; ++i)
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
  PumpMessages();
  EXPECT_EQ(EngineValues(list, SB_VERT).nMax, 49);
  ::SendMessageA(list, LB_SETTOPINDEX, 20, 0);
  EXPECT_EQ(EngineValues(list, SB_VERT).nPos, 20);
  EXPECT_EQ(::GetScrollPos(list, SB_VERT), 20);
  EXPECT_EQ(SystemValues(list, SB_VERT).nPos, 0);
  ::DestroyWindow(list);
}

TEST_F(ScrollRedirectionTest, OtherWindowsAndOtherBarsReachTheSystem) {
  HWND plain = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
  const SCROLLINFO info = MakeInfo(0, 40, 5, 12);
  EXPECT_EQ(::SetScrollInfo(plain, SB_VERT, &info, FALSE), 12);
  EXPECT_EQ(SystemValues(plain, SB_VERT).nMax, 40);
  EXPECT_EQ(::GetScrollPos(plain, SB_VERT), 12);
  ::DestroyWindow(plain);

  // SB_CTL on a window with custom bars goes to the system once, without
  // coming back through the redirection.
  HWND bar =
      ::CreateWindowExA(0, "SCROLLBAR", "", WS_POPUP | WS_VISIBLE | SBS_VERT, kBesideOrigin.x,
                        kBesideOrigin.y, 20, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(om::CsbAttach(bar), 1);
  EXPECT_EQ(::SetScrollInfo(bar, SB_CTL, &info, FALSE), 12);
  EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 12);
  ::DestroyWindow(bar);
}

TEST_F(ScrollRedirectionTest, InstallingTwiceLeavesOneRedirection) {
  const auto* user32 = reinterpret_cast<const uint8_t*>(
      ::GetProcAddress(::GetModuleHandleA("user32.dll"), "SetScrollInfo"));
  const auto trampoline = om::ScrollApi().setScrollInfo;
  om::InstallScrollApiRedirection();
  EXPECT_EQ(om::ScrollApi().setScrollInfo, trampoline);
  EXPECT_EQ(user32[0], 0xE9);
  om::RemoveScrollApiRedirection();
  EXPECT_NE(user32[0], 0xE9) << "one removal undoes it";
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(om::ScrollApi().setScrollInfo), user32);
  MEMORY_BASIC_INFORMATION page{};
  ::VirtualQuery(user32, &page, sizeof page);
  EXPECT_EQ(page.Protect, static_cast<DWORD>(PAGE_EXECUTE_READ));
}

struct ThreadCall {
  HWND hwnd;
  int result = -1;
};

DWORD WINAPI SetScrollInfoElsewhere(void* raw) {
  auto* call = static_cast<ThreadCall*>(raw);
  const SCROLLINFO info = MakeInfo(0, 99, 10, 200);
  call->result = ::SetScrollInfo(call->hwnd, SB_VERT, &info, TRUE);
  return 0;
}

// Calls from another thread run on the window's thread.
TEST_F(ScrollRedirectionTest, CallsFromAnotherThreadReachTheEngine) {
  ScrollTarget target(kBesideOrigin.x, kBesideOrigin.y, 200, 200, WS_VSCROLL);
  ASSERT_EQ(om::CsbAttach(target.hwnd()), 1);
  ThreadCall call{target.hwnd()};
  HANDLE thread = ::CreateThread(nullptr, 0, &SetScrollInfoElsewhere, &call, 0, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }));
  ::CloseHandle(thread);
  EXPECT_EQ(call.result, 90);
  EXPECT_EQ(EngineValues(target.hwnd(), SB_VERT).nMax, 99);
}

// The other process: a window whose property holds a value that is no
// pointer here, and that waits to be closed.
TEST(OtherProcess, HoldsAWindowWithAForeignProperty) {
  if (!std::getenv(kOtherProcessVariable)) GTEST_SKIP() << "runs only as the other process";
  HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  ::SetPropA(hwnd, om::PROP_CSB_STATE, reinterpret_cast<HANDLE>(0x0BADF00D));
  ::SetScrollRange(hwnd, SB_VERT, 0, 77, FALSE);
  // Found by its title only once it is ready; gone on its own if nobody closes it.
  ::SetWindowTextA(hwnd, kOtherProcessTitle);
  WaitFor([&] { return !::IsWindow(hwnd); }, 20s);
}

TEST_F(ScrollRedirectionTest, AnotherProcesssPropertyIsNotAPointer) {
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command =
      std::string("\"") + exe + "\" --gtest_brief=1 --gtest_filter=OtherProcess.*";
  ::SetEnvironmentVariableA(kOtherProcessVariable, "1");
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
  ::SetEnvironmentVariableA(kOtherProcessVariable, nullptr);
  HWND foreign = nullptr;
  EXPECT_TRUE(
      WaitFor([&] { return (foreign = ::FindWindowA("STATIC", kOtherProcessTitle)); }, 10s));
  if (foreign) {
    EXPECT_NE(::GetPropA(foreign, om::PROP_CSB_STATE), nullptr);
    // Routed to the system, which answers as it answers without us.
    int minimum = -1, maximum = -1, systemMinimum = -2, systemMaximum = -2;
    EXPECT_EQ(::GetScrollRange(foreign, SB_VERT, &minimum, &maximum),
              om::ScrollApi().getScrollRange(foreign, SB_VERT, &systemMinimum, &systemMaximum));
    EXPECT_EQ(maximum, systemMaximum);
    EXPECT_EQ(::GetScrollPos(foreign, SB_VERT), om::ScrollApi().getScrollPos(foreign, SB_VERT));
    const SCROLLINFO info = MakeInfo(0, 10, 2, 3);
    ::SetScrollInfo(foreign, SB_VERT, &info, FALSE);
    EXPECT_EQ(om::CsbAttach(foreign), 0) << "a window of another process is not taken";
    ::PostMessageA(foreign, WM_CLOSE, 0, 0);
  }
  ::WaitForSingleObject(process.hProcess, 10000);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace ormelle::test
