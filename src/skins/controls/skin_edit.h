// omSkinEditEx skins an edit control (kind 107, style "edit"). The edit keeps
// painting its own client area: the skin draws a 2-pixel ring around it from
// the style, gives it the style's font, text margins and text colours, and,
// when the style asks for an image background, hands the edit a pattern
// brush cut from the skin's buffer, so that the edit's text lies over the
// skin's picture. The cue item "auto.item" (an empty, unfocused edit) and the
// "readonly" item are drawn into that picture. A multi-line edit gets the
// custom scroll bars.
//
// The colour answers need the parent to reflect WM_CTLCOLOREDIT and
// WM_CTLCOLORSTATIC, which it does once it is skinned itself. The font and
// margins the edit had before go back to it when the skin is taken off.
#pragma once

#include <windows.h>

#include <memory>

#include "drawing/mem_dc.h"
#include "drawing/resources/gdi_admin.h"
#include "platform/handles.h"
#include "scrollbars/scroll_bar_helper.h"
#include "skins/core/skin_control.h"

class omSkinEditEx : public omSkinControl {
 public:
  omSkinEditEx();
  ~omSkinEditEx() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) override;
  LRESULT OnReflectedCommand(int code, int id, HWND control) override;
  void ReloadStyle() override;
  void AdjustColor(int hue, int saturation, int lightness) override;
  void PaintOverlay() override;

  // Repaints the buffer when needed and copies its outer ring to the window.
  void PaintRing();

  bool imageBackground() const { return imageBackground_; }
  bool multiLine() const { return multiLine_; }
  bool spinBuddy() const { return spinBuddy_; }
  bool hasCue() const { return cue_; }
  const omScrollBarHelper& scrollBars() const { return scrollBars_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

 private:
  // What the skin takes from the `editinfo` block, at attach and at every
  // reload: image background, font, margins and the cue.
  void DeriveFromStyle();
  void SetSkinFont(om::SharedFont font);
  void LeaveTextRoom();
  void SetMargins(int left, int right);
  LRESULT OnControlColor(UINT msg, HDC dc, ReflectedMessage* record);
  COLORREF TextColor() const;
  // The parent's own answer to a colour request, asked while this skin
  // stays out of the way.
  LRESULT AskParentForColor(UINT msg, HDC dc, LPARAM control);
  // Dirty, the ring at once and the client area invalidated, so that a
  // change of the picture shows behind the edit's text too.
  void RepaintAll();
  bool HasSystemScrollBars() const;

  bool imageBackground_ = false;
  om::UniqueBrush patternBrush_;
  bool multiLine_ = false;
  omScrollBarHelper scrollBars_;
  std::unique_ptr<omMemDC> clientPicture_;
  bool spinBuddy_ = false;
  bool cue_ = false;
  bool bordered_ = false;

  om::SharedFont font_;       // the skin font the edit shows; kept while it does
  HFONT hostFont_ = nullptr;  // the edit's font before the skin gave it one
  DWORD hostMargins_ = 0;     // EM_GETMARGINS before the skin set any
  bool marginsSet_ = false;
  bool holdsLimit_ = false;  // its own font and margins held its whole limit
  bool askingParent_ = false;
};
