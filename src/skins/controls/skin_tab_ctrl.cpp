#include "skins/controls/skin_tab_ctrl.h"

#include <vector>

#include <commctrl.h>

#include <algorithm>

#include "drawing/draw_utils.h"
#include "drawing/items/display_list.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "runtime/messages.h"
#include "runtime/optional_apis.h"
#include "skins/controls/skin_spin_button.h"
#include "skins/core/scratch_buffer.h"

namespace {

// The control id the tab control gives its scroll arrows.
constexpr int kUpDownId = 1;
constexpr int kTabTextSize = 512;

// A tab scrolled out of view lies left of it, or, as some versions of the
// control give it, has no width at the left edge.
bool ScrolledOut(const RECT& tab) {
  return tab.left < 0 || tab.right <= 0;
}

RECT RectRelativeTo(HWND window, const RECT& origin) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::OffsetRect(&rect, -origin.left, -origin.top);
  return rect;
}

}  // namespace

omSkinTabCtrl::omSkinTabCtrl() {
  styleName_ = "tabctrl";
}

omSkinTabCtrl::~omSkinTabCtrl() = default;

// --- Attaching -------------------------------------------------------------------

void omSkinTabCtrl::OnAttach() {
  DeriveFromStyle();
  PlaceSpin();
  MakeBuffer();
  SkinSpin();
}

void omSkinTabCtrl::OnStyleApplied() {
  DeriveFromStyle();
  PlaceSpin();
  SkinSpin();
}

void omSkinTabCtrl::OnDetach() {
  transparency_.Detach();
  buffer_.reset();
  omSkinBase::OnDetach();
}

void omSkinTabCtrl::DeriveFromStyle() {
  marginLeft_ = marginTop_ = iconX_ = iconY_ = 0;
  tabSpace_ = 4;
  spinStyle_.clear();
  if (style_ && style_->tabctrlinfo) {
    const StyleTabCtrlInfo& info = *style_->tabctrlinfo;
    marginLeft_ = info.marginLeft;
    marginTop_ = info.marginTop;
    tabSpace_ = info.tabSpace;
    iconX_ = info.iconX;
    iconY_ = info.iconY;
    spinStyle_ = info.spinStyle;
  }
  transparency_.FollowStyle(hwnd(), style_.get());
}

HWND omSkinTabCtrl::UpDown() const {
  HWND window = hwnd();
  if (HWND child = ::GetDlgItem(window, kUpDownId)) return child;
  // Some versions of the control give its arrows no id: take them by class.
  return ::FindWindowExA(window, nullptr, UPDOWN_CLASSA, nullptr);
}

RECT omSkinTabCtrl::SizedSpinRect(RECT spin, int width, int height) {
  if (height != 0 && height != spin.bottom - spin.top) {
    spin.top = om::Clamp32(static_cast<long long>(spin.bottom) - height);
  }
  if (width != 0 && width != spin.right - spin.left) {
    spin.left = om::Clamp32(static_cast<long long>(spin.right) - width);
  }
  return spin;
}

void omSkinTabCtrl::PlaceSpin() {
  HWND child = UpDown();
  if (!child || spinStyle_.empty()) return;
  RECT origin{};
  GetWindowRect(&origin);
  const RECT current = RectRelativeTo(child, origin);
  spinRect_ = current;
  if (!style_ || !style_->tabctrlinfo) return;
  const StyleTabCtrlInfo& info = *style_->tabctrlinfo;
  spinRect_ = SizedSpinRect(current, info.spinWidth, info.spinHeight);
  // A size the arrows cannot take leaves them where the control put them.
  if (::IsRectEmpty(&spinRect_)) spinRect_ = current;
  if (::EqualRect(&spinRect_, &current)) return;
  RECT place = spinRect_;
  ::OffsetRect(&place, origin.left, origin.top);
  om::ScreenToClientRect(&place, hwnd());
  ::MoveWindow(child, place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
}

void omSkinTabCtrl::SkinSpin() {
  if (spinSkinned_ || spinStyle_.empty()) return;
  HWND child = UpDown();
  if (!child) return;
  spinSkinned_ = true;
  auto spin = std::make_unique<omSkinSpinButton>();
  // A style the skin lacks leaves the arrows as they are; not tried again.
  if (spin->Attach(child, spinStyle_.c_str(), true, false)) spin.release();
}

void omSkinTabCtrl::MakeBuffer() {
  if (buffer_) return;
  const RECT area = LayoutRect();
  om::FullWindowDc windowDc(hwnd());
  auto made = std::make_unique<omMemDC>(windowDc.get(), area, omMemDC::CopyBack::kNever);
  if (!*made) return;
  buffer_ = std::move(made);
  bufferWidth_ = area.right;
  bufferHeight_ = area.bottom;
}

// --- Painting --------------------------------------------------------------------

RECT omSkinTabCtrl::TabRect(RECT r, bool first, int marginLeft, int marginTop, int tabSpace) {
  const long long half = tabSpace / 2;
  r.bottom -= 2;
  r.left = first ? marginLeft : om::Clamp32(r.left + half);
  r.right = om::Clamp32(r.right - half);
  r.top = om::Clamp32(static_cast<long long>(r.top) - marginTop - 1);
  return r;
}

omSkinTabCtrl::TabLayout omSkinTabCtrl::CurrentLayout() const {
  HWND window = hwnd();
  TabLayout layout;
  layout.selected = static_cast<int>(::SendMessageA(window, TCM_GETCURSEL, 0, 0));
  const int count = static_cast<int>(::SendMessageA(window, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT control{};
    if (!::SendMessageA(window, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&control))) {
      control = {};
    }
    layout.tabs.push_back(control);
  }
  return layout;
}

void omSkinTabCtrl::Paint() {
  HWND window = hwnd();
  // The control invalidates what it thinks changed, while a tab of the skin
  // may lie elsewhere and look otherwise: when the selection moved, or the
  // rows of a multi-row control changed places, every tab is painted anew.
  TabLayout layout = CurrentLayout();
  if (!IsAttached()) return;
  if (layout != paintedLayout_) {
    ::InvalidateRect(window, nullptr, FALSE);
    paintedLayout_ = layout;
  }
  om::PaintDc paint(window);
  HWND upDown = UpDown();
  if (upDown && ::IsWindowVisible(upDown)) {
    RECT origin{};
    GetWindowRect(&origin);
    const RECT spin = RectRelativeTo(upDown, origin);
    ::ExcludeClipRect(paint.get(), spin.left, spin.top, spin.right, spin.bottom);
  }
  MakeBuffer();
  if (!buffer_) return;
  PaintBackground(buffer_->dc());
  if (!IsAttached() || !buffer_) return;
  PaintTabs(layout);
  if (!IsAttached() || !buffer_) return;
  buffer_->BlitTo(paint.get());
  RefreshControlsOnPage();
}

void omSkinTabCtrl::RefreshControlsOnPage() {
  // Transparent controls on the page take their background from the tab's
  // picture (see omTransparency), which has just changed.
  HWND window = hwnd();
  HWND parent = ::GetParent(window);
  if (!parent) return;
  RECT tab{};
  ::GetWindowRect(window, &tab);
  std::vector<HWND> siblings;
  for (HWND sibling = ::GetTopWindow(parent); sibling;
       sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == window || !::IsWindowVisible(sibling)) continue;
    if (!::GetPropA(sibling, om::kPropTransparentCtrl)) continue;
    RECT rect{};
    ::GetWindowRect(sibling, &rect);
    RECT common{};
    if (::IntersectRect(&common, &tab, &rect) && ::EqualRect(&common, &rect)) {
      siblings.push_back(sibling);
    }
  }
  for (HWND sibling : siblings) {
    if (::IsWindow(sibling)) ::SendMessageA(sibling, om::SKM_REFRESH, 0, 0);
    if (!IsAttached()) return;
  }
}

void omSkinTabCtrl::PaintBackground(HDC dc) {
  if (!style_) return;
  const RECT area = LayoutRect();
  if (style_->property) {
    om::FillSolidRect(dc, 0, 0, area.right, area.bottom, style_->property->bkColor.currentColor);
  }
  if (transparency_.on()) {
    omTransparency::PaintParentBackground(hwnd(), dc, nullptr);
    if (!IsAttached() || !displayList_) return;
  }
  displayList_->Layout(area);
  displayList_->PaintItem(dc, "tabctrl.bk");
}

void omSkinTabCtrl::PaintTabs(const TabLayout& layout) {
  HWND window = hwnd();
  // Asked first: the host may answer it, and paint, before the scratch
  // buffer is ours.
  std::vector<DrawnTab> tabs;
  bool first = true;
  const int count = static_cast<int>(layout.tabs.size());
  for (int i = 0; i < count; ++i) {
    const RECT& control = layout.tabs[i];
    if (::IsRectEmpty(&control) || ScrolledOut(control)) continue;
    DrawnTab tab{i, TabRect(control, first, marginLeft_, marginTop_, tabSpace_)};
    first = false;
    char text[kTabTextSize] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = kTabTextSize;
    item.iImage = -1;
    ::SendMessageA(window, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    if (!IsAttached() || !buffer_) return;
    text[kTabTextSize - 1] = '\0';
    tab.text = text;
    tab.image = item.iImage;
    tabs.push_back(std::move(tab));
  }
  const HFONT font = FittingFont(tabs);
  for (const DrawnTab& tab : tabs) {
    if (!IsAttached() || !buffer_) return;
    PaintTab(tab, tab.index == layout.selected, font);
  }
  if (IsAttached() && displayList_) displayList_->SetFittingFont(nullptr);
}

bool omSkinTabCtrl::ScratchSize(const RECT& r, int* w, int* h) const {
  const long long fullWidth = static_cast<long long>(r.right) - r.left;
  const long long fullHeight = static_cast<long long>(r.bottom) - r.top;
  if (fullWidth <= 0 || fullHeight <= 0) return false;
  // The skin's margins can make a tab any size; none is drawn beyond the
  // window, nor gets a larger scratch picture than the window's.
  *w = static_cast<int>(std::min<long long>(fullWidth, bufferWidth_));
  *h = static_cast<int>(std::min<long long>(fullHeight, bufferHeight_));
  return *w > 0 && *h > 0;
}

HFONT omSkinTabCtrl::FittingFont(const std::vector<DrawnTab>& tabs) {
  // The control made each tab as wide as its own font needs. When the
  // skin's font makes a label too wide for its tab, in either look, every
  // label is drawn in the control's font: whole, and in one font across the
  // strip whichever tab is selected.
  if (!displayList_ || !buffer_) return nullptr;
  HDC dc = buffer_->dc();
  for (const DrawnTab& tab : tabs) {
    int w = 0, h = 0;
    if (!ScratchSize(tab.rect, &w, &h)) continue;
    displayList_->SetText(nullptr, tab.text);
    displayList_->Layout({0, 0, w, h});
    if (displayList_->WindowTextOverflows(dc, om::STATE_NORMAL) ||
        displayList_->WindowTextOverflows(dc, om::STATE_CHECKED)) {
      auto font = reinterpret_cast<HFONT>(::SendMessageA(hwnd(), WM_GETFONT, 0, 0));
      return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    }
  }
  return nullptr;
}

void omSkinTabCtrl::PaintTab(const DrawnTab& tab, bool selected, HFONT font) {
  HWND window = hwnd();
  const RECT& r = tab.rect;
  int w = 0, h = 0;
  if (!ScratchSize(r, &w, &h)) return;
  HDC target = buffer_->dc();
  HDC scratch = omScratchBuffer::GetInstance().Acquire(w, h, target);
  if (!scratch) return;
  ::BitBlt(scratch, 0, 0, w, h, target, r.left, r.top, SRCCOPY);

  if (displayList_) {
    displayList_->SetText(nullptr, tab.text);
    displayList_->Layout({0, 0, w, h});
    displayList_->SetFittingFont(font);
    displayList_->Paint(scratch, selected ? om::STATE_CHECKED : om::STATE_NORMAL);
  }
  auto images = reinterpret_cast<HIMAGELIST>(::SendMessageA(window, TCM_GETIMAGELIST, 0, 0));
  if (images && tab.image >= 0) {
    if (auto draw = om::Apis().imageListDraw)
      draw(images, tab.image, scratch, iconX_, iconY_, ILD_TRANSPARENT);
  }

  int width = w;
  HWND upDown = UpDown();
  if (spinSkinned_ && upDown && ::IsWindowVisible(upDown) && !::IsRectEmpty(&spinRect_) &&
      r.right >= spinRect_.left) {
    // No tab is drawn under or against the arrows.
    width =
        om::Clamp32(std::min<long long>(static_cast<long long>(spinRect_.left) - r.left - 1, w));
  }
  if (width > 0) ::BitBlt(target, r.left, r.top, width, h, scratch, 0, 0, SRCCOPY);
}

// --- Messages --------------------------------------------------------------------

LRESULT omSkinTabCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!style_) {
    // A reload that lacked the style: the control paints itself until the
    // next good load.
    if (msg == WM_PAINT || msg == WM_ERASEBKGND) return omSkinBase::OnMessage(msg, wParam, lParam);
  }
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 1;
    case WM_ERASEBKGND:
      return 1;  // the picture covers every pixel
    case WM_SIZE: {
      const LRESULT result = omSkinBase::OnMessage(msg, wParam, lParam);
      if (!IsAttached()) return result;
      const RECT area = LayoutRect();
      if (area.right != bufferWidth_ || area.bottom != bufferHeight_) {
        bufferWidth_ = area.right;
        bufferHeight_ = area.bottom;
        buffer_.reset();
      }
      PlaceSpin();
      SkinSpin();
      if (IsAttached() && style_) Paint();
      return result;
    }
    case om::SKM_PAINTCHILDBKGND:
      // A control placed on the tab's page asks for what lies under it.
      if (const auto* request = reinterpret_cast<const om::ChildBackgroundRequest*>(lParam);
          request && buffer_ && wParam) {
        POINT origin{0, 0};
        ::ClientToScreen(hwnd(), &origin);
        om::ChildBackgroundRequest into = *request;
        into.dc = reinterpret_cast<HDC>(wParam);
        omTransparency::CopyUnderChild(buffer_->dc(), origin, into);
        return 1;
      }
      return 0;
    case TCM_INSERTITEMA:
    case TCM_INSERTITEMW: {
      const LRESULT result = omSkinBase::OnMessage(msg, wParam, lParam);
      if (!IsAttached()) return result;
      PlaceSpin();
      SkinSpin();
      return result;
    }
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}
