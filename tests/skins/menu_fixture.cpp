/*
 * Drives popup menus from a timer while a blocking menu call holds the test thread. Tests queue
 * steps with WhileTracking, then open a menu; its message loop dispatches Tick, which runs the
 * front step until it returns true. Steps can find open popups through OpenPopup, send input with
 * Key and read results with ScreenPixel. WarmMenus runs one complete menu session of its own, once
 * per process, with a separate callback.
 */
#include "menu_fixture.h"

#include <ormelle.h>

namespace ormelle::test {

MenuLoopTest* MenuLoopTest::current_ = nullptr;

void MenuLoopTest::WarmMenus(std::string_view menuStyle) {
  static bool warm = false;
  if (warm) return;
  warm = true;
  TempFolder skin;
  skin.Write("skin.xml", Theme(menuStyle));
  skin.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  omLoadSkin(skin.str().c_str(), SKIN_FOLDER);
  HWND owner = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ::SetForegroundWindow(owner);
  // Becomes a submenu of menu below, so destroying menu frees both.
  HMENU inner = ::CreatePopupMenu();
  ::AppendMenuA(inner, MF_STRING, 2, "Inner");
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, 1, "One");
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "More");
  // Must start before tracking, which blocks until the menu closes; WarmTick then supplies the
  // keystrokes.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &WarmTick);
  omTrackPopupMenu(menu, 0, 10, 10, owner, nullptr);
  ::KillTimer(nullptr, timer);
  ::DestroyMenu(menu);
  ::DestroyWindow(owner);
  omExitSkin();
}

void CALLBACK MenuLoopTest::WarmTick(HWND, UINT, UINT_PTR, DWORD) {
  static int step = 0;
  static int ticks = 0;
  // Gives up after 150 ticks of 30 ms, about 4.5 seconds, so a stuck menu cannot block the run.
  if (++ticks > 150) ::EndMenu();
  if (!OpenPopup()) return;
  // Up wraps to the submenu item, Right opens it, Return chooses its item.
  if (step == 0) Key(VK_UP);
  if (step == 1) Key(VK_RIGHT);
  // Returning before the increment retries this step each tick until the submenu shows, so Return
  // is not sent too early.
  if (step == 2 && !OpenPopup(1)) return;
  if (step == 3) Key(VK_RETURN);
  ++step;
}

void MenuLoopTest::TearDown() {
  StopTimer();
  for (HMENU menu : menus_) ::DestroyMenu(menu);
  menus_.clear();
  SkinTest::TearDown();
}

void MenuLoopTest::WhileTracking(std::vector<std::function<bool()>> steps) {
  steps_ = std::move(steps);
  ticks_ = 0;
  // The timer callback carries no user data, so Tick finds the fixture through this static.
  current_ = this;
  timer_ = ::SetTimer(nullptr, 0, 30, &Tick);
}

void MenuLoopTest::StopTimer() {
  if (timer_) ::KillTimer(nullptr, timer_);
  timer_ = 0;
}

bool MenuLoopTest::WaitForSteps() {
  const bool done = WaitFor([&] { return steps_.empty(); }, std::chrono::seconds(10));
  StopTimer();
  return done;
}

void CALLBACK MenuLoopTest::Tick(HWND, UINT, UINT_PTR, DWORD) {
  MenuLoopTest* test = current_;
  if (!test || test->steps_.empty()) return;
  if (++test->ticks_ > 150) {
    test->steps_.clear();
    ::EndMenu();
  } else if (test->steps_.front()()) {
    test->steps_.erase(test->steps_.begin());
    // The 150-tick limit applies per step, not to the whole queue.
    test->ticks_ = 0;
  }
  if (test->steps_.empty()) test->StopTimer();
}

namespace {

std::vector<HWND> ShowingPopups() {
  std::vector<HWND> popups;
  for (HWND window = ::FindWindowA("#32768", nullptr); window;
       window = ::FindWindowExA(nullptr, window, "#32768", nullptr)) {
    if (::IsWindowVisible(window)) popups.push_back(window);
  }
  return popups;
}

}  // namespace

HWND MenuLoopTest::OpenPopup(int index) {
  // Newest first in z-order: the first opened is last.
  const std::vector<HWND> popups = ShowingPopups();
  if (index >= static_cast<int>(popups.size())) return nullptr;
  // With two popups showing, index 0 reads popups[1], the root menu, and index 1 reads popups[0],
  // its submenu.
  return popups[popups.size() - 1 - static_cast<size_t>(index)];
}

int MenuLoopTest::OpenPopupCount() {
  return static_cast<int>(ShowingPopups().size());
}

COLORREF MenuLoopTest::ScreenPixel(HWND window, int x, int y) {
  ::UpdateWindow(window);
  ::GdiFlush();
  RECT rect{};
  ::GetWindowRect(window, &rect);
  HDC screen = ::GetDC(nullptr);
  // x and y count from the window's outer corner, borders included: a window at left 10 with x 5
  // samples screen column 15.
  const COLORREF color = ::GetPixel(screen, rect.left + x, rect.top + y);
  ::ReleaseDC(nullptr, screen);
  return color;
}

void MenuLoopTest::Key(WORD key, std::vector<WORD> modifiers) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD code, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  for (WORD modifier : modifiers) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  // Modifiers are released in reverse order, after the key, so they stay held for the whole press.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) add(*it, KEYEVENTF_KEYUP);
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace ormelle::test
