#include "skins/lists/skin_list_box.h"

#include <windowsx.h>

#include <algorithm>

#include "drawing/styles/style.h"
#include "platform/numbers.h"
#include "runtime/messages.h"

namespace {

constexpr COLORREF kBlack = 0;
// What the list box itself shows where a style has no colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The client area's top-left in window coordinates: the frame's width.
POINT ClientOrigin(HWND hwnd) {
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  POINT origin{0, 0};
  ::ClientToScreen(hwnd, &origin);
  return {origin.x - window.left, origin.y - window.top};
}

void FillRect(HDC dc, const RECT& rect, COLORREF color) {
  ::SetBkColor(dc, color);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

}  // namespace

omSkinListBox::omSkinListBox() : omRowControlSkin("listbox", SK_LISTBOX) {}

omSkinListBox::~omSkinListBox() = default;

// --- Attaching and the style -------------------------------------------------

void omSkinListBox::OnAttach() {
  omRowControlSkin::OnAttach();
  SyncRowCount();
}

void omSkinListBox::OnDetach() {
  omRowControlSkin::OnDetach();
  transparency_.Detach();
  background_.reset();
}

void omSkinListBox::OnStyleReleasing() {
  info_ = nullptr;
  background_.reset();
  hasBackground_ = false;
  omRowControlSkin::OnStyleReleasing();
}

void omSkinListBox::DeriveFromStyle() {
  if (!style_) return;
  info_ = style_->listboxinfo ? &*style_->listboxinfo : nullptr;
  AttachScrollBars();
  hasBackground_ = style_->items.FindItem("background") != nullptr;
  if (hasBackground_) {
    RECT client{};
    GetClientRect(&client);
    backgroundWidth_ = client.right;
    backgroundHeight_ = client.bottom;
    RebuildBackground();
  }
  transparency_.FollowStyle(hwnd(), style_.get());
}

void omSkinListBox::AdjustColor(int hue, int saturation, int lightness) {
  omRowControlSkin::AdjustColor(hue, saturation, lightness);
  // The picture under the rows is made from the skin's colours.
  if (hasBackground_ && IsAttached()) RebuildBackground();
}

const ItemStyleList* omSkinListBox::Templates() const {
  return info_ ? &info_->itemStyles : nullptr;
}

void omSkinListBox::ForEachRowEntry(const RowEntryVisitor& visit) {
  for (size_t i = 0; i < rows_.size(); ++i) visit(rows_[i], static_cast<int>(i));
}

// --- Row entries -----------------------------------------------------------------

omRowStyle* omSkinListBox::ExistingRowStyle(int row, int) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
  return rows_[static_cast<size_t>(row)].get();
}

omRowStyle* omSkinListBox::RowStyleFor(int row, int, const char*) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
  auto& entry = rows_[static_cast<size_t>(row)];
  // A row's copy is always made from "default"; SetItemStyle replaces it.
  if (!entry) entry = MakeRowStyle("default", row);
  return entry.get();
}

void omSkinListBox::InsertRow(int index) {
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
  if (hotRow_ >= static_cast<int>(at)) ++hotRow_;
}

void omSkinListBox::DeleteRows(int first, int count) {
  const size_t begin = std::min(static_cast<size_t>(std::max(first, 0)), rows_.size());
  const size_t end = std::min(begin + static_cast<size_t>(std::max(count, 0)), rows_.size());
  if (begin == end) return;
  for (size_t i = begin; i < end; ++i) {
    if (rows_[i]) ReleaseRowStyle(*rows_[i]);
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(begin),
              rows_.begin() + static_cast<std::ptrdiff_t>(end));
  if (hotRow_ >= static_cast<int>(end)) {
    hotRow_ -= static_cast<int>(end - begin);
  } else if (hotRow_ >= static_cast<int>(begin)) {
    hotRow_ = -1;
  }
  RowsChanged();
}

void omSkinListBox::SyncRowCount() {
  // Messages that add rows in bulk (LB_DIR, LB_SETCOUNT) are followed here.
  const LRESULT count = ::SendMessageA(hwnd(), LB_GETCOUNT, 0, 0);
  if (count < 0) return;
  const size_t wanted = static_cast<size_t>(count);
  if (rows_.size() > wanted) DeleteRows(static_cast<int>(wanted), static_cast<int>(rows_.size()));
  if (rows_.size() < wanted) rows_.resize(wanted);
}

LRESULT omSkinListBox::OnItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = omRowControlSkin::OnMessage(msg, wParam, lParam);
  if (!IsAttached()) return result;
  switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
      // The list box answers where the row went, or a negative error.
      if (result >= 0) InsertRow(static_cast<int>(result));
      break;
    case LB_DELETESTRING:
      if (result != LB_ERR) DeleteRows(static_cast<int>(wParam), 1);
      break;
    case LB_RESETCONTENT:
      // The style's own event items stay: only the rows go.
      DeleteRows(0, static_cast<int>(rows_.size()));
      hotRow_ = -1;
      break;
  }
  return result;
}

// --- Painting rows ---------------------------------------------------------------

void omSkinListBox::DrawRow(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_LISTBOX || item.itemID == static_cast<UINT>(-1)) return;
  if (rows_.size() != static_cast<size_t>(::SendMessageA(hwnd(), LB_GETCOUNT, 0, 0))) {
    SyncRowCount();
  }
  const int row = static_cast<int>(item.itemID);
  const RECT& at = item.rcItem;
  const int width = om::RectWidth(at);
  const int height = om::RectHeight(at);
  if (width <= 0 || height <= 0) return;
  omMemDC buffer(item.hDC, {0, 0, width, height}, omMemDC::CopyBack::kNever);
  if (!buffer) return;
  HDC dc = buffer.dc();
  const RECT whole{0, 0, width, height};
  FillRect(dc, whole, BackgroundColor(kBlack));

  uint32_t state = om::STATE_NORMAL;
  if (item.itemState & ODS_SELECTED) {
    state = om::STATE_CHECKED;
  } else if (row == hotRow_) {
    state = om::STATE_OVER;
  }

  if (transparency_.on()) {
    const POINT origin = ClientOrigin(hwnd());
    RECT part = at;
    ::OffsetRect(&part, origin.x, origin.y);
    omTransparency::PaintParentBackground(hwnd(), dc, &part);
    if (!IsAttached()) return;
  } else if (background_) {
    ::BitBlt(dc, 0, 0, width, height, background_->dc(), at.left, at.top, SRCCOPY);
  }

  if (selfPaint_ && !AnnounceRow(1, dc, whole, state, row)) return;
  PaintRowBands(whole, state, dc, row);
  omRowStyle* copy = RowStyleFor(row, 0, nullptr);
  // A row without a copy shows nothing of the skin, not even its bands.
  if (!copy) return;
  LayoutRowStyle(*copy, whole, at);
  PaintRowStyle(*copy, dc, state);
  if (selfPaint_ && !AnnounceRow(2, dc, whole, state, row)) return;
  ::BitBlt(item.hDC, at.left, at.top, width, height, dc, 0, 0, SRCCOPY);
}

void omSkinListBox::PaintRowBands(const RECT& rect, uint32_t state, HDC dc, int row) {
  if (!displayList_) return;
  if (info_ && info_->oddEvenLine) {
    // The first row (index 0) is the "odd" one.
    displayList_->PaintItemEx(dc, row % 2 == 0 ? "item.odd" : "item.even", &rect, state);
  }
  displayList_->PaintItemEx(dc, "item", &rect, state);
}

void omSkinListBox::RebuildBackground() {
  background_.reset();
  if (!style_ || !IsAttached()) return;
  RECT client{};
  GetClientRect(&client);
  if (client.right <= 0 || client.bottom <= 0) return;
  om::WindowDc window(hwnd());
  if (!window) return;
  background_ = std::make_unique<omMemDC>(window.get(), client, omMemDC::CopyBack::kNever);
  if (!*background_) {
    background_.reset();
    return;
  }
  FillRect(background_->dc(), client, BackgroundColor(kBlack));
  style_->items.Layout(client);
  style_->items.PaintItem(background_->dc(), "background");
}

void omSkinListBox::InvalidateRow(int row) {
  if (row < 0 || !IsAttached()) return;
  RECT rect{};
  if (::SendMessageA(hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect)) == LB_ERR) {
    return;
  }
  ::InvalidateRect(hwnd(), &rect, FALSE);
}

void omSkinListBox::SetHotRow(int row) {
  if (row == hotRow_) return;
  const int old = std::exchange(hotRow_, row);
  InvalidateRow(old);
  InvalidateRow(row);
}

int omSkinListBox::IndexFromPoint(POINT point) {
  const LRESULT answer = ::SendMessageA(hwnd(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  return HIWORD(answer) == 0 ? LOWORD(answer) : -1;
}

omRowStyle* omSkinListBox::RowAtPoint(POINT point, RowPlace* place) {
  const int row = IndexFromPoint(point);
  omRowStyle* copy = ExistingRowStyle(row, 0);
  if (!copy) return nullptr;
  if (::SendMessageA(hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&place->rect)) == LB_ERR) {
    return nullptr;
  }
  return copy;
}

// --- Background ----------------------------------------------------------------------

void omSkinListBox::PaintEmptyArea(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  if (transparency_.on()) {
    const POINT origin = ClientOrigin(hwnd());
    RECT part = client;
    ::OffsetRect(&part, origin.x, origin.y);
    omTransparency::PaintParentBackground(hwnd(), dc, &part);
  } else if (style_) {
    FillBackground(dc, client, kWhite);
    if (!hasBackground_) return;
    style_->items.Layout(client);
    style_->items.PaintItem(dc, "background");
  }
}

LRESULT omSkinListBox::OnEraseBackground(HDC dc) {
  om::ScopedDcState saved(dc);
  const LRESULT count = ::SendMessageA(hwnd(), LB_GETCOUNT, 0, 0);
  if (count > 0) {
    // The rows paint themselves over their own background.
    RECT client{};
    GetClientRect(&client);
    RECT rows{};
    for (LRESULT row = ::SendMessageA(hwnd(), LB_GETTOPINDEX, 0, 0); row >= 0 && row < count;
         ++row) {
      RECT rect{};
      if (::SendMessageA(hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&rect)) == LB_ERR) {
        break;
      }
      ::UnionRect(&rows, &rows, &rect);
      if (rows.bottom >= client.bottom) {
        rows.bottom = client.bottom;
        break;
      }
    }
    ::ExcludeClipRect(dc, rows.left, rows.top, rows.right, rows.bottom);
  }
  PaintEmptyArea(dc);
  return 1;
}

LRESULT omSkinListBox::OnPaint(WPARAM wParam, LPARAM lParam) {
  if (!PicturedBackground() || ::SendMessageA(hwnd(), LB_GETCOUNT, 0, 0) > 0) {
    return omRowControlSkin::OnMessage(WM_PAINT, wParam, lParam);
  }
  om::PaintDc paint(hwnd());
  PaintEmptyArea(paint.get());
  return 1;
}

LRESULT omSkinListBox::ScrollAndRedraw(UINT msg, WPARAM wParam, LPARAM lParam, UINT extraFlags) {
  HWND window = hwnd();
  // Turning redraw on again would show a hidden list box, or undo a host
  // that filled it with its redraw off: those scroll as they are.
  if (hostRedrawOff_ || !::IsWindowVisible(window)) {
    return omRowControlSkin::OnMessage(msg, wParam, lParam);
  }
  SetRedraw(window, false);
  const LRESULT result = omRowControlSkin::OnMessage(msg, wParam, lParam);
  if (!::IsWindow(window)) return result;
  // The host may have turned redraw off itself in a notification meanwhile.
  if (hostRedrawOff_) return result;
  SetRedraw(window, true);
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | extraFlags);
  return result;
}

void omSkinListBox::SetRedraw(HWND window, bool on) {
  settingRedraw_ = true;
  ::SendMessageA(window, WM_SETREDRAW, on, 0);
  settingRedraw_ = false;
}

// --- Messages ----------------------------------------------------------------------

LRESULT omSkinListBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (std::optional<LRESULT> answer = OnMessageFirst(msg, wParam, lParam)) return *answer;

  switch (msg) {
    case WM_SETREDRAW:
      if (!settingRedraw_) hostRedrawOff_ = wParam == 0;
      break;
    case WM_SIZE:
      if (hasBackground_) {
        RECT client{};
        GetClientRect(&client);
        if (client.right != backgroundWidth_ || client.bottom != backgroundHeight_) {
          backgroundWidth_ = client.right;
          backgroundHeight_ = client.bottom;
          RebuildBackground();
        }
      }
      break;
    case WM_NCPAINT:
      return OnNcPaint(wParam, lParam);
    case WM_ERASEBKGND:
      // The rows the skin paints stand on the skin's colour, not on the
      // list box's own.
      if (!PicturedBackground() && !info_) break;
      return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
      return OnPaint(wParam, lParam);
    case WM_MOUSEMOVE:
      if (info_) {
        ArmLeaveTracking();
        if (info_->drawOver)
          SetHotRow(IndexFromPoint({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      }
      break;
    case WM_MOUSELEAVE:
      leaveArmed_ = false;
      SetHotRow(-1);
      break;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
      return OnItemMessage(msg, wParam, lParam);
    case WM_VSCROLL:
      if (PicturedBackground()) return ScrollAndRedraw(msg, wParam, lParam, 0);
      break;
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
      if (PicturedBackground()) return ScrollAndRedraw(msg, wParam, lParam, RDW_FRAME);
      break;
  }
  return omRowControlSkin::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinListBox::OnReflectedMessage(UINT msg, WPARAM, ReflectedMessage* record) {
  if (msg != WM_DRAWITEM || !info_ || !record) return 0;
  omObjectGuard guard(this);
  DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(record->lParam));
  record->handled = 1;
  return 1;
}

LRESULT omSkinListBox::OnReflectedCommand(int code, int, HWND) {
  if (code == LBN_SELCHANGE && info_ && PicturedBackground()) {
    ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  return 0;
}
