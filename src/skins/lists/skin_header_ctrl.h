// omSkinHeaderCtrl skins the header of a skinned list view (kind 112, made
// only by omSkinListCtrl, style "headerctrl" unless the list view's style
// names another). It paints the whole header itself: the backgrounds of the
// normal, hot and pressed columns, the sort arrow of the sort column, the
// column texts and the separators, each from a named item of its style, and
// it keeps the sort column and direction, which a click on a column sets.
#pragma once

#include <windows.h>

#include <string>

#include "skins/core/mouse_state_tracker.h"
#include "skins/core/skin_base.h"

class omDisplayItem;

class omSkinHeaderCtrl : public omSkinBase {
 public:
  omSkinHeaderCtrl();

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ApplyStyle() override;

  // The sort click on a column: a new column sorts ascending, the same one
  // flips its direction.
  void OnItemClick(int column);
  // The first column whose rectangle holds the client point, -1 when none;
  // rect receives the rectangle of the last column asked.
  int ColumnFromPoint(POINT point, RECT* rect) const;

  // Where a column's text and, for the sort column, its arrow go, from the
  // column's rectangle, its text width, the arrow's size and the column's
  // HDF_ alignment. An arrow that would not start inside the column is not
  // shown.
  struct ColumnPlaces {
    RECT text{};
    RECT arrow{};
    bool arrowShown = false;
  };
  static ColumnPlaces PlaceColumn(const RECT& col, int textWidth, SIZE arrow, int align,
                                  bool sorted);

  // Takes the style of that name when it is another than its own.
  void FollowStyle(const std::string& name);

  void set_noSort(bool on) { noSort_ = on; }
  int sortColumn() const { return sortColumn_; }
  bool ascending() const { return ascending_; }
  int hotColumn() const { return hotColumn_; }
  int pressedColumn() const { return pressedColumn_; }

 protected:
  void OnAttach() override;
  void OnStyleReleasing() override;

 private:
  void Paint();
  void PaintBackground(HDC dc, const RECT& client);
  void PaintColumn(HDC dc, int column);
  int ColumnUnderPointer() const;
  void UpdateHotColumn();
  void UpdatePressedColumn();
  void OnStateChanged(unsigned newState, unsigned oldState);
  void InvalidateColumns(int a, int b);

  omDisplayItem* normalBackground_ = nullptr;
  omDisplayItem* hotBackground_ = nullptr;
  omDisplayItem* pressedBackground_ = nullptr;
  omDisplayItem* ascendArrow_ = nullptr;
  omDisplayItem* descendArrow_ = nullptr;
  omDisplayItem* text_ = nullptr;
  omDisplayItem* separator_ = nullptr;
  bool noSort_ = false;
  omMouseStateTracker tracker_;
  int sortColumn_ = 0;
  bool ascending_ = false;
  int hotColumn_ = -1;
  int pressedColumn_ = -1;
};
