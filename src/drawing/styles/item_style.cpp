#include "drawing/styles/item_style.h"

#include <tinyxml.h>

#include "drawing/resources/attribute_values.h"
#include "drawing/styles/item_reader.h"

omItemStyle::omItemStyle(const omItemStyle& other) : id(other.id), items(other.items) {
  other.eventItems.CopyTo(eventItems, &items);
  if (other.progress) {
    progress.reset(static_cast<omDisplayProgressItem*>(other.progress->Clone().release()));
  }
}

void omItemStyle::ReadXml(const TiXmlElement* element) {
  id = om::GetAttributeText(element, "id");
  om::ReadDisplayItems(element, items);
  items.SortByIndex();
  om::ReadEventItems(element, eventItems);
  if (const TiXmlElement* bar = element->FirstChildElement("progressitem")) {
    progress = om::ReadProgressItem(bar);
  }
}

namespace om {

omItemStyle* FindItemStyle(const ItemStyles& styles, std::string_view id) {
  for (const auto& style : styles) {
    if (style->id == id) return style.get();
  }
  return nullptr;
}

void ReadItemStyles(const TiXmlElement* element, ItemStyles& styles) {
  for (const TiXmlElement* child = element->FirstChildElement("drawitem"); child;
       child = child->NextSiblingElement("drawitem")) {
    auto style = std::make_unique<omItemStyle>();
    style->ReadXml(child);
    styles.push_back(std::move(style));
  }
}

ItemStyles CloneItemStyles(const ItemStyles& styles) {
  ItemStyles copies;
  copies.reserve(styles.size());
  for (const auto& style : styles) copies.push_back(style->Clone());
  return copies;
}

}  // namespace om
