// omMouseStateTracker turns the enable and mouse messages of one window into
// its visual state (normal, over, down, disabled) and tells the window when
// the pointer enters and when the state changes, so that its skin repaints.
// A plain record, embedded by value in the skins that follow the pointer.
#pragma once

#include <windows.h>

#include "drawing/items/display_item.h"

class omMouseStateTracker {
 public:
  // Feeds one message of the window. Announcements are sent, not posted, so
  // the window has reacted when this returns.
  void HandleMessage(UINT msg, WPARAM wParam);
  // Starts following the window, from the disabled state when it is.
  void Follow(HWND followed);
  // Forces the pressed look (lock) or releases it. Ignores allowedStates.
  void Lock(bool lock);

  unsigned state = om::STATE_NORMAL;
  HWND window = nullptr;    // receives the announcements
  bool leaveArmed = false;  // mouse-leave tracking is in force
  unsigned allowedStates = om::STATE_PLAIN;
  bool locked = false;
  bool ignoreHover = false;  // mouse moves and leaves are ignored

 private:
  void Change(unsigned newState);
};
