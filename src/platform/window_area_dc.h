// A DC of a whole window (GetWindowDC), released on scope exit. With
// excludeClient the client area is clipped away, so that painting the frame
// cannot touch what the window draws inside.
#pragma once

#include <windows.h>

namespace om {

class WindowAreaDc {
 public:
  WindowAreaDc(HWND hwnd, bool excludeClient) : hwnd_(hwnd), dc_(::GetWindowDC(hwnd)) {
    if (!dc_ || !excludeClient) return;
    RECT window{};
    RECT client{};
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    const int x = origin.x - window.left;
    const int y = origin.y - window.top;
    ::ExcludeClipRect(dc_, x, y, x + client.right, y + client.bottom);
  }
  WindowAreaDc(const WindowAreaDc&) = delete;
  WindowAreaDc& operator=(const WindowAreaDc&) = delete;
  ~WindowAreaDc() {
    if (dc_) ::ReleaseDC(hwnd_, dc_);
  }
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

}  // namespace om
