// The general settings blocks of a style: one plain value per child element
// of a `window` element ("property", "dialoginfo", ...), present in the style
// only when the element (or a style it inherits from) has it. The member
// initialisers are the construction defaults; each Read function reads its
// element over the block: attributes that "reset" take their default when
// absent, those that "keep" leave an inherited value alone.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "drawing/resources/attribute_values.h"
#include "drawing/resources/color.h"

class TiXmlElement;

// "property": the general look of the window.
struct StyleProperty {
  bool selfPaint = false;  // the control's own painting is kept
  // Keyed out of the window's shape; without one no region is built. A
  // clip colour read once is kept by a derived style that gives none.
  std::optional<COLORREF> clipColor;
  AdjustableColor bkColor;
  std::string tooltip;         // "#default": the window's own text
  std::string cursor;          // id of a skin cursor
  std::string scrollbarStyle;  // style of the window's scroll bars
  std::string headerStyle = "headerctrl";
  int width = om::kUnset;  // applied when the skin attaches
  int height = om::kUnset;
  bool transparentBk = false;  // the background comes from the parent
};

// "dialoginfo": frame borders, size limits and caption.
struct StyleDialogInfo {
  int borderTop = 4;
  int borderBottom = 6;
  int borderLeft = 6;
  int borderRight = 6;
  int minWidth = om::kUnset;
  int maxWidth = om::kUnset;
  int minHeight = om::kUnset;
  int maxHeight = om::kUnset;
  int captionHeight = om::kUnset;
  int clientStartY = om::kUnset;
  bool sendSysCommand = false;
  RECT iconRect{8, 8, 24, 24};
  RECT clientAreaBorder{3, 0, 3, 3};  // four widths in a rectangle's fields
};

namespace om {
enum ButtonSubtype : int {
  BUTTON_PUSH = 0,
  BUTTON_CHECKBOX = 1,
  BUTTON_RADIO = 2,
  BUTTON_SPLIT = 3
};
}

// "buttoninfo".
struct StyleButtonInfo {
  int width = om::kUnset;
  int height = om::kUnset;
  om::ButtonSubtype subtype = om::BUTTON_PUSH;
  int splitWidth = -17;
  bool drawFocus = false;
};

// "scrollinfo": the cell grid of the scroll-bar picture, 4 columns (normal,
// hot, pressed, disabled) by 11 rows.
struct StyleScrollInfo {
  static constexpr int kPartCount = 41;

  // Recomputes partRects from the three sizes.
  void ComputePartRects();

  int partWidth = 18;
  int partHeight = 18;
  int interval = 3;
  int splitWidth = 3;
  std::array<RECT, kPartCount> partRects{};
};

// "progressinfo": inner padding of a progress bar.
struct StyleProgressInfo {
  int leftPad = 0;
  int topPad = 0;
};

// "groupboxinfo": where the caption text sits.
struct StyleGroupBoxInfo {
  int textOffsetX = 5;
  int textOffsetY = 0;
};

// "menuinfo": popup menu metrics.
struct StyleMenuInfo {
  int itemHeight = 16;
  int itemWidth = 24;
  int iconX = 5;
  int iconY = 0;
  int separatorHeight = 3;
  int borderWidth = 2;
  int iconWidth = 21;
  std::string font = "default";
  bool multiBackground = false;
};

// "comboboxinfo".
struct StyleComboBoxInfo {
  RECT editMargin{3, 3, 22, 3};  // left, top, right, bottom margins of the edit
  std::string dropListStyle = "scrollbarwindow";
};

// "editinfo": never merged with an inherited block.
struct StyleEditInfo {
  bool useImageBackground = false;
  int marginLeft = 0;
  int marginRight = 0;
  COLORREF textColor = 0;
  COLORREF disabledTextColor = 0x0099A8AC;
  COLORREF readOnlyTextColor = 0;
  std::string font;
};

namespace om {
enum RegionType : int { REGION_CLIPBYCOLOR = 0, REGION_SHAPES = 1 };
enum ShapeType : int { SHAPE_RECTANGLE = 0, SHAPE_ROUNDRECT = 1, SHAPE_ELLIPSE = 2 };
}  // namespace om

// "shape" of a window region.
struct RegionShape {
  om::ShapeType shapeType = om::SHAPE_RECTANGLE;
  int roundWidth = 0, roundHeight = 0;
  int combine = RGN_AND;  // a Windows region combine mode
  int left = om::kUnset, top = om::kUnset, right = om::kUnset, bottom = om::kUnset;
  int width = om::kUnset, height = om::kUnset;
  RECT placedRect{};  // where the shape went when the region was last built
};

// "windowregion": the window's shape.
struct StyleWindowRegion {
  static constexpr int kMaxShapes = 5;
  om::RegionType type = om::REGION_CLIPBYCOLOR;
  std::array<RegionShape, kMaxShapes> shapes{};
  int shapeCount = 0;
};

// "sysbtn": a caption button of a frame.
struct SysButton {
  RECT rect{};
  std::string name;  // "minimise", "maximise" or "close" (any case)
  std::string label;
};

// "sysmenu".
struct StyleSysMenu {
  static constexpr int kMaxButtons = 3;
  int count = 0;
  std::array<SysButton, kMaxButtons> buttons{};
};

namespace om {
void ReadProperty(const TiXmlElement* element, StyleProperty& block);
void ReadDialogInfo(const TiXmlElement* element, StyleDialogInfo& block);
void ReadButtonInfo(const TiXmlElement* element, StyleButtonInfo& block);
void ReadScrollInfo(const TiXmlElement* element, StyleScrollInfo& block);
void ReadProgressInfo(const TiXmlElement* element, StyleProgressInfo& block);
void ReadGroupBoxInfo(const TiXmlElement* element, StyleGroupBoxInfo& block);
void ReadMenuInfo(const TiXmlElement* element, StyleMenuInfo& block);
void ReadComboBoxInfo(const TiXmlElement* element, StyleComboBoxInfo& block);
void ReadEditInfo(const TiXmlElement* element, StyleEditInfo& block);
void ReadWindowRegion(const TiXmlElement* element, StyleWindowRegion& block);
void ReadRegionShape(const TiXmlElement* element, RegionShape& shape);
void ReadSysMenu(const TiXmlElement* element, StyleSysMenu& block);
void ReadSysButton(const TiXmlElement* element, SysButton& button);
}  // namespace om
