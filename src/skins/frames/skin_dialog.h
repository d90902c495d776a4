// omSkinDialog skins a top-level window of kind 101. It keeps the system's
// non-client area (caption and frame styles stay) and paints over it: the
// whole window comes from the painting core's buffer, and the minimise,
// maximise and close buttons are areas of the non-client area that it
// hit-tests, tracks and paints from their own styles. It takes over every
// message that would let the system draw its frame, sizes the client area
// to the skin's caption height and keeps a maximised frame inside the work
// area of the primary monitor.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "skins/core/skin_control.h"

class omStyle;

class omSkinDialog : public omSkinControl {
 public:
  // Indexes of the non-client buttons.
  enum Button { kMinimize = 0, kMaximize = 1, kClose = 2, kIcon = 3, kButtonCount = 4 };

  struct SystemButton {
    std::unique_ptr<omStyle> style;  // null when the skin has none (always for the icon)
    RECT rect{};                     // negative edges count from the far edge
    unsigned state = om::STATE_NORMAL;
    bool present = false;
  };

  omSkinDialog();
  ~omSkinDialog() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ReloadStyle() override;
  bool SetWindowRegion(bool remove) override;
  void PaintOverlay() override;
  void ClipPaintArea(HDC dc) override;

  void RepaintNonClient();
  // True when a button's state changed.
  bool UpdateButtonStates();
  // The hit-test code of a screen point.
  LRESULT HitTest(POINT point) const;

 protected:
  void OnAttach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;
  void OnDetach() override;

 private:
  void ReadFrameSettings();
  bool HasMenuBar() const;
  // The window's menu bar as the system lays it out, in window coordinates;
  // empty without one.
  RECT MenuBarRect() const;
  // Has the system paint its menu bar, and nothing else of its frame.
  void PaintMenuBar();
  // Has the system measure the frame with the skin's caption height, and
  // grows the window until its client area is at least the given size.
  void ApplyCaptionHeight(SIZE client);
  RECT ButtonRect(int index) const;
  // Whether the window style shows the button.
  bool Shows(int index) const;
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetMinMaxInfo(WPARAM wParam, MINMAXINFO* info);
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcActivate(bool active);
  LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonUp();
  LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcMouseLeave(WPARAM wParam, LPARAM lParam);

  int pressedButton_ = -1;
  int hotButton_ = -1;
  std::array<SystemButton, kButtonCount> buttons_;
  bool thickFrame_ = false;
  RECT frameBorders_{};  // left, top, right and bottom widths of the system frame
  int captionHeight_ = 0;
  bool regionChanging_ = false;
  SIZE grownBy_{};  // what the caption height made the window grow by
  bool detaching_ = false;
  int minWidth_ = om::kUnset;
  int minHeight_ = om::kUnset;
  int maxHeight_ = om::kUnset;
  int maxWidth_ = om::kUnset;
  bool ncLeaveArmed_ = false;
  bool ncRepaintPending_ = false;
};
