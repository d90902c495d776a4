// A DC of a whole window (GetWindowDC), released on scope exit. With
// excludeClient the client area is clipped away, so that painting the frame
// cannot touch what the window draws inside.
#pragma once

#include <windows.h>

namespace om {

// The client area in the coordinates of the whole window.
inline RECT ClientRectInWindow(HWND hwnd) {
  RECT window{};
  RECT client{};
  ::GetWindowRect(hwnd, &window);
  ::GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(hwnd, &origin);
  ::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  return client;
}

class WindowAreaDc {
 public:
  WindowAreaDc(HWND hwnd, bool excludeClient) : hwnd_(hwnd), dc_(::GetWindowDC(hwnd)) {
    if (!dc_ || !excludeClient) return;
    const RECT client = ClientRectInWindow(hwnd);
    ::ExcludeClipRect(dc_, client.left, client.top, client.right, client.bottom);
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
