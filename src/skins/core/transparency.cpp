#include "skins/core/transparency.h"

#include "drawing/styles/style.h"
#include "runtime/messages.h"
#include "runtime/subclass.h"
#include "skins/core/skin_types.h"

void omTransparency::Attach(HWND hwnd) {
  if (!::IsWindow(hwnd)) return;
  window_ = hwnd;
  if (!::GetPropA(hwnd, om::kPropTransparentCtrl)) {
    ownsProperty_ = ::SetPropA(hwnd, om::kPropTransparentCtrl, hwnd) != FALSE;
  }
}

void omTransparency::FollowStyle(HWND hwnd, const omStyle* style) {
  Detach();
  if (style && style->property && style->property->transparentBk) Attach(hwnd);
}

void omTransparency::Detach() {
  if (ownsProperty_ && ::IsWindow(window_)) ::RemovePropA(window_, om::kPropTransparentCtrl);
  ownsProperty_ = false;
  window_ = nullptr;
}

void omTransparency::PaintParentBackground(HWND child, HDC dc, const RECT* partial) {
  HWND parent = ::GetParent(child);
  if (!parent || !dc) return;
  om::ChildBackgroundRequest request{dc, child, partial ? 1 : 0, partial ? *partial : RECT{}};
  if (::SendMessageA(parent, om::SKM_PAINTCHILDBKGND, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(&request))) {
    return;
  }
  // A parent that is not a skinned control erases into the DC, its origin
  // moved so that its picture lands where the child lies on it.
  RECT rect{};
  ::GetWindowRect(child, &rect);
  om::ScreenToClientRect(&rect, parent);
  if (partial) ::OffsetRect(&rect, partial->left, partial->top);
  POINT previous{};
  ::OffsetViewportOrgEx(dc, -rect.left, -rect.top, &previous);
  ::SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ::SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}
