#include "skins/lists/skin_list_ctrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <queue>

#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "platform/numbers.h"
#include "runtime/messages.h"
#include "skins/lists/skin_header_ctrl.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

omSkinListCtrl::omSkinListCtrl() : omRowControlSkin("listctrl", SK_LISTCTRL) {}

omSkinListCtrl::~omSkinListCtrl() = default;

// --- Attaching and the style -------------------------------------------------

void omSkinListCtrl::OnAttach() {
  omRowControlSkin::OnAttach();
  AttachHeader();
  HWND header = reinterpret_cast<HWND>(::SendMessageA(hwnd(), LVM_GETHEADER, 0, 0));
  columns_ = header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  ResizeRows(static_cast<int>(::SendMessageA(hwnd(), LVM_GETITEMCOUNT, 0, 0)));
}

void omSkinListCtrl::OnStyleReleasing() {
  info_ = nullptr;
  omRowControlSkin::OnStyleReleasing();
}

void omSkinListCtrl::DeriveFromStyle() {
  if (!style_) return;
  info_ = style_->listctrlinfo ? &*style_->listctrlinfo : nullptr;
  if (info_) rowHeight_ = info_->itemHeight;
  AttachScrollBars();
  if (info_) MeasureRowsAgain();
  // After a reload the header takes the header style the new skin names.
  if (omSkinHeaderCtrl* header = LiveHeader()) header->FollowStyle(HeaderStyleName());
}

const char* omSkinListCtrl::HeaderStyleName() const {
  return style_ && style_->property ? style_->property->headerStyle.c_str() : "headerctrl";
}

omSkinHeaderCtrl* omSkinListCtrl::LiveHeader() const {
  // The header's skin is the header window's: it is gone when the host
  // took it off or destroyed the header.
  if (!header_ || omHandleMap::GetInstance().Find(headerWindow_) != header_) return nullptr;
  return header_;
}

void omSkinListCtrl::MeasureRowsAgain() {
  // An owner-drawn report view measures its rows when it is made, before a
  // skin can answer, and again whenever it is told that its size changed.
  // SetWindowPos drops a change to the same size, so the list view hears of
  // one directly and keeps its size.
  const LONG style = ::GetWindowLongA(hwnd(), GWL_STYLE);
  if ((style & LVS_TYPEMASK) != LVS_REPORT || !(style & LVS_OWNERDRAWFIXED)) return;
  RECT window{};
  ::GetWindowRect(hwnd(), &window);
  WINDOWPOS place{};
  place.hwnd = hwnd();
  place.cx = window.right - window.left;
  place.cy = window.bottom - window.top;
  place.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE;
  ::SendMessageA(hwnd(), WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&place));
}

void omSkinListCtrl::AttachHeader() {
  HWND header = reinterpret_cast<HWND>(::SendMessageA(hwnd(), LVM_GETHEADER, 0, 0));
  const LONG style = ::GetWindowLongA(hwnd(), GWL_STYLE);
  if (!header || header_ || (style & LVS_NOCOLUMNHEADER)) return;
  auto skin = std::make_unique<omSkinHeaderCtrl>();
  skin->set_kind(SK_HEADERCTRL);
  skin->set_noSort((style & LVS_NOSORTHEADER) != 0);
  if (!skin->Attach(header, HeaderStyleName(), true, false)) return;
  header_ = skin.release();
  headerWindow_ = header;
}

const ItemStyleList* omSkinListCtrl::Templates() const {
  return info_ ? &info_->itemStyles : nullptr;
}

void omSkinListCtrl::ForEachRowEntry(const RowEntryVisitor& visit) {
  for (int row = 0; row < rows_; ++row) {
    RowCells* cells = cells_[static_cast<size_t>(row)].get();
    if (!cells) continue;
    for (int column = 0; column < columns_; ++column)
      visit((*cells)[static_cast<size_t>(column)], CellKey(row, column));
  }
}

// --- Cells -------------------------------------------------------------------------

std::unique_ptr<omRowStyle>* omSkinListCtrl::Cell(int row, int column, bool make) {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
  auto& cells = cells_[static_cast<size_t>(row)];
  if (!cells) {
    if (!make) return nullptr;
    cells = std::make_unique<RowCells>(static_cast<size_t>(columns_));
  }
  return &(*cells)[static_cast<size_t>(column)];
}

omRowStyle* omSkinListCtrl::ExistingRowStyle(int row, int column) {
  auto* cell = Cell(row, column);
  return cell ? cell->get() : nullptr;
}

omRowStyle* omSkinListCtrl::RowStyleFor(int row, int column, const char* templateName) {
  if (!info_) return nullptr;
  auto* cell = Cell(row, column, true);
  if (!cell) return nullptr;
  if (*cell) return cell->get();
  // The named template, else the column's own, else "default".
  char own[32];
  std::snprintf(own, sizeof(own), "col_%d", column);
  const char* name = templateName ? templateName : own;
  if (!info_->itemStyles.Find(name)) name = "default";
  *cell = MakeRowStyle(name, CellKey(row, column));
  return cell->get();
}

void omSkinListCtrl::InsertRows(int at, int count) {
  at = std::clamp(at, 0, rows_);
  // New rows are empty entries made in place: rows added at the end, the
  // usual case, cost no more than their pointers.
  const size_t old = cells_.size();
  cells_.resize(old + static_cast<size_t>(count));
  const auto where = cells_.begin() + at;
  std::move_backward(where, cells_.begin() + static_cast<std::ptrdiff_t>(old), cells_.end());
  rows_ += count;
  if (hotRow_ >= at) hotRow_ += count;
}

void omSkinListCtrl::DeleteRows(int first, int count) {
  first = std::clamp(first, 0, rows_);
  const int last = std::clamp(first + std::max(count, 0), first, rows_);
  if (first == last) return;
  const auto begin = cells_.begin() + first;
  const auto end = cells_.begin() + last;
  for (auto row = begin; row != end; ++row) {
    if (!*row) continue;
    for (auto& cell : **row) {
      if (cell) ReleaseRowStyle(*cell);
    }
  }
  cells_.erase(begin, end);
  rows_ -= last - first;
  if (hotRow_ >= last) {
    hotRow_ -= last - first;
  } else if (hotRow_ >= first) {
    hotRow_ = -1;
  }
  RowsChanged();
}

void omSkinListCtrl::ResizeRows(int rows) {
  rows = std::max(rows, 0);
  if (rows < rows_) DeleteRows(rows, rows_ - rows);
  if (rows > rows_) InsertRows(rows_, rows - rows_);
  hotRow_ = -1;
}

void omSkinListCtrl::InsertColumn(int at) {
  at = std::clamp(at, 0, columns_);
  ++columns_;
  for (int row = 0; row < rows_; ++row) {
    RowCells* cells = cells_[static_cast<size_t>(row)].get();
    if (!cells) continue;
    cells->emplace(cells->begin() + at);
    // Cells right of the new column report their new column.
    for (int column = at + 1; column < columns_; ++column) {
      if (auto& cell = (*cells)[static_cast<size_t>(column)])
        cell->style().eventItems.SetOwner(this, CellKey(row, column));
    }
  }
}

void omSkinListCtrl::DeleteColumn(int column) {
  if (column < 0 || column >= columns_) return;
  for (auto& cells : cells_) {
    if (!cells) continue;
    const auto cell = cells->begin() + column;
    if (*cell) ReleaseRowStyle(**cell);
    cells->erase(cell);
  }
  --columns_;
  RowsChanged();
}

std::vector<LPARAM> omSkinListCtrl::RowParams() const {
  std::vector<LPARAM> params(static_cast<size_t>(rows_));
  for (int row = 0; row < rows_; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ::SendMessageA(hwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    params[static_cast<size_t>(row)] = item.lParam;
  }
  return params;
}

void omSkinListCtrl::FollowSort(const std::vector<LPARAM>& before) {
  if (before.size() != static_cast<size_t>(rows_)) return;
  std::map<LPARAM, std::queue<int>> oldRows;
  for (int row = 0; row < rows_; ++row) oldRows[before[static_cast<size_t>(row)]].push(row);
  const std::vector<LPARAM> after = RowParams();
  std::vector<int> oldRowOf(static_cast<size_t>(rows_));
  for (int row = 0; row < rows_; ++row) {
    auto& rows = oldRows[after[static_cast<size_t>(row)]];
    // Item data the rows did not have before: the sort changed more than
    // the order, and the cells stay where they are.
    if (rows.empty()) return;
    oldRowOf[static_cast<size_t>(row)] = rows.front();
    rows.pop();
  }
  std::vector<std::unique_ptr<RowCells>> sorted;
  sorted.reserve(cells_.size());
  for (int row = 0; row < rows_; ++row) {
    const auto from = static_cast<size_t>(oldRowOf[static_cast<size_t>(row)]);
    auto& cells = sorted.emplace_back(std::move(cells_[from]));
    if (!cells) continue;
    for (int column = 0; column < columns_; ++column) {
      if (auto& cell = (*cells)[static_cast<size_t>(column)])
        cell->style().eventItems.SetOwner(this, CellKey(row, column));
    }
  }
  cells_ = std::move(sorted);
  hotRow_ = -1;
  RowsChanged();
}

LRESULT omSkinListCtrl::OnItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool sort = msg == LVM_SORTITEMS || msg == LVM_SORTITEMSEX;
  const bool anyCell = sort && std::any_of(cells_.begin(), cells_.end(),
                                           [](const auto& cells) { return cells != nullptr; });
  const std::vector<LPARAM> before = anyCell ? RowParams() : std::vector<LPARAM>{};
  const LRESULT result = omRowControlSkin::OnMessage(msg, wParam, lParam);
  if (!IsAttached()) return result;
  switch (msg) {
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
      // The list view answers where the row went, -1 when it refused.
      if (result >= 0) {
        InsertRows(static_cast<int>(result), 1);
        if (info_ && info_->oddEvenLine) InvalidateRowsFrom(static_cast<int>(result));
      }
      break;
    case LVM_DELETEITEM:
      if (result) {
        DeleteRows(static_cast<int>(wParam), 1);
        if (info_ && info_->oddEvenLine) InvalidateRowsFrom(static_cast<int>(wParam));
      }
      break;
    case LVM_DELETEALLITEMS:
      if (result) DeleteRows(0, rows_);
      hotRow_ = -1;
      break;
    case LVM_INSERTCOLUMNA:
    case LVM_INSERTCOLUMNW:
      if (result >= 0) InsertColumn(static_cast<int>(result));
      break;
    case LVM_DELETECOLUMN:
      if (result) DeleteColumn(static_cast<int>(wParam));
      break;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      if (result && anyCell) FollowSort(before);
      break;
    case LVM_SETITEMCOUNT:
      ResizeRows(static_cast<int>(::SendMessageA(hwnd(), LVM_GETITEMCOUNT, 0, 0)));
      scrollBars_.RefreshScrollInfo(SB_VERT);
      scrollBars_.RefreshScrollInfo(SB_HORZ);
      break;
  }
  return result;
}

// --- Painting ----------------------------------------------------------------------

bool omSkinListCtrl::CellRect(int row, int column, RECT* rect) const {
  rect->top = column;
  rect->left = LVIR_LABEL;
  if (!::SendMessageA(hwnd(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(rect))) {
    return false;
  }
  rect->right = om::SubtractClamped(rect->right, 1);
  return true;
}

void omSkinListCtrl::DrawRow(const DRAWITEMSTRUCT& item) {
  const int row = static_cast<int>(item.itemID);
  const RECT& at = item.rcItem;
  const int width = om::RectWidth(at);
  const int height = om::RectHeight(at);
  if (row < 0 || width <= 0 || height <= 0) return;
  omMemDC buffer(item.hDC, {0, 0, width, height}, omMemDC::CopyBack::kNever);
  if (!buffer) return;
  HDC dc = buffer.dc();
  FillBackground(dc, {0, 0, width, height}, kWhite);

  uint32_t state = om::STATE_NORMAL;
  if (::SendMessageA(hwnd(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED)) {
    state = om::STATE_CHECKED;
  } else if (row == hotRow_ && info_->drawOver) {
    state = om::STATE_OVER;
  }
  // The row's picture is drawn in client x coordinates moved to the buffer.
  ::SetViewportOrgEx(dc, -at.left, 0, nullptr);
  const RECT band{at.left, 0, at.right, height};
  if (displayList_) {
    if (info_->oddEvenLine && state == om::STATE_NORMAL) {
      displayList_->PaintItemEx(dc, row % 2 == 0 ? "item.odd" : "item.even", &band,
                                om::STATE_NORMAL);
    } else {
      displayList_->PaintItemEx(dc, "item", &band, state);
    }
  }

  for (int column = 0; column < columns_; ++column) {
    RECT cell{};
    if (!CellRect(row, column, &cell)) continue;
    RECT layout = cell;
    ::OffsetRect(&layout, 0, om::NegateClamped(cell.top));
    const LPARAM key = MAKELONG(column, row);
    if (selfPaint_ && !AnnounceRow(1, dc, layout, state, key)) return;
    omRowStyle* copy = RowStyleFor(row, column, nullptr);
    // A column without a style leaves the whole row to the list view.
    if (!copy) return;
    LayoutRowStyle(*copy, layout, cell);
    PaintRowStyle(*copy, dc, state);
    if (selfPaint_ && !AnnounceRow(2, dc, layout, state, key)) return;
  }
  ::SetViewportOrgEx(dc, 0, 0, nullptr);
  ::BitBlt(item.hDC, at.left, at.top, width, height, dc, 0, 0, SRCCOPY);
}

void omSkinListCtrl::InvalidateRow(int row) {
  if (row < 0 || !IsAttached()) return;
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  if (::SendMessageA(hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect))) {
    ::InvalidateRect(hwnd(), &rect, FALSE);
  }
}

void omSkinListCtrl::InvalidateCell(int column, int row) {
  if (row < 0 || !IsAttached()) return;
  RECT rect{};
  rect.top = column;
  rect.left = LVIR_BOUNDS;
  if (::SendMessageA(hwnd(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect))) {
    ::InvalidateRect(hwnd(), &rect, FALSE);
  }
}

void omSkinListCtrl::InvalidateRowsFrom(int first) {
  RECT client{};
  GetClientRect(&client);
  RECT area{};
  for (int row = std::max(first, 0); row < rows_; ++row) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    if (!::SendMessageA(hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&rect))) {
      break;
    }
    if (rect.bottom <= client.top) continue;  // scrolled above the window
    ::UnionRect(&area, &area, &rect);
    if (area.bottom >= client.bottom) {
      area.bottom = client.bottom;
      break;
    }
  }
  ::InvalidateRect(hwnd(), &area, FALSE);
}

void omSkinListCtrl::SetHotRow(int row) {
  if (row == hotRow_) return;
  const int old = std::exchange(hotRow_, row);
  InvalidateRow(old);
  InvalidateRow(row);
}

// --- Hit testing ---------------------------------------------------------------------

int omSkinListCtrl::RowAt(POINT point) const {
  LVHITTESTINFO hit{};
  hit.pt = point;
  return static_cast<int>(::SendMessageA(hwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int omSkinListCtrl::IndexFromPoint(POINT point) {
  const int row = RowAt(point);
  if (row < 0) return -1;
  for (int column = 0; column < columns_; ++column) {
    RECT cell{};
    if (CellRect(row, column, &cell) && ::PtInRect(&cell, point)) return MAKELONG(column, row);
  }
  return -1;
}

omRowStyle* omSkinListCtrl::RowAtPoint(POINT point, RowPlace* place) {
  const int index = IndexFromPoint(point);
  if (index == -1) return nullptr;
  const int row = HIWORD(index);
  const int column = LOWORD(index);
  omRowStyle* copy = ExistingRowStyle(row, column);
  if (!copy || !CellRect(row, column, &place->rect)) return nullptr;
  return copy;
}

// --- Messages ------------------------------------------------------------------------

LRESULT omSkinListCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (std::optional<LRESULT> answer = OnMessageFirst(msg, wParam, lParam)) return *answer;

  switch (msg) {
    case WM_NOTIFY: {
      // Read through a copy first: the records of other senders may be
      // packed ones at any address. The header's own are aligned.
      const NMHDR from = om::NotifyHeader(lParam);
      if (lParam && from.hwndFrom == headerWindow_ &&
          (from.code == HDN_ITEMCLICKA || from.code == HDN_ITEMCLICKW)) {
        if (omSkinHeaderCtrl* skin = LiveHeader()) {
          skin->OnItemClick(om::NotifyRecord<NMHEADERA>(lParam)->iItem);
        }
      }
      break;
    }
    case WM_NCPAINT: {
      const bool bordered = (::GetWindowLongA(hwnd(), GWL_STYLE) & WS_BORDER) ||
                            ::GetWindowLongA(hwnd(), GWL_EXSTYLE) != 0;
      if (!bordered) break;
      return OnNcPaint(wParam, lParam);
    }
    case WM_ERASEBKGND:
      // The list view would erase in its own colour what the rows leave
      // free: a strip at their left, the space below and beside them.
      if (!info_ || !wParam) break;
      {
        RECT client{};
        GetClientRect(&client);
        FillBackground(reinterpret_cast<HDC>(wParam), client, kWhite);
      }
      return 1;
    case WM_MOUSEMOVE:
      ArmLeaveTracking();
      SetHotRow(RowAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      break;
    case WM_MOUSELEAVE:
      leaveArmed_ = false;
      SetHotRow(-1);
      break;
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_INSERTCOLUMNA:
    case LVM_INSERTCOLUMNW:
    case LVM_DELETECOLUMN:
    case LVM_SETITEMCOUNT:
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      return OnItemMessage(msg, wParam, lParam);
  }
  return omRowControlSkin::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinListCtrl::OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) {
  if (!info_ || !record) return omRowControlSkin::OnReflectedMessage(msg, wParam, record);
  if (msg == WM_DRAWITEM) {
    omObjectGuard guard(this);
    DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(record->lParam));
  } else if (msg == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(record->lParam)->itemHeight =
        static_cast<UINT>(std::max(rowHeight_, 1));
  } else {
    return omRowControlSkin::OnReflectedMessage(msg, wParam, record);
  }
  record->handled = 1;
  return 1;
}
