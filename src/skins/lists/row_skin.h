// omRowSkin is what the list-box, list-view and tree-view skins share: every
// row (cell, node) is painted from its own omRowStyle, copied from a
// template of the style's settings block the first time the row is painted
// or addressed. This class makes, replaces, recolours and rebuilds those
// copies, paints and hit-tests one of them, announces self-painted rows,
// follows the row under the pointer, paints the skinned border and hosts
// the custom scroll bars. The row exports reach a row skin through
// RowStyleFor and friends (row_exports.h).
//
// Event items of a row belong to the row's copy. They are not registered
// in the window-wide list: a point is tested against the row that lies
// under it now, placed where that row is now, so that a row that scrolled
// away is never hit where it was painted.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "drawing/styles/list_settings.h"
#include "skins/core/skin_event_ctrl.h"
#include "skins/lists/row_style.h"
#include "skins/scroll_host.h"

class omRowSkin : public omSkinEventCtrl {
 public:
  // The row's copy, made on first use (from templateName when given, else
  // from the row's own template); null outside the rows or without one.
  virtual omRowStyle* RowStyleFor(int row, int column, const char* templateName) = 0;
  // The row's copy when one was made, else null.
  virtual omRowStyle* ExistingRowStyle(int row, int column) = 0;
  virtual void InvalidateRowOf(int row, int column) = 0;
  // Gives the row another template; 1 also when it has that one already.
  virtual int SetItemStyle(int row, int column, const char* name, bool redraw);
  // Whether the progress exports serve this kind (list boxes and views).
  virtual bool ServesProgress() const { return true; }

  void AdjustColor(int hue, int saturation, int lightness) override;
  omDisplayEventItem* HitTestEventItem(POINT point) override;

  omScrollBarHost& scrollBars() { return scrollBars_; }

 protected:
  // The templates of the style's settings block; null without one.
  virtual const ItemStyleList* Templates() const = 0;
  virtual void ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) = 0;
  // Where a row lies now: its client rectangle and how far its content is
  // indented.
  struct RowPlace {
    RECT rect{};
    int indent = 0;
  };
  // The copy and the place of the row under a client point, without making
  // a copy; null when there is none. Only event items are looked for in
  // it, so a copy without them may be answered with null as well.
  virtual omRowStyle* RowAtPoint(POINT point, RowPlace* place) = 0;

  // A new copy of the template, recoloured like the skin, its event items
  // reporting to this skin with the row key; null for an unknown template.
  std::unique_ptr<omRowStyle> MakeRowStyle(std::string_view templateId, int rowKey);
  // The template of that id in the style's settings block, else null.
  const omItemStyle* FindTemplate(std::string_view id) const;
  // A new copy takes the skin's colour adjustment, once one was made, and
  // its event items report to this skin with the row key.
  void AdoptRowStyle(omRowStyle& row, int rowKey);
  // Takes the copy's event items off this skin before the copy goes.
  void ReleaseRowStyle(omRowStyle& row);
  // Another template for the row; false when the skin lacks it.
  bool ReplaceRowStyle(omRowStyle& row, std::string_view templateId, int rowKey);
  // After a reload every copy takes the new template of its id ("default"
  // when the new skin lacks it) and keeps the host's changes; false when
  // it finds no template at all, and the caller drops the copy.
  bool RebuildRowStyle(omRowStyle& row, int rowKey);

  // Lays the copy out in layout (the row at 0, 0) and records where its
  // event items are on the window (place, client coordinates).
  void LayoutRowStyle(omRowStyle& row, const RECT& layout, const RECT& place);
  // Lays the copy out where it is painted, in client coordinates: its event
  // items are then hit where they are (the widgets).
  void LayoutRowStyle(omRowStyle& row, const RECT& layout);
  // Display list, event items and a visible progress bar, in the state.
  void PaintRowStyle(omRowStyle& row, HDC dc, uint32_t state);

  // Announces a self-painted row to the window's own procedure (stage 1
  // before, 2 after). False when the host detached the skin or changed the
  // rows meanwhile: the caller must not touch what it held.
  bool AnnounceRow(DWORD stage, HDC dc, const RECT& rect, uint32_t state, LPARAM row);

  // The style's "border" items over the whole window, when it has a frame.
  void PaintBorder();
  // Mouse-leave tracking for the hot row; false when it is not armed.
  bool ArmLeaveTracking();
  // Before event items see a pointer move: the hot item follows its row.
  void FollowHotItem(POINT point);

  // The custom scroll bars of the scroll-bar style the property block
  // names, else of the unnamed one (none: the system's bars), taken anew
  // from each skin.
  void AttachScrollBars(std::string_view unnamed = {});
  // The property block's background colour, else the fallback.
  COLORREF BackgroundColor(COLORREF fallback) const;
  // Fills the rectangle with that colour.
  void FillBackground(HDC dc, const RECT& rect, COLORREF fallback) const;
  // Every deletion of rows counts; code that reached the host compares.
  void RowsChanged() { ++rowsGeneration_; }
  unsigned rowsGeneration() const { return rowsGeneration_; }

  omScrollBarHost scrollBars_;
  bool leaveArmed_ = false;
  bool colorAdjusted_ = false;

 private:
  unsigned rowsGeneration_ = 0;
};

// omRowControlSkin is the row skin of a system control (list box, list view,
// tree view): the control keeps its own rows, and the skin keeps one entry
// per row beside them.
class omRowControlSkin : public omRowSkin {
 protected:
  omRowControlSkin(const char* styleName, int kind) {
    styleName_ = styleName;
    kind_ = kind;
  }

  // Attaching turns the event items on and derives the settings from the
  // style; a reload derives them again and rebuilds every copy; detaching
  // takes the custom scroll bars off and drops every copy.
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleApplied() override;

  // What each control does first with every message: the custom scroll
  // bars see it, the hot item follows the pointer, and the rows' event
  // items take pointer input. A value answers the message (the skin may
  // have been detached meanwhile); none lets the control's skin go on.
  std::optional<LRESULT> OnMessageFirst(UINT msg, WPARAM wParam, LPARAM lParam);
  // The control's own frame, and its system bars while the custom ones are
  // not there, then the skinned border over them.
  LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

  // What the skin takes from the style, at attach and at every reload.
  virtual void DeriveFromStyle() = 0;
  // Every row's entry, with the key its event items report; an entry the
  // visitor empties is dropped by PruneRowEntries.
  using RowEntryVisitor = std::function<void(std::unique_ptr<omRowStyle>& entry, int rowKey)>;
  virtual void ForEachRowEntry(const RowEntryVisitor& visit) = 0;
  virtual void PruneRowEntries() {}
  // Every copy goes, with its event items.
  virtual void DropRowStyles() = 0;
  void ForEachRowStyle(const std::function<void(omRowStyle&)>& visit) final;
};

namespace om {

// The self-paint record of a row: stage 1 before the skin paints it, 2
// after; uItemState 8 selected, 0x40 hot, 0x20 otherwise.
NMCUSTOMDRAW RowPaintRecord(DWORD stage, HDC dc, const RECT& rect, uint32_t state, LPARAM row);

}  // namespace om
