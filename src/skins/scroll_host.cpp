#include "skins/scroll_host.h"

#include "runtime/messages.h"
#include "scrollbars/scroll_engine.h"

bool omScrollBarHost::Attach(HWND hwnd) {
  if (!styleName_.empty() && helper_.SetStyle(styleName_.c_str()) && helper_.Attach(hwnd)) {
    return true;
  }
  // Bars of an earlier skin go; the window keeps its system bars.
  helper_.Unhost();
  return false;
}

void omScrollBarHost::Detach() {
  helper_.Unhost();
  styleName_.clear();
}

LRESULT omScrollBarHost::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return helper_.OnMessage(msg, wParam, lParam);
}

bool omScrollBarHost::IsCustomDraw(UINT msg, LPARAM lParam) {
  if (msg != WM_NOTIFY || !lParam) return false;
  return om::NotifyHeader(lParam).code == om::NM_CSBCUSTOMDRAW;
}
