// omWidgetTab turns a window of the host into a strip of tabs that the
// library draws itself from the window's style: a row or a column of tabs,
// each painted from its own copy of a template of the style's `tabctrlinfo`
// block, with scroll buttons ("leftBtn" and "rightBtn" of that block) when
// the tabs do not fit. A click selects a tab, or only notifies in button
// mode and on custom tabs; the host hears of both through SKM_TABSELCHANGE.
// Event items inside a tab notify the host with the tab as sub-index.
//
// The widget is a skin object owned by its window and reached by the host
// through omTabControl handles, which check IsLive before every call.
// Everything the strip takes from the style (templates, scroll buttons,
// separator, transparency) is derived at attach and again at every reload;
// the tabs then take the new templates of their ids and keep what the host
// put into them.
//
// Tabs are laid out in strip coordinates (tab_layout.h). Every call that
// reaches the host (the notification, the self-paint announcement, the
// parent's background, a focus change, an event item's notification) may
// delete tabs or destroy the window: indexes are looked up again after it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skins/core/transparency.h"
#include "skins/lists/row_skin.h"
#include "widgets/tab_layout.h"

// One tab. The instance is the tab's copy of its template; null when the
// style has no `tabctrlinfo` block (the tab then shows its text only).
struct omWidgetTabItem {
  std::unique_ptr<omRowStyle> instance;
  std::string templateName;  // asked for at insertion, for a skin that adds the block
  bool custom = false;       // a click only notifies, it never selects
  std::string text;
  std::string image;
  std::string tooltip;
  unsigned long data = 0;  // the host's value
  om::TabBox box;          // own size and place in strip coordinates
};

class omWidgetTab : public omRowSkin {
 public:
  // Shapes and modes as the public handle names them.
  static constexpr int kShapeHorizontal = 1;
  static constexpr int kModeSelect = 0;

  omWidgetTab();
  ~omWidgetTab() override;

  // A new strip attached to the window with the named style (replacing the
  // window's newest skin object), owned by the window; null when the skin
  // has no such style.
  static omWidgetTab* Create(HWND hwnd, const char* styleName);
  // Whether the pointer names a strip that still exists.
  static bool IsLive(const void* widget);

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  int IndexFromPoint(POINT point) override { return HitTest(point); }
  void AdjustColor(int hue, int saturation, int lightness) override;

  // --- Tabs ---------------------------------------------------------------
  // Makes a tab from the template (null: "default") and inserts it before
  // index, or appends it for an index that names no tab. The new index, or
  // -1 when the style's block has no such template.
  int InsertItem(const char* templateName, int index, const char* text, const char* image,
                 bool custom);
  bool DeleteItem(int index);
  void DeleteAllItems();
  int count() const { return static_cast<int>(tabs_.size()); }

  bool SetItemText(int index, const char* text);
  bool SetItemImage(int index, const char* image);
  // The length of the tab's text, at most size - 1 characters of it copied
  // with a terminator; -1 for an invalid index, no buffer or no room.
  int GetItemText(int index, char* buffer, int size) const;
  void SetItemSize(int index, int width, int height);
  void SetItemToolTip(int index, const char* text);
  void SetItemData(int index, unsigned long data);
  unsigned long GetItemData(int index) const;

  // The host's changes to a tab's copy; 0 for an invalid index or a tab
  // without one.
  int SetDrawItemValue(int index, const char* id, const char* value, bool redraw);
  int SetDrawItemValueOfEventItem(int index, const char* eventItemId, const char* id,
                                  const char* value);
  int SetDrawItemVisible(int index, int first, int last, bool visible, bool redraw);
  int SetDrawItemVisibleEx(int index, const char* id, bool visible, bool redraw);

  // The tab's rectangle in the client area; all zero for an invalid index.
  RECT GetItemRect(int index) const;
  // The tab under a client point, -1 for none: the selected tab first,
  // then the others in order, each only where the strip shows it.
  int HitTest(POINT point) const;
  // A valid index other than the selection becomes selected, is scrolled
  // into view and announced.
  void SelectItem(int index);
  int selected() const { return selected_; }
  int hot() const { return hot_; }
  int scrollOffset() const { return offset_; }

  // --- Settings: stored, applied at the next layout -------------------------
  void SetDefaultItemSize(int width, int height);
  void SetTabAutoSize(bool on, int minimum);
  void SetTabInterval(int gap) { metrics_.gap = gap; }
  void SetTabStartPos(int x, int y) { metrics_.start = {x, y}; }
  void SetMode(int mode) { mode_ = mode; }
  void SetShape(int shape) { metrics_.horizontal = shape == kShapeHorizontal; }
  void SendMsgToParent(bool on) { notifyParent_ = on; }
  // Off: nothing is laid out or painted; on again: relayout and redraw.
  void SetRedraw(bool on);

  // --- omRowSkin ------------------------------------------------------------
  omRowStyle* RowStyleFor(int row, int column, const char* templateName) override;
  omRowStyle* ExistingRowStyle(int row, int) override { return RowStyleFor(row, 0, nullptr); }
  void InvalidateRowOf(int row, int) override { InvalidateItem(row); }
  bool ServesProgress() const override { return false; }
  omDisplayEventItem* HitTestEventItem(POINT point) override;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

  const ItemStyleList* Templates() const override;
  void ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) override;
  omRowStyle* RowAtPoint(POINT point, RowPlace* place) override;

 private:
  // What the strip takes from the style, at attach and at every reload.
  void DeriveFromStyle();
  // The tab's text and image, given to its copy.
  void FillInstance(omWidgetTabItem& tab);

  bool Valid(int index) const { return index >= 0 && index < count(); }
  bool horizontal() const { return metrics_.horizontal; }
  RECT ClientRect() const;
  // Where tabs show on the strip axis, from the buttons' visibility now.
  om::StripSpan Strip(const RECT& client) const;
  RECT OnScreen(int index, const om::StripSpan& strip) const;
  bool IsItemInView(int index) const;
  void InvalidateItem(int index);
  void Redraw();

  // Layout and scrolling.
  void Relayout();
  void EnsureVisible(int index);
  void ScrollStep(bool towardsStart);
  void UpdateButtonStates(int total, const om::StripSpan& strip);
  // A visible, enabled scroll button under the point.
  bool ButtonTakes(const omDisplayEventItem* button, POINT point) const;

  // Input.
  void OnSize(int width, int height);
  void OnMouseMove(POINT point);
  void OnButtonDown(POINT point);
  void OnMouseWheel(int delta);
  void OnMouseLeave();
  // The hot tab changes; outside: the pointer is over another window.
  void SetHot(int index, POINT point, bool outside);
  void LeaveTab(int index);
  void NotifySelChange(int previous, int now);
  void HideTabToolTip(const omWidgetTabItem& tab);

  // Painting.
  uint32_t ItemState(int index) const;
  void Paint(HDC dc, const RECT* update);
  // False when the host took the strip away or changed its tabs meanwhile.
  bool PaintBackground(HDC dc, const RECT& client);
  bool DrawItem(int index, uint32_t state, HDC dc, const RECT& onScreen);

  om::TabMetrics metrics_;
  int mode_ = kModeSelect;
  std::vector<std::unique_ptr<omWidgetTabItem>> tabs_;
  int selected_ = -1;
  int hot_ = -1;
  int offset_ = 0;  // pixels the tabs are scrolled towards the start
  StyleTabCtrlInfo* info_ = nullptr;
  // Both scroll buttons of the block, or neither; they live in the style.
  omDisplayEventItem* leftButton_ = nullptr;
  omDisplayEventItem* rightButton_ = nullptr;
  bool separator_ = false;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool redraw_ = true;
  bool notifyParent_ = false;
  omTransparency transparency_;
};
