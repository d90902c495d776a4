#include "widgets/tab_widget.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "drawing/draw_utils.h"
#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "runtime/messages.h"
#include "widgets/live_widgets.h"

namespace {

const std::string kDefault = "default";
constexpr char kLeftButton[] = "leftBtn";
constexpr char kRightButton[] = "rightBtn";
constexpr int kWheelStep = 120;

POINT PointFromLParam(LPARAM lParam) {
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

int Length(const RECT& rect, bool horizontal) {
  return om::FarEdge(rect, horizontal) - om::NearEdge(rect, horizontal);
}

}  // namespace

omWidgetTab::omWidgetTab() {
  omLiveWidgets<omWidgetTab>::Add(this);
}

omWidgetTab::~omWidgetTab() {
  omLiveWidgets<omWidgetTab>::Remove(this);
}

omWidgetTab* omWidgetTab::Create(HWND hwnd, const char* styleName) {
  auto widget = std::make_unique<omWidgetTab>();
  if (!widget->Attach(hwnd, styleName, true, false)) return nullptr;
  return widget.release();  // the window owns it now
}

bool omWidgetTab::IsLive(const void* widget) {
  return omLiveWidgets<omWidgetTab>::Contains(widget);
}

// --- Attaching and the style -------------------------------------------------

void omWidgetTab::OnAttach() {
  EnableEventItems(true);
  omRowSkin::OnAttach();
  DeriveFromStyle();
  const RECT client = ClientRect();
  windowWidth_ = client.right;
  windowHeight_ = client.bottom;
  Relayout();
}

void omWidgetTab::OnDetach() {
  omRowSkin::OnDetach();
  transparency_.Detach();
  DeleteAllItems();
}

void omWidgetTab::OnStyleReleasing() {
  info_ = nullptr;
  leftButton_ = nullptr;
  rightButton_ = nullptr;
  omRowSkin::OnStyleReleasing();
}

void omWidgetTab::OnStyleApplied() {
  omRowSkin::OnStyleApplied();
  DeriveFromStyle();
  // Every tab takes the new skin's template of its id and keeps what the
  // host put into it; a skin without the block leaves plain text tabs.
  for (auto& tab : tabs_) {
    if (tab->instance && !RebuildRowStyle(*tab->instance, -1)) {
      ReleaseRowStyle(*tab->instance);
      tab->instance.reset();
    }
    if (!tab->instance && info_) {
      tab->instance = MakeRowStyle(tab->templateName, -1);
      if (!tab->instance) tab->instance = MakeRowStyle(kDefault, -1);
      FillInstance(*tab);
    }
  }
  RowsChanged();
  Relayout();
  Redraw();
}

void omWidgetTab::DeriveFromStyle() {
  info_ = nullptr;
  leftButton_ = nullptr;
  rightButton_ = nullptr;
  separator_ = false;
  transparency_.Detach();
  if (!style_) return;
  if (style_->tabctrlinfo) {
    info_ = &*style_->tabctrlinfo;
    omDisplayEventItem* left = info_->eventItems.FindItem(kLeftButton);
    omDisplayEventItem* right = info_->eventItems.FindItem(kRightButton);
    // One button alone could not scroll both ways: the strip has both or
    // none. They show once the tabs overflow.
    if (left && right) {
      leftButton_ = left;
      rightButton_ = right;
      left->visible = false;
      right->visible = false;
    }
    if (colorAdjusted_) info_->eventItems.AdjustColor(hue_, saturation_, lightness_);
  }
  // The style's own copies of the buttons are never painted; visible, they
  // would take the presses meant for the buttons and the first tab.
  style_->eventItems.SetItemVisible(kLeftButton, false);
  style_->eventItems.SetItemVisible(kRightButton, false);
  separator_ = style_->items.FindItem("seperator") != nullptr;
  if (style_->property && style_->property->transparentBk) transparency_.Attach(hwnd());
}

const ItemStyleList* omWidgetTab::Templates() const {
  return info_ ? &info_->itemStyles : nullptr;
}

void omWidgetTab::ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) {
  for (auto& tab : tabs_) {
    if (tab->instance) visit(*tab->instance);
  }
}

omRowStyle* omWidgetTab::RowStyleFor(int row, int, const char*) {
  return Valid(row) ? tabs_[static_cast<size_t>(row)]->instance.get() : nullptr;
}

void omWidgetTab::AdjustColor(int hue, int saturation, int lightness) {
  omRowSkin::AdjustColor(hue, saturation, lightness);
  if (info_) info_->eventItems.AdjustColor(hue, saturation, lightness);
}

// --- Tabs ----------------------------------------------------------------------

void omWidgetTab::FillInstance(omWidgetTabItem& tab) {
  if (!tab.instance) return;
  if (!tab.text.empty()) tab.instance->SetText(kDefault, tab.text);
  if (!tab.image.empty()) tab.instance->SetImage(kDefault, tab.image);
}

int omWidgetTab::InsertItem(const char* templateName, int index, const char* text,
                            const char* image, bool custom) {
  auto tab = std::make_unique<omWidgetTabItem>();
  tab->templateName = templateName ? templateName : kDefault;
  if (info_) {
    tab->instance = MakeRowStyle(tab->templateName, -1);
    if (!tab->instance) return -1;
  }
  // Given, even empty, the text replaces the template's own; so does the
  // image. An image goes to the image items only, so that a tab can show
  // a picture beside its text.
  if (text) {
    tab->text = text;
    if (tab->instance) tab->instance->SetText(kDefault, tab->text);
  }
  if (image) {
    tab->image = image;
    if (tab->instance) tab->instance->SetImage(kDefault, tab->image);
  }
  tab->custom = custom;

  const int at = Valid(index) ? index : count();
  tabs_.insert(tabs_.begin() + at, std::move(tab));
  RowsChanged();
  // The selection and the hot tab keep naming the tabs they named.
  if (mode_ == kModeSelect && count() == 1) {
    selected_ = 0;
  } else if (selected_ >= at) {
    ++selected_;
  }
  if (hot_ >= at) ++hot_;
  Relayout();
  Redraw();
  return at;
}

bool omWidgetTab::DeleteItem(int index) {
  if (!Valid(index)) return false;
  omWidgetTabItem& tab = *tabs_[static_cast<size_t>(index)];
  if (index == hot_) HideTabToolTip(tab);
  if (tab.instance) ReleaseRowStyle(*tab.instance);
  tabs_.erase(tabs_.begin() + index);
  RowsChanged();
  for (int* mark : {&selected_, &hot_}) {
    if (*mark == index) {
      *mark = -1;
    } else if (*mark > index) {
      --*mark;
    }
  }
  // The tabs after it move up even when it lay out of view.
  Relayout();
  Redraw();
  return true;
}

void omWidgetTab::DeleteAllItems() {
  if (Valid(hot_)) HideTabToolTip(*tabs_[static_cast<size_t>(hot_)]);
  for (auto& tab : tabs_) {
    if (tab->instance) ReleaseRowStyle(*tab->instance);
  }
  tabs_.clear();
  RowsChanged();
  selected_ = -1;
  hot_ = -1;
  offset_ = 0;
  Relayout();
  Redraw();
}

bool omWidgetTab::SetItemText(int index, const char* text) {
  if (!Valid(index) || !text) return false;
  omWidgetTabItem& tab = *tabs_[static_cast<size_t>(index)];
  tab.text = text;
  if (tab.instance) tab.instance->SetText(kDefault, tab.text);
  InvalidateItem(index);
  return true;
}

bool omWidgetTab::SetItemImage(int index, const char* image) {
  if (!Valid(index) || !image) return false;
  omWidgetTabItem& tab = *tabs_[static_cast<size_t>(index)];
  tab.image = image;
  if (tab.instance) tab.instance->SetImage(kDefault, tab.image);
  InvalidateItem(index);
  return true;
}

int omWidgetTab::GetItemText(int index, char* buffer, int size) const {
  if (!Valid(index) || !buffer || size < 1) return -1;
  const std::string& text = tabs_[static_cast<size_t>(index)]->text;
  const size_t copied = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

void omWidgetTab::SetItemSize(int index, int width, int height) {
  if (!Valid(index)) return;
  om::TabBox& box = tabs_[static_cast<size_t>(index)]->box;
  box.width = width;
  box.height = height;
  Relayout();
  Redraw();
}

void omWidgetTab::SetItemToolTip(int index, const char* text) {
  if (Valid(index)) tabs_[static_cast<size_t>(index)]->tooltip = text ? text : "";
}

void omWidgetTab::SetItemData(int index, unsigned long data) {
  if (Valid(index)) tabs_[static_cast<size_t>(index)]->data = data;
}

unsigned long omWidgetTab::GetItemData(int index) const {
  return Valid(index) ? tabs_[static_cast<size_t>(index)]->data : 0;
}

int omWidgetTab::SetDrawItemValue(int index, const char* id, const char* value, bool redraw) {
  omRowStyle* row = RowStyleFor(index, 0, nullptr);
  if (!row || !id) return 0;
  const bool taken = row->SetDrawItemValue(id, value ? value : "");
  if (redraw && taken) InvalidateItem(index);
  return taken ? 1 : 0;
}

int omWidgetTab::SetDrawItemValueOfEventItem(int index, const char* eventItemId, const char* id,
                                             const char* value) {
  omRowStyle* row = RowStyleFor(index, 0, nullptr);
  if (row && eventItemId && id) row->SetEventItemChildValue(eventItemId, id, value ? value : "");
  return 0;
}

int omWidgetTab::SetDrawItemVisible(int index, int first, int last, bool visible, bool redraw) {
  omRowStyle* row = RowStyleFor(index, 0, nullptr);
  if (!row) return 0;
  row->SetDrawItemVisibleRange(first, last, visible);
  if (redraw) InvalidateItem(index);
  return 1;
}

int omWidgetTab::SetDrawItemVisibleEx(int index, const char* id, bool visible, bool redraw) {
  omRowStyle* row = RowStyleFor(index, 0, nullptr);
  if (!row || !id) return 0;
  row->SetDrawItemVisible(id, visible);
  if (redraw) InvalidateItem(index);
  return 1;
}

// --- Settings ------------------------------------------------------------------

void omWidgetTab::SetDefaultItemSize(int width, int height) {
  metrics_.defaultWidth = width;
  metrics_.defaultHeight = height;
}

void omWidgetTab::SetTabAutoSize(bool on, int minimum) {
  metrics_.autoSize = on;
  metrics_.minimum = minimum;
}

void omWidgetTab::SetRedraw(bool on) {
  redraw_ = on;
  if (!on) return;
  Relayout();
  Redraw();
}

// --- Geometry --------------------------------------------------------------------

RECT omWidgetTab::ClientRect() const {
  RECT client{};
  GetClientRect(&client);
  return client;
}

om::StripSpan omWidgetTab::Strip(const RECT& client) const {
  om::StripSpan strip;
  strip.start = horizontal() ? metrics_.start.x : metrics_.start.y;
  if (leftButton_ && leftButton_->visible) {
    strip.start = om::SaturatedAdd(strip.start, Length(leftButton_->rect(), horizontal()));
  }
  strip.end = rightButton_ && rightButton_->visible
                  ? om::NearEdge(rightButton_->rect(), horizontal())
                  : om::FarEdge(client, horizontal());
  return strip;
}

RECT omWidgetTab::OnScreen(int index, const om::StripSpan& strip) const {
  return om::TabOnScreen(tabs_[static_cast<size_t>(index)]->box.rect, horizontal(), strip.start,
                         offset_);
}

RECT omWidgetTab::GetItemRect(int index) const {
  if (!Valid(index)) return {};
  return OnScreen(index, Strip(ClientRect()));
}

bool omWidgetTab::IsItemInView(int index) const {
  const RECT client = ClientRect();
  return om::NearEdge(OnScreen(index, Strip(client)), horizontal()) <=
         om::FarEdge(client, horizontal());
}

void omWidgetTab::InvalidateItem(int index) {
  HWND window = GetSafeHwnd();
  if (!window || !Valid(index) || !IsItemInView(index)) return;
  const RECT rect = GetItemRect(index);
  ::InvalidateRect(window, &rect, FALSE);
}

void omWidgetTab::Redraw() {
  HWND window = GetSafeHwnd();
  if (window && ::IsWindowVisible(window)) ::InvalidateRect(window, nullptr, FALSE);
}

int omWidgetTab::HitTest(POINT point) const {
  const om::StripSpan strip = Strip(ClientRect());
  const auto hits = [&](int index) {
    const RECT shown = om::ClipToStrip(OnScreen(index, strip), horizontal(), strip);
    return ::PtInRect(&shown, point) != FALSE;
  };
  if (Valid(selected_) && hits(selected_)) return selected_;
  for (int index = 0; index < count(); ++index) {
    if (hits(index)) return index;
  }
  return -1;
}

omRowStyle* omWidgetTab::RowAtPoint(POINT point, RowPlace* place) {
  const int index = HitTest(point);
  omRowStyle* row = RowStyleFor(index, 0, nullptr);
  if (row) place->rect = GetItemRect(index);
  return row;
}

omDisplayEventItem* omWidgetTab::HitTestEventItem(POINT point) {
  if (omDisplayEventItem* own = omSkinEventCtrl::HitTestEventItem(point)) return own;
  // The scroll buttons lie over the tabs that scrolled under them.
  if (ButtonTakes(leftButton_, point) || ButtonTakes(rightButton_, point)) return nullptr;
  RowPlace place;
  omRowStyle* row = RowAtPoint(point, &place);
  if (!row) return nullptr;
  LayoutRowStyle(*row, place.rect);
  for (const auto& item : row->style().eventItems) {
    if (item->visible && item->state != om::STATE_DISABLE &&
        (item->stateMask & item->lastPaintState) && item->ContainsPoint(point)) {
      return item.get();
    }
  }
  return nullptr;
}

// --- Layout and scrolling --------------------------------------------------------

void omWidgetTab::Relayout() {
  if (!redraw_ || !IsAttached()) return;
  const RECT client = ClientRect();
  // The buttons' state follows the strip as it was before this layout.
  const om::StripSpan before = Strip(client);
  std::vector<om::TabBox*> boxes;
  boxes.reserve(tabs_.size());
  for (auto& tab : tabs_) boxes.push_back(&tab->box);
  const int available = om::SaturatedSub(om::FarEdge(client, horizontal()),
                                         horizontal() ? metrics_.start.x : metrics_.start.y);
  const int total = om::LayoutTabs(boxes, metrics_, available);
  if (!leftButton_) return;
  if (!tabs_.empty() && total > available) {
    leftButton_->Layout(client);
    rightButton_->Layout(client);
    UpdateButtonStates(total, before);
    leftButton_->visible = true;
    rightButton_->visible = true;
    // Scrolled further than the tabs now reach: the strip moves back.
    const int largest = om::LargestOffset(total, Strip(client));
    if (offset_ > largest) {
      offset_ = largest;
      UpdateButtonStates(total, Strip(client));
    }
  } else {
    offset_ = 0;
    leftButton_->visible = false;
    rightButton_->visible = false;
  }
}

void omWidgetTab::UpdateButtonStates(int total, const om::StripSpan& strip) {
  leftButton_->state = offset_ <= 0 ? om::STATE_DISABLE : om::STATE_NORMAL;
  // Disabled once the last tab ends inside the strip.
  const int64_t shownEnd = int64_t{total} + strip.start - offset_;
  rightButton_->state = shownEnd <= strip.end ? om::STATE_DISABLE : om::STATE_NORMAL;
}

void omWidgetTab::EnsureVisible(int index) {
  if (!Valid(index) || !leftButton_ || !leftButton_->visible) return;
  const om::StripSpan strip = Strip(ClientRect());
  const RECT& stored = tabs_[static_cast<size_t>(index)]->box.rect;
  const int before = offset_;
  if (const auto shown =
          om::OffsetToShow(om::NearEdge(stored, horizontal()), om::FarEdge(stored, horizontal()),
                           index == 0, offset_, strip)) {
    offset_ = *shown;
  }
  UpdateButtonStates(om::FarEdge(tabs_.back()->box.rect, horizontal()), strip);
  if (offset_ != before) Redraw();
}

void omWidgetTab::ScrollStep(bool towardsStart) {
  std::vector<om::TabSpan> spans;
  spans.reserve(tabs_.size());
  for (const auto& tab : tabs_) {
    spans.push_back(
        {om::NearEdge(tab->box.rect, horizontal()), om::FarEdge(tab->box.rect, horizontal())});
  }
  const int target = om::ScrollTarget(spans, towardsStart, offset_, Strip(ClientRect()));
  if (target >= 0) EnsureVisible(target);
}

bool omWidgetTab::ButtonTakes(const omDisplayEventItem* button, POINT point) const {
  return button && button->visible && button->state != om::STATE_DISABLE &&
         button->ContainsPoint(point);
}

// --- Input -------------------------------------------------------------------------

void omWidgetTab::OnSize(int width, int height) {
  if (width == windowWidth_ && height == windowHeight_) return;
  windowWidth_ = width;
  windowHeight_ = height;
  Relayout();
  Redraw();
}

void omWidgetTab::OnMouseMove(POINT point) {
  ArmLeaveTracking();
  HWND window = hwnd();
  POINT screen = point;
  ::ClientToScreen(window, &screen);
  const bool outside = ::WindowFromPoint(screen) != window;

  for (omDisplayEventItem* button : {leftButton_, rightButton_}) {
    if (!button || !button->visible || button->state == om::STATE_DISABLE) continue;
    const uint32_t state = button->ContainsPoint(point) ? om::STATE_OVER : om::STATE_NORMAL;
    if (state == button->state) continue;
    button->state = state;
    const RECT rect = button->rect();
    ::InvalidateRect(window, &rect, FALSE);
  }

  const int now = HitTest(point);
  if (now != hot_) {
    SetHot(now, point, outside);
    return;
  }
  omRowStyle* row = RowStyleFor(hot_, 0, nullptr);
  if (!row) return;
  LayoutRowStyle(*row, GetItemRect(hot_));
  if (row->style().eventItems.TrackHover(point.x, point.y)) InvalidateItem(hot_);
}

void omWidgetTab::SetHot(int index, POINT point, bool outside) {
  const int previous = std::exchange(hot_, index);
  if (Valid(previous)) LeaveTab(previous);
  if (!Valid(index)) return;
  if (!outside && ::GetFocus() != hwnd()) {
    // The wheel goes to the window with the focus. The focus change reaches
    // the host, which may change the tabs meanwhile.
    ::SetFocus(hwnd());
    if (!IsAttached() || !Valid(hot_)) return;
  }
  omWidgetTabItem& tab = *tabs_[static_cast<size_t>(hot_)];
  if (!tab.tooltip.empty()) omSkinBase::ShowToolTip(tab.tooltip);
  if (tab.instance) {
    LayoutRowStyle(*tab.instance, GetItemRect(hot_));
    tab.instance->style().eventItems.TrackHover(point.x, point.y);
  }
  InvalidateItem(hot_);
}

void omWidgetTab::HideTabToolTip(const omWidgetTabItem& tab) {
  if (tab.tooltip.empty()) return;
  SetToolTipText("");
  omSkinBase::HideToolTip();
}

void omWidgetTab::LeaveTab(int index) {
  omWidgetTabItem& tab = *tabs_[static_cast<size_t>(index)];
  HideTabToolTip(tab);
  if (tab.instance) tab.instance->style().eventItems.ResetHover();
  InvalidateItem(index);
}

void omWidgetTab::OnMouseLeave() {
  if (Valid(hot_)) LeaveTab(std::exchange(hot_, -1));
  for (omDisplayEventItem* button : {leftButton_, rightButton_}) {
    if (!button || !button->visible || button->state != om::STATE_OVER) continue;
    button->state = om::STATE_NORMAL;
    const RECT rect = button->rect();
    ::InvalidateRect(hwnd(), &rect, FALSE);
  }
  leaveArmed_ = false;
}

void omWidgetTab::OnButtonDown(POINT point) {
  if (ButtonTakes(leftButton_, point)) {
    ScrollStep(true);
    return;
  }
  if (ButtonTakes(rightButton_, point)) {
    ScrollStep(false);
    return;
  }
  const int index = HitTest(point);
  if (index < 0) return;
  if (mode_ != kModeSelect || tabs_[static_cast<size_t>(index)]->custom) {
    // Every press only tells the host, the selection stays.
    Redraw();
    NotifySelChange(index, index);
    return;
  }
  SelectItem(index);
}

void omWidgetTab::OnMouseWheel(int delta) {
  const int steps = delta / kWheelStep;
  for (int step = 0; step < std::abs(steps); ++step) ScrollStep(steps > 0);
}

void omWidgetTab::SelectItem(int index) {
  if (!Valid(index) || index == selected_) return;
  const int previous = std::exchange(selected_, index);
  EnsureVisible(index);
  Redraw();
  NotifySelChange(previous, index);
}

void omWidgetTab::NotifySelChange(int previous, int now) {
  HWND window = GetSafeHwnd();
  if (!window) return;
  HWND target = notifyParent_ ? ::GetParent(window) : window;
  const LPARAM indexes = MAKELPARAM(static_cast<WORD>(previous), static_cast<WORD>(now));
  ::SendMessageA(target, SKM_TABSELCHANGE, reinterpret_cast<WPARAM>(window), indexes);
}

// --- Painting ------------------------------------------------------------------------

uint32_t omWidgetTab::ItemState(int index) const {
  if (index == selected_) return om::STATE_CHECKED;
  if (index == hot_) return om::STATE_OVER;
  return om::STATE_NORMAL;
}

bool omWidgetTab::PaintBackground(HDC dc, const RECT& client) {
  if (!style_) return true;
  if (style_->property) {
    om::FillSolidRect(dc, 0, 0, client.right, client.bottom, BackgroundColor(0));
  }
  if (displayList_) displayList_->PaintItemEx(dc, "background", &client, om::STATE_PLAIN);
  if (!transparency_.on()) return true;
  const unsigned tabs = rowsGeneration();
  omTransparency::PaintParentBackground(hwnd(), dc, nullptr);
  return IsAttached() && tabs == rowsGeneration();
}

bool omWidgetTab::DrawItem(int index, uint32_t state, HDC dc, const RECT& onScreen) {
  omWidgetTabItem& tab = *tabs_[static_cast<size_t>(index)];
  const LPARAM record = reinterpret_cast<LPARAM>(&tab);
  if (selfPaint_ && !AnnounceRow(1, dc, onScreen, state, record)) return false;
  if (displayList_) displayList_->PaintItemEx(dc, "item", &onScreen, state);
  if (tab.instance) {
    LayoutRowStyle(*tab.instance, onScreen);
    PaintRowStyle(*tab.instance, dc, state);
  } else {
    RECT text = onScreen;
    ::DrawTextA(dc, tab.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
  }
  return !selfPaint_ || AnnounceRow(2, dc, onScreen, state, record);
}

void omWidgetTab::Paint(HDC dc, const RECT* update) {
  if (!redraw_ || !IsAttached() || !dc) return;
  const RECT client = ClientRect();
  RECT area = update ? *update : client;
  if (::IsRectEmpty(&area)) return;
  omMemDC tabs(dc, client, omMemDC::CopyBack::kNever);
  omMemDC result(dc, client, omMemDC::CopyBack::kNever);
  if (!tabs || !result) return;
  // Tabs are drawn over the background and then cut to the strip.
  if (!PaintBackground(result.dc(), client)) return;
  ::BitBlt(tabs.dc(), 0, 0, client.right, client.bottom, result.dc(), 0, 0, SRCCOPY);

  const bool across = horizontal();
  const om::StripSpan strip = Strip(client);
  const int clientLength = om::FarEdge(client, across);
  for (int index = 0; index < count(); ++index) {
    const RECT onScreen = OnScreen(index, strip);
    if (om::FarEdge(onScreen, across) < strip.start ||
        om::NearEdge(onScreen, across) > clientLength) {
      continue;
    }
    if (!DrawItem(index, ItemState(index), tabs.dc(), onScreen)) return;
    if (separator_ && displayList_ && metrics_.gap > 0 && index + 1 < count()) {
      const int gapEnd = om::SaturatedAdd(om::FarEdge(onScreen, across), metrics_.gap);
      const RECT gap = across ? RECT{onScreen.right, onScreen.top, gapEnd, onScreen.bottom}
                              : RECT{onScreen.left, onScreen.bottom, onScreen.right, gapEnd};
      displayList_->PaintItemEx(tabs.dc(), "seperator", &gap, om::STATE_PLAIN);
    }
  }
  const int band = om::SaturatedSub(strip.end, strip.start);
  if (band > 0) {
    if (across) {
      ::BitBlt(result.dc(), strip.start, 0, band, client.bottom, tabs.dc(), strip.start, 0,
               SRCCOPY);
    } else {
      ::BitBlt(result.dc(), 0, strip.start, client.right, band, tabs.dc(), 0, strip.start, SRCCOPY);
    }
  }
  if (leftButton_ && rightButton_) {
    for (omDisplayEventItem* button : {leftButton_, rightButton_}) {
      if (button->visible) button->Paint(result.dc());
    }
  }
  ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, result.dc(),
           area.left, area.top, SRCCOPY);
}

// --- Messages ------------------------------------------------------------------------

LRESULT omWidgetTab::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (DispatchToEventItems(msg, lParam)) return 1;
  if (!IsAttached()) return 0;
  switch (msg) {
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_PAINT: {
      om::PaintDc paint(hwnd());
      if (::IsWindowVisible(hwnd())) Paint(paint.get(), &paint.dirty());
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel; erasing first would flicker.
    case WM_MOUSEMOVE:
      OnMouseMove(PointFromLParam(lParam));
      if (!IsAttached()) return 1;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
      OnButtonDown(PointFromLParam(lParam));
      if (!IsAttached()) return 0;
      break;
    case WM_MOUSEWHEEL:
      OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam), nullptr);
      return 1;
    case om::SKM_REFRESH:
      // The parent's picture under a transparent strip changed.
      if (wParam != 0) break;
      if (::IsWindowVisible(hwnd())) {
        om::WindowDc dc(hwnd());
        Paint(dc.get(), nullptr);
      }
      return 1;
  }
  return omRowSkin::OnMessage(msg, wParam, lParam);
}
