#include "skins/lists/row_skin.h"

#include <windowsx.h>

#include "drawing/styles/style.h"
#include "platform/window_area_dc.h"
#include "runtime/optional_apis.h"
#include "runtime/subclass.h"

namespace om {

NMCUSTOMDRAW RowPaintRecord(DWORD stage, HDC dc, const RECT& rect, uint32_t state, LPARAM row) {
  NMCUSTOMDRAW record{};
  record.dwDrawStage = stage;
  record.hdc = dc;
  record.rc = rect;
  record.uItemState = state == STATE_CHECKED ? 0x8 : state == STATE_OVER ? 0x40 : 0x20;
  record.lItemlParam = row;
  return record;
}

}  // namespace om

// --- Lifetime ------------------------------------------------------------------

void omRowControlSkin::OnAttach() {
  EnableEventItems(true);
  omRowSkin::OnAttach();
  DeriveFromStyle();
}

void omRowControlSkin::OnDetach() {
  omRowSkin::OnDetach();
  scrollBars_.Detach();
  DropRowStyles();
}

void omRowControlSkin::OnStyleApplied() {
  omRowSkin::OnStyleApplied();
  DeriveFromStyle();
  ForEachRowEntry([&](std::unique_ptr<omRowStyle>& entry, int rowKey) {
    if (entry && !RebuildRowStyle(*entry, rowKey)) {
      ReleaseRowStyle(*entry);
      entry.reset();
    }
  });
  PruneRowEntries();
  RowsChanged();
}

// --- Messages ------------------------------------------------------------------

std::optional<LRESULT> omRowControlSkin::OnMessageFirst(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT bars = scrollBars_.attached() ? scrollBars_.OnMessage(msg, wParam, lParam) : 0;
  if (!IsAttached()) return bars;
  if (msg == WM_MOUSEMOVE) FollowHotItem({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (DispatchToEventItems(msg, lParam)) return 1;
  if (!IsAttached()) return 0;
  if (scrollBars_.attached() && omScrollBarHost::IsCustomDraw(msg, lParam)) return bars;
  return std::nullopt;
}

LRESULT omRowControlSkin::OnNcPaint(WPARAM wParam, LPARAM lParam) {
  if (!scrollBars_.attached()) {
    omRowSkin::OnMessage(WM_NCPAINT, wParam, lParam);
    if (!IsAttached()) return 0;
  }
  PaintBorder();
  return 1;
}

void omRowControlSkin::ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) {
  ForEachRowEntry([&](std::unique_ptr<omRowStyle>& entry, int) {
    if (entry) visit(*entry);
  });
}

// --- Row copies ----------------------------------------------------------------

const omItemStyle* omRowSkin::FindTemplate(std::string_view id) const {
  const ItemStyleList* templates = Templates();
  return templates ? templates->Find(id) : nullptr;
}

std::unique_ptr<omRowStyle> omRowSkin::MakeRowStyle(std::string_view templateId, int rowKey) {
  const omItemStyle* master = FindTemplate(templateId);
  if (!master) return nullptr;
  auto row = std::make_unique<omRowStyle>(master->Clone());
  AdoptRowStyle(*row, rowKey);
  return row;
}

void omRowSkin::AdoptRowStyle(omRowStyle& row, int rowKey) {
  // Every new copy follows the skin's colours like the rows before it.
  if (colorAdjusted_) {
    row.style().items.AdjustColor(hue_, saturation_, lightness_);
    row.style().eventItems.AdjustColor(hue_, saturation_, lightness_);
  }
  row.style().eventItems.SetOwner(this, rowKey);
}

void omRowSkin::ReleaseRowStyle(omRowStyle& row) {
  // Also counts as a change of the event items, so that a press or a
  // notification running on one of them stops touching it.
  if (!row.style().eventItems.empty()) UnregisterEventItems(row.style().eventItems);
}

bool omRowSkin::ReplaceRowStyle(omRowStyle& row, std::string_view templateId, int rowKey) {
  const omItemStyle* master = FindTemplate(templateId);
  if (!master) return false;
  ReleaseRowStyle(row);
  row.Replace(master->Clone());
  AdoptRowStyle(row, rowKey);
  return true;
}

bool omRowSkin::RebuildRowStyle(omRowStyle& row, int rowKey) {
  const omItemStyle* master = FindTemplate(row.templateId());
  if (!master) master = FindTemplate("default");
  if (!master) return false;
  ReleaseRowStyle(row);
  row.Rebuild(master->Clone());
  AdoptRowStyle(row, rowKey);
  return true;
}

int omRowSkin::SetItemStyle(int row, int column, const char* name, bool redraw) {
  if (!name) return 0;
  omRowStyle* copy = RowStyleFor(row, column, name);
  if (!copy) return 0;
  if (copy->templateId() == name) return 1;
  if (!ReplaceRowStyle(*copy, name, copy->style().eventItems.rowIndex)) return 0;
  if (redraw) InvalidateRowOf(row, column);
  return 1;
}

void omRowSkin::AdjustColor(int hue, int saturation, int lightness) {
  colorAdjusted_ = true;
  ForEachRowStyle([&](omRowStyle& row) {
    row.style().items.AdjustColor(hue, saturation, lightness);
    row.style().eventItems.AdjustColor(hue, saturation, lightness);
  });
  omSkinEventCtrl::AdjustColor(hue, saturation, lightness);
  scrollBars_.RepaintBars();
}

// --- Layout, painting and hit testing -----------------------------------------

void omRowSkin::LayoutRowStyle(omRowStyle& row, const RECT& layout, const RECT& place) {
  LayoutRowStyle(row, layout);
  row.style().eventItems.PlaceInRow(place);
}

void omRowSkin::LayoutRowStyle(omRowStyle& row, const RECT& layout) {
  omItemStyle& style = row.style();
  style.items.Layout(layout);
  for (const auto& item : style.eventItems) item->Layout(layout);
  if (style.progress) style.progress->Layout(layout);
}

void omRowSkin::PaintRowStyle(omRowStyle& row, HDC dc, uint32_t state) {
  omItemStyle& style = row.style();
  style.items.Paint(dc, state);
  style.eventItems.Paint(dc, state);
  if (style.progress && style.progress->visible) style.progress->Paint(dc);
}

omDisplayEventItem* omRowSkin::HitTestEventItem(POINT point) {
  if (omDisplayEventItem* own = omSkinEventCtrl::HitTestEventItem(point)) return own;
  RowPlace place;
  omRowStyle* row = RowAtPoint(point, &place);
  if (!row) return nullptr;
  const RECT& rowRect = place.rect;
  // Laid out as the row was painted: from the row's own left edge, which
  // for a cell of a later column lies well right of the window's.
  const RECT layout{rowRect.left, 0, rowRect.right, rowRect.bottom - rowRect.top};
  omDisplayEventList& items = row->style().eventItems;
  for (const auto& item : items) item->Layout(layout);
  if (place.indent) items.OffsetItemsX(place.indent);
  items.PlaceInRow(rowRect);
  for (const auto& item : row->style().eventItems) {
    if (item->visible && item->state != om::STATE_DISABLE &&
        (item->stateMask & item->lastPaintState) && ::PtInRect(&item->rowRect, point)) {
      return item.get();
    }
  }
  return nullptr;
}

void omRowSkin::FollowHotItem(POINT point) {
  omDisplayEventItem* hot = hotItem();
  if (!hot || hot->owner != this) return;
  // The hot item may belong to a row that scrolled away: it stays hot only
  // while the row under the pointer is its own.
  RowPlace place;
  omRowStyle* row = RowAtPoint(point, &place);
  bool inRow = false;
  if (row) {
    for (const auto& item : row->style().eventItems) inRow = inRow || item.get() == hot;
  }
  if (!inRow) hot->rowRect = {};
}

bool omRowSkin::AnnounceRow(DWORD stage, HDC dc, const RECT& rect, uint32_t state, LPARAM row) {
  const unsigned rows = rowsGeneration_;
  const unsigned items = generation();
  NMCUSTOMDRAW record = om::RowPaintRecord(stage, dc, rect, state, row);
  CallOriginalProc(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&record));
  return IsAttached() && rows == rowsGeneration_ && items == generation();
}

// --- Border, hover and colours ------------------------------------------------

void omRowSkin::PaintBorder() {
  if (!displayList_ || !IsAttached()) return;
  RECT window{};
  ::GetWindowRect(hwnd(), &window);
  om::ScreenToClientRect(&window, hwnd());
  // Only a window with a frame has room for one.
  if (window.left == 0 || window.top == 0) return;
  const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
  om::FullWindowDc dc(hwnd());
  if (!dc) return;
  // The system's bars, where the skin gives none, stay as the window drew
  // them.
  if (!scrollBars_.attached()) om::ExcludeSystemScrollBars(dc.get(), hwnd());
  displayList_->PaintItemEx(dc.get(), "border", &whole, om::STATE_PLAIN);
}

bool omRowSkin::ArmLeaveTracking() {
  auto track = om::Apis().trackMouseEvent;
  if (!track) return false;
  if (leaveArmed_) {
    // A thread tracks the leaving of one window at a time, and a tooltip
    // that shows takes the tracking over: it is checked at every move.
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY};
    if (track(&query) && (query.dwFlags & TME_LEAVE) && query.hwndTrack == hwnd()) return true;
  }
  TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, hwnd(), 0};
  leaveArmed_ = track(&request) != FALSE;
  return leaveArmed_;
}

void omRowSkin::AttachScrollBars(std::string_view unnamed) {
  if (!style_) return;
  std::string name = style_->property ? style_->property->scrollbarStyle : std::string();
  if (name.empty()) name = unnamed;
  if (name.empty()) {
    // A new skin that names no scroll-bar style gives the system bars back.
    if (scrollBars_.attached()) scrollBars_.Detach();
    return;
  }
  scrollBars_.SetStyle(name);
  scrollBars_.Attach(hwnd());
}

COLORREF omRowSkin::BackgroundColor(COLORREF fallback) const {
  if (!style_ || !style_->property) return fallback;
  return om::GdiColor(style_->property->bkColor.currentColor);
}

void omRowSkin::FillBackground(HDC dc, const RECT& rect, COLORREF fallback) const {
  ::SetBkColor(dc, BackgroundColor(fallback));
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}
