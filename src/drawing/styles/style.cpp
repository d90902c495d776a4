#include "drawing/styles/style.h"

#include <tinyxml.h>

// Placeholder until the style reader is written.
std::unique_ptr<omStyle> omStyle::CreateFromXml(const TiXmlElement* element,
                                                const StyleLookup& lookup) {
  auto style = std::make_unique<omStyle>();
  style->ReadXml(element, lookup);
  return style;
}

void omStyle::ReadXml(const TiXmlElement* element, const StyleLookup&) {
  const char* name = element ? element->Attribute("name") : nullptr;
  name_ = name ? name : "";
}

void omStyle::AdjustColors(int, int, int) {}
