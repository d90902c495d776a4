// The arithmetic of the skinned message box, apart from any window: which
// buttons a type asks for, where text, icon, buttons and check box go, and
// the in-memory dialog template that creates the box. The caller measures
// (fonts, system metrics, dialog base units) and passes the numbers in.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "theme/messagebox_settings.h"

namespace om {

// Control ids of the box beyond the buttons' result ids.
inline constexpr int kIconId = 1000;
inline constexpr int kTextId = 1001;
inline constexpr int kHelpId = 300;
inline constexpr int kCheckBoxId = 5555;

// What the caller measured.
struct MessageBoxMetrics {
  int baseX = 8;  // dialog base units (GetDialogBaseUnits)
  int baseY = 16;
  int iconWidth = 32;  // SM_CXICON, SM_CYICON
  int iconHeight = 32;
  int buttonShift = 0;  // -5 from Vista on, +5 on themed XP, else 0
  // The bottom border of the skin's frame, which lies over the box's
  // client area below its controls.
  int frameBorderBottom = 0;
  SIZE text{};           // the message text, word-wrapped within TextWidthLimit
  int captionWidth = 0;  // the title on one line
  std::array<int, kCaptionCount> captionWidths{};  // each caption's text width
};

struct MessageBoxButton {
  int id;
  int caption;
  RECT rect;
  bool isDefault;
};

// Every size comes from the skin and can be anything: the controls are
// stacked so that none covers another and all lie inside the box. The skin's
// button size applies to every push button (widened to its caption's text),
// and bottomSpace is the distance from the box's bottom edge, its frame's
// border included, to the lowest row: the buttons, or the check box under
// them.
struct MessageBoxLayout {
  RECT box{};  // client size of the box, pixels from (0, 0)
  RECT text{};
  std::optional<RECT> icon;
  std::vector<MessageBoxButton> buttons;  // the set, then Help
  std::optional<RECT> checkBox;
  int checkKind = 0;     // 0, or the bit of OMMB_DONT... the check box adds
  int checkCaption = 0;  // caption index of the check box
  bool hasCancel = false;
  bool okOnly = false;
  int defaultId = 0;
};

// The width that the message text may take, given the screen width.
int MessageBoxTextLimit(UINT type, int screenWidth, int iconWidth);
// The width of a button that bears a caption of that text width.
int MessageBoxButtonWidth(int textWidth, int baseX);
MessageBoxLayout LayOutMessageBox(UINT type, const MessageBoxSettings& settings,
                                  const MessageBoxMetrics& metrics);

// One control of the template, in pixels; converted to dialog units.
struct DialogItem {
  DWORD style;
  RECT rect;
  WORD id;
  WORD classAtom;  // 0x80 button, 0x82 static
  std::string text;
};

// The dialog template's bytes (header, title and items, each item on a
// four-byte boundary); the title is cut to 1023 bytes.
std::vector<uint8_t> BuildDialogTemplate(DWORD style, const RECT& box, const std::string& title,
                                         const std::vector<DialogItem>& items, int baseX,
                                         int baseY);

}  // namespace om
