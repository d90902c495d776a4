// The tree widget's rows: layout, scrolling, the mouse and painting.
#include "widgets/tree_widget.h"

#include <windowsx.h>

#include <algorithm>
#include <limits>
#include <string>

#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"

namespace {

using Item = omWidgetTreeItem;

// The next row after `at` in display order: children are entered only when
// their parent is expanded. No recursion, so depth costs no stack.
Item* NextRow(Item* at, const Item* root) {
  if (at->firstChild && at->expanded) return at->firstChild;
  while (at != root) {
    if (at->nextSibling) return at->nextSibling;
    at = at->parent;
  }
  return nullptr;
}

int WheelLines() {
  UINT lines = 0;
  if (!::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
  return static_cast<int>(std::min<UINT>(lines, 1000));
}

}  // namespace

// --- Rows --------------------------------------------------------------------------

void omWidgetTree::ClearVisibleRows() {
  for (Item* row : rows_) row->row = -1;
  rows_.clear();
  topsValid_ = false;
}

void omWidgetTree::BuildVisibleRows() {
  ClearVisibleRows();
  if (!root_) return;
  for (Item* at = root_->firstChild; at; at = NextRow(at, root_.get())) {
    at->row = static_cast<int>(rows_.size());
    rows_.push_back(at);
  }
}

void omWidgetTree::EnsureTops() {
  if (topsValid_ && normalTops_.size() == rows_.size() + 1) return;
  normalTops_.resize(rows_.size() + 1);
  int64_t sum = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    normalTops_[i] = sum;
    sum += std::max(rows_[i]->normalHeight, 0);
  }
  normalTops_[rows_.size()] = sum;
  topsValid_ = true;
}

int64_t omWidgetTree::TopOfRow(size_t row) {
  EnsureTops();
  int64_t top = normalTops_[std::min(row, rows_.size())];
  // Only the selected and the hot row can differ from their normal height.
  for (const Item* special : {selected_, hot_ != selected_ ? hot_ : nullptr}) {
    if (special && special->row >= 0 && static_cast<size_t>(special->row) < row) {
      top += RowHeight(special) - std::max(special->normalHeight, 0);
    }
  }
  return top;
}

int64_t omWidgetTree::GetTotalHeight() {
  return TopOfRow(rows_.size());
}

int omWidgetTree::GetItemTop(const Item* item) {
  if (!item || item->row < 0 || static_cast<size_t>(item->row) >= rows_.size()) return -1;
  return static_cast<int>(TopOfRow(static_cast<size_t>(item->row)));
}

int omWidgetTree::ClientHeight() const {
  RECT client{};
  GetClientRect(&client);
  return client.bottom - client.top;
}

RECT omWidgetTree::RowRect(const Item* item, int top) const {
  RECT client{};
  GetClientRect(&client);
  const int y = top - position_;
  return {client.left, y, client.right, y + RowHeight(item)};
}

void omWidgetTree::UpdateScrollInfo() {
  if (!IsAttached()) return;
  const int64_t total = GetTotalHeight();
  const int client = ClientHeight();
  if (total >= 1 && total <= client) position_ = 0;
  SCROLLINFO info{sizeof(info), SIF_ALL};
  info.nMin = 0;
  info.nMax = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())) - 1;
  info.nPage = static_cast<UINT>(std::max(client, 0));
  info.nPos = position_;
  ::SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
}

void omWidgetTree::Relayout() {
  if (!IsAttached()) return;
  // Showing or hiding the bar resizes the client area, and WM_SIZE lays out
  // again: that inner pass only marks that the range must be set once more.
  if (inRelayout_) {
    relayoutAgain_ = true;
    return;
  }
  inRelayout_ = true;
  BuildVisibleRows();
  for (int pass = 0; pass < 3 && IsAttached(); ++pass) {
    relayoutAgain_ = false;
    UpdateScrollInfo();
    if (!relayoutAgain_) break;
  }
  inRelayout_ = false;
  if (relayoutPending_ && IsAttached()) {
    relayoutPending_ = false;
    InvalidateAll();
  }
}

void omWidgetTree::RedrawWindow() {
  Relayout();
  InvalidateAll();
}

void omWidgetTree::LockUpdate(bool lock) {
  updateLocked_ = lock;
  if (!lock) RedrawWindow();
}

void omWidgetTree::InvalidateAll() {
  Invalidate(nullptr, false);
}

// --- Scrolling -------------------------------------------------------------------

void omWidgetTree::ReleaseHot() {
  Item* old = std::exchange(hot_, nullptr);
  if (old && old->instance) old->instance->style().eventItems.ResetHover();
  HideToolTip();
  if (!drag_.active() && IsAttached() && ::GetCapture() == hwnd()) ::ReleaseCapture();
}

void omWidgetTree::ScrollTo(int64_t position) {
  if (!IsAttached()) return;
  if (!drag_.dragging() && hot_ && position != position_) {
    RedrawItem(hot_);
    ReleaseHot();
    if (!IsAttached()) return;
  }
  position = std::min<int64_t>(position, GetTotalHeight() - ClientHeight());
  position = std::max<int64_t>(position, 0);
  if (position == position_) return;
  position_ = static_cast<int>(position);
  InvalidateAll();
  ::SetScrollPos(hwnd(), SB_VERT, position_, TRUE);
}

bool omWidgetTree::EnsureVisible(Item* item) {
  if (!Owns(item) || !IsAttached()) return true;
  bool opened = false;
  for (Item* at = item->parent; at && at != root_.get(); at = at->parent) {
    if (!at->expanded && (at->childCount > 0 || expanderOnEveryItem_)) {
      at->expanded = true;
      opened = true;
    }
  }
  if (opened) {
    Relayout();
    InvalidateAll();
  }
  const int top = GetItemTop(item);
  if (top < 0) return true;
  const int height = ClientHeight();
  const int rowHeight = RowHeight(item);
  if (top < position_) {
    ScrollTo(top);
  } else if (top + rowHeight < position_ + height) {
    InvalidateAll();
  } else {
    ScrollTo(static_cast<int64_t>(top) + rowHeight - height);
  }
  return true;
}

bool omWidgetTree::IsItemInView(const Item* item) {
  const int top = GetItemTop(item);
  return top >= 0 && position_ <= top && top < position_ + ClientHeight();
}

void omWidgetTree::RedrawItem(const Item* item) {
  if (!IsAttached() || drag_.dragging()) return;
  const int top = GetItemTop(item);
  if (top < 0) return;
  const RECT rect = RowRect(item, top);
  ::InvalidateRect(hwnd(), &rect, FALSE);
}

omWidgetTree::Item* omWidgetTree::ItemFromY(int64_t y) {
  if (y < 0 || rows_.empty()) return nullptr;
  // The first row whose bottom lies below y; the tops only grow.
  size_t low = 0, high = rows_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (TopOfRow(middle + 1) > y) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low < rows_.size() ? rows_[low] : nullptr;
}

omWidgetTree::Item* omWidgetTree::HitTest(int x, int y) {
  RECT client{};
  if (!IsAttached() || !GetClientRect(&client)) return nullptr;
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return nullptr;
  return ItemFromY(static_cast<int64_t>(y) + position_);
}

bool omWidgetTree::GetItemRect(const Item* item, RECT* rect) {
  const int top = GetItemTop(item);
  if (top < 0 || !rect) return false;
  *rect = RowRect(item, top);
  return true;
}

// --- The mouse -----------------------------------------------------------------

void omWidgetTree::LayoutInstance(Item* item, const RECT& rect) {
  if (!item->instance) return;
  omItemStyle& style = item->instance->style();
  style.items.Layout(rect);
  for (const auto& eventItem : style.eventItems) eventItem->Layout(rect);
  if (style.progress) style.progress->Layout(rect);
  if (levelIndent_) {
    const int indent = kLevelIndent * GetDepth(item);
    style.items.OffsetItemsX(indent);
    style.eventItems.OffsetItemsX(indent);
  }
}

bool omWidgetTree::OnMouseMove(POINT point) {
  POINT screen = point;
  ::ClientToScreen(hwnd(), &screen);
  const bool outside = ::WindowFromPoint(screen) != hwnd();
  Item* now = outside ? nullptr : HitTest(point.x, point.y);
  Item* before = hot_;
  if (now == before && !outside) {
    RECT rect{};
    if (now && now->instance && GetItemRect(now, &rect)) {
      LayoutInstance(now, rect);
      if (now->instance->style().eventItems.TrackHover(point.x, point.y)) RedrawItem(now);
    }
    return true;
  }

  // A hot height of its own moves every row below: they all repaint.
  const auto ownHotHeight = [this](const Item* item) {
    return item && item != selected_ && item->hotHeight != item->normalHeight;
  };
  const bool wholeWindow = ownHotHeight(before) || ownHotHeight(now);
  if (before) {
    RedrawItem(before);
    if (before->instance) before->instance->style().eventItems.ResetHover();
  }
  hot_ = now;
  if (before) RedrawItem(before);
  RECT rect{};
  if (now && now->instance && GetItemRect(now, &rect)) {
    LayoutInstance(now, rect);
    now->instance->style().eventItems.TrackHover(point.x, point.y);
  }
  if (now) RedrawItem(now);
  if (wholeWindow && !drag_.dragging()) InvalidateAll();

  // Last, since a change of the capture reaches the window's procedure.
  // Holding it while the pointer is over rows is how the tree notices that
  // the pointer left.
  if (!before && !outside && ::GetCapture() != hwnd()) ::SetCapture(hwnd());
  if ((!now || outside) && !drag_.active() && IsAttached() && ::GetCapture() == hwnd()) {
    ::ReleaseCapture();
  }
  return true;
}

bool omWidgetTree::ClickEventItem(Item* item, POINT point) {
  RECT rect{};
  if (!item->instance || !GetItemRect(item, &rect)) return false;
  LayoutInstance(item, rect);
  const omDisplayEventItem* hit = nullptr;
  for (const auto& eventItem : item->instance->style().eventItems) {
    if (eventItem->ContainsPoint(point)) {
      hit = eventItem.get();
      break;
    }
  }
  if (!hit || !hit->visible || hit->state == om::STATE_DISABLE) return false;
  // The id is copied: the host may delete the item while it reads it.
  const std::string id = hit->id;
  HWND window = hwnd();
  HWND receiver = hit->sendParent ? ::GetParent(window) : window;
  ::SendMessageA(receiver, SKM_WIDGETITEMEVENT, reinterpret_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(id.c_str()));
  return true;
}

bool omWidgetTree::OnButtonDown(POINT point) {
  HWND window = hwnd();
  if (::GetFocus() != window) {
    ::SetFocus(window);
    if (!IsAttached()) return true;
  }
  RECT client{};
  GetClientRect(&client);
  Item* item =
      ::PtInRect(&client, point) ? ItemFromY(static_cast<int64_t>(point.y) + position_) : nullptr;
  if (!item) {
    if (hot_) {
      RedrawItem(hot_);
      ReleaseHot();
    }
    return false;
  }
  if (selected_ != item) {
    selected_ = item;
    UpdateScrollInfo();
  }
  if (item->childCount == 0 && !expanderOnEveryItem_) {
    InvalidateAll();
    return ClickEventItem(item, point);
  }
  const unsigned before = structure_;
  if (ClickEventItem(item, point)) return true;
  if (!IsAttached() || structure_ != before || !Owns(item)) return false;
  Expand(item, !item->expanded);
  InvalidateAll();
  ::UpdateWindow(window);
  return false;
}

LRESULT omWidgetTree::OnVScroll(WPARAM wParam) {
  const int page = ClientHeight() - lineStep_;
  int64_t target = position_;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      target -= lineStep_;
      break;
    case SB_LINEDOWN:
      target += lineStep_;
      break;
    case SB_PAGEUP:
      target -= page;
      break;
    case SB_PAGEDOWN:
      target += page;
      break;
    case SB_THUMBTRACK: {
      SCROLLINFO info{sizeof(info), SIF_TRACKPOS};
      if (!::GetScrollInfo(hwnd(), SB_VERT, &info)) return 0;
      target = info.nTrackPos;
      break;
    }
    case SB_TOP:
      target = 0;
      break;
    case SB_BOTTOM:
      target = std::numeric_limits<int>::max();
      break;
    default:
      return 0;
  }
  ScrollTo(target);
  return 1;
}

// --- Painting --------------------------------------------------------------------

uint32_t omWidgetTree::ItemState(const Item* item) const {
  if (item == selected_) return om::STATE_CHECKED;
  if (item == hot_) return om::STATE_OVER;
  return om::STATE_NORMAL;
}

void omWidgetTree::DrawItemContent(const RECT& rect, Item* item, HDC dc, bool icons,
                                   uint32_t state) {
  if (displayList_) displayList_->PaintItemEx(dc, "item", &rect, state);
  item->drawnWidth = rect.right - rect.left;
  item->drawnHeight = rect.bottom - rect.top;
  if (!item->instance) return;
  LayoutInstance(item, rect);
  PaintRowStyle(*item->instance, dc, state);
  if (icons && (item->childCount > 0 || expanderOnEveryItem_)) {
    item->instance->style().items.PaintItem(dc, item->expanded ? "expandicon" : "collapseicon");
  }
}

bool omWidgetTree::DrawItem(Item* item, int y, HDC dc) {
  RECT client{};
  GetClientRect(&client);
  const RECT rect{client.left, y, client.right, y + RowHeight(item)};
  const uint32_t state = ItemState(item);
  const LPARAM handle = reinterpret_cast<LPARAM>(item);
  if (selfPaint_ && !AnnounceRow(1, dc, rect, state, handle)) return false;
  DrawItemContent(rect, item, dc, true, state);
  if (selfPaint_ && !AnnounceRow(2, dc, rect, state, handle)) return false;
  return true;
}

void omWidgetTree::Paint(HDC dc, const RECT* update) {
  RECT client{};
  GetClientRect(&client);
  RECT area = update ? *update : client;
  if (!::IntersectRect(&area, &area, &client)) return;
  if (rows_.empty()) BuildVisibleRows();

  omMemDC buffer(dc, client, omMemDC::CopyBack::kNever);
  if (!buffer) return;
  HDC memory = buffer.dc();
  if (style_ && style_->property) {
    ::SetBkColor(memory, BackgroundColor(0));
    ::ExtTextOutA(memory, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
  }

  // From the first row that reaches into the update area down to the last.
  const Item* first = ItemFromY(static_cast<int64_t>(area.top) + position_);
  const unsigned before = rowsGeneration();
  for (size_t row = first ? static_cast<size_t>(first->row) : rows_.size(); row < rows_.size();
       ++row) {
    const int64_t y = TopOfRow(row) - position_;
    if (y >= area.bottom) break;
    if (!DrawItem(rows_[row], static_cast<int>(y), memory)) break;
    // A self-painting host may have changed the rows.
    if (!IsAttached() || before != rowsGeneration()) break;
  }
  ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory,
           area.left, area.top, SRCCOPY);
}

// --- Messages ----------------------------------------------------------------------

LRESULT omWidgetTree::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT bars = scrollBars_.attached() ? scrollBars_.OnMessage(msg, wParam, lParam) : 0;
  if (scrollBars_.attached() && omScrollBarHost::IsCustomDraw(msg, lParam)) return bars;
  if (!IsAttached()) return 0;
  if (drag_.bound()) {
    if (const LRESULT answer = drag_.Filter(msg, wParam, lParam)) return answer;
    if (!IsAttached()) return 0;
  }

  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_SIZE:
      Relayout();
      if (!IsAttached()) return 0;
      break;
    case WM_PAINT: {
      // A self-painting host may destroy the window meanwhile: the paint
      // still ends on it.
      HWND window = hwnd();
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(window, &paint);
      if (dc && ::IsWindowVisible(window)) Paint(dc, &paint.rcPaint);
      ::EndPaint(window, &paint);
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_VSCROLL:
      if (!OnVScroll(wParam)) return 0;
      if (!IsAttached()) return 0;
      break;
    case WM_MOUSEMOVE:
      ArmLeaveTracking();
      OnMouseMove(point);
      if (!IsAttached()) return 0;
      break;
    case WM_MOUSELEAVE:
      // The capture does not always see the pointer go: a jump straight
      // onto another program's window brings no move to this one.
      leaveArmed_ = false;
      if (hot_ && !drag_.active()) {
        RedrawItem(hot_);
        ReleaseHot();
        if (!IsAttached()) return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
      OnButtonDown(point);
      if (!IsAttached()) return 0;
      break;
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      const int64_t lines = WheelLines();
      ScrollTo(position_ - static_cast<int64_t>(delta) * lineStep_ * lines / WHEEL_DELTA);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam), nullptr);
      return 1;
    case WM_CAPTURECHANGED:
      // Somebody else took the pointer: nothing is hot any more.
      if (reinterpret_cast<HWND>(lParam) != hwnd() && hot_ && !drag_.active()) {
        RedrawItem(hot_);
        Item* old = std::exchange(hot_, nullptr);
        if (old->instance) old->instance->style().eventItems.ResetHover();
        HideToolTip();
      }
      break;
  }
  return omRowSkin::OnMessage(msg, wParam, lParam);
}
