// omStyle, the look of one kind of window as one `window` element of the
// skin describes it: the display items that paint it, its animations, its
// event items and the settings blocks of its control. The skin administrator
// keeps the masters by name; every skin object works on its own deep copy
// (Clone) and reads the fields directly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "drawing/items/display_list.h"
#include "drawing/items/event_item.h"
#include "drawing/styles/list_settings.h"
#include "drawing/styles/settings.h"

class TiXmlElement;

class omStyle {
 public:
  // Finds an already registered master by name, to inherit from.
  using StyleLookup = std::function<const omStyle*(const std::string& name)>;

  omStyle() = default;
  omStyle(const omStyle&) = default;  // deep: lists and blocks copy themselves
  omStyle& operator=(const omStyle&) = default;
  virtual ~omStyle() = default;

  // Reads a `window` element into a new master; reading never fails.
  static std::unique_ptr<omStyle> CreateFromXml(const TiXmlElement* element,
                                                const StyleLookup& lookup);
  void ReadXml(const TiXmlElement* element, const StyleLookup& lookup);
  // A deep copy that the caller owns.
  std::unique_ptr<omStyle> Clone() const { return std::make_unique<omStyle>(*this); }

  // Recolours the master's own colours: the background colour of its
  // property block and every display item.
  void AdjustColors(int hue, int saturation, int lightness);

  const std::string& name() const { return name_; }

  std::optional<StyleProperty> property;
  std::optional<StyleDialogInfo> dialoginfo;
  std::optional<StyleButtonInfo> buttoninfo;
  std::optional<StyleEditInfo> editinfo;
  std::optional<StyleWindowRegion> windowregion;
  std::optional<StyleSysMenu> sysmenu;
  std::optional<StyleScrollInfo> scrollinfo;
  std::optional<StyleProgressInfo> progressinfo;
  std::optional<StyleGroupBoxInfo> groupboxinfo;
  std::optional<StyleMenuInfo> menuinfo;
  std::optional<StyleComboBoxInfo> comboboxinfo;
  std::optional<StyleTabCtrlInfo> tabctrlinfo;
  std::optional<StyleListBoxInfo> listboxinfo;
  std::optional<StyleTreeCtrlInfo> treectrlinfo;
  std::optional<StyleListCtrlInfo> listctrlinfo;
  omDisplayList items;       // image, text, rect and line items, sorted by index
  omDisplayList animations;  // animate items, in reading order
  omDisplayEventList eventItems;

 private:
  std::string name_;
};
