// The exports that attach skins to windows and change what skinned windows
// show. Each checks its arguments and hands the call to the back end of the
// skin layer, which finds the window's newest skin object itself.
#include <ormelle.h>

#include "exports/guarded.h"
#include "skins/attach.h"
#include "skins/controls/skin_animate.h"
#include "skins/core/skin_base.h"
#include "skins/core/skin_control.h"
#include "skins/core/skin_event_ctrl.h"
#include "skins/frames/skin_dialog_ex.h"

namespace {

// The skinned control of kinds 103-106, whose animation the host drives.
omSkinControl* FindAnimatedControl(HWND hwnd) {
  auto* control = dynamic_cast<omSkinControl*>(om::FindSkin(hwnd));
  if (!control || control->kind() < SK_BUTTON || control->kind() > SK_STATIC) return nullptr;
  return control;
}

// Runs act on the window's animation-control skin, kept alive meanwhile;
// 0 when the window has none.
template <typename Act>
int OnAnimation(HWND hwnd, Act&& act) {
  omSkinAnimate* animate = om::FindAnimateSkin(hwnd);
  if (!animate) return 0;
  omObjectGuard guard(animate);
  return act(*animate);
}

}  // namespace

ORMELLE_FUNC(int) omSkinWindow(HWND hwnd, int kind, const char* style, BOOL skinChildren) {
  return om::Guarded(0, [&] { return om::SkinWindow(hwnd, kind, style, skinChildren) ? 1 : 0; });
}

ORMELLE_FUNC(int) omSkinLayerWindow(HWND hwnd, const char* style) {
  return om::Guarded(0, [&] { return om::SkinLayerWindow(hwnd, style) ? 1 : 0; });
}

ORMELLE_FUNC(int) omSetDrawItemVisible(HWND hwnd, int first, int last, BOOL visible, BOOL redraw) {
  return om::Guarded(0, [&] {
    return om::SetDrawItemVisibleForWindow(hwnd, first, last, visible, redraw) ? 1 : 0;
  });
}

ORMELLE_FUNC(int) omSetDrawItemVisible2(HWND hwnd, const char* id, BOOL visible, BOOL redraw) {
  return om::Guarded(
      0, [&] { return om::SetDrawItemVisible2ForWindow(hwnd, id, visible, redraw) ? 1 : 0; });
}

ORMELLE_FUNC(int) omSetDrawItemValue(HWND hwnd, const char* id, const char* value, BOOL redraw) {
  return om::Guarded(0, [&] { return om::SetDrawItemValueForWindow(hwnd, id, value, redraw); });
}

ORMELLE_FUNC(int) omInvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return om::Guarded(
      0, [&] { return static_cast<int>(om::InvalidateRectForWindow(hwnd, rect, erase)); });
}

ORMELLE_FUNC(int) omSetSelfPaint(HWND hwnd, BOOL on) {
  return om::Guarded(0, [&] { return om::SetSelfPaintForWindow(hwnd, on) ? 1 : 0; });
}

ORMELLE_FUNC(int) omSetHighLight(HWND hwnd, BOOL on) {
  return om::Guarded(0, [&] { return om::SetHighLightForWindow(hwnd, on) ? 1 : 0; });
}

ORMELLE_FUNC(int) omLockState(HWND hwnd, BOOL lock) {
  return om::Guarded(0, [&] { return om::LockStateForWindow(hwnd, lock) ? 1 : 0; });
}

ORMELLE_FUNC(int) omGetClientRect(HWND hwnd, RECT* rect) {
  return om::Guarded(0, [&] { return om::GetClientRectForWindow(hwnd, rect) ? 1 : 0; });
}

ORMELLE_FUNC(int) omSetToolTips(HWND hwnd, const char* text) {
  return om::Guarded(0, [&] { return om::SetToolTipForWindow(hwnd, text) ? 1 : 0; });
}

ORMELLE_FUNC(HWND) omGetMaxMinBox(HWND hwnd, int index) {
  return om::Guarded(static_cast<HWND>(nullptr), [&]() -> HWND {
    auto* frame = dynamic_cast<omSkinDialogEx*>(om::FindSkin(hwnd));
    return frame ? frame->GetSystemButton(index) : nullptr;
  });
}

ORMELLE_FUNC(int) omSetAnimatePlay(HWND hwnd, BOOL play) {
  return om::Guarded(0, [&] {
    if (om::FindAnimateSkin(hwnd)) {
      return OnAnimation(hwnd, [&](omSkinAnimate& animate) {
        animate.SetAnimatePlay(play);
        return 1;
      });
    }
    omSkinControl* control = FindAnimatedControl(hwnd);
    if (!control) return 0;
    omObjectGuard guard(control);
    control->SetAnimatePlay(play);
    return 1;
  });
}

ORMELLE_FUNC(int) omSetAnimateFrame(HWND hwnd, int frame) {
  return om::Guarded(0, [&] {
    return OnAnimation(hwnd, [&](omSkinAnimate& animate) {
      animate.SetAnimateFrame(frame);
      return 1;
    });
  });
}

ORMELLE_FUNC(int) omResetAnimate(HWND hwnd) {
  return om::Guarded(0, [&] {
    return OnAnimation(hwnd, [](omSkinAnimate& animate) {
      animate.ResetAnimate();
      return 1;
    });
  });
}

ORMELLE_FUNC(int) omSetAnimateItemValue(HWND hwnd, const char* id, const char* value, int) {
  return om::Guarded(0, [&] {
    return OnAnimation(hwnd, [&](omSkinAnimate& animate) {
      return animate.SetAnimateItemValue(id, value) ? 1 : 0;
    });
  });
}

ORMELLE_FUNC(int) omSetEventItemVisible(HWND hwnd, int first, int last, BOOL visible, BOOL redraw) {
  return om::Guarded(0, [&] {
    return om::SetEventItemVisibleForWindow(hwnd, first, last, visible, redraw) ? 1 : 0;
  });
}

ORMELLE_FUNC(int) omSetEventItemVisible2(HWND hwnd, const char* id, BOOL visible, BOOL redraw) {
  return om::Guarded(
      0, [&] { return om::SetEventItemVisible2ForWindow(hwnd, id, visible, redraw) ? 1 : 0; });
}

ORMELLE_FUNC(int)
omSetEventItemValue(HWND hwnd, const char* id, const char* drawItemId, const char* value,
                    BOOL redraw) {
  return om::Guarded(0, [&] {
    return om::SetEventItemValueForWindow(hwnd, id, drawItemId, value, redraw) ? 1 : 0;
  });
}

ORMELLE_FUNC(int) omSetEventItemText(HWND hwnd, const char* id, const char* text, BOOL redraw) {
  return om::Guarded(0,
                     [&] { return om::SetEventItemTextForWindow(hwnd, id, text, redraw) ? 1 : 0; });
}

ORMELLE_FUNC(int) omSetEventItemImage(HWND hwnd, const char* id, const char* image, BOOL redraw) {
  return om::Guarded(
      0, [&] { return om::SetEventItemImageForWindow(hwnd, id, image, redraw) ? 1 : 0; });
}

ORMELLE_FUNC(int) omEnableEventItem(HWND hwnd, const char* id, BOOL enable, BOOL redraw) {
  return om::Guarded(
      0, [&] { return om::EnableEventItemForWindow(hwnd, id, enable, redraw) ? 1 : 0; });
}
