#include "drawing/styles/settings.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>

#include "platform/numbers.h"

namespace om {

namespace {

// A text that replaces the field only when it is not empty.
void ReadKeptText(const TiXmlElement* element, const char* name, std::string& field) {
  std::string text = GetAttributeText(element, name);
  if (!text.empty()) field = std::move(text);
}

constexpr Keyword kButtonSubtypes[] = {{"push", BUTTON_PUSH},
                                       {"radio", BUTTON_RADIO},
                                       {"checkbox", BUTTON_CHECKBOX},
                                       {"split", BUTTON_SPLIT}};
constexpr Keyword kRegionTypes[] = {{"clipbycolor", REGION_CLIPBYCOLOR}};
constexpr Keyword kShapeTypes[] = {
    {"rectangle", SHAPE_RECTANGLE}, {"roundrect", SHAPE_ROUNDRECT}, {"ellipse", SHAPE_ELLIPSE}};
constexpr Keyword kCombineModes[] = {
    {"and", RGN_AND}, {"copy", RGN_COPY}, {"diff", RGN_DIFF}, {"or", RGN_OR}, {"xor", RGN_XOR}};

}  // namespace

void ReadProperty(const TiXmlElement* element, StyleProperty& block) {
  block.selfPaint = ReadBoolAttribute(element, "bselfpaint", false);
  block.transparentBk = ReadBoolAttribute(element, "btransparentbk", false);
  block.width = ReadIntAttribute(element, "width", kUnset);
  block.height = ReadIntAttribute(element, "height", kUnset);
  ReadColorAttribute(element, "bkcolor", &block.bkColor);
  if (const std::optional<COLORREF> clip = ReadOptionalColorAttribute(element, "clipcolor")) {
    block.clipColor = clip;
  }
  block.tooltip = GetAttributeText(element, "tooltips");
  block.cursor = GetAttributeText(element, "cursor");
  ReadKeptText(element, "scrollbar", block.scrollbarStyle);
  ReadKeptText(element, "headerctrl", block.headerStyle);
}

void ReadDialogInfo(const TiXmlElement* element, StyleDialogInfo& block) {
  block.borderTop = ReadIntAttribute(element, "bordertop", 4);
  block.borderBottom = ReadIntAttribute(element, "borderbottom", 6);
  block.borderLeft = ReadIntAttribute(element, "borderleft", 6);
  block.borderRight = ReadIntAttribute(element, "borderright", 6);
  block.minWidth = ReadIntAttribute(element, "minwidth", kUnset);
  block.maxWidth = ReadIntAttribute(element, "maxwidth", kUnset);
  block.minHeight = ReadIntAttribute(element, "minheight", kUnset);
  block.maxHeight = ReadIntAttribute(element, "maxheight", kUnset);
  block.captionHeight = ReadIntAttribute(element, "captionheight", kUnset);
  block.clientStartY = ReadIntAttribute(element, "clientstarty", block.captionHeight);
  block.sendSysCommand = ReadBoolAttribute(element, "SendSysCmdMsg", false);
  ReadRectAttribute(element, "iconrect", &block.iconRect);
  ReadRectAttribute(element, "clientareaborder", &block.clientAreaBorder);
}

void ReadButtonInfo(const TiXmlElement* element, StyleButtonInfo& block) {
  block.width = ReadIntAttribute(element, "width", kUnset);
  block.height = ReadIntAttribute(element, "height", kUnset);
  block.splitWidth = ReadIntAttribute(element, "splitwidth", -17);
  block.drawFocus = ReadBoolAttribute(element, "drawfocus", false);
  block.subtype =
      static_cast<ButtonSubtype>(ReadKeywordAttribute(element, "subtype", kButtonSubtypes, 0));
}

}  // namespace om

void StyleScrollInfo::ComputePartRects() {
  using om::Clamp32;
  constexpr int kLastHorizontalRow = 4, kLastVerticalRow = 9;
  const long long w = partWidth, h = partHeight, g = interval;
  const auto cell = [&](int row, int column) {
    RECT r{Clamp32(column * (w + g)), Clamp32(row * (h + g)), Clamp32(column * (w + g) + w),
           Clamp32(row * (h + g) + h)};
    if (row == kLastHorizontalRow) r.right = Clamp32(static_cast<long long>(r.right) - 1);
    if (row == kLastVerticalRow) r.bottom = Clamp32(static_cast<long long>(r.bottom) - 1);
    return r;
  };
  for (int i = 0; i < 20; ++i) partRects[static_cast<size_t>(i)] = cell(5 + i / 4, i % 4);
  for (int i = 20; i < 40; ++i) partRects[static_cast<size_t>(i)] = cell((i - 20) / 4, i % 4);
  partRects[40] = cell(10, 0);
}

namespace om {

void ReadScrollInfo(const TiXmlElement* element, StyleScrollInfo& block) {
  block.partWidth = ReadIntAttribute(element, "width", 18);
  block.partHeight = ReadIntAttribute(element, "height", 18);
  block.interval = ReadIntAttribute(element, "interval", 3);
  block.splitWidth = ReadIntAttribute(element, "splitwidth", 3);
  block.ComputePartRects();
}

void ReadProgressInfo(const TiXmlElement* element, StyleProgressInfo& block) {
  block.leftPad = ReadIntAttribute(element, "leftpad", 0);
  block.topPad = ReadIntAttribute(element, "toppad", 0);
}

void ReadGroupBoxInfo(const TiXmlElement* element, StyleGroupBoxInfo& block) {
  block.textOffsetX = ReadIntAttribute(element, "textoffsetx", 5);
  block.textOffsetY = ReadIntAttribute(element, "textoffsety", 0);
}

void ReadMenuInfo(const TiXmlElement* element, StyleMenuInfo& block) {
  block.itemHeight = ReadIntAttribute(element, "height", 16);
  block.itemWidth = ReadIntAttribute(element, "width", 24);
  block.separatorHeight = ReadIntAttribute(element, "separatorheight", 3);
  block.borderWidth = ReadIntAttribute(element, "borderwidth", 2);
  block.iconX = ReadIntAttribute(element, "iconx", 5);
  block.iconY = ReadIntAttribute(element, "icony", 0);
  block.iconWidth = ReadIntAttribute(element, "iconwidth", 21);
  ReadKeptText(element, "font", block.font);
  block.multiBackground = ReadBoolAttribute(element, "multibg", false);
}

void ReadComboBoxInfo(const TiXmlElement* element, StyleComboBoxInfo& block) {
  ReadRectAttribute(element, "editmargin", &block.editMargin);
  block.dropListStyle = GetAttributeText(element, "downliststyle");
}

void ReadEditInfo(const TiXmlElement* element, StyleEditInfo& block) {
  block.useImageBackground = ReadBoolAttribute(element, "buseimagebk", false);
  block.marginLeft = ReadIntAttribute(element, "marginleft", 0);
  block.marginRight = ReadIntAttribute(element, "marginright", 0);
  block.textColor = ReadColorValueAttribute(element, "textcolor", 0);
  block.disabledTextColor = ReadColorValueAttribute(element, "textcolor_dis", 0x0099A8AC);
  block.readOnlyTextColor = ReadColorValueAttribute(element, "textcolor_ro", 0);
  block.font = GetAttributeText(element, "font");
}

void ReadRegionShape(const TiXmlElement* element, RegionShape& shape) {
  shape.shapeType =
      static_cast<ShapeType>(ReadKeywordAttribute(element, "type", kShapeTypes, shape.shapeType));
  ReadPairAttribute(element, "roundsize", &shape.roundWidth, &shape.roundHeight);
  shape.combine = ReadKeywordAttribute(element, "combine", kCombineModes, RGN_AND);
  shape.left = ReadIntAttribute(element, "left", kUnset);
  shape.top = ReadIntAttribute(element, "top", kUnset);
  shape.right = ReadIntAttribute(element, "right", kUnset);
  shape.bottom = ReadIntAttribute(element, "bottom", kUnset);
  shape.width = ReadIntAttribute(element, "width", kUnset);
  shape.height = ReadIntAttribute(element, "height", kUnset);
}

void ReadWindowRegion(const TiXmlElement* element, StyleWindowRegion& block) {
  block.type =
      static_cast<RegionType>(ReadKeywordAttribute(element, "type", kRegionTypes, REGION_SHAPES));
  int count = 0;
  for (const TiXmlElement* shape = element->FirstChildElement("shape");
       shape && count < StyleWindowRegion::kMaxShapes; shape = shape->NextSiblingElement("shape")) {
    ReadRegionShape(shape, block.shapes[static_cast<size_t>(count++)]);
  }
  block.shapeCount = count;
}

void ReadSysButton(const TiXmlElement* element, SysButton& button) {
  ReadRectAttributes(element, &button.rect);
  button.name = GetAttributeText(element, "name");
  button.label = GetAttributeText(element, "label");
}

void ReadSysMenu(const TiXmlElement* element, StyleSysMenu& block) {
  int count = 0;
  for (const TiXmlElement* button = element->FirstChildElement("sysbtn");
       button && count < StyleSysMenu::kMaxButtons; button = button->NextSiblingElement("sysbtn")) {
    ReadSysButton(button, block.buttons[static_cast<size_t>(count++)]);
  }
  block.count = count;
}

}  // namespace om
