#include "scrollbars/scroll_bar_helper.h"

#include "drawing/items/shape_items.h"
#include "drawing/styles/style.h"
#include "runtime/messages.h"
#include "scrollbars/scroll_engine.h"
#include "theme/skin_admin.h"

namespace {

constexpr char kPictureId[] = "scrollbar.bk.pic";
constexpr int kLastHorizontalRow = om::kRowHorzTrack;
constexpr int kLastVerticalRow = om::kRowVertTrack;
constexpr int kColumns = 4;
constexpr size_t kSizeBoxRect = 40;
constexpr size_t kFirstHorizontalRect = 20;

// What a window reports for a bar that never had a range.
bool IsNeverSetRange(const SCROLLINFO& info) {
  return info.nMin == 0 && info.nMax == 100 && info.nPage == 0;
}

bool IsOwnBar(int bar) {
  return bar == SB_HORZ || bar == SB_VERT;
}

}  // namespace

// --- The style's picture ----------------------------------------------------------

void omStyleScrollPicture::Load(omStyle* style) {
  image_ = nullptr;
  grid_ = nullptr;
  sizes_ = om::ScrollBarPartSizes{};
  if (!style) return;
  omDisplayItem* item = style->items.FindItem(kPictureId);
  if (item && item->type() == om::ITEM_IMAGE) image_ = static_cast<omDisplayImage*>(item);
  if (style->scrollinfo) {
    grid_ = &*style->scrollinfo;
    sizes_.partWidth = grid_->partWidth;
    sizes_.partHeight = grid_->partHeight;
    sizes_.splitWidth = grid_->splitWidth;
  }
}

std::optional<RECT> omStyleScrollPicture::Cell(int row, int column) const {
  if (!grid_ || column < 0 || column >= kColumns || row < 0 || row > om::kRowSizeBox) {
    return std::nullopt;
  }
  // The block numbers the vertical bar's cells first, then the horizontal
  // bar's, then the size box.
  size_t index = kSizeBoxRect;
  if (row <= kLastHorizontalRow) {
    index = kFirstHorizontalRect + static_cast<size_t>(kColumns * row + column);
  } else if (row <= kLastVerticalRow) {
    index = static_cast<size_t>(kColumns * (row - om::kRowUpArrow) + column);
  }
  return grid_->partRects[index];
}

void omStyleScrollPicture::PaintPart(HDC dc, const RECT& source, const RECT& destination) {
  if (image_) image_->PaintPart(source, destination, dc);
}

// --- The helper ------------------------------------------------------------------

omScrollBarHelper::omScrollBarHelper() = default;

omScrollBarHelper::~omScrollBarHelper() = default;

// --- Hosting -------------------------------------------------------------------

void omScrollBarHelper::TakeStyleName(const omStyle* ownerStyle) {
  if (ownerStyle && ownerStyle->property && !ownerStyle->property->scrollbarStyle.empty()) {
    styleName_ = ownerStyle->property->scrollbarStyle;
  }
}

bool omScrollBarHelper::Host(HWND hwnd, const omStyle* ownerStyle) {
  TakeStyleName(ownerStyle);
  // Always a fresh copy by the name: a host attached again must not keep a
  // copy of an older skin.
  SetStyle(nullptr);
  return Attach(hwnd);
}

bool omScrollBarHelper::Rehost(const omStyle* ownerStyle) {
  HWND hwnd = hostWindow_;
  if (!hwnd || !::IsWindow(hwnd)) return false;
  if (Host(hwnd, ownerStyle)) return true;
  // The new skin gives these bars no picture grid: the system's bars return.
  om::CsbDetach(hwnd);
  return false;
}

std::optional<LRESULT> omScrollBarHelper::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_NOTIFY || !lParam) return std::nullopt;
  const NMHDR header = om::NotifyHeader(lParam);
  if (header.code != om::NM_CSBCUSTOMDRAW || !ownerWindow || header.hwndFrom != ownerWindow) {
    return std::nullopt;
  }
  return OnMessage(msg, wParam, lParam);
}

void omScrollBarHelper::Unhost() {
  if (hostWindow_ && ::IsWindow(hostWindow_)) om::CsbDetach(hostWindow_);
  hostWindow_ = nullptr;
  ownerWindow = nullptr;
  ReleaseStyle();
}

void omScrollBarHelper::RepaintBars() {
  if (!ownerWindow) return;
  if (std::shared_ptr<om::CsbWindowState> state = om::CsbFindState(ownerWindow)) {
    om::CsbOnNcPaint(1, *state, ownerWindow);
  }
}

bool omScrollBarHelper::attached() const {
  return ownerWindow && om::CsbIsAttached(ownerWindow);
}

// --- Style and metrics -----------------------------------------------------------

void omScrollBarHelper::ReleaseStyle() {
  picture_.Clear();
  style_.reset();
}

bool omScrollBarHelper::SetStyle(const char* name) {
  if (name) styleName_ = name;
  ReleaseStyle();
  style_ = omSkinAdmin::GetInstance().GetStyle(styleName_);
  LoadMetrics();
  return style_ != nullptr;
}

void omScrollBarHelper::LoadMetrics() {
  picture_.Load(style_.get());
}

bool omScrollBarHelper::Attach(HWND hwnd) {
  ownerWindow = hwnd;
  hostWindow_ = hwnd;
  if (!style_) SetStyle(nullptr);
  // Without the grid there is nothing to cut the parts from; the system's
  // bars look better than empty ones.
  if (!style_ || !picture_.hasGrid() || !om::CsbAttachSkinned(hwnd, picture_.sizes())) {
    ownerWindow = nullptr;
    return false;
  }
  return true;
}

// --- Custom draw -----------------------------------------------------------------

LRESULT omScrollBarHelper::OnMessage(UINT msg, WPARAM, LPARAM lParam) {
  if (msg != WM_NOTIFY || !lParam || !ownerWindow || !::IsWindow(ownerWindow)) return 0;
  // Only the engine's own record is read whole: others may be packed records
  // at any address.
  if (om::NotifyHeader(lParam).code != om::NM_CSBCUSTOMDRAW) return 0;
  return DrawPart(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
}

LRESULT omScrollBarHelper::DrawPart(const NMCUSTOMDRAW& record) {
  return om::DrawScrollBarSkinPart(record, picture_.hasImage() ? &picture_ : nullptr,
                                   picture_.sizes());
}

// --- Empty ranges ------------------------------------------------------------------

std::optional<SCROLLINFO> omScrollBarHelper::TreatedInfo(int bar) const {
  if (!IsOwnBar(bar) || !ownerWindow) return std::nullopt;
  SCROLLINFO info{sizeof info, SIF_ALL};
  if (!om::CsbGetScrollInfo(ownerWindow, bar, &info)) return std::nullopt;
  if (IsNeverSetRange(info)) info.nMax = 0;
  return info;
}

void omScrollBarHelper::ClearEmptyRange(int bar) {
  std::optional<SCROLLINFO> info = TreatedInfo(bar);
  if (!info || info->nMin != 0 || info->nMax != 0) return;
  info->fMask = SIF_ALL;
  om::CsbSetScrollInfo(ownerWindow, bar, &*info, TRUE);
}

void omScrollBarHelper::RefreshScrollInfo(int bar) {
  std::optional<SCROLLINFO> info = TreatedInfo(bar);
  if (!info) return;
  info->fMask = SIF_ALL;
  om::CsbSetScrollInfo(ownerWindow, bar, &*info, TRUE);
}

void omScrollBarHelper::HideEmptyBar(int bar) {
  std::optional<SCROLLINFO> info = TreatedInfo(bar);
  if (!info) return;
  bool& hiddenFlag = bar == SB_VERT ? vertHidden_ : horzHidden_;
  if (info->nMin != 0 || info->nMax != 0) {
    hiddenFlag = false;
    return;
  }
  std::shared_ptr<om::CsbWindowState> state = om::CsbFindState(ownerWindow);
  if (!state || !state->bar(bar).shownNow) return;
  // A window that keeps its bar while it cannot scroll (an edit does) would
  // switch it straight back on at its next SetScrollInfo, and each switch
  // resizes the window anew.
  if (state->bar(bar).keptWhenEmpty) return;
  hiddenFlag = true;
  om::CsbSetBarVisible(ownerWindow, bar, FALSE);
}
