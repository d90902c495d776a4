// The exported tab-strip handle. Every member finds out whether its strip
// still exists, keeps it alive for the call (a notification may reach the
// host, which can destroy the window meanwhile) and forwards to it; a strip
// that is gone answers the member's failure value.
#define ORMELLE_DEFINING_CLASSES
#include <ormelle.h>

#include <memory>

#include "exports/guarded.h"
#include "widgets/tab_widget.h"

namespace {

template <typename Result, typename Body>
Result WithStrip(omWidgetTab* widget, Result failure, Body&& body) {
  return om::Guarded(failure, [&]() -> Result {
    if (!omWidgetTab::IsLive(widget)) return failure;
    omObjectGuard guard(widget);
    if (!widget->IsAttached()) return failure;
    return body(*widget);
  });
}

template <typename Body>
void WithStrip(omWidgetTab* widget, Body&& body) {
  WithStrip(widget, 0, [&](omWidgetTab& strip) {
    body(strip);
    return 0;
  });
}

}  // namespace

omTabControl* omTabControl::CreateTabWidget(HWND hwnd, const char* style) {
  return om::Guarded<omTabControl*>(nullptr, [&]() -> omTabControl* {
    omWidgetTab* widget = omWidgetTab::Create(hwnd, style);
    if (!widget) return nullptr;
    return std::make_unique<omTabControl>(widget).release();  // the host deletes it
  });
}

omTabControl::omTabControl(void* widget) : widget_(static_cast<omWidgetTab*>(widget)) {}

omTabControl::omTabControl(const omTabControl& other) = default;

omTabControl& omTabControl::operator=(const omTabControl& other) = default;

omTabControl::~omTabControl() = default;

void* omTabControl::operator new(size_t size) {
  return ::operator new(size);
}

void omTabControl::operator delete(void* handle) {
  ::operator delete(handle);
}

// --- Tabs ----------------------------------------------------------------------

int omTabControl::AddItem(const char* text, const char* itemStyle) {
  return InsertItem(-1, text, nullptr, itemStyle);
}

int omTabControl::AddItem(const char* text, const char* image, const char* itemStyle) {
  return InsertItem(-1, text, image, itemStyle);
}

int omTabControl::AddCustomItem(const char* text, const char* itemStyle) {
  return AddCustomItem(text, nullptr, itemStyle);
}

int omTabControl::AddCustomItem(const char* text, const char* image, const char* itemStyle) {
  return WithStrip(widget_, -1, [&](omWidgetTab& strip) {
    return strip.InsertItem(itemStyle, -1, text, image, true);
  });
}

int omTabControl::InsertItem(int index, const char* text, const char* itemStyle) {
  return InsertItem(index, text, nullptr, itemStyle);
}

int omTabControl::InsertItem(int index, const char* text, const char* image,
                             const char* itemStyle) {
  return WithStrip(widget_, -1, [&](omWidgetTab& strip) {
    return strip.InsertItem(itemStyle, index, text, image, false);
  });
}

int omTabControl::DeleteItem(int index) {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) { return strip.DeleteItem(index) ? 1 : 0; });
}

int omTabControl::DeleteAllItem() {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) {
    strip.DeleteAllItems();
    return 1;
  });
}

int omTabControl::HitTest(int x, int y) {
  return HitTest(POINT{x, y});
}

int omTabControl::HitTest(POINT point) {
  return WithStrip(widget_, -1, [&](omWidgetTab& strip) { return strip.HitTest(point); });
}

int omTabControl::SetItemText(int index, const char* text) {
  return WithStrip(widget_, 0,
                   [&](omWidgetTab& strip) { return strip.SetItemText(index, text) ? 1 : 0; });
}

int omTabControl::SetItemImage(int index, const char* image) {
  return WithStrip(widget_, 0,
                   [&](omWidgetTab& strip) { return strip.SetItemImage(index, image) ? 1 : 0; });
}

int omTabControl::GetItemText(int index, char* buffer, int size) {
  return WithStrip(widget_, -1,
                   [&](omWidgetTab& strip) { return strip.GetItemText(index, buffer, size); });
}

void omTabControl::SetItemData(int index, unsigned long data) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetItemData(index, data); });
}

unsigned long omTabControl::GetItemData(int index) {
  return WithStrip(widget_, 0UL, [&](omWidgetTab& strip) { return strip.GetItemData(index); });
}

void omTabControl::SetItemToolTip(int index, const char* text) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetItemToolTip(index, text); });
}

// --- Sizes and settings ----------------------------------------------------------

void omTabControl::SetItemSize(int index, int width, int height) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetItemSize(index, width, height); });
}

void omTabControl::SetDefaultItemSize(int width, int height) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetDefaultItemSize(width, height); });
}

void omTabControl::SetTabAutoSize(bool autoSize, int minimum) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetTabAutoSize(autoSize, minimum); });
}

void omTabControl::SetTabInterval(int gap) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetTabInterval(gap); });
}

void omTabControl::SetTabStartPos(int x, int y) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetTabStartPos(x, y); });
}

void omTabControl::SetShape(Shape shape) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetShape(shape); });
}

void omTabControl::SetMode(TabMode mode) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetMode(mode); });
}

void omTabControl::SetRedraw(bool on) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SetRedraw(on); });
}

void omTabControl::SendMsgToParent(bool on) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SendMsgToParent(on); });
}

// --- Selection and places --------------------------------------------------------

int omTabControl::GetCount() {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) { return strip.count(); });
}

RECT omTabControl::GetItemRect(int index) {
  return WithStrip(widget_, RECT{}, [&](omWidgetTab& strip) { return strip.GetItemRect(index); });
}

void omTabControl::SetCurSel(int index) {
  WithStrip(widget_, [&](omWidgetTab& strip) { strip.SelectItem(index); });
}

int omTabControl::GetCurSel() {
  return WithStrip(widget_, -1, [&](omWidgetTab& strip) { return strip.selected(); });
}

omTabControl::SelectionBehavior omTabControl::SelectionBehaviorOnRemove() const {
  return SelectNoneOnRemove;
}

void omTabControl::SetSelectionBehaviorOnRemove(SelectionBehavior) {}

void omTabControl::MoveTab(int, int) {}

// --- The tabs' copies of their templates ------------------------------------------

int omTabControl::SetDrawItemValue(int index, const char* id, const char* value, bool redraw) {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) {
    return strip.SetDrawItemValue(index, id, value, redraw);
  });
}

int omTabControl::SetDrawItemValueOfEventItem(int index, const char* eventItemId, const char* id,
                                              const char* value, bool) {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) {
    return strip.SetDrawItemValueOfEventItem(index, eventItemId, id, value);
  });
}

int omTabControl::SetDrawItemVisible(int index, int first, int last, bool visible, bool redraw) {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) {
    return strip.SetDrawItemVisible(index, first, last, visible, redraw);
  });
}

int omTabControl::SetDrawItemVisibleEx(int index, const char* id, bool visible, bool redraw) {
  return WithStrip(widget_, 0, [&](omWidgetTab& strip) {
    return strip.SetDrawItemVisibleEx(index, id, visible, redraw);
  });
}
