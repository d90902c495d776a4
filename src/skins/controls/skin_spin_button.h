// omSkinSpinButton skins an up-down control (kind 116, style "spinbutton")
// by painting it whole: each half is drawn from one of eight named image
// items ("spinbutton.up.normal" ... "spinbutton.down.dis") chosen by the
// control's mouse state and the half the pointer is over. The up-down keeps
// its behaviour; an edit buddy is told that a skinned spin sits beside it.
// The tab-control and date-time skins put one on their own up-down child.
#pragma once

#include <windows.h>

#include <array>

#include "skins/core/mouse_state_tracker.h"
#include "skins/core/skin_base.h"

class omDisplayImage;

class omSkinSpinButton : public omSkinBase {
 public:
  // Which half a point lies in: the first (top or left), the second, or
  // neither (outside the control or on the far edge).
  enum class Half { kFirst, kSecond, kNone };
  // The item of each half for a state; kNoItem draws nothing there.
  enum Item : int {
    kUpNormal,
    kUpOver,
    kUpDown,
    kUpDisabled,
    kDownNormal,
    kDownOver,
    kDownDown,
    kDownDisabled,
    kItemCount,
    kNoItem = kItemCount,
  };
  struct HalfItems {
    Item first;
    Item second;
  };

  omSkinSpinButton();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ApplyStyle() override;

  static void SplitHalves(const RECT& client, bool vertical, RECT* first, RECT* second);
  static Half HalfAt(const RECT& client, bool vertical, POINT point);
  static HalfItems ItemsFor(unsigned state, Half half);

  unsigned state() const { return tracker_.state; }

 protected:
  void OnAttach() override;
  void OnStyleReleasing() override;

 private:
  void Paint();
  // Follows the half the pointer is over from the mouse messages the
  // control gets, so that a paint shows the half the control acts on.
  void OnPointer(LPARAM lParam);

  std::array<omDisplayImage*, kItemCount> items_{};  // in the style copy
  bool vertical_ = true;
  omMouseStateTracker tracker_;
  Half pointerHalf_ = Half::kNone;
};
