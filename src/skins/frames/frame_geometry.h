// The arithmetic shared by the two frame skins: caption-button rectangles
// measured from the window's far edges, the hit test of resize edges, and
// the style's entry for each caption button. Plain functions, so that a
// table of cases can test them.
#pragma once

#include <windows.h>

#include <optional>

struct StyleSysMenu;
struct SysButton;

namespace om {

// The caption buttons, by the index both frames use for them, and the
// "sysbtn" name that the style gives each.
inline constexpr const char* kCaptionButtonRoles[] = {"minimise", "maximise", "close"};

// The style's first "sysbtn" entry whose name is the role (any case), or
// null.
const SysButton* FindSysButton(const StyleSysMenu& menu, const char* role);

// The four widths of a frame's resize edges.
struct FrameBorders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A caption button's rectangle against a window of the given size: negative
// edges count from the far edge. With zeroRightIsFar (the frame drawn in its
// client area), a right edge of 0 or less also counts from the right edge.
RECT ResolveButtonRect(const RECT& rect, int width, int height, bool zeroRightIsFar);

// The resize edge under a screen point of a window, or none: the corners
// first, then the sides.
std::optional<int> HitTestResizeEdges(POINT point, const RECT& window, const FrameBorders& borders);

// The window size a frame drawn in its client area needs so that a client
// area of contentSize, laid out for the system's caption, fits under a
// skin caption of captionHeight with its children moved down only: the
// frame's right and bottom borders lie beyond it. Each dimension is at least
// the current one; numbers from the skin are clamped, not overflowed.
SIZE FrameSizeForContent(SIZE current, SIZE contentSize, int captionHeight,
                         const FrameBorders& borders);

// Takes back what a frame grew the window by. A maximised or minimised
// window takes it from the size it restores to, so that it comes back as it
// was before its skin.
void ShrinkWindowBy(HWND window, SIZE grown);

// The maximised place of a frame drawn in its client area, written over the
// place the system proposes in info: the work area and 2 pixels beyond each
// of its edges, so that the skin's outer border lies off the screen. On
// Windows 7 the frame lies 5 pixels inside the proposed place instead and is
// 7 pixels smaller, which relies on the system proposing a place beyond a
// sizing border at least that wide; where the result would leave part of
// the work area bare (a frame without a sizing border, or thinner borders
// than Windows 7 draws), the general place is taken.
void PlaceMaximizedFrame(MINMAXINFO& info, const RECT& workArea, bool windows7);

}  // namespace om
