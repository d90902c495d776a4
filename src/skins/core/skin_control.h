// omSkinControl paints a whole window from its style. It keeps an off-screen
// buffer as large as the window and redraws it from the display list only
// when something changed (dirty, a new size, a pending colour, a transparent
// window moved in its parent); WM_PAINT and WM_NCPAINT otherwise only copy
// it. It shapes the window with a region from the style, lets transparent
// child skins take their background from it, follows the pointer with an
// omMouseStateTracker, and plays the style's animations.
//
// Used directly for child dialogs (kind 102), statics (106) and custom
// controls (125); the frames, buttons and edits derive from it.
#pragma once

#include <windows.h>

#include <memory>

#include "drawing/items/movie.h"
#include "drawing/mem_dc.h"
#include "skins/core/mouse_state_tracker.h"
#include "skins/core/skin_event_ctrl.h"
#include "skins/core/transparency.h"

// Marks a skin whose window takes its background from the parent.
class omTransparentHelper : public omHelper {};

class omSkinControl : public omSkinEventCtrl {
 public:
  omSkinControl();
  ~omSkinControl() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) override;
  void ApplyStyle() override;

  // Builds the window region from the style and hands it to the system, or
  // (remove) takes the window's region away.
  virtual bool SetWindowRegion(bool remove);
  // Paints over the finished buffer: caption buttons, focus rectangles.
  virtual void PaintOverlay() {}
  virtual HDC GetBufferDC() const;
  // The state the display list is painted in.
  virtual unsigned GetVisualState() const;
  // Keeps the visible children out of the DC's clipping region.
  virtual void ClipPaintArea(HDC dc);

  // Redraws the buffer when forced or when the size changed; false only when
  // a new buffer could not be made.
  bool PaintBuffer(bool forced);
  void BlitBuffer(HDC dc);
  LRESULT OnPaint();
  void OnNcPaint();
  void RefreshTransparentChildren();

  // The region the style gives the window at its current size; null when it
  // gives none. remove: the clip-by-colour corners are painted over instead.
  om::UniqueRegion BuildWindowRegion(bool remove);

  void SetAnimatePlay(bool play);

  omMouseStateTracker& tracker() { return tracker_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

  // invalid: the part to repaint, null for the whole window.
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam, const RECT* invalid);
  LRESULT OnPaintChildBackground(HDC dc, const om::ChildBackgroundRequest* request);
  void StartMovie();
  void StopMovie();

  std::unique_ptr<omMemDC> buffer_;
  int bufferWidth_ = 0;
  int bufferHeight_ = 0;
  omMouseStateTracker tracker_;
  omTransparentHelper transparentHelper_;
  RECT lastParentRect_{};
  bool transparent_ = false;
  bool shaped_ = false;  // the window has a region built from the style
  omMovie movie_;

 private:
  omTransparency transparency_;  // the mark that parents look for
  // A window of the static class keeps what its type shows: its text's
  // alignment, wrapping and prefix rule, its picture, rectangle or frame.
  bool staticWindow_ = false;
  bool addedNotify_ = false;  // the skin, not the host, set SS_NOTIFY
  bool printingStatic_ = false;
  void FollowStaticStyle();
  void PrepareStaticText(HDC dc);
  void PrintStaticContent(HDC dc);
  bool ParentRectChanged();
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
};

namespace om {

// Takes another window out of the DC's clipping: its region when it has
// one, else its rectangle. dcOrigin is where the DC's origin lies on the
// screen.
void ExcludeWindowShape(HDC dc, HWND other, POINT dcOrigin);

// The types of the static class that draw their window text.
bool IsTextStatic(LONG style);
// The DrawText format of a static's text item: the skin's format, with the
// static's alignment where the skin named none and its prefix rule; a text
// that does not fit on one line (fitsOneLine false) breaks as the static's
// type breaks it, unless the skin's item ends it in an ellipsis.
UINT StaticTextFormat(UINT itemFormat, bool alignGiven, LONG style, bool fitsOneLine);
// Whether a style answers the pointer: event items, a look of its own over
// or pressed, a tooltip or a cursor. A static needs SS_NOTIFY for those;
// without it, clicks go through it to its parent.
bool StyleAnswersPointer(const omStyle& style);

// omSetHighLight: locks (on) or releases the pressed look of kinds 103-106.
bool SetHighLightForWindow(HWND hwnd, bool on);

}  // namespace om
