// The real scroll-bar functions of the system. While the redirection is
// installed the imports lead to the replacements, so every call that must
// reach the system goes through these entries instead.
#pragma once

#include <windows.h>

namespace om {

struct ScrollApiOriginals {
  decltype(&::EnableScrollBar) enableScrollBar;
  decltype(&::GetScrollInfo) getScrollInfo;
  decltype(&::GetScrollPos) getScrollPos;
  decltype(&::GetScrollRange) getScrollRange;
  decltype(&::SetScrollInfo) setScrollInfo;
  decltype(&::SetScrollPos) setScrollPos;
  decltype(&::SetScrollRange) setScrollRange;
  decltype(&::ShowScrollBar) showScrollBar;
};

// The system's entries: user32's own functions, or while the redirection is
// installed the trampolines that run them.
ScrollApiOriginals& ScrollApi();

}  // namespace om
