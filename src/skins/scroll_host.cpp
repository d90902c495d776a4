#include "skins/scroll_host.h"

#include <commctrl.h>

#include "runtime/messages.h"
#include "scrollbars/scroll_engine.h"

static_assert(omScrollBarHost::kCustomDrawCode == om::NM_CSBCUSTOMDRAW);

bool omScrollBarHost::Attach(HWND hwnd) {
  helper_.SetStyle(styleName_.empty() ? nullptr : styleName_.c_str());
  return helper_.Attach(hwnd);
}

bool omScrollBarHost::Reattach() {
  return helper_.Rehost(nullptr);
}

void omScrollBarHost::Detach() {
  helper_.Unhost();
  styleName_.clear();
}

LRESULT omScrollBarHost::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return helper_.HandleMessage(msg, wParam, lParam).value_or(0);
}

bool omScrollBarHost::IsCustomDraw(UINT msg, LPARAM lParam) {
  if (msg != WM_NOTIFY || !lParam) return false;
  return om::NotifyHeader(lParam).code == kCustomDrawCode;
}
