// omSkinListBox skins a list box (kind 108, style "listbox"). An owner-drawn
// list box has every row painted from its own row copy of the template
// "default" of the style's `listboxinfo` block, over the background colour,
// an optional background picture and the odd/even and hover bands; the
// row's event items notify the host with the row as sub-index. Any list box
// gets the skinned border, an optional transparent or pictured background
// and the custom scroll bars.
//
// The list box keeps its behaviour: the skin follows its item messages to
// keep one row entry per item, at the position the list box answers (a
// sorted list box files a new string where it belongs), and changes nothing
// for a message the list box refuses.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "drawing/mem_dc.h"
#include "skins/core/transparency.h"
#include "skins/lists/row_skin.h"

class omSkinListBox : public omRowControlSkin {
 public:
  omSkinListBox();
  ~omSkinListBox() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) override;
  LRESULT OnReflectedCommand(int code, int id, HWND control) override;
  int IndexFromPoint(POINT point) override;

  omRowStyle* RowStyleFor(int row, int column, const char* templateName) override;
  omRowStyle* ExistingRowStyle(int row, int column) override;
  void InvalidateRowOf(int row, int) override { InvalidateRow(row); }

  size_t rowCount() const { return rows_.size(); }

  void AdjustColor(int hue, int saturation, int lightness) override;

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;

  void DeriveFromStyle() override;
  const ItemStyleList* Templates() const override;
  void ForEachRowEntry(const RowEntryVisitor& visit) override;
  void DropRowStyles() override { DeleteRows(0, static_cast<int>(rows_.size())); }
  omRowStyle* RowAtPoint(POINT point, RowPlace* place) override;

 private:
  void DrawRow(const DRAWITEMSTRUCT& item);
  void PaintRowBands(const RECT& rect, uint32_t state, HDC dc, int row);
  void RebuildBackground();
  void InvalidateRow(int row);
  void SetHotRow(int row);

  // The row entries follow the list box's answer to its item messages.
  LRESULT OnItemMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void InsertRow(int index);
  void DeleteRows(int first, int count);
  void SyncRowCount();

  LRESULT OnEraseBackground(HDC dc);
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  void PaintEmptyArea(HDC dc);
  // Scrolling repaints the rows over a picture in one go, unless the list
  // box is hidden or its host turned its redraw off.
  LRESULT ScrollAndRedraw(UINT msg, WPARAM wParam, LPARAM lParam, UINT extraFlags);
  void SetRedraw(HWND window, bool on);
  bool PicturedBackground() const { return transparency_.on() || hasBackground_; }

  const StyleListBoxInfo* info_ = nullptr;
  int hotRow_ = -1;
  std::vector<std::unique_ptr<omRowStyle>> rows_;
  omTransparency transparency_;
  bool hasBackground_ = false;
  std::unique_ptr<omMemDC> background_;
  int backgroundWidth_ = 0;
  int backgroundHeight_ = 0;
  bool hostRedrawOff_ = false;  // the host's own WM_SETREDRAW, not the skin's
  bool settingRedraw_ = false;
};
