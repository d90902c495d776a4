#include "runtime/timer_window.h"

#include <algorithm>
#include <vector>

#include "runtime/messages.h"

namespace {

constexpr UINT kTickMilliseconds = 50;

// Process-wide beside the object: the registered windows in registration
// order, the timer's id (SetTimer's own once it ran) and whether it runs.
struct TimerState {
  std::vector<HWND> windows;
  UINT_PTR timerId = 1024;
  bool running = false;
};

TimerState& State() {
  static TimerState state;
  return state;
}

void CALLBACK AnimationTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  TimerState& state = State();
  if (id != state.timerId) return;
  // Posting cannot re-enter us, so the list stays as it is meanwhile.
  for (HWND hwnd : state.windows) {
    if (::IsWindow(hwnd) && ::IsWindowVisible(hwnd)) {
      ::PostMessageA(hwnd, om::SKM_ANIMATIONTICK, 0, 0);
    }
  }
}

}  // namespace

omTimerWindow& omTimerWindow::GetInstance() {
  static omTimerWindow instance;
  return instance;
}

bool omTimerWindow::AddWindow(HWND hwnd) {
  TimerState& state = State();
  if (std::find(state.windows.begin(), state.windows.end(), hwnd) != state.windows.end()) {
    return false;
  }
  state.windows.push_back(hwnd);
  if (ownerWindow_ && !state.running) {
    const UINT_PTR id =
        ::SetTimer(ownerWindow_, state.timerId, kTickMilliseconds, &AnimationTimerProc);
    if (id) {
      state.timerId = id;
      state.running = true;
    }
  }
  return true;
}

bool omTimerWindow::RemoveWindow(HWND hwnd) {
  TimerState& state = State();
  auto found = std::find(state.windows.begin(), state.windows.end(), hwnd);
  const bool removed = found != state.windows.end();
  if (removed) state.windows.erase(found);
  if (state.windows.empty() && state.running) {
    ::KillTimer(ownerWindow_, state.timerId);
    state.running = false;
  }
  return removed;
}

bool omTimerWindow::IsRunning() const {
  return State().running;
}

bool omTimerWindow::IsRegistered(HWND hwnd) const {
  const TimerState& state = State();
  return std::find(state.windows.begin(), state.windows.end(), hwnd) != state.windows.end();
}

void omTimerWindow::RemoveAllWindows() {
  State().windows.clear();
}

void omTimerWindow::CreateOwnerWindow() {
  if (ownerWindow_ && ::IsWindow(ownerWindow_)) return;
  ownerWindow_ = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 1, 1, 1, 1, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
}

void omTimerWindow::Shutdown() {
  TimerState& state = State();
  if (ownerWindow_) {
    ::KillTimer(ownerWindow_, state.timerId);
    state.running = false;
    ::DestroyWindow(ownerWindow_);
    ownerWindow_ = nullptr;
    RemoveAllWindows();
  }
}
