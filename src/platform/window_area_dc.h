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

// Takes the window's own (system) scroll bars, and the corner between them,
// out of the clip region of a DC of the whole window, so that a frame drawn
// over the non-client area leaves them showing.
inline void ExcludeSystemScrollBars(HDC dc, HWND hwnd) {
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  RECT bars[2]{};
  bool shown[2]{};
  const LONG objects[2] = {OBJID_VSCROLL, OBJID_HSCROLL};
  for (int i = 0; i < 2; ++i) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!::GetScrollBarInfo(hwnd, objects[i], &info)) continue;
    if (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) continue;
    if (::IsRectEmpty(&info.rcScrollBar)) continue;
    bars[i] = info.rcScrollBar;
    ::OffsetRect(&bars[i], -window.left, -window.top);
    ::ExcludeClipRect(dc, bars[i].left, bars[i].top, bars[i].right, bars[i].bottom);
    shown[i] = true;
  }
  if (shown[0] && shown[1]) {
    ::ExcludeClipRect(dc, bars[0].left, bars[1].top, bars[0].right, bars[1].bottom);
  }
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
