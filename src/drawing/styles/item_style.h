// omItemStyle, the template of one list row, list-view cell, tree node or tab
// (element "drawitem"): an id, display items, event items and an optional
// progress bar. Controls look a template up by id and give every row its own
// copy, whose items they then fill and paint.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/items/display_list.h"
#include "drawing/items/event_item.h"
#include "drawing/items/progress_items.h"

class TiXmlElement;

class omItemStyle {
 public:
  omItemStyle() = default;
  // An independent copy: items re-anchored among themselves, event items
  // anchored to the copy's items, no owner, rowIndex -1.
  omItemStyle(const omItemStyle& other);
  omItemStyle& operator=(const omItemStyle&) = delete;

  void ReadXml(const TiXmlElement* element);
  std::unique_ptr<omItemStyle> Clone() const { return std::make_unique<omItemStyle>(*this); }

  std::string id;
  omDisplayList items;
  omDisplayEventList eventItems;
  std::unique_ptr<omDisplayProgressItem> progress;
};

namespace om {
using ItemStyles = std::vector<std::unique_ptr<omItemStyle>>;
// The first template with that id, null when there is none.
omItemStyle* FindItemStyle(const ItemStyles& styles, std::string_view id);
// Appends every "drawitem" child, its items sorted by index.
void ReadItemStyles(const TiXmlElement* element, ItemStyles& styles);
ItemStyles CloneItemStyles(const ItemStyles& styles);
}  // namespace om
