// The shared animation timer: one tick per period to each registered visible
// window, none to hidden ones, and none once the list is empty or the library
// has stopped.
#include "runtime/timer_window.h"

#include <ormelle.h>

#include <chrono>
#include <map>

#include "host_test.h"
#include "runtime/messages.h"

namespace ormelle::test {
namespace {

using Clock = std::chrono::steady_clock;

// Reading an entry for a window that has had no tick creates it with 0, so tests can compare
// counts without a lookup first.
std::map<HWND, int> g_ticks;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == om::SKM_ANIMATIONTICK) {
    ++g_ticks[hwnd];
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// SetUp does not create the timer's owner window. Tests do that themselves, because one checks
// what happens before it exists and another leaves it to omLoadSkin.
class TimerWindowTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_ticks.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "OrmelleTickCounter";
    ::RegisterClassA(&wc);
  }
  // The timer object is shared by all tests in the process, so it is stopped and its list emptied
  // here, before the listed windows are destroyed.
  void TearDown() override {
    timer().Shutdown();
    timer().RemoveAllWindows();
    for (HWND hwnd : windows_) ::DestroyWindow(hwnd);
    HostTest::TearDown();
  }
  static omTimerWindow& timer() { return omTimerWindow::GetInstance(); }

  HWND MakeWindow(bool visible) {
    HWND hwnd =
        ::CreateWindowExA(0, "OrmelleTickCounter", "", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0,
                          20, 20, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    windows_.push_back(hwnd);
    return hwnd;
  }

  // Pumps for a stretch that a timer of our own measures, so that a tick
  // that should not come has had every chance to.
  static void PumpForAWhile() {
    // A former stretch left this true, which would end the wait at once.
    g_stretchOver = false;
    // 200 ms spans about four tick periods. Without a window the system picks the timer's id, so
    // the returned value is the one to kill.
    const UINT_PTR id = ::SetTimer(nullptr, 0, 200, &EndStretch);
    WaitFor([] { return g_stretchOver; });
    ::KillTimer(nullptr, id);
  }
  // Runs when the timer message is dispatched, so the wait must pump messages. A timer callback
  // gets no context pointer, hence the static flag.
  static void CALLBACK EndStretch(HWND, UINT, UINT_PTR, DWORD) { g_stretchOver = true; }
  static inline bool g_stretchOver = false;

 private:
  std::vector<HWND> windows_;
};

TEST_F(TimerWindowTest, ARegisteredWindowGetsOneTickPerPeriodAlsoWhenRegisteredTwice) {
  timer().CreateOwnerWindow();
  HWND hwnd = MakeWindow(true);
  // Taken before the registration, so the measured time covers every tick that is counted.
  const auto start = Clock::now();
  EXPECT_TRUE(timer().AddWindow(hwnd));
  // The refused second registration must not double the ticks, which the upper limit below would
  // catch.
  EXPECT_FALSE(timer().AddWindow(hwnd));
  EXPECT_TRUE(timer().IsRunning());
  ASSERT_TRUE(WaitFor([&] { return g_ticks[hwnd] >= 6; }));
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // Ticks can come late on a busy machine, never more often than the period.
  EXPECT_LE(g_ticks[hwnd], elapsed.count() / 50 + 1) << "after " << elapsed.count() << " ms";
}

TEST_F(TimerWindowTest, AHiddenWindowGetsNoTicksUntilShown) {
  timer().CreateOwnerWindow();
  HWND shown = MakeWindow(true);
  HWND hidden = MakeWindow(false);
  timer().AddWindow(hidden);
  timer().AddWindow(shown);
  // The visible window serves as the clock: three ticks there mean that the hidden one was passed
  // over in those periods.
  ASSERT_TRUE(WaitFor([&] { return g_ticks[shown] >= 3; }));
  EXPECT_EQ(g_ticks[hidden], 0);
  ::ShowWindow(hidden, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(WaitFor([&] { return g_ticks[hidden] >= 1; }));
}

TEST_F(TimerWindowTest, RemovingTheLastWindowStopsTheTimerAndAddingRestartsIt) {
  timer().CreateOwnerWindow();
  HWND a = MakeWindow(true);
  HWND b = MakeWindow(true);
  timer().AddWindow(a);
  timer().AddWindow(b);
  ASSERT_TRUE(WaitFor([&] { return g_ticks[a] >= 1; }));
  EXPECT_TRUE(timer().RemoveWindow(a));
  // Removing A again reports false and must not stop the timer, since B is still listed.
  EXPECT_FALSE(timer().RemoveWindow(a));
  EXPECT_TRUE(timer().IsRunning());
  EXPECT_TRUE(timer().RemoveWindow(b));
  EXPECT_FALSE(timer().IsRunning());

  PumpMessages();  // ticks posted before the removal
  const int before = g_ticks[a] + g_ticks[b];
  PumpForAWhile();
  EXPECT_EQ(g_ticks[a] + g_ticks[b], before);

  EXPECT_TRUE(timer().AddWindow(b));
  EXPECT_TRUE(timer().IsRunning());
  // The earlier total includes A's ticks, so B has to pass the sum. With one tick each, 2 in all,
  // B must reach 3, which needs new ticks after the restart.
  EXPECT_TRUE(WaitFor([&] { return g_ticks[b] >= 1 + before; }));
}

// A window can be listed without an owner window, but neither that nor creating the owner starts
// the timer. The next AddWindow does, and then the early window is served too.
TEST_F(TimerWindowTest, AWindowListedBeforeStartUpWaitsForTheNextRegistration) {
  HWND early = MakeWindow(true);
  EXPECT_TRUE(timer().AddWindow(early));
  EXPECT_FALSE(timer().IsRunning());
  timer().CreateOwnerWindow();
  EXPECT_FALSE(timer().IsRunning());
  EXPECT_TRUE(timer().AddWindow(MakeWindow(true)));
  EXPECT_TRUE(timer().IsRunning());
  EXPECT_TRUE(WaitFor([&] { return g_ticks[early] >= 1; }));
}

TEST_F(TimerWindowTest, NothingArrivesAfterExitSkin) {
  TempFolder skin;
  skin.Write("a.xml", "<theme><manifest/></theme>");
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  // Kept because ownerWindow() returns null after the exit, and the old handle is needed to check
  // that the window itself is gone.
  HWND owner = timer().ownerWindow();
  ASSERT_TRUE(::IsWindow(owner));
  HWND hwnd = MakeWindow(true);
  timer().AddWindow(hwnd);
  ASSERT_TRUE(WaitFor([&] { return g_ticks[hwnd] >= 1; }));

  EXPECT_EQ(omExitSkin(), 1);
  EXPECT_FALSE(timer().IsRunning());
  EXPECT_FALSE(timer().IsRegistered(hwnd));
  EXPECT_EQ(timer().ownerWindow(), nullptr);
  EXPECT_FALSE(::IsWindow(owner));
  // Ticks already posted before the exit may still be in the queue; they are drained before the
  // count is taken.
  PumpMessages();
  const int before = g_ticks[hwnd];
  PumpForAWhile();
  EXPECT_EQ(g_ticks[hwnd], before);
  // The window's own clean-up finds nothing to remove and stops nothing.
  EXPECT_FALSE(timer().RemoveWindow(hwnd));
}

}  // namespace
}  // namespace ormelle::test
