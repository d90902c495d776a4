#include "skins/core/transparency.h"

#include <commctrl.h>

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

namespace {

// Sends the request to a skinned tab control among the child's siblings
// that holds the whole child: controls placed on a tab's page are its
// siblings, and the page is the tab's picture, not the dialog's.
void PaintTabUnder(HWND child, HWND parent, om::ChildBackgroundRequest& request) {
  RECT own{};
  ::GetWindowRect(child, &own);
  for (HWND sibling = ::GetTopWindow(parent); sibling;
       sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == child || !::IsWindowVisible(sibling)) continue;
    char name[32] = {};
    ::GetClassNameA(sibling, name, sizeof name);
    if (::lstrcmpiA(name, WC_TABCONTROLA) != 0) continue;
    RECT tab{};
    ::GetWindowRect(sibling, &tab);
    RECT common{};
    if (!::IntersectRect(&common, &tab, &own) || !::EqualRect(&common, &own)) continue;
    ::SendMessageA(sibling, om::SKM_PAINTCHILDBKGND, reinterpret_cast<WPARAM>(request.dc),
                   reinterpret_cast<LPARAM>(&request));
    return;
  }
}

}  // namespace

void omTransparency::PaintParentBackground(HWND child, HDC dc, const RECT* partial) {
  HWND parent = ::GetParent(child);
  if (!parent || !dc) return;
  om::ChildBackgroundRequest request{dc, child, partial ? 1 : 0, partial ? *partial : RECT{}};
  if (!::SendMessageA(parent, om::SKM_PAINTCHILDBKGND, reinterpret_cast<WPARAM>(dc),
                      reinterpret_cast<LPARAM>(&request))) {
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
  if (::IsWindow(child) && ::IsWindow(parent)) PaintTabUnder(child, parent, request);
}

void omTransparency::CopyUnderChild(HDC buffer, POINT bufferOrigin,
                                    const om::ChildBackgroundRequest& request) {
  RECT child{};
  ::GetWindowRect(request.child, &child);
  ::OffsetRect(&child, -bufferOrigin.x, -bufferOrigin.y);
  if (request.partial) {
    const RECT& part = request.rect;
    ::BitBlt(request.dc, 0, 0, part.right - part.left, part.bottom - part.top, buffer,
             child.left + part.left, child.top + part.top, SRCCOPY);
  } else {
    ::BitBlt(request.dc, 0, 0, child.right - child.left, child.bottom - child.top, buffer,
             child.left, child.top, SRCCOPY);
  }
}
