// The shared 50 ms animation timer. Windows that play an animation register
// here; while the library is started one system timer runs on the hidden
// window, and each tick posts SKM_ANIMATIONTICK to every registered window
// that is visible.
#pragma once

#include <windows.h>

class omTimerWindow {
 public:
  static omTimerWindow& GetInstance();

  // True when added, false when it was registered already.
  bool AddWindow(HWND hwnd);
  // True when it was registered. Stops the timer once the list is empty.
  bool RemoveWindow(HWND hwnd);
  void RemoveAllWindows();

  bool IsRunning() const;
  bool IsRegistered(HWND hwnd) const;

  // The hidden window that carries the timer, created at start-up.
  HWND ownerWindow() const { return ownerWindow_; }
  void CreateOwnerWindow();
  // Stops the timer, destroys the hidden window and empties the list.
  void Shutdown();

 private:
  omTimerWindow() = default;
  HWND ownerWindow_ = nullptr;
};
