// omSkinDialogEx skins a top-level window of kind 100: it takes the system
// caption and frame away, makes the whole window its client area and draws
// caption, frame and all else from the style through the painting core. It
// answers hit tests itself (resize edges from the style's border widths,
// event items, a caption strip), carries the system buttons as real child
// buttons skinned from the style, turns the window's menu into a skinned
// menu bar under the caption, moves the window's children below both,
// performs minimise, maximise and restore itself and limits the
// maximised size.
//
// The same object drives layered windows (omSkinLayerWindow): their picture
// is painted with per-pixel alpha and handed to UpdateLayeredWindow instead
// of being painted on WM_PAINT.
#pragma once

#include <windows.h>

#include <array>

#include "platform/handles.h"
#include "skins/core/skin_control.h"
#include "skins/frames/frame_geometry.h"

class omMenuToolBar;

class omSkinDialogEx : public omSkinControl {
 public:
  // Caption buttons, by their index in omGetMaxMinBox.
  enum SystemButton { kMinimize = 0, kMaximize = 1, kClose = 2, kSystemButtonCount = 3 };

  explicit omSkinDialogEx(bool layered = false);
  ~omSkinDialogEx() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header) override;
  bool SetWindowRegion(bool remove) override;
  bool IsOwnResizeEdge(POINT screen) const override;
  bool TakesKeyboardMenu(LPARAM key) const override;
  int SetDrawItemValue(const char* id, const char* value, bool redraw) override;
  void AdjustColor(int hue, int saturation, int lightness) override;

  // The client area as the skin lays it out, in window coordinates.
  void GetSkinClientRect(RECT* rect) const;
  // The caption button while it is a window, else null.
  HWND GetSystemButton(int index) const;
  // Paints the layered picture and hands it to the system.
  void UpdateLayered();
  // Makes the menu bar part of the frame: placed under the caption, with
  // the children moved below it.
  void SetMenuBar(HWND bar);
  HWND menuBar() const;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleApplied() override;

 private:
  void ReadFrameSettings();
  // The menu bar's skin object, while the bar is one.
  omMenuToolBar* skinnedMenuBar() const;
  void StripCaption();
  void RestoreCaption();
  void CreateSystemButtons();
  void CreateSystemButton(int index, int id);
  void PlaceSystemButtons();
  void InvalidateSystemButtons();
  // Moves the direct children (not the caption buttons) down by delta, the
  // menu bar by barDelta.
  void MoveChildren(int delta, int barDelta);
  // Grows the window until the client area it had under the system's
  // caption fits under the skin's; the detach takes the growth back.
  void GrowToContent();
  void ShrinkToOriginal();
  void AdoptTaggedMenuBar();
  void BuildWindowMenuBar();
  void PlaceMenuBar();
  void FitMenuBarWidth();
  void ShowMaximizeItems(bool maximized);
  void ToggleMaximize(WPARAM command);
  bool AskHost(WPARAM command);

  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnHitTest(LPARAM lParam);
  LRESULT OnGetMinMaxInfo(WPARAM wParam, MINMAXINFO* info);
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcActivate(bool active);
  void PaintNonClient();

  int clientStartY_ = 26;
  bool ownCaption_ = false;
  bool layered_ = false;
  bool sendSysCmdMsg_ = false;
  std::array<om::UniqueWindow, kSystemButtonCount> buttons_;
  std::array<HWND, kSystemButtonCount> noSkinTagged_{};
  bool thickFrame_ = false;
  om::FrameBorders borders_;
  int captionHitHeight_ = 26;
  std::array<RECT, kSystemButtonCount> buttonRects_{};
  std::array<bool, kSystemButtonCount> buttonInSkin_{};
  int minWidth_ = om::kUnset;
  int minHeight_ = om::kUnset;
  int maxHeight_ = om::kUnset;
  int maxWidth_ = om::kUnset;
  bool styleChanging_ = false;
  bool attached_ = false;
  int childrenMovedBy_ = 0;  // so that detaching moves them back
  int menuBarMovedBy_ = 0;
  SIZE contentSize_{};  // the client area under the system's caption
  SIZE grownBy_{};
  HWND menuBar_ = nullptr;
  om::UniqueWindow ownMenuBar_;  // a bar built from the window's menu
  int menuBarHeight_ = 0;
};

namespace om {

// omGetClientRect: the skin's client area of a kind-100 frame, else the
// system's client rectangle.
bool GetClientRectForWindow(HWND hwnd, RECT* rect);

}  // namespace om
