// omScrollBarHelper gives a skinned window custom scroll bars drawn from the
// skin: it attaches the engine with the sizes of the skin's scroll-bar style
// and answers the engine's custom-draw records by cutting each part out of
// the style's picture ("scrollbar.bk.pic") along the grid of its scrollinfo
// block. A style without that block has no grid: the window then keeps the
// system's bars.
//
// Hosting. A skin object embeds one helper by value and makes four calls,
// so that every host does it the same way:
//
//   OnAttach:     scrollBars_.Host(hwnd(), style());
//   OnMessage:    if (auto answer = scrollBars_.HandleMessage(msg, wParam, lParam))
//                   return *answer;   // first, before its own handling
//   ReloadStyle:  omSkinBase::ReloadStyle(); scrollBars_.Rehost(style());
//   OnDetach:     scrollBars_.Unhost();
//
// The owner's style names the scroll-bar style in its property block; the
// helper fetches a copy of its own, which it owns, and keeps it until the
// next Rehost or Unhost. Rehost takes the new skin's picture and sizes, or
// gives the window back its system bars when the new skin has no grid.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/helper.h"
#include "scrollbars/scroll_skin_parts.h"

class omStyle;
class omDisplayImage;
struct StyleScrollInfo;

// The scroll-bar picture of a style: its image item "scrollbar.bk.pic" cut
// along the cell grid of its scrollinfo block. Points into the style, so it
// is cleared before the style goes.
class omStyleScrollPicture final : public om::omScrollBarPicture {
 public:
  // Takes the picture, the grid and the sizes from the style (none: cleared).
  void Load(omStyle* style);
  void Clear() { Load(nullptr); }

  bool hasGrid() const { return grid_ != nullptr; }
  bool hasImage() const { return image_ != nullptr; }
  const om::ScrollBarPartSizes& sizes() const { return sizes_; }

  std::optional<RECT> Cell(int row, int column) const override;
  void PaintPart(HDC dc, const RECT& source, const RECT& destination) override;

 private:
  omDisplayImage* image_ = nullptr;
  const StyleScrollInfo* grid_ = nullptr;
  om::ScrollBarPartSizes sizes_;
};

class omScrollBarHelper : public omHelper {
 public:
  // The scroll-bar style of a window whose style names none.
  static constexpr char kDefaultStyle[] = "scrollbar";

  omScrollBarHelper();
  ~omScrollBarHelper() override;
  omScrollBarHelper(const omScrollBarHelper&) = delete;
  omScrollBarHelper& operator=(const omScrollBarHelper&) = delete;

  // --- Hosting ---------------------------------------------------------------
  // The scroll-bar style named by the owner's style (or the current name when
  // it names none) is attached to the window; false when the window keeps
  // its system bars.
  bool Host(HWND hwnd, const omStyle* ownerStyle);
  // After the owner took a new skin: the same, for the window hosted before.
  bool Rehost(const omStyle* ownerStyle);
  // The answer to the engine's custom draw; nullopt for any other message.
  std::optional<LRESULT> HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Takes the engine off the window and drops the style copy.
  void Unhost();
  // Paints the bars again, after the owner's colours changed.
  void RepaintBars();

  // --- The helper's own operations ------------------------------------------
  // A name replaces the style name; then the style is fetched anew by the
  // current name. False (and no style) when the skin has no such style.
  bool SetStyle(const char* name);
  // Attaches the engine to the window with the style's sizes; false, with
  // the owner cleared, when the style is unknown or has no grid.
  bool Attach(HWND hwnd);
  // The picture, the grid and the sizes from the style held.
  void LoadMetrics();
  // The custom-draw answer, or 0 when the message is not for the helper.
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT DrawPart(const NMCUSTOMDRAW& record);

  // Bars that never had a range report 0..100 with page 0; these treat that
  // as 0..0. bar is SB_HORZ or SB_VERT.
  // Switches the bar off when its range is empty.
  void ClearEmptyRange(int bar);
  // Stores the bar's (treated) values back, with redraw.
  void RefreshScrollInfo(int bar);
  // Hides a bar without a range and remembers that it did, unless the
  // window asked to keep it (SIF_DISABLENOSCROLL); a bar with a range clears
  // the mark.
  void HideEmptyBar(int bar);

  bool attached() const;
  bool hidden(int bar) const { return bar == SB_VERT ? vertHidden_ : horzHidden_; }
  const std::string& styleName() const { return styleName_; }
  const om::ScrollBarPartSizes& sizes() const { return picture_.sizes(); }

 private:
  void ReleaseStyle();
  void TakeStyleName(const omStyle* ownerStyle);
  std::optional<SCROLLINFO> TreatedInfo(int bar) const;

  std::unique_ptr<omStyle> style_;
  HWND hostWindow_ = nullptr;  // stays when the owner is cleared, for Rehost
  std::string styleName_ = kDefaultStyle;
  omStyleScrollPicture picture_;  // of style_
  bool vertHidden_ = false;
  bool horzHidden_ = false;
};
