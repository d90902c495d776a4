#include "skins/lists/skin_tree_ctrl.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "drawing/draw_utils.h"
#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "runtime/messages.h"
#include "scrollbars/scroll_engine.h"

namespace {

// What a row's painting asks of its item, in one request: every request
// naming an item makes the tree look that item up among all of its items.
struct RowFacts {
  std::string text;
  int integral = 1;  // how many item heights the row spans
  bool hasChildren = false;
  bool expanded = false;
};

// Leaves the defaults when the tree does not know the item. The text
// buffer is doubled until the text fits with room to spare.
void AskRowFacts(HWND tree, HTREEITEM item, RowFacts* facts) {
  for (size_t size = 256; size <= (1u << 20); size *= 2) {
    std::string text(size, '\0');
    TVITEMEXA request{};
    request.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_CHILDREN | TVIF_STATE | TVIF_INTEGRAL;
    request.hItem = item;
    request.stateMask = TVIS_EXPANDED;
    request.pszText = text.data();
    request.cchTextMax = static_cast<int>(size);
    if (!::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&request))) return;
    text.resize(strnlen(text.data(), size));
    if (text.size() < size - 1) {
      facts->text = std::move(text);
      facts->integral = std::max(request.iIntegral, 1);
      facts->hasChildren = request.cChildren != 0;
      facts->expanded = (request.state & TVIS_EXPANDED) != 0;
      return;
    }
  }
}

// TVM_GETITEMRECT takes the item in the rectangle it fills.
RECT RectRequest(HTREEITEM item) {
  RECT rect{};
  static_assert(sizeof(item) <= sizeof(rect));
  std::memcpy(&rect, &item, sizeof(item));
  return rect;
}

// While the tree handles a press that the skin moved onto its label, the
// pointer messages it reads for itself, to tell a click from a drag, move
// with the press: a pointer that slips a pixel still clicks, as it does on
// the label. Only what reaches the tree while it holds the capture moves.
class PressShift {
 public:
  PressShift(HWND tree, POINT offset) : previousTree_(tree_), previousOffset_(offset_) {
    tree_ = tree;
    offset_ = offset;
    // A press inside the handling of another (a modal loop of the host's)
    // shares the one hook.
    if (!hook_) {
      hook_.reset(::SetWindowsHookExA(WH_GETMESSAGE, &Shift, nullptr, ::GetCurrentThreadId()));
      ownsHook_ = true;
    }
  }
  PressShift(const PressShift&) = delete;
  PressShift& operator=(const PressShift&) = delete;
  ~PressShift() {
    if (ownsHook_) hook_.reset();
    tree_ = previousTree_;
    offset_ = previousOffset_;
  }

 private:
  static LRESULT CALLBACK Shift(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && msg && tree_ && msg->hwnd == tree_ && ::GetCapture() == tree_ &&
        msg->message >= WM_MOUSEFIRST && msg->message <= WM_MBUTTONDBLCLK) {
      msg->lParam = MAKELPARAM(static_cast<short>(GET_X_LPARAM(msg->lParam) + offset_.x),
                               static_cast<short>(GET_Y_LPARAM(msg->lParam) + offset_.y));
      msg->pt.x += offset_.x;
      msg->pt.y += offset_.y;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline HWND tree_ = nullptr;
  static inline POINT offset_{};
  static inline om::UniqueHook hook_;
  HWND previousTree_;
  POINT previousOffset_;
  bool ownsHook_ = false;
};

}  // namespace

omSkinTreeCtrl::omSkinTreeCtrl() : omRowControlSkin("treectrl", SK_TREECTRL) {}

omSkinTreeCtrl::~omSkinTreeCtrl() = default;

// --- Attaching and the style -------------------------------------------------

void omSkinTreeCtrl::OnAttach() {
  LearnItems();
  if (IsAttached()) omRowControlSkin::OnAttach();
}

void omSkinTreeCtrl::OnStyleReleasing() {
  info_ = nullptr;
  omRowControlSkin::OnStyleReleasing();
}

void omSkinTreeCtrl::DeriveFromStyle() {
  if (!style_) return;
  info_ = style_->treectrlinfo ? &*style_->treectrlinfo : nullptr;
  if (info_) {
    levelIndent_ = info_->levelIndent;
    if (info_->itemHeight > 0) {
      ::SendMessageA(hwnd(), TVM_SETITEMHEIGHT, static_cast<WPARAM>(info_->itemHeight), 0);
    }
  }
  AttachScrollBars();
}

const ItemStyleList* omSkinTreeCtrl::Templates() const {
  return info_ ? &info_->itemStyles : nullptr;
}

void omSkinTreeCtrl::ForEachRowEntry(const RowEntryVisitor& visit) {
  for (auto& [item, style] : styles_) visit(style, KeyOf(item));
}

void omSkinTreeCtrl::PruneRowEntries() {
  std::erase_if(styles_, [](const auto& entry) { return !entry.second; });
}

// --- Item styles -------------------------------------------------------------------

omRowStyle* omSkinTreeCtrl::ExistingRowStyle(int row, int) {
  const auto found = styles_.find(ItemOf(row));
  return found == styles_.end() ? nullptr : found->second.get();
}

omRowStyle* omSkinTreeCtrl::RowStyleFor(int row, int, const char*) {
  HTREEITEM item = ItemOf(row);
  return HoldsItem(item) ? StyleOfItem(item) : nullptr;
}

omRowStyle* omSkinTreeCtrl::StyleOfItem(HTREEITEM item) {
  if (const auto found = styles_.find(item); found != styles_.end()) return found->second.get();
  if (!info_) return nullptr;
  auto style = MakeRowStyle("default", KeyOf(item));
  if (!style) return nullptr;
  return styles_.emplace(item, std::move(style)).first->second.get();
}

void omSkinTreeCtrl::DeleteItemStyle(HTREEITEM item) {
  if (item == TVI_ROOT) {
    for (auto& [key, style] : styles_) ReleaseRowStyle(*style);
    styles_.clear();
  } else if (const auto found = styles_.find(item); found != styles_.end()) {
    ReleaseRowStyle(*found->second);
    styles_.erase(found);
  }
  if (item == TVI_ROOT || item == hotItem_) hotItem_ = nullptr;
  RowsChanged();
}

void omSkinTreeCtrl::LearnItems() {
  items_.clear();
  // Another class would answer the tree's messages with anything.
  char name[32] = {};
  ::GetClassNameA(hwnd(), name, sizeof name);
  if (!om::EqualsNoCase(name, WC_TREEVIEWA)) return;
  auto next = [this](UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(hwnd(), TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  };
  for (HTREEITEM item = next(TVGN_ROOT, nullptr); item && IsAttached();) {
    items_.insert(item);
    HTREEITEM following = next(TVGN_CHILD, item);
    for (HTREEITEM at = item; !following && at; at = next(TVGN_PARENT, at)) {
      following = next(TVGN_NEXT, at);
    }
    item = following;
  }
}

bool omSkinTreeCtrl::ItemRect(HTREEITEM item, RECT* rect) const {
  // The answer also tells whether the tree knows the item.
  RECT answer = RectRequest(item);
  const bool known =
      ::SendMessageA(hwnd(), TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&answer)) != 0;
  if (rect) *rect = answer;
  if (!known) {
    // An item scrolled out of view has no rectangle but still exists.
    TVITEMA probe{};
    probe.mask = TVIF_HANDLE;
    probe.hItem = item;
    return ::SendMessageA(hwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&probe)) != 0;
  }
  return true;
}

int omSkinTreeCtrl::IndentOf(int level) const {
  // The skin's step may be any number.
  return om::Clamp32(static_cast<long long>(levelIndent_) * level);
}

void omSkinTreeCtrl::InvalidateItem(HTREEITEM item) {
  if (!item || !IsAttached()) return;
  RECT rect = RectRequest(item);
  if (!::SendMessageA(hwnd(), TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect))) return;
  // The row is painted down to the next one (see PaintItem), also where the
  // tree reports it a line shorter.
  const int pitch = static_cast<int>(::SendMessageA(hwnd(), TVM_GETITEMHEIGHT, 0, 0));
  if (pitch > 0) {
    const long long height = std::max(0LL, static_cast<long long>(rect.bottom) - rect.top);
    rect.bottom = om::Clamp32(rect.top + (height + pitch - 1) / pitch * pitch);
  }
  ::InvalidateRect(hwnd(), &rect, FALSE);
}

HTREEITEM omSkinTreeCtrl::ItemAt(POINT point) const {
  TVHITTESTINFO hit{};
  hit.pt = point;
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageA(hwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

LPARAM omSkinTreeCtrl::OntoLabel(LPARAM point) const {
  TVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  ::SendMessageA(hwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // The tree's own label, icon and button keep their meaning.
  if (!hit.hItem || !(hit.flags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT)) ||
      (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON))) {
    return point;
  }
  RECT label = RectRequest(hit.hItem);
  if (!::SendMessageA(hwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label))) {
    return point;
  }
  RECT client{};
  GetClientRect(&client);
  const long left = std::max(label.left, client.left);
  const long right = std::min(label.right, client.right);
  if (right <= left) return point;
  return MAKELPARAM(static_cast<short>((left + right) / 2), static_cast<short>(hit.pt.y));
}

int omSkinTreeCtrl::IndexFromPoint(POINT point) {
  return KeyOf(ItemAt(point));
}

omRowStyle* omSkinTreeCtrl::RowAtPoint(POINT point, RowPlace* place) {
  HTREEITEM item = ItemAt(point);
  if (!item) return nullptr;
  omRowStyle* style = ExistingRowStyle(KeyOf(item), 0);
  // Finding the row's place takes lookups by item in the tree, which grow
  // with its items: a row without event items is not worth them.
  if (!style || style->style().eventItems.empty()) return nullptr;
  place->rect = RectRequest(item);
  if (!::SendMessageA(hwnd(), TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&place->rect))) {
    return nullptr;
  }
  int level = 0;
  for (HTREEITEM parent = item;
       (parent = reinterpret_cast<HTREEITEM>(::SendMessageA(hwnd(), TVM_GETNEXTITEM, TVGN_PARENT,
                                                            reinterpret_cast<LPARAM>(parent))));) {
    ++level;
  }
  place->indent = IndentOf(level);
  return style;
}

void omSkinTreeCtrl::SetHotItem(HTREEITEM item) {
  if (item == hotItem_) return;
  HTREEITEM old = std::exchange(hotItem_, item);
  InvalidateItem(old);
  InvalidateItem(item);
}

// --- Painting ----------------------------------------------------------------------

LRESULT omSkinTreeCtrl::PaintItem(NMTVCUSTOMDRAW& draw) {
  NMCUSTOMDRAW& base = draw.nmcd;
  HDC dc = base.hdc;
  // The custom bar's position when the engine draws the bars, else the
  // system's: the tree scrolls by whichever it set.
  const int scroll = om::CsbGetScrollPos(hwnd(), SB_HORZ);
  ::SetViewportOrgEx(dc, -scroll, 0, nullptr);
  const RECT& rc = base.rc;
  if (rc.right - rc.left <= 0 && rc.bottom - rc.top <= 0) return CDRF_SKIPDEFAULT;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(base.dwItemSpec);
  // Asking for the text may call the host, which may change the rows.
  const unsigned before = rowsGeneration();
  RowFacts facts;
  AskRowFacts(hwnd(), item, &facts);
  if (!IsAttached() || before != rowsGeneration()) return CDRF_SKIPDEFAULT;
  RECT row = rc;
  row.right += scroll;
  // Some trees report a row one pixel shorter than the rows lie apart; the
  // row is painted down to the next one, so that no line of the tree's own
  // background stays between them.
  const int pitch = static_cast<int>(::SendMessageA(hwnd(), TVM_GETITEMHEIGHT, 0, 0));
  row.bottom = std::max(row.bottom, row.top + pitch * facts.integral);
  const int width = row.right - row.left;
  const int height = row.bottom - row.top;
  if (width <= 0 || height <= 0) return CDRF_SKIPDEFAULT;
  omMemDC buffer(dc, {0, 0, width, height}, omMemDC::CopyBack::kNever);
  if (!buffer) return CDRF_SKIPDEFAULT;
  HDC memory = buffer.dc();
  const RECT whole{0, 0, width, height};
  ::SetBkColor(memory, BackgroundColor(0));
  ::ExtTextOutA(memory, 0, 0, ETO_OPAQUE, &whole, nullptr, 0, nullptr);

  uint32_t state = item == hotItem_ ? om::STATE_OVER : om::STATE_NORMAL;
  if (base.uItemState & CDIS_SELECTED) state = om::STATE_CHECKED;
  if (displayList_) displayList_->PaintItemEx(memory, "item", &whole, state);

  // The tree names its own item here.
  items_.insert(item);
  omRowStyle* copy = StyleOfItem(item);
  if (!copy) return CDRF_SKIPDEFAULT;
  omItemStyle& style = copy->style();
  RECT place = row;
  ::OffsetRect(&place, -scroll, 0);
  LayoutRowStyle(*copy, whole, place);
  const int indent = IndentOf(draw.iLevel);
  style.items.OffsetItemsX(indent);
  style.eventItems.OffsetItemsX(indent);
  style.eventItems.PlaceInRow(place);

  style.items.SetText(nullptr, facts.text);
  if (facts.hasChildren || (info_ && info_->alwaysShowIcon)) {
    style.items.PaintItem(memory, facts.expanded ? "expandicon" : "collapseicon");
  }
  PaintRowStyle(*copy, memory, state);
  ::BitBlt(dc, row.left, row.top, width, height, memory, 0, 0, SRCCOPY);
  return CDRF_SKIPDEFAULT;
}

void omSkinTreeCtrl::EraseBackground(HDC dc) {
  if (!style_ || !style_->property) return;
  RECT client{};
  GetClientRect(&client);
  RECT rows{};
  HTREEITEM last =
      reinterpret_cast<HTREEITEM>(::SendMessageA(hwnd(), TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0));
  if (last) {
    RECT rect = RectRequest(last);
    if (::SendMessageA(hwnd(), TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect))) {
      rows = {client.left, client.top, client.right, rect.bottom};
    }
  }
  om::ScopedDcState saved(dc);
  ::ExcludeClipRect(dc, rows.left, rows.top, rows.right, rows.bottom);
  ::SetBkColor(dc, BackgroundColor(0));
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
}

// --- Messages ------------------------------------------------------------------------

LRESULT omSkinTreeCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (std::optional<LRESULT> answer = OnMessageFirst(msg, wParam, lParam)) return *answer;

  switch (msg) {
    case WM_SIZE: {
      const LRESULT result = omRowControlSkin::OnMessage(msg, wParam, lParam);
      scrollBars_.HideEmptyBar(SB_HORZ);
      scrollBars_.HideEmptyBar(SB_VERT);
      return result;
    }
    case WM_ERASEBKGND:
      if (!info_) break;
      EraseBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_NCPAINT:
      return OnNcPaint(wParam, lParam);
    case WM_MOUSEMOVE:
      if (info_) {
        ArmLeaveTracking();
        SetHotItem(ItemAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      }
      break;
    case WM_MOUSELEAVE:
      if (info_) {
        leaveArmed_ = false;
        SetHotItem(nullptr);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const LPARAM onLabel = info_ ? OntoLabel(lParam) : lParam;
      if (onLabel == lParam) break;
      const PressShift shift(hwnd(), {GET_X_LPARAM(onLabel) - GET_X_LPARAM(lParam),
                                      GET_Y_LPARAM(onLabel) - GET_Y_LPARAM(lParam)});
      return omRowControlSkin::OnMessage(msg, wParam, onLabel);
    }
    case TVM_INSERTITEMA:
    case TVM_INSERTITEMW: {
      const LRESULT made = omRowControlSkin::OnMessage(msg, wParam, lParam);
      if (made && IsAttached()) items_.insert(reinterpret_cast<HTREEITEM>(made));
      return made;
    }
    case TVM_DELETEITEM: {
      // The tree tells of each deleted item; emptied, it holds none at all.
      const LRESULT deleted = omRowControlSkin::OnMessage(msg, wParam, lParam);
      const auto item = reinterpret_cast<HTREEITEM>(lParam);
      if (deleted && IsAttached() && (!item || item == TVI_ROOT)) items_.clear();
      return deleted;
    }
    case TVM_SETITEMA:
    case TVM_SETITEMW:
      if (const auto* item = reinterpret_cast<const TVITEMA*>(lParam);
          info_ && item && (item->mask & TVIF_HANDLE) && (item->mask & (TVIF_TEXT | TVIF_STATE))) {
        InvalidateItem(item->hItem);
      }
      break;
  }
  return omRowControlSkin::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinTreeCtrl::OnReflectedNotify(ReflectedMessage* record, NMHDR* header) {
  if (!record || !header || header->hwndFrom != hwnd()) return 0;
  switch (header->code) {
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW:
      scrollBars_.ClearEmptyRange(SB_VERT);
      scrollBars_.ClearEmptyRange(SB_HORZ);
      return 0;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
      // The tree repaints the rows whose selection changed over the height
      // it reports, which may leave out their last line.
      const om::NotifyRecord<NMTREEVIEWA> change(record->lParam);
      if (info_) {
        InvalidateItem(change->itemOld.hItem);
        InvalidateItem(change->itemNew.hItem);
      }
      return 0;
    }
    case TVN_DELETEITEMA:
    case TVN_DELETEITEMW: {
      // Followed with or without the block, so no copy outlives its item.
      // The parent still hears of it: it frees what it keeps for the item.
      HTREEITEM item = om::NotifyRecord<NMTREEVIEWA>(record->lParam)->itemOld.hItem;
      items_.erase(item);
      DeleteItemStyle(item);
      return 0;
    }
    case NM_CUSTOMDRAW: {
      if (!info_) return 0;
      const om::NotifyRecord<NMTVCUSTOMDRAW> draw(record->lParam);
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        record->handled = 1;
        return CDRF_NOTIFYITEMDRAW;
      }
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        omObjectGuard guard(this);
        record->handled = 1;
        return PaintItem(*draw);
      }
      return 0;
    }
  }
  return 0;
}
