// The settings blocks of controls made of rows or tabs: list boxes, list
// views, tree views and tab controls. Besides a few numbers and flags each
// holds the item-style templates its rows, nodes or tabs are drawn from;
// the tab block also holds event items of its own. Reading over an inherited
// block appends the new templates after the inherited ones.
#pragma once

#include <string>

#include "drawing/items/event_item.h"
#include "drawing/styles/item_style.h"

// A growable array of owned templates that copies deeply.
struct ItemStyleList {
  ItemStyleList() = default;
  ItemStyleList(const ItemStyleList& other) : styles(om::CloneItemStyles(other.styles)) {}
  ItemStyleList& operator=(const ItemStyleList& other) {
    if (this != &other) styles = om::CloneItemStyles(other.styles);
    return *this;
  }
  omItemStyle* Find(std::string_view id) const { return om::FindItemStyle(styles, id); }

  om::ItemStyles styles;
};

// "listboxinfo".
struct StyleListBoxInfo {
  bool drawOver = false;  // rows show the over state under the pointer
  ItemStyleList itemStyles;
  bool oddEvenLine = false;  // rows alternate "item.odd" and "item.even"
};

// "listctrlinfo".
struct StyleListCtrlInfo {
  bool drawOver = false;
  int itemHeight = 23;
  ItemStyleList itemStyles;
  bool oddEvenLine = false;
};

// "treectrlinfo".
struct StyleTreeCtrlInfo {
  bool drawOver = false;
  bool alwaysShowIcon = false;
  int itemHeight = 23;
  ItemStyleList itemStyles;
  int levelIndent = 16;
};

// "tabctrlinfo". Its event items come from the `window` element.
struct StyleTabCtrlInfo {
  int marginLeft = 0;
  int marginTop = 0;
  int tabSpace = 4;
  int iconX = 0;
  int iconY = 0;
  std::string spinStyle;
  int spinWidth = 0, spinHeight = 0;
  omDisplayEventList eventItems;
  ItemStyleList itemStyles;
};

namespace om {
void ReadListBoxInfo(const TiXmlElement* element, StyleListBoxInfo& block);
void ReadListCtrlInfo(const TiXmlElement* element, StyleListCtrlInfo& block);
void ReadTreeCtrlInfo(const TiXmlElement* element, StyleTreeCtrlInfo& block);
void ReadTabCtrlInfo(const TiXmlElement* element, StyleTabCtrlInfo& block);
}  // namespace om
