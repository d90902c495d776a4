#include "skins/core/skin_event_ctrl.h"

#include <windowsx.h>

#include <algorithm>

#include "drawing/styles/style.h"

namespace {

POINT PointFromLParam(LPARAM lParam) {
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool IsRowKind(int kind) {
  return kind == SK_LISTBOX || kind == SK_LISTCTRL || kind == SK_TREECTRL;
}

}  // namespace

omSkinEventCtrl::~omSkinEventCtrl() = default;

// --- Registration ------------------------------------------------------------

void omSkinEventCtrl::RegisterEventItems(omDisplayEventList& list) {
  list.SetOwner(this, list.rowIndex);
  for (const auto& item : list) registeredItems_.push_back(item.get());
}

void omSkinEventCtrl::UnregisterEventItems(omDisplayEventList& list) {
  list.SetOwner(nullptr, list.rowIndex);
  for (const auto& item : list) {
    if (hotItem_ == item.get()) hotItem_ = nullptr;
    std::erase(registeredItems_, item.get());
  }
  ++generation_;
}

void omSkinEventCtrl::ClearEventItems() {
  hotItem_ = nullptr;
  for (omDisplayEventItem* item : registeredItems_) item->owner = nullptr;
  registeredItems_.clear();
  ++generation_;
}

void omSkinEventCtrl::OnAttach() {
  if (eventItemsEnabled_ && style_) {
    RegisterEventItems(style_->eventItems);
    LayoutItems();
  }
}

void omSkinEventCtrl::OnDetach() {
  omSkinBase::OnDetach();
  ClearEventItems();
}

void omSkinEventCtrl::OnStyleReleasing() {
  ClearEventItems();
  omSkinBase::OnStyleReleasing();
}

void omSkinEventCtrl::OnStyleApplied() {
  omSkinBase::OnStyleApplied();
  if (eventItemsEnabled_ && style_) {
    RegisterEventItems(style_->eventItems);
    LayoutItems();
  }
}

// --- Layout and painting -----------------------------------------------------

void omSkinEventCtrl::LayoutItems() {
  LayoutDisplayList();
  LayoutEventItems(LayoutRect());
}

void omSkinEventCtrl::LayoutEventItems(const RECT& rect) {
  for (omDisplayEventItem* item : registeredItems_) item->Layout(rect);
}

void omSkinEventCtrl::PaintEventItems(HDC dc) {
  for (omDisplayEventItem* item : registeredItems_) {
    if (item->visible) item->Paint(dc);
  }
}

// --- Hit testing ---------------------------------------------------------------

bool omSkinEventCtrl::Contains(const omDisplayEventItem* item, POINT point) const {
  // An item of a row of a list or tree is where its row was last painted;
  // the window's own items lie where they were laid out.
  const bool own =
      std::find(registeredItems_.begin(), registeredItems_.end(), item) != registeredItems_.end();
  if (IsRowKind(kind()) && !own) {
    return ::PtInRect(&item->rowRect, point) && (item->stateMask & item->lastPaintState);
  }
  return item->ContainsPoint(point);
}

omDisplayEventItem* omSkinEventCtrl::HitTestEventItem(POINT point) {
  for (omDisplayEventItem* item : registeredItems_) {
    if (item->visible && item->state != om::STATE_DISABLE && Contains(item, point)) return item;
  }
  return nullptr;
}

// --- Events --------------------------------------------------------------------

int omSkinEventCtrl::SendEvent(omDisplayEventItem* item, int code, POINT point) {
  EventItemNotification record{};
  record.code = code;
  record.x = point.x;
  record.y = point.y;
  return item->OnEvent(record);
}

bool omSkinEventCtrl::SendEventNotification(EventItemNotification& record, bool toParent) {
  HWND window = GetSafeHwnd();
  if (!window) return false;
  const unsigned before = generation_;
  HWND target = toParent ? ::GetParent(window) : window;
  ::SendMessageA(target, SKM_EVENTITEM, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(&record));
  return ItemsAlive(before);
}

bool omSkinEventCtrl::DispatchToEventItems(UINT msg, LPARAM lParam) {
  if (!eventItemsEnabled_) return false;
  switch (msg) {
    case WM_SETCURSOR:
      return hotItem_ && SendEvent(hotItem_, EVENT_SETCURSOR, {0, 0}) != 0;
    case WM_NCMOUSEMOVE: {
      POINT point = PointFromLParam(lParam);
      ::ScreenToClient(hwnd(), &point);
      TrackHover(point);
      return false;
    }
    case WM_MOUSEMOVE:
      TrackHover(PointFromLParam(lParam));
      return false;
    case WM_LBUTTONDOWN:
      return Press(PointFromLParam(lParam));
    case WM_LBUTTONDBLCLK: {
      const POINT point = PointFromLParam(lParam);
      hotItem_ = HitTestEventItem(point);
      if (!hotItem_) return false;
      SendEvent(hotItem_, EVENT_DBLCLICK, point);
      return true;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      const POINT point = PointFromLParam(lParam);
      hotItem_ = HitTestEventItem(point);
      if (hotItem_) {
        SendEvent(hotItem_, msg == WM_RBUTTONDOWN ? EVENT_RBUTTONDOWN : EVENT_RBUTTONUP, point);
      }
      return false;
    }
    case WM_MOUSELEAVE:
      if (omDisplayEventItem* item = std::exchange(hotItem_, nullptr)) {
        SendEvent(item, EVENT_MOUSELEAVE, {0, 0});
      }
      return false;
  }
  return false;
}

void omSkinEventCtrl::TrackHover(POINT point) {
  if (hotItem_ && Contains(hotItem_, point)) return;
  const unsigned before = generation_;
  if (omDisplayEventItem* left = std::exchange(hotItem_, nullptr)) {
    SendEvent(left, EVENT_MOUSELEAVE, point);
    if (!ItemsAlive(before)) return;
  }
  hotItem_ = HitTestEventItem(point);
  if (hotItem_ && hotItem_->visible) SendEvent(hotItem_, EVENT_MOUSEENTER, point);
}

bool omSkinEventCtrl::Press(POINT point) {
  omDisplayEventItem* item = HitTestEventItem(point);
  hotItem_ = item;
  if (!item) return false;

  // Every step below may reach the host, which can destroy the window,
  // re-skin it or reload the skin: the item is touched only while the items
  // registered now are still there.
  const unsigned before = generation_;
  HWND window = hwnd();
  ::SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 0);
  if (!ItemsAlive(before)) return true;
  SendEvent(item, EVENT_LBUTTONDOWN, point);
  if (!ItemsAlive(before)) return true;

  bool clicked = false;
  if (!::GetCapture()) {
    ::SetCapture(window);
    clicked = RunPressLoop(item, point, before);
    if (::GetCapture() == window) ::ReleaseCapture();
  }
  if (!ItemsAlive(before)) return true;
  // Leaving the item while held told the host that the pointer left; coming
  // back and releasing on it shows it entered again. The host hears of the
  // click alone, as a press always ends.
  if (clicked && !item->hovered) item->ShowEntered();
  ::SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 0);
  if (clicked && ItemsAlive(before)) SendEvent(item, EVENT_CLICK, point);
  return true;
}

bool omSkinEventCtrl::RunPressLoop(omDisplayEventItem* item, POINT pressPoint, unsigned before) {
  HWND window = hwnd();
  bool inside = true;
  MSG msg;
  for (;;) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The host's own loop must still end, with the code it asked for.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (got == -1) return false;
    if (::GetCapture() != window) {
      // Somebody took the capture: the message fetched is still theirs.
      ::DispatchMessageA(&msg);
      return false;
    }
    switch (msg.message) {
      case WM_SETCURSOR:
        break;
      case WM_MOUSEMOVE: {
        const bool in = Contains(item, PointFromLParam(msg.lParam));
        if (in && !inside) {
          SendEvent(item, EVENT_LBUTTONDOWN, pressPoint);
        } else if (!in && inside) {
          SendEvent(item, EVENT_MOUSELEAVE, pressPoint);
        }
        inside = in;
        if (ItemsAlive(before)) CallOriginalProc(msg.message, msg.wParam, msg.lParam);
        break;
      }
      case WM_LBUTTONUP: {
        const POINT release = PointFromLParam(msg.lParam);
        const bool clicked = Contains(item, release);
        SendEvent(item, EVENT_LBUTTONUP, release);
        return clicked;
      }
      default:
        ::DispatchMessageA(&msg);
        break;
    }
    if (!ItemsAlive(before)) return false;
  }
}

// --- Window-level operations -------------------------------------------------

namespace {

// The window's event-control skin when its kind serves the event exports.
omSkinEventCtrl* FindEventSkin(HWND hwnd) {
  auto* skin = dynamic_cast<omSkinEventCtrl*>(om::FindSkin(hwnd));
  if (!skin) return nullptr;
  switch (skin->kind()) {
    case SK_DIALOGEX:
    case SK_CHILDDIALOG:
    case SK_BUTTON:
    case SK_STATIC:
      return skin;
  }
  return nullptr;
}

template <typename Change>
bool ChangeEventItems(HWND hwnd, bool redraw, Change&& change) {
  omSkinEventCtrl* skin = FindEventSkin(hwnd);
  if (!skin) return false;
  omObjectGuard guard(skin);
  if (omStyle* style = skin->style()) change(style->eventItems);
  if (redraw) {
    skin->MarkDirty();
    skin->Invalidate(nullptr, true);
  }
  return true;
}

std::string Text(const char* text) {
  return text ? text : "";
}

}  // namespace

namespace om {

bool SetEventItemVisibleForWindow(HWND hwnd, int first, int last, bool visible, bool redraw) {
  return ChangeEventItems(hwnd, redraw, [&](omDisplayEventList& list) {
    list.SetItemsVisibleByIndex(first, last, visible);
  });
}

bool SetEventItemVisible2ForWindow(HWND hwnd, const char* id, bool visible, bool redraw) {
  return ChangeEventItems(
      hwnd, redraw, [&](omDisplayEventList& list) { list.SetItemVisible(Text(id), visible); });
}

bool SetEventItemValueForWindow(HWND hwnd, const char* id, const char* childId, const char* value,
                                bool redraw) {
  return ChangeEventItems(hwnd, redraw, [&](omDisplayEventList& list) {
    list.SetChildValue(Text(id), Text(childId), Text(value));
  });
}

bool SetEventItemTextForWindow(HWND hwnd, const char* id, const char* text, bool redraw) {
  return ChangeEventItems(
      hwnd, redraw, [&](omDisplayEventList& list) { list.SetItemText(Text(id), Text(text)); });
}

bool SetEventItemImageForWindow(HWND hwnd, const char* id, const char* image, bool redraw) {
  return ChangeEventItems(
      hwnd, redraw, [&](omDisplayEventList& list) { list.SetItemImage(Text(id), Text(image)); });
}

bool EnableEventItemForWindow(HWND hwnd, const char* id, bool enable, bool redraw) {
  return ChangeEventItems(hwnd, redraw,
                          [&](omDisplayEventList& list) { list.EnableItem(Text(id), enable); });
}

}  // namespace om
