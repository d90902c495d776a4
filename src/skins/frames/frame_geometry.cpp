#include "skins/frames/frame_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "drawing/styles/settings.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace om {

namespace {

constexpr int kWorkAreaOverhang = 2;
constexpr int kWindows7Inset = 5;
constexpr int kWindows7Shrink = 7;

// Button rectangles come from the skin and can be anything.
int FromFarEdge(int value, int extent) {
  return AddClamped(value, extent);
}

}  // namespace

RECT ResolveButtonRect(const RECT& rect, int width, int height, bool zeroRightIsFar) {
  RECT resolved = rect;
  if (rect.left < 0) resolved.left = FromFarEdge(rect.left, width);
  if (rect.right < 0 || (zeroRightIsFar && rect.right == 0)) {
    resolved.right = FromFarEdge(rect.right, width);
  }
  if (rect.top < 0) resolved.top = FromFarEdge(rect.top, height);
  if (rect.bottom < 0) resolved.bottom = FromFarEdge(rect.bottom, height);
  return resolved;
}

SIZE FrameSizeForContent(SIZE current, SIZE contentSize, int captionHeight,
                         const FrameBorders& borders) {
  constexpr int64_t kLargest = 0x7FFF;  // a window's size fits in 16 bits
  const int64_t width = int64_t{contentSize.cx} + std::max(borders.right, 0);
  const int64_t height =
      int64_t{std::max(captionHeight, 0)} + contentSize.cy + std::max(borders.bottom, 0);
  return {static_cast<LONG>(
              std::clamp<int64_t>(width, current.cx, std::max<int64_t>(kLargest, current.cx))),
          static_cast<LONG>(
              std::clamp<int64_t>(height, current.cy, std::max<int64_t>(kLargest, current.cy)))};
}

void ShrinkWindowBy(HWND window, SIZE grown) {
  if (!::IsWindow(window) || (grown.cx <= 0 && grown.cy <= 0)) return;
  const auto shrink = [&](RECT& rect) {
    rect.right = std::max<LONG>(rect.right - std::max<LONG>(grown.cx, 0), rect.left);
    rect.bottom = std::max<LONG>(rect.bottom - std::max<LONG>(grown.cy, 0), rect.top);
  };
  if (::IsZoomed(window) || ::IsIconic(window)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(window, &placement)) return;
    shrink(placement.rcNormalPosition);
    // The window stays as it shows, without being activated.
    placement.showCmd = ::IsIconic(window) ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED;
    ::SetWindowPlacement(window, &placement);
    return;
  }
  RECT frame{};
  ::GetWindowRect(window, &frame);
  shrink(frame);
  ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<int> HitTestResizeEdges(POINT point, const RECT& window,
                                      const FrameBorders& borders) {
  // Border widths come from the skin: compare in 64 bits.
  const int64_t x = point.x;
  const int64_t y = point.y;
  const bool top = y < int64_t{window.top} + borders.top;
  const bool bottom = y >= int64_t{window.bottom} - borders.bottom;
  const auto side = [&](int atTop, int middle, int atBottom) {
    return top ? atTop : (bottom ? atBottom : middle);
  };
  if (x < int64_t{window.left} + borders.left) return side(HTTOPLEFT, HTLEFT, HTBOTTOMLEFT);
  if (x >= int64_t{window.right} - borders.right) return side(HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT);
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return std::nullopt;
}

void PlaceMaximizedFrame(MINMAXINFO& info, const RECT& workArea, bool windows7) {
  if (windows7) {
    const int64_t left = int64_t{info.ptMaxPosition.x} + kWindows7Inset;
    const int64_t top = int64_t{info.ptMaxPosition.y} + kWindows7Inset;
    const int64_t right = left + info.ptMaxSize.x - kWindows7Shrink;
    const int64_t bottom = top + info.ptMaxSize.y - kWindows7Shrink;
    if (left <= workArea.left && top <= workArea.top && right >= workArea.right &&
        bottom >= workArea.bottom) {
      info.ptMaxPosition = {static_cast<LONG>(left), static_cast<LONG>(top)};
      info.ptMaxSize = {static_cast<LONG>(right - left), static_cast<LONG>(bottom - top)};
      return;
    }
  }
  info.ptMaxPosition = {workArea.left - kWorkAreaOverhang, workArea.top - kWorkAreaOverhang};
  info.ptMaxSize = {workArea.right - workArea.left + 2 * kWorkAreaOverhang,
                    workArea.bottom - workArea.top + 2 * kWorkAreaOverhang};
}

const SysButton* FindSysButton(const StyleSysMenu& menu, const char* role) {
  const int count = std::clamp(menu.count, 0, StyleSysMenu::kMaxButtons);
  for (int i = 0; i < count; ++i) {
    if (EqualsNoCase(menu.buttons[i].name, role)) return &menu.buttons[i];
  }
  return nullptr;
}

}  // namespace om
