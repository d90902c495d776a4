// omSkinListCtrl skins a list view in report view (kind 109, style
// "listctrl"). An owner-drawn list view has every cell painted from its own
// row copy of the template "col_N" of its column, else "default", of the
// style's `listctrlinfo` block, over the row's odd/even, hover or selection
// band; a cell's event items notify the host with MAKELONG(column, row) as
// sub-index. The skin also answers the row height, skins the header with an
// omSkinHeaderCtrl, paints a skinned border and hosts the custom scroll
// bars.
//
// The cells follow the list view's answers to its item and column messages:
// a row goes where the list view filed it, a column inserted later moves
// no value into another cell, and a refused message changes nothing. A row
// none of whose cells was ever painted or addressed costs one pointer.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "skins/lists/row_skin.h"

class omSkinHeaderCtrl;

class omSkinListCtrl : public omRowControlSkin {
 public:
  omSkinListCtrl();
  ~omSkinListCtrl() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) override;
  int IndexFromPoint(POINT point) override;

  omRowStyle* RowStyleFor(int row, int column, const char* templateName) override;
  omRowStyle* ExistingRowStyle(int row, int column) override;
  void InvalidateRowOf(int row, int column) override { InvalidateCell(column, row); }

  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }

 protected:
  void OnAttach() override;
  void OnStyleReleasing() override;

  void DeriveFromStyle() override;
  const ItemStyleList* Templates() const override;
  void ForEachRowEntry(const RowEntryVisitor& visit) override;
  void DropRowStyles() override { DeleteRows(0, rows_); }
  omRowStyle* RowAtPoint(POINT point, RowPlace* place) override;

 private:
  // Makes the list view ask for its row height again.
  void MeasureRowsAgain();
  void AttachHeader();
  // The header style the property block names, "headerctrl" by default.
  const char* HeaderStyleName() const;
  // The header's skin while the header window still has it, else null.
  omSkinHeaderCtrl* LiveHeader() const;
  // A row's cells, one entry per column, each empty until it is needed.
  using RowCells = std::vector<std::unique_ptr<omRowStyle>>;

  // The cell's entry, null outside the rows and columns. Without `make`, a
  // row whose cells were never made has no entries either.
  std::unique_ptr<omRowStyle>* Cell(int row, int column, bool make = false);
  int CellKey(int row, int column) const { return MAKELONG(column, row); }

  LRESULT OnItemMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void InsertRows(int at, int count);
  void DeleteRows(int first, int count);
  void InsertColumn(int at);
  void DeleteColumn(int column);
  void ResizeRows(int rows);
  // The item data of every row, in row order.
  std::vector<LPARAM> RowParams() const;
  // After a sort the cells follow their rows, found by their item data;
  // rows with the same data keep their order among themselves.
  void FollowSort(const std::vector<LPARAM>& before);

  void DrawRow(const DRAWITEMSTRUCT& item);
  // A cell's rectangle (LVIR_LABEL, its right edge one pixel in).
  bool CellRect(int row, int column, RECT* rect) const;
  void InvalidateRow(int row);
  void InvalidateCell(int column, int row);
  void InvalidateRowsFrom(int first);
  void SetHotRow(int row);
  int RowAt(POINT point) const;

  omSkinHeaderCtrl* header_ = nullptr;  // owned by the header window
  HWND headerWindow_ = nullptr;
  std::vector<std::unique_ptr<RowCells>> cells_;  // one entry per row
  int rows_ = 0;
  int columns_ = 0;
  const StyleListCtrlInfo* info_ = nullptr;
  int rowHeight_ = 23;
  int hotRow_ = -1;
};
