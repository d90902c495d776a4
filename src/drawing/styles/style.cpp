#include "drawing/styles/style.h"

#include <tinyxml.h>

std::unique_ptr<omStyle> omStyle::CreateFromXml(const TiXmlElement* element,
                                                const StyleLookup& /*lookup*/) {
  if (!element) return nullptr;
  const char* name = element->Attribute("name");
  if (!name || !*name) return nullptr;
  auto style = std::make_unique<omStyle>();
  style->name_ = name;
  return style;
}

std::unique_ptr<omStyle> omStyle::Clone() const {
  return std::make_unique<omStyle>(*this);
}
