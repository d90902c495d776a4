#include "drawing/styles/item_style.h"

// Placeholder until the item styles are written.
omItemStyle::omItemStyle(const omItemStyle& other) : id(other.id) {}
void omItemStyle::ReadXml(const TiXmlElement*) {}
namespace om {
omItemStyle* FindItemStyle(const ItemStyles&, std::string_view) {
  return nullptr;
}
void ReadItemStyles(const TiXmlElement*, ItemStyles&) {}
ItemStyles CloneItemStyles(const ItemStyles&) {
  return {};
}
}  // namespace om
