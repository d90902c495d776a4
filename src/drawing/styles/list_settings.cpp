#include "drawing/styles/list_settings.h"

#include <tinyxml.h>

#include "drawing/resources/attribute_values.h"

namespace om {

void ReadListBoxInfo(const TiXmlElement* element, StyleListBoxInfo& block) {
  block.drawOver = ReadBoolAttribute(element, "bDrawOver", false);
  block.oddEvenLine = ReadBoolAttribute(element, "oddevenline", false);
  ReadItemStyles(element, block.itemStyles.styles);
}

void ReadListCtrlInfo(const TiXmlElement* element, StyleListCtrlInfo& block) {
  block.drawOver = ReadBoolAttribute(element, "bDrawOver", false);
  block.itemHeight = ReadIntAttribute(element, "itemheight", 23);
  block.oddEvenLine = ReadBoolAttribute(element, "oddevenline", false);
  ReadItemStyles(element, block.itemStyles.styles);
}

void ReadTreeCtrlInfo(const TiXmlElement* element, StyleTreeCtrlInfo& block) {
  block.drawOver = ReadBoolAttribute(element, "bDrawOver", false);
  block.itemHeight = ReadIntAttribute(element, "itemheight", 23);
  block.levelIndent = ReadIntAttribute(element, "levelpos", 16);
  block.alwaysShowIcon = ReadBoolAttribute(element, "alwaysShowIcon", false);
  ReadItemStyles(element, block.itemStyles.styles);
}

void ReadTabCtrlInfo(const TiXmlElement* element, StyleTabCtrlInfo& block) {
  block.marginLeft = ReadIntAttribute(element, "marginleft", 0);
  block.marginTop = ReadIntAttribute(element, "margintop", 0);
  block.tabSpace = ReadIntAttribute(element, "tabspace", 4);
  block.iconX = ReadIntAttribute(element, "iconx", 0);
  block.iconY = ReadIntAttribute(element, "icony", 0);
  block.spinStyle = GetAttributeText(element, "spinstyle");
  ReadPairAttribute(element, "spinsize", &block.spinWidth, &block.spinHeight);
  ReadItemStyles(element, block.itemStyles.styles);
}

}  // namespace om
