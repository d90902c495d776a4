#include "skins/lists/skin_header_ctrl.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "drawing/items/display_list.h"
#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"
#include "drawing/mem_dc.h"
#include "platform/numbers.h"
#include "runtime/messages.h"

namespace {

constexpr int kTextPad = 5;

// Images are drawn from their rectangle in the file when they have one.
// Other items are painted in the rectangle and keep their own size, which
// the next column measures again.
void DrawItemIn(omDisplayItem* item, HDC dc, const RECT& rect) {
  if (!item) return;
  if (item->type() == om::ITEM_IMAGE) {
    static_cast<omDisplayImage*>(item)->DrawSourceInRect(rect, dc);
    return;
  }
  const RECT own = item->rect();
  item->x = rect.left;
  item->y = rect.top;
  item->w = rect.right - rect.left;
  item->h = rect.bottom - rect.top;
  item->Paint(dc);
  item->x = own.left;
  item->y = own.top;
  item->w = own.right - own.left;
  item->h = own.bottom - own.top;
}

SIZE ItemSize(omDisplayItem* item) {
  if (item && item->type() == om::ITEM_IMAGE) {
    auto* image = static_cast<omDisplayImage*>(item);
    return {image->GetImageWidth(), image->GetImageHeight()};
  }
  return {item ? item->w : 0, item ? item->h : 0};
}

}  // namespace

omSkinHeaderCtrl::omSkinHeaderCtrl() {
  styleName_ = "headerctrl";
}

void omSkinHeaderCtrl::ApplyStyle() {
  omSkinBase::ApplyStyle();
  if (!displayList_) return;
  normalBackground_ = displayList_->FindItem("header.bk.nor");
  hotBackground_ = displayList_->FindItem("header.bk.over");
  pressedBackground_ = displayList_->FindItem("header.bk.down");
  ascendArrow_ = displayList_->FindItem("header.sort.arrow.ascend");
  descendArrow_ = displayList_->FindItem("header.sort.arrow.descend");
  text_ = displayList_->FindItem("header.text");
  separator_ = displayList_->FindItem("header.separator");
}

void omSkinHeaderCtrl::OnStyleReleasing() {
  normalBackground_ = hotBackground_ = pressedBackground_ = nullptr;
  ascendArrow_ = descendArrow_ = text_ = separator_ = nullptr;
  omSkinBase::OnStyleReleasing();
}

void omSkinHeaderCtrl::FollowStyle(const std::string& name) {
  if (name == styleName_ || !IsAttached()) return;
  styleName_ = name;
  ReloadStyle();
}

void omSkinHeaderCtrl::OnAttach() {
  tracker_.Follow(hwnd());
}

LRESULT omSkinHeaderCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!noSort_) {
    tracker_.HandleMessage(msg, wParam);
    if (!IsAttached()) return 0;
  }
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 1;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      if (tracker_.state != om::STATE_DOWN) UpdateHotColumn();
      break;
    case om::SKM_STATECHANGED:
      OnStateChanged(static_cast<unsigned>(lParam), static_cast<unsigned>(wParam));
      return 1;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

// --- Columns -------------------------------------------------------------------

int omSkinHeaderCtrl::ColumnFromPoint(POINT point, RECT* rect) const {
  const int count = static_cast<int>(::SendMessageA(hwnd(), HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    ::SendMessageA(hwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rect));
    if (::PtInRect(rect, point)) return i;
  }
  return -1;
}

void omSkinHeaderCtrl::InvalidateColumns(int a, int b) {
  RECT area{};
  for (int column : {a, b}) {
    RECT rect{};
    if (column < 0 || !::SendMessageA(hwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                      reinterpret_cast<LPARAM>(&rect))) {
      continue;
    }
    ::UnionRect(&area, &area, &rect);
  }
  ::InvalidateRect(hwnd(), &area, TRUE);
}

int omSkinHeaderCtrl::ColumnUnderPointer() const {
  // Where the pointer was for the message being handled: the cursor may be
  // elsewhere by now when input is queued faster than it is read.
  const DWORD position = ::GetMessagePos();
  POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ::ScreenToClient(hwnd(), &point);
  RECT rect{};
  return ColumnFromPoint(point, &rect);
}

void omSkinHeaderCtrl::UpdateHotColumn() {
  const int column = ColumnUnderPointer();
  if (column == -1 || column == hotColumn_) return;
  InvalidateColumns(column, std::exchange(hotColumn_, column));
}

void omSkinHeaderCtrl::UpdatePressedColumn() {
  const int column = ColumnUnderPointer();
  if (column == -1 || column == pressedColumn_) return;
  InvalidateColumns(column, std::exchange(pressedColumn_, column));
}

void omSkinHeaderCtrl::OnStateChanged(unsigned newState, unsigned oldState) {
  if (newState == om::STATE_DOWN) {
    UpdatePressedColumn();
  } else if (newState == om::STATE_NORMAL) {
    hotColumn_ = pressedColumn_ = -1;
    ::InvalidateRect(hwnd(), nullptr, TRUE);
  } else if (newState == om::STATE_OVER && oldState == om::STATE_DOWN) {
    if (pressedColumn_ != -1) hotColumn_ = std::exchange(pressedColumn_, -1);
    ::InvalidateRect(hwnd(), nullptr, TRUE);
  }
}

void omSkinHeaderCtrl::OnItemClick(int column) {
  ascending_ = column != sortColumn_ ? true : !ascending_;
  sortColumn_ = column;
  HDITEMA item{};
  item.mask = HDI_FORMAT;
  if (::SendMessageA(hwnd(), HDM_GETITEMA, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item))) {
    item.fmt |= HDF_OWNERDRAW;
    ::SendMessageA(hwnd(), HDM_SETITEMA, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&item));
  }
  ::InvalidateRect(hwnd(), nullptr, TRUE);
}

// --- Painting ------------------------------------------------------------------

omSkinHeaderCtrl::ColumnPlaces omSkinHeaderCtrl::PlaceColumn(const RECT& col, int textWidth,
                                                             SIZE arrow, int align, bool sorted) {
  ColumnPlaces places;
  places.text = col;
  // Item sizes come from the skin: every sum saturates.
  const auto add = [](int a, int b, int c = 0) { return om::AddClamped(a, b, c); };
  const auto sub = [](int a, int b, int c = 0) {
    return om::SubtractClamped(om::SubtractClamped(a, b), c);
  };
  if (!sorted) {
    places.text.left = add(col.left, 10);
    places.text.right = std::max(sub(col.right, kTextPad), add(col.left, 10));
    return places;
  }
  // The arrow stands on the column's middle line.
  const int f = static_cast<int>(arrow.cx);
  const int middle = om::RectHeight(col) / 2;
  RECT& text = places.text;
  RECT& at = places.arrow;
  at = {0, sub(middle, arrow.cy), 0, middle};
  // Too narrow for the text, the arrow and their gaps: the arrow keeps its
  // place at the right edge and the text gives way.
  const bool squeezed = add(textWidth, f, 10) > om::RectWidth(col);
  if (squeezed && (align == HDF_CENTER || align == HDF_RIGHT)) {
    text.left = add(col.left, kTextPad);
    text.right = sub(col.right, f, kTextPad);
    at.left = sub(col.right, f, kTextPad);
  } else if (align == HDF_CENTER) {
    // Right after the centred text.
    text.left = add(col.left, 10);
    text.right = sub(col.right, f, 10);
    at.left = add(text.left, om::RectWidth(text) / 2, textWidth / 2);
  } else if (align == HDF_RIGHT) {
    text.left = add(col.left, 10);
    text.right = sub(col.right, f, 10);
    at.left = sub(col.right, f, 10);
  } else {
    text.left = add(col.left, kTextPad);
    at.left = squeezed ? sub(col.right, f, kTextPad) : add(col.left, textWidth, 10);
    text.right = at.left;
  }
  at.right = std::min<LONG>(add(at.left, f), col.right);
  places.arrowShown = at.left > col.left;
  return places;
}

void omSkinHeaderCtrl::Paint() {
  om::PaintDc paint(hwnd());
  RECT client{};
  GetClientRect(&client);
  if (client.right <= 0 || client.bottom <= 0) return;
  omMemDC buffer(paint.get(), client);
  if (!buffer) return;
  ::SetBkMode(buffer.dc(), TRANSPARENT);
  PaintBackground(buffer.dc(), client);
  const int count = static_cast<int>(::SendMessageA(hwnd(), HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) PaintColumn(buffer.dc(), i);
}

void omSkinHeaderCtrl::PaintBackground(HDC dc, const RECT& client) {
  DrawItemIn(normalBackground_, dc, client);
  RECT rect{};
  if (hotColumn_ != -1 && ::SendMessageA(hwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(hotColumn_),
                                         reinterpret_cast<LPARAM>(&rect))) {
    DrawItemIn(hotBackground_, dc, rect);
  }
  if (pressedColumn_ != -1 &&
      ::SendMessageA(hwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(pressedColumn_),
                     reinterpret_cast<LPARAM>(&rect))) {
    DrawItemIn(pressedBackground_, dc, rect);
  }
}

void omSkinHeaderCtrl::PaintColumn(HDC dc, int i) {
  RECT col{};
  ::SendMessageA(hwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
  char label[256] = {};
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = label;
  item.cchTextMax = 255;
  ::SendMessageA(hwnd(), HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  const int align = item.fmt & HDF_JUSTIFYMASK;

  int textWidth = 0;
  auto* text =
      text_ && text_->type() == om::ITEM_TEXT ? static_cast<omDisplayText*>(text_) : nullptr;
  if (text) {
    text->format = (text->format & ~3u) | (align == HDF_CENTER  ? DT_CENTER
                                           : align == HDF_RIGHT ? DT_RIGHT
                                                                : DT_LEFT);
    if (text->text != label) {
      text->text = label;
      if (text->autoSize) text->FitWidthToText(text->text);
    }
    om::ScopedSelect font(dc, om::FontHandle(text->font));
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, label, static_cast<int>(strlen(label)), &extent);
    textWidth = static_cast<int>(extent.cx);
  }

  const bool sorted = !noSort_ && i == sortColumn_ && descendArrow_;
  const ColumnPlaces places =
      PlaceColumn(col, textWidth, sorted ? ItemSize(descendArrow_) : SIZE{2, 0}, align, sorted);
  if (places.arrowShown && ascendArrow_ && descendArrow_) {
    DrawItemIn(ascending_ ? ascendArrow_ : descendArrow_, dc, places.arrow);
  }
  const RECT& textRect = places.text;
  if (text && textRect.right - textRect.left > kTextPad) DrawItemIn(text, dc, textRect);
  if (separator_ && i != hotColumn_ && i != pressedColumn_) {
    const int width = ItemSize(separator_).cx;
    DrawItemIn(separator_, dc, {col.right - width, col.top, col.right, col.bottom});
  }
}
