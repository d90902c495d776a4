// omSkinBase is the root of every skin object attached to a window. Beyond
// the subclassing core it holds the object's own copy of a named style, the
// display list it paints, its SkinKind, a tooltip, the self-paint switch, the
// colour adjustment given to it and the area of draw items that the host
// showed or hid since the last paint.
//
// Ownership: the object owns its style copy; an object made with new is owned
// by its window and deleted at WM_NCDESTROY unless the attaching code keeps
// it. Everything derived from the style (display list, event items, movie,
// caption-button styles) is dropped before the copy goes and derived again
// from the new one, at attach and at every reload, in one place per class:
// OnStyleReleasing and OnStyleApplied.
#pragma once

#include <windows.h>
// windows.h must come first.
#include <commctrl.h>

#include <memory>
#include <string>

#include "platform/handles.h"
#include "runtime/helper.h"
#include "runtime/subclass.h"
#include "skins/core/skin_types.h"

class omStyle;
class omDisplayList;

class omSkinBase : public omSubclassWnd {
 public:
  omSkinBase();
  ~omSkinBase() override;

  // Takes the named style (a null name keeps the default one) and subclasses
  // the window. Unless keepExisting, the window's newest skin object is
  // detached first, so a second attach replaces rather than stacks. False
  // with SKERR_STYLE_NOT_FOUND when the skin has no such style.
  virtual bool Attach(HWND hwnd, const char* styleName, bool owned, bool keepExisting);
  virtual bool ReleaseBuffer() { return true; }
  // Derives the display list, tooltip and size from the style copy.
  virtual void ApplyStyle();
  // The skin was replaced: drop the copy and everything derived from it and
  // take the style again by name. A window that a failed load left without
  // a style takes it again here at the next good load.
  void ReloadStyle() override;
  // Recolours the style copy; a hidden frame or child dialog keeps the
  // adjustment pending until its next paint.
  void AdjustColor(int hue, int saturation, int lightness) override;
  virtual void LockState(bool) {}
  virtual bool SetDrawItemVisible(int first, int last, bool visible);
  virtual bool SetDrawItemVisibleByName(const char* id, bool visible);
  virtual int OnDragDrop(int, void*) { return 0; }
  // The host gives a draw item a new value; with redraw the item's area (or
  // the whole window when it has none) repaints. Always 1. The layered frame
  // redraws itself for its "layer.image".
  virtual int SetDrawItemValue(const char* id, const char* value, bool redraw);

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Whether a screen point lies on a resize edge that this window's skin
  // draws inside its own client area, where its children may reach.
  virtual bool IsOwnResizeEdge(POINT) const { return false; }
  // Whether this top-level window's skin opens the keyboard menu itself for
  // the key of an SC_KEYMENU (0 for Alt alone or F10), so that its skinned
  // descendants hand that command to it.
  virtual bool TakesKeyboardMenu(LPARAM) const { return false; }

  // (0, 0, width, height) of the window: what the display list is laid out
  // in, client coordinates starting at the window's top-left.
  RECT LayoutRect() const;
  void LayoutDisplayList();
  bool ApplyPendingColor();
  void ApplyColorAdjust(int hue, int saturation, int lightness, bool redraw);

  void ShowToolTip(const std::string& text);
  void HideToolTip();
  bool SetToolTipText(const std::string& text);
  bool UpdateToolTip();

  // The answer to WM_SETCURSOR: the style's cursor, when it names one.
  bool SetStyleCursor();
  void SetSelfPaint(bool on);
  // The computed rectangle of the first display item with the id; false when
  // there is none or it is empty.
  bool GetDrawItemRect(const char* id, RECT* rect) const;
  void Invalidate(const RECT* rect, bool erase);
  void InvalidateDirtyRect();
  void ClearDirtyRect();

  int kind() const { return kind_; }
  void set_kind(int kind) { kind_ = kind; }
  const std::string& styleName() const { return styleName_; }
  omStyle* style() const { return style_.get(); }
  omDisplayList* displayList() const { return displayList_; }
  void MarkDirty() { dirty_ = true; }
  const RECT& dirtyRect() const { return dirtyRect_; }
  void AddToDirtyRect(const RECT& rect);

 protected:
  void PreSubclass() override { ApplyStyle(); }
  void OnDetach() override;

  // Drops every pointer into the style copy before it is deleted.
  virtual void OnStyleReleasing() { displayList_ = nullptr; }
  // Derives again what the class takes from a style given at reload (attach
  // has its own, longer path through OnAttach).
  virtual void OnStyleApplied() {}
  // The window is a child lying over its top-level frame's resize edge.
  bool IsOverFrameEdge(POINT screen) const;
  // Hands an SC_KEYMENU to the top-level frame when its skin takes it: the
  // system would track the frame's menu from the child, where the system's
  // menu bar would lie, over the skin. True when the frame took it.
  bool ForwardKeyboardMenu(WPARAM command, LPARAM key);

  // Gives the window's text to every text item that shows it.
  void GiveWindowTextToStyle();
  // The skin's part of WM_MOUSELEAVE, for a class that keeps the message
  // from the window's own procedure.
  void OnPointerLeft();
  // The control's own WM_SETTEXT with its drawing held back while it is
  // visible, so that it does not paint its text over the skin.
  LRESULT SetTextQuietly(WPARAM wParam, LPARAM lParam);
  // The window being attached while Attach runs (the style is applied before
  // the window is linked in), else the attached window.
  HWND targetWindow() const;

  std::unique_ptr<omStyle> style_;
  std::string styleName_;
  omDisplayList* displayList_ = nullptr;  // the style's own list
  bool dirty_ = false;
  int kind_ = om::kSkinUnset;
  bool selfPaint_ = false;
  int hue_ = 0;
  int saturation_ = 100;
  int lightness_ = 0;
  bool stateLocked_ = false;
  bool colorPending_ = false;

 private:
  void ReleaseStyle();
  void FillToolInfo(TOOLINFOA* info, bool withRect);

  HWND attachingWindow_ = nullptr;
  om::UniqueWindow toolTipWindow_;
  std::string toolTipText_;
  RECT dirtyRect_{};
};

namespace om {

// The newest skin object of a window that is still a window, or null.
omSkinBase* FindSkin(HWND hwnd);

// Back ends of the window exports; each finds the window's newest object.
bool SetSelfPaintForWindow(HWND hwnd, bool on);
bool SetDrawItemVisibleForWindow(HWND hwnd, int first, int last, bool visible, bool redraw);
bool SetDrawItemVisible2ForWindow(HWND hwnd, const char* id, bool visible, bool redraw);
int SetDrawItemValueForWindow(HWND hwnd, const char* id, const char* value, bool redraw);
BOOL InvalidateRectForWindow(HWND hwnd, const RECT* rect, bool erase);
bool LockStateForWindow(HWND hwnd, bool lock);
bool SetToolTipForWindow(HWND hwnd, const char* text);

}  // namespace om
