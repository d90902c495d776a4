// omTransparency marks a control whose skin takes its background from the
// parent's picture: it sets the window property that the parent skin looks
// for (unless somebody set it already), remembers whether it did, and takes
// it away again at detach. Embedded by value in the skins that can be
// transparent (list box, slider, progress bar, tab control, animation).
#pragma once

#include <windows.h>

#include "skins/core/skin_types.h"

class omStyle;

class omTransparency {
 public:
  // Marks the window; from then on on() is true.
  void Attach(HWND hwnd);
  // Marks the window when the style asks for a transparent background and
  // takes a mark of its own away when it does not: at attach and reload.
  void FollowStyle(HWND hwnd, const omStyle* style);
  // Removes the mark when this object set it.
  void Detach();
  bool on() const { return window_ != nullptr; }
  HWND window() const { return window_; }

  // The parent's picture under the whole child (partial null) or under a
  // part of it (in the child's window coordinates) goes into dc, whose
  // origin stands for the child's window origin or the part's top-left.
  // A skinned tab control that the child lies on, a sibling rather than
  // its parent, then paints its own picture over the parent's.
  static void PaintParentBackground(HWND child, HDC dc, const RECT* partial);

  // The answer to a background request: the part of a buffer that lies
  // under the requesting window goes into the request's DC. bufferOrigin is
  // where the buffer's (0, 0) lies on the screen.
  static void CopyUnderChild(HDC buffer, POINT bufferOrigin,
                             const om::ChildBackgroundRequest& request);

 private:
  HWND window_ = nullptr;
  bool ownsProperty_ = false;
};
