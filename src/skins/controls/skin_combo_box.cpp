#include "skins/controls/skin_combo_box.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "drawing/draw_utils.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "platform/window_area_dc.h"
#include "scrollbars/scroll_engine.h"
#include "skins/controls/skin_scroll_wnd.h"

namespace {

constexpr UINT_PTR kListTimer = 1001;
constexpr UINT kListTimerInterval = 10;
// The selection text of a drop-down list keeps the combo box's own pixels,
// but for a strip at its right edge and the one-pixel ring around it, which
// the combo box fills in a colour of the system's, whatever the host answers
// for the text.
constexpr int kSelectionTextInset = 2;
constexpr int kSelectionRing = 1;
// Left, top, right and bottom, until a style gives its own.
constexpr RECT kDefaultEditMargin{3, 3, 20, 2};

bool ComboInfo(HWND combo, COMBOBOXINFO* info) {
  *info = {};
  info->cbSize = sizeof(*info);
  return ::GetComboBoxInfo(combo, info) != FALSE;
}

omSkinComboBox::ComboType TypeOfStyle(LONG style) {
  switch (style & 3) {
    case CBS_SIMPLE:
      return omSkinComboBox::kSimple;
    case CBS_DROPDOWN:
      return omSkinComboBox::kDropDown;
    default:
      return omSkinComboBox::kDropDownList;
  }
}

// A rectangle of the combo box's client area in the coordinates of its
// whole window, where the window DC draws.
RECT InWindow(HWND combo, const RECT& rect) {
  const RECT client = om::ClientRectInWindow(combo);
  return {om::Clamp32(static_cast<long long>(rect.left) + client.left),
          om::Clamp32(static_cast<long long>(rect.top) + client.top),
          om::Clamp32(static_cast<long long>(rect.right) + client.left),
          om::Clamp32(static_cast<long long>(rect.bottom) + client.top)};
}

// The part of the client area inside the edit margins, which come from the
// skin and may be anything.
RECT InsideMargins(const RECT& client, const RECT& margin) {
  return {om::Clamp32(static_cast<long long>(client.left) + margin.left),
          om::Clamp32(static_cast<long long>(client.top) + margin.top),
          om::Clamp32(static_cast<long long>(client.right) - margin.right),
          om::Clamp32(static_cast<long long>(client.bottom) - margin.bottom)};
}

int Extent(int from, int to) {
  return om::Clamp32(std::max(0LL, static_cast<long long>(to) - from));
}

}  // namespace

omSkinComboBox::omSkinComboBox() {
  styleName_ = "combobox";
  kind_ = SK_COMBOBOX;
  editMargin_ = kDefaultEditMargin;
}

omSkinComboBox::~omSkinComboBox() = default;

// --- Attaching -----------------------------------------------------------------

void omSkinComboBox::OnAttach() {
  omSkinControl::OnAttach();
  if (!IsAttached()) return;
  HWND window = hwnd();
  DeriveFromStyle();
  type_ = TypeOfStyle(::GetWindowLongA(window, GWL_STYLE));
  COMBOBOXINFO info{};
  if (!ComboInfo(window, &info)) return;
  if (type_ == kSimple && info.hwndList) {
    // The skin's frame stands in for the list's own.
    om::ModifyWindowStyle(WS_BORDER, info.hwndList, 0);
    om::ModifyWindowStyleEx(WS_EX_CLIENTEDGE, info.hwndList, 0);
    ::SetWindowPos(info.hwndList, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PlaceParts();
  if (!IsAttached()) return;
  if (type_ == kSimple) {
    SkinDropList();
  } else {
    timerRunning_ = ::SetTimer(window, kListTimer, kListTimerInterval, nullptr) != 0;
  }
}

void omSkinComboBox::DeriveFromStyle() {
  editMargin_ = kDefaultEditMargin;
  listStyle_.clear();
  if (!style_ || !style_->comboboxinfo) return;
  editMargin_ = style_->comboboxinfo->editMargin;
  listStyle_ = style_->comboboxinfo->dropListStyle;
}

void omSkinComboBox::OnStyleApplied() {
  omSkinControl::OnStyleApplied();
  DeriveFromStyle();
  PlaceParts();
}

void omSkinComboBox::OnDetach() {
  StopListTimer();
  if (markedList_ && ::IsWindow(markedList_)) ::RemovePropA(markedList_, om::kPropNoSkin);
  markedList_ = nullptr;
  listStyle_.clear();
  omSkinControl::OnDetach();
}

void omSkinComboBox::StopListTimer() {
  if (!std::exchange(timerRunning_, false)) return;
  if (HWND window = GetSafeHwnd()) ::KillTimer(window, kListTimer);
}

void omSkinComboBox::PlaceParts() {
  HWND window = hwnd();
  COMBOBOXINFO info{};
  if (!ComboInfo(window, &info)) return;
  RECT client{};
  ::GetClientRect(window, &client);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  if (type_ == kDropDown && info.hwndItem) {
    // The edit fills the area that the painting leaves out for it.
    const RECT edit = InsideMargins(client, editMargin_);
    ::SetWindowPos(info.hwndItem, nullptr, edit.left, edit.top, Extent(edit.left, edit.right),
                   Extent(edit.top, edit.bottom), flags);
  } else if (type_ == kSimple && info.hwndList) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    const int top = info.rcItem.bottom + 1;
    ::SetWindowPos(info.hwndList, nullptr, 2, top, outer.right - outer.left - 4,
                   outer.bottom - outer.top - top, flags);
  }
}

bool omSkinComboBox::SkinDropList() {
  COMBOBOXINFO info{};
  if (!ComboInfo(hwnd(), &info) || !info.hwndList) return false;
  HWND list = info.hwndList;
  if (list == markedList_ && ::GetPropA(list, om::kPropNoSkin)) return true;

  auto skin = std::make_unique<omSkinScrollWnd>();
  omSkinScrollWnd* attached = skin.get();
  // The attach may reach the host, which can skin the list anew and so take
  // this one off; the guard keeps it while it is set up.
  omObjectGuard guard(attached);
  if (skin->Attach(list, listStyle_.empty() ? nullptr : listStyle_.c_str(), true, false)) {
    skin.release();  // the list window owns it now
    const bool kept = attached->IsAttached();
    if (kept && type_ == kSimple) {
      attached->set_hasBorder(false);
    } else if (std::shared_ptr<om::CsbWindowState> state =
                   kept ? om::CsbFindState(list) : nullptr) {
      // The dropped list holds the pointer itself; a click on its bar is
      // always for the vertical one.
      state->useCapture = false;
      state->everyClickVertical = true;
    }
  }
  if (!IsAttached()) return true;
  if (!::GetPropA(list, om::kPropNoSkin)) ::SetPropA(list, om::kPropNoSkin, list);
  markedList_ = list;
  return true;
}

// --- Painting ------------------------------------------------------------------

void omSkinComboBox::ClipPaintArea(HDC dc) {
  HWND window = hwnd();
  COMBOBOXINFO info{};
  if (!ComboInfo(window, &info)) return;
  RECT client{};
  ::GetClientRect(window, &client);
  auto exclude = [&](const RECT& rect) {
    const RECT place = InWindow(window, rect);
    ::ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
  };
  switch (type_) {
    case kDropDown:
      exclude(InsideMargins(client, editMargin_));
      break;
    case kSimple:
      exclude(info.rcItem);
      if (info.hwndList) {
        RECT list{};
        ::GetWindowRect(info.hwndList, &list);
        om::ScreenToClientRect(&list, window);
        exclude(list);
      }
      break;
    case kDropDownList: {
      RECT text = info.rcItem;
      ::InflateRect(&text, -kSelectionRing, -kSelectionRing);
      text.right = info.rcItem.right - kSelectionTextInset;
      exclude(text);
      break;
    }
  }
}

LRESULT omSkinComboBox::OnPaint() {
  // The combo box paints its own parts and validates the window; the skin
  // then covers what the clipping leaves through the window DC.
  CallOriginalProc(WM_PAINT, 0, 0);
  if (!IsAttached()) return 1;
  PaintBuffer(std::exchange(dirty_, false));
  if (!IsAttached()) return 1;
  om::FullWindowDc dc(hwnd());
  if (!dc) return 1;
  ClipPaintArea(dc.get());
  BlitBuffer(dc.get());
  return 1;
}

// --- Messages ------------------------------------------------------------------

LRESULT omSkinComboBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      if (style_ && !wParam) return OnPaint();
      break;
    case WM_TIMER:
      if (wParam != kListTimer) break;
      if (SkinDropList()) StopListTimer();
      return 1;
    case WM_SIZE:
    case WM_SETFONT:
    case CB_SETITEMHEIGHT: {
      // The combo box moves its parts back to its own places.
      const LRESULT result = omSkinControl::OnMessage(msg, wParam, lParam);
      if (IsAttached()) PlaceParts();
      return result;
    }
  }
  return omSkinControl::OnMessage(msg, wParam, lParam);
}
