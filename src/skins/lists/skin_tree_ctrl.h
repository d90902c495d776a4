// omSkinTreeCtrl skins a tree view (kind 121, style "treectrl"). The tree
// keeps its model, layout, selection, keyboard and expanding; with the
// style's `treectrlinfo` block the skin draws every row through custom draw
// from the row's own copy of the template "default", indented by level,
// with the expand or collapse icon of an item that has children (of every
// item when the block's "alwaysShowIcon" says so). Row event items notify
// the host like any other. Without the block the tree draws its rows itself
// and the skin adds the border, the background below the rows and the
// custom scroll bars. Where the skin draws the rows, a press anywhere on a
// row beside the tree's own label, icon and button acts as one on the label.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <unordered_set>

#include "skins/lists/row_skin.h"

class omSkinTreeCtrl : public omRowControlSkin {
 public:
  omSkinTreeCtrl();
  ~omSkinTreeCtrl() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header) override;
  int IndexFromPoint(POINT point) override;

  // row is the HTREEITEM as an int; column is not used.
  omRowStyle* RowStyleFor(int row, int column, const char* templateName) override;
  omRowStyle* ExistingRowStyle(int row, int column) override;
  void InvalidateRowOf(int row, int) override { InvalidateItem(ItemOf(row)); }
  bool ServesProgress() const override { return false; }

  size_t styleCount() const { return styles_.size(); }

 protected:
  void OnAttach() override;
  void OnStyleReleasing() override;

  void DeriveFromStyle() override;
  const ItemStyleList* Templates() const override;
  void ForEachRowEntry(const RowEntryVisitor& visit) override;
  void PruneRowEntries() override;
  void DropRowStyles() override { DeleteItemStyle(TVI_ROOT); }
  omRowStyle* RowAtPoint(POINT point, RowPlace* place) override;

 private:
  static HTREEITEM ItemOf(int row) {
    return reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(row));
  }
  static int KeyOf(HTREEITEM item) { return static_cast<int>(reinterpret_cast<intptr_t>(item)); }

  LRESULT PaintItem(NMTVCUSTOMDRAW& draw);
  void EraseBackground(HDC dc);
  void InvalidateItem(HTREEITEM item);
  // How far a row of the level is indented.
  int IndentOf(int level) const;
  bool ItemRect(HTREEITEM item, RECT* rect) const;
  // The skin draws the whole row, the tree takes only its short label for
  // the item: a press on the rest of the row moves onto the label.
  LPARAM OntoLabel(LPARAM point) const;
  // Whether the item is in the tree: the control would read through any
  // value it is asked about as if it were one of its items, so a value from
  // the host must be one the skin saw the tree make or name.
  bool HoldsItem(HTREEITEM item) const { return items_.contains(item); }
  // Learns the items the tree holds already, by walking it once.
  void LearnItems();
  // The item's row copy, made on first use.
  omRowStyle* StyleOfItem(HTREEITEM item);
  void SetHotItem(HTREEITEM item);
  void DeleteItemStyle(HTREEITEM item);
  HTREEITEM ItemAt(POINT point) const;

  const StyleTreeCtrlInfo* info_ = nullptr;
  int levelIndent_ = 16;
  HTREEITEM hotItem_ = nullptr;
  std::map<HTREEITEM, std::unique_ptr<omRowStyle>> styles_;
  std::unordered_set<HTREEITEM> items_;
};
