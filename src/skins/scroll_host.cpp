#include "skins/scroll_host.h"

#include <commctrl.h>

bool omScrollBarHost::Attach(HWND hwnd) {
  // No scroll-bar helper yet: the window keeps its system bars.
  (void)hwnd;
  window_ = nullptr;
  return false;
}

void omScrollBarHost::Detach() {
  window_ = nullptr;
  styleName_.clear();
}

LRESULT omScrollBarHost::OnMessage(UINT, WPARAM, LPARAM) {
  return 0;
}

bool omScrollBarHost::IsCustomDraw(UINT msg, LPARAM lParam) {
  if (msg != WM_NOTIFY || !lParam) return false;
  return reinterpret_cast<const NMHDR*>(lParam)->code == kCustomDrawCode;
}

void omScrollBarHost::RepaintBars() {}
void omScrollBarHost::RefreshScrollInfo(int) {}
void omScrollBarHost::HideEmptyBar(int) {}
void omScrollBarHost::ClearEmptyRange(int) {}
