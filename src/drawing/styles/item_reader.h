// Readers of the item elements of a skin: "image", "text", "rect", "line",
// "animateitem", "progressitem" and "eventitem", with the attributes common
// to every item. Each element always makes a new item, so an absent
// attribute simply gives the kind's default. Reading never fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "drawing/items/display_list.h"
#include "drawing/items/event_item.h"
#include "drawing/items/progress_items.h"
#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"

class TiXmlElement;

namespace om {

// The "state" keywords ("normal|over", "all", ...) as an ItemStateFlags mask.
uint32_t ParseStateMask(std::string_view text);
// The offsets, index, id, relative placement, visibility and state.
void ReadCommonAttributes(const TiXmlElement* element, omDisplayItem& item);

// Every "image", then "text", "rect" and "line" child, each kind in document
// order; 3in and 4in images become one item per state.
void ReadDisplayItems(const TiXmlElement* element, omDisplayList& list);
void ReadAnimateItems(const TiXmlElement* element, omDisplayList& list);
void ReadEventItems(const TiXmlElement* element, omDisplayEventList& list);

std::unique_ptr<omDisplayImage> ReadImageItem(const TiXmlElement* element);
std::unique_ptr<omDisplayText> ReadTextItem(const TiXmlElement* element);
std::unique_ptr<omDisplayRect> ReadRectItem(const TiXmlElement* element);
std::unique_ptr<omDisplayLine> ReadLineItem(const TiXmlElement* element);
std::unique_ptr<omDisplayAnimateItem> ReadAnimateItem(const TiXmlElement* element);
std::unique_ptr<omDisplayProgressItem> ReadProgressItem(const TiXmlElement* element);
std::unique_ptr<omDisplayEventItem> ReadEventItem(const TiXmlElement* element);

}  // namespace om
