#include "drawing/styles/item_reader.h"

#include <tinyxml.h>

#include <cctype>

#include "drawing/resources/attribute_values.h"
#include "drawing/resources/gdi_admin.h"

namespace om {

namespace {

constexpr Keyword kRelativePoints[] = {{"right", RELATIVE_RIGHT}};
constexpr Keyword kPaintModes[] = {{"tilefill", PAINT_TILEFILL},
                                   {"stretchpartvert", PAINT_STRETCHPARTVERT},
                                   {"stretchparthorz", PAINT_STRETCHPARTHORZ},
                                   {"stretchpartall", PAINT_STRETCHPARTALL},
                                   {"center", PAINT_CENTER},
                                   {"left", PAINT_LEFT},
                                   {"top", PAINT_TOP},
                                   {"right", PAINT_RIGHT},
                                   {"bottom", PAINT_BOTTOM},
                                   {"3in", PAINT_3IN},
                                   {"4in", PAINT_4IN}};
constexpr Keyword kHorizontalAlign[] = {
    {"left", DT_LEFT}, {"right", DT_RIGHT}, {"center", DT_CENTER}};
constexpr Keyword kVerticalAlign[] = {{"top", DT_TOP}, {"bottom", DT_BOTTOM}};
constexpr Keyword kGradientModes[] = {{"vert", GRADIENT_VERTICAL}};
constexpr Keyword kLineStyles[] = {{"solid", PS_SOLID},
                                   {"dash", PS_DASH},
                                   {"dot", PS_DOT},
                                   {"dashdot", PS_DASHDOT},
                                   {"dashdotdot", PS_DASHDOTDOT}};
constexpr Keyword kActions[] = {{"mouseEnter", ACTION_MOUSEENTER},
                                {"mouseLeave", ACTION_MOUSELEAVE}};

struct StateKeyword {
  const char* text;
  uint32_t bits;
};
constexpr StateKeyword kStates[] = {
    {"all", STATE_ALL},
    {"normal", STATE_NORMAL},
    {"over", STATE_OVER},
    {"down", STATE_DOWN},
    {"disable", STATE_DISABLE},
    {"checked", STATE_CHECKED},
    {"checkedover", STATE_CHECKEDOVER},
    {"checkeddisable", STATE_CHECKEDDISABLE},
    {"checkeddown", STATE_CHECKEDDOWN},
    {"inactive", STATE_INACTIVE},
};

AdjustableColor UnsetColor() {
  return AdjustableColor{};
}

// "gradientmode", or "alignmode" when it is absent; empty when neither is.
std::string GradientModeText(const TiXmlElement* element) {
  std::string text = GetAttributeText(element, "gradientmode");
  return text.empty() ? GetAttributeText(element, "alignmode") : text;
}

template <typename Read>
void ReadChildren(const TiXmlElement* element, const char* name, Read&& read) {
  for (const TiXmlElement* child = element->FirstChildElement(name); child;
       child = child->NextSiblingElement(name)) {
    read(child);
  }
}

}  // namespace

uint32_t ParseStateMask(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  if (text.empty()) return STATE_NORMAL;
  uint32_t mask = 0;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    const std::string_view token =
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (KeywordEquals(token, "non")) return 0;
    if (KeywordEquals(token, "default")) return STATE_DEFAULT;
    for (const StateKeyword& state : kStates) {
      // The bits combine: a repeated keyword changes nothing.
      if (KeywordEquals(token, state.text)) mask |= state.bits;
    }
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return mask ? mask : STATE_NORMAL;
}

void ReadCommonAttributes(const TiXmlElement* element, omDisplayItem& item) {
  item.left = ReadIntAttribute(element, "left", kUnset);
  item.top = ReadIntAttribute(element, "top", kUnset);
  item.right = ReadIntAttribute(element, "right", kUnset);
  item.bottom = ReadIntAttribute(element, "bottom", kUnset);
  item.width = ReadIntAttribute(element, "width", kUnset);
  item.height = ReadIntAttribute(element, "height", kUnset);
  item.index = ReadIntAttribute(element, "index", 0);
  item.id = GetAttributeText(element, "id");
  item.relativeTo = GetAttributeText(element, "relativeto");
  item.relation = static_cast<RelativePoint>(
      ReadKeywordAttribute(element, "relativepoint", kRelativePoints, RELATIVE_NONE));
  item.visible = ReadBoolAttribute(element, "visible", true);
  item.stateMask = ParseStateMask(GetAttributeText(element, "state"));
}

std::unique_ptr<omDisplayImage> ReadImageItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayImage>();
  item->leftPart = ReadIntAttribute(element, "left_part", 0);
  item->rightPart = ReadIntAttribute(element, "right_part", 0);
  item->topPart = ReadIntAttribute(element, "top_part", 0);
  item->bottomPart = ReadIntAttribute(element, "bottom_part", 0);
  item->transparentColour = ReadOptionalColorAttribute(element, "transparentcolor");
  item->canAdjust = ReadBoolAttribute(element, "canadjust", true);
  item->autoSize = ReadBoolAttribute(element, "autosize", false);
  ReadCommonAttributes(element, *item);
  item->paintMode =
      static_cast<ImagePaintMode>(ReadKeywordAttribute(element, "paintmode", kPaintModes, 0));
  const std::string picture = GetAttributeText(element, "picfile");
  item->useRectInFile = ReadRectAttribute(element, "rectinfile", &item->rectInFile);
  if (!picture.empty()) {
    // A grey item shows a grey variant of the picture; other items that name
    // the same picture keep its colours.
    item->isGrey = ReadBoolAttribute(element, "bgray", false);
    item->image = omGdiAdmin::GetInstance().GetImage(picture, item->isGrey);
  }
  return item;
}

std::unique_ptr<omDisplayText> ReadTextItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayText>();
  ReadCommonAttributes(element, *item);
  item->textColour = UnsetColor();
  ReadColorAttribute(element, "textcolor", &item->textColour);
  UINT format = omDisplayText::kDefaultFormat;
  format = (format & ~UINT{DT_CENTER | DT_RIGHT}) |
           static_cast<UINT>(ReadKeywordAttribute(element, "horzalign", kHorizontalAlign, DT_LEFT));
  switch (ReadKeywordAttribute(element, "vertalign", kVerticalAlign, DT_VCENTER)) {
    case DT_TOP:
      format &= ~UINT{DT_VCENTER | DT_BOTTOM};
      break;
    case DT_BOTTOM:
      format = (format | DT_BOTTOM) & ~UINT{DT_VCENTER};
      break;
    default:
      format = (format | DT_VCENTER) & ~UINT{DT_BOTTOM};
      break;
  }
  if (ReadBoolAttribute(element, "bsingleline", false)) {
    format |= DT_SINGLELINE;
  } else {
    format &= ~UINT{DT_SINGLELINE};
  }
  item->autoSize = ReadBoolAttribute(element, "autosize", false);
  item->alignGiven = !GetAttributeText(element, "horzalign").empty() || item->autoSize;
  if (item->autoSize) format &= ~UINT{DT_CENTER | DT_RIGHT};
  item->isRichText = ReadBoolAttribute(element, "richtext", false);
  const std::string content = GetAttributeText(element, "content");
  if (!content.empty() && !KeywordEquals(content, "#default")) {
    item->text = content;
    item->useDefaultContent = false;
  } else {
    item->useDefaultContent = true;
  }
  if (ReadBoolAttribute(element, "bellipsis", false)) format |= DT_END_ELLIPSIS;
  item->format = format;
  std::string font = GetAttributeText(element, "font");
  if (font.empty()) font = "#default";
  item->font = omGdiAdmin::GetInstance().GetFont(font);
  if (item->autoSize && !item->useDefaultContent) item->FitWidthToText(item->text);
  return item;
}

std::unique_ptr<omDisplayRect> ReadRectItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayRect>();
  ReadCommonAttributes(element, *item);
  ReadColorAttribute(element, "bordercolor", &item->borderColour);
  ReadColorAttribute(element, "fillcolor", &item->fillColour);
  item->roundWidth = ReadIntAttribute(element, "roundwidth", 0);
  item->roundHeight = ReadIntAttribute(element, "roundheight", 0);
  item->borderWidth = ReadIntAttribute(element, "borderwidth", 1);
  item->extentText = GetAttributeText(element, "textextent");
  const std::string font = GetAttributeText(element, "textfont");
  if (!font.empty()) item->extentFont = omGdiAdmin::GetInstance().GetFont(font);
  const std::string gradient = GradientModeText(element);
  if (!gradient.empty()) {
    item->isGradient = true;
    item->gradientMode =
        static_cast<GradientMode>(MatchKeyword(gradient, kGradientModes, GRADIENT_HORIZONTAL));
    ReadColorAttribute(element, "gradientbegincolor", &item->gradientBegin);
    ReadColorAttribute(element, "gradientendcolor", &item->gradientEnd);
  }
  item->isFilled = !KeywordEquals(GetAttributeText(element, "style"), "hole");
  if (!item->extentText.empty() && item->extentText != "#default" && item->extentFont) {
    if (const int measured = item->MeasureTextWidth()) item->width = item->w = measured;
  }
  return item;
}

std::unique_ptr<omDisplayLine> ReadLineItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayLine>();
  ReadCommonAttributes(element, *item);
  ReadColorAttribute(element, "linecolor", &item->lineColour);
  item->penWidth = ReadIntAttribute(element, "penwidth", 1);
  item->direction = static_cast<GradientMode>(
      MatchKeyword(GradientModeText(element), kGradientModes, GRADIENT_HORIZONTAL));
  if (!GetAttributeText(element, "gradientbegincolor").empty()) {
    item->isGradient = true;
    ReadColorAttribute(element, "gradientbegincolor", &item->gradientBegin);
    ReadColorAttribute(element, "gradientendcolor", &item->gradientEnd);
  }
  item->penStyle = ReadKeywordAttribute(element, "linestyle", kLineStyles, PS_SOLID);
  return item;
}

std::unique_ptr<omDisplayAnimateItem> ReadAnimateItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayAnimateItem>();
  ReadCommonAttributes(element, *item);
  item->inOneFile = ReadBoolAttribute(element, "inonefile", true);
  item->start = ReadBoolAttribute(element, "start", true);
  item->cycle = ReadBoolAttribute(element, "cycle", true);
  item->frameWidth = ReadIntAttribute(element, "width", kUnset);
  item->frameHeight = ReadIntAttribute(element, "height", kUnset);
  item->delay = ReadIntAttribute(element, "delaytime", kUnset);
  item->frameCount = ReadIntAttribute(element, "nframecount", kUnset);
  item->action =
      static_cast<AnimateAction>(ReadKeywordAttribute(element, "action", kActions, ACTION_NONE));
  ReadChildren(element, "image",
               [&](const TiXmlElement* child) { item->frames.Append(ReadImageItem(child)); });
  return item;
}

std::unique_ptr<omDisplayProgressItem> ReadProgressItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayProgressItem>();
  ReadCommonAttributes(element, *item);
  item->position = ReadIntAttribute(element, "value", 0);
  const std::string format = GetAttributeText(element, "textformat");
  if (!format.empty()) item->textFormat = format;
  ReadDisplayItems(element, item->children);
  return item;
}

std::unique_ptr<omDisplayEventItem> ReadEventItem(const TiXmlElement* element) {
  auto item = std::make_unique<omDisplayEventItem>();
  ReadCommonAttributes(element, *item);
  item->cursor = GetAttributeText(element, "cursor");
  item->tooltip = GetAttributeText(element, "tooltips");
  ReadDisplayItems(element, item->children);
  item->sendParent = ReadBoolAttribute(element, "sendparent", false);
  return item;
}

void ReadDisplayItems(const TiXmlElement* element, omDisplayList& list) {
  if (!element) return;
  ReadChildren(element, "image", [&](const TiXmlElement* child) {
    std::unique_ptr<omDisplayImage> item = ReadImageItem(child);
    if (item->paintMode != PAINT_3IN && item->paintMode != PAINT_4IN) {
      list.Append(std::move(item));
      return;
    }
    // One item per state of the strip, whatever "state" said.
    std::vector<uint32_t> states = {STATE_NORMAL, STATE_OVER, STATE_DOWN};
    if (item->paintMode == PAINT_4IN) states.push_back(STATE_DISABLE);
    item->stateMask = STATE_NORMAL;
    std::vector<std::unique_ptr<omDisplayItem>> copies;
    for (size_t i = 1; i < states.size(); ++i) {
      copies.push_back(item->Clone());
      copies.back()->stateMask = states[i];
    }
    list.Append(std::move(item));
    for (auto& copy : copies) list.Append(std::move(copy));
  });
  ReadChildren(element, "text",
               [&](const TiXmlElement* child) { list.Append(ReadTextItem(child)); });
  ReadChildren(element, "rect",
               [&](const TiXmlElement* child) { list.Append(ReadRectItem(child)); });
  ReadChildren(element, "line",
               [&](const TiXmlElement* child) { list.Append(ReadLineItem(child)); });
}

void ReadAnimateItems(const TiXmlElement* element, omDisplayList& list) {
  if (!element) return;
  ReadChildren(element, "animateitem",
               [&](const TiXmlElement* child) { list.Append(ReadAnimateItem(child)); });
}

void ReadEventItems(const TiXmlElement* element, omDisplayEventList& list) {
  if (!element) return;
  ReadChildren(element, "eventitem",
               [&](const TiXmlElement* child) { list.Append(ReadEventItem(child)); });
}

}  // namespace om
