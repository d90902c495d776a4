#include "drawing/styles/style.h"

#include <tinyxml.h>

#include "drawing/resources/attribute_values.h"
#include "drawing/styles/item_reader.h"

namespace {

// Creates the block when the style has none yet and reads the first child
// element of that name over it.
template <typename Block>
void ReadBlock(const TiXmlElement* window, const char* name, std::optional<Block>& block,
               void (*read)(const TiXmlElement*, Block&)) {
  const TiXmlElement* element = window->FirstChildElement(name);
  if (!element) return;
  if (!block) block.emplace();
  read(element, *block);
}

}  // namespace

std::unique_ptr<omStyle> omStyle::CreateFromXml(const TiXmlElement* element,
                                                const StyleLookup& lookup) {
  if (!element) return nullptr;
  auto style = std::make_unique<omStyle>();
  style->ReadXml(element, lookup);
  return style;
}

void omStyle::ReadXml(const TiXmlElement* window, const StyleLookup& lookup) {
  const std::string parentName = om::GetAttributeText(window, "inherit");
  if (!parentName.empty() && lookup) {
    if (const omStyle* parent = lookup(parentName)) *this = *parent;
  }
  name_ = om::GetAttributeText(window, "name");

  ReadBlock(window, "property", property, om::ReadProperty);
  ReadBlock(window, "dialoginfo", dialoginfo, om::ReadDialogInfo);
  ReadBlock(window, "buttoninfo", buttoninfo, om::ReadButtonInfo);
  ReadBlock(window, "scrollinfo", scrollinfo, om::ReadScrollInfo);
  ReadBlock(window, "progressinfo", progressinfo, om::ReadProgressInfo);
  ReadBlock(window, "groupboxinfo", groupboxinfo, om::ReadGroupBoxInfo);
  ReadBlock(window, "menuinfo", menuinfo, om::ReadMenuInfo);
  ReadBlock(window, "comboboxinfo", comboboxinfo, om::ReadComboBoxInfo);
  if (const TiXmlElement* tabs = window->FirstChildElement("tabctrlinfo")) {
    if (!tabctrlinfo) tabctrlinfo.emplace();
    // The tab block's event items are the `window` element's own.
    om::ReadEventItems(window, tabctrlinfo->eventItems);
    om::ReadTabCtrlInfo(tabs, *tabctrlinfo);
  }
  ReadBlock(window, "listboxinfo", listboxinfo, om::ReadListBoxInfo);
  ReadBlock(window, "treectrlinfo", treectrlinfo, om::ReadTreeCtrlInfo);
  ReadBlock(window, "listctrlinfo", listctrlinfo, om::ReadListCtrlInfo);
  ReadBlock(window, "windowregion", windowregion, om::ReadWindowRegion);
  ReadBlock(window, "sysmenu", sysmenu, om::ReadSysMenu);

  om::ReadDisplayItems(window, items);
  om::ReadAnimateItems(window, animations);
  om::ReadEventItems(window, eventItems);

  // An editinfo block is never merged with an inherited one.
  if (const TiXmlElement* edit = window->FirstChildElement("editinfo")) {
    editinfo.emplace();
    om::ReadEditInfo(edit, *editinfo);
  }
  items.SortByIndex();
}

void omStyle::AdjustColors(int hue, int saturation, int lightness) {
  if (property) om::AdjustColorRecord(hue, saturation, lightness, property->bkColor);
  items.AdjustColor(hue, saturation, lightness);
}
