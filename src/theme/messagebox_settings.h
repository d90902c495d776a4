// The look of the skinned message box as the skin's `messagebox` element
// describes it: font, button size and spacing, the dialog style, images for
// the four icon kinds and the button and check-box texts. One process-wide
// record, made with its defaults on first use; each theme file that has the
// element overwrites what the element names, and nothing resets it.
//
// The font and images belong to the resource caches, which an unload
// empties: the record keeps their names and the box looks them up each time,
// so that it never meets a freed one.
#pragma once

#include <windows.h>

#include <array>
#include <string>

class TiXmlElement;

namespace om {

// The button and check-box texts, by the index the box uses.
enum MessageBoxCaption : int {
  kCaptionAbort,
  kCaptionCancel,
  kCaptionContinue,
  kCaptionDoNotAskAgain,
  kCaptionDoNotTellAgain,
  kCaptionDoNotShowAgain,
  kCaptionHelp,
  kCaptionIgnore,
  kCaptionIgnoreAll,
  kCaptionNo,
  kCaptionNoToAll,
  kCaptionOk,
  kCaptionReport,
  kCaptionRetry,
  kCaptionSkip,
  kCaptionSkipAll,
  kCaptionTryAgain,
  kCaptionYes,
  kCaptionYesToAll,
  kCaptionCount
};

// The icon kinds that a skin may draw, by the image they take.
enum MessageBoxImage : int {
  kImageInformation,
  kImageWarning,
  kImageError,
  kImageQuestion,
  kImageCount
};

struct MessageBoxSettings {
  std::string fontId;  // empty: no font, the system's box is shown
  // Pixels; 0 keeps each button's own size when bottomSpace is set.
  int buttonWidth = 0;
  int buttonHeight = 0;
  // Pixels, converted from the skin's layout units when read.
  int buttonSpace = 6;
  int verticalSpace = 0;
  int iconSpace = 8;
  int leftSpace = 0;
  int topSpace = 0;
  int bottomSpace = -1;  // pixels from the client bottom to every button's; -1 unset
  std::string dialogStyle;
  std::array<std::string, kImageCount> images;      // names for the image cache
  std::array<std::string, kCaptionCount> captions;  // empty: the built-in text
  int textHeight = 0;
  int averageCharWidth = 2;
};

MessageBoxSettings& GetMessageBoxSettings();
// Reads a `messagebox` element over the record.
void ReadMessageBoxSettings(const TiXmlElement* element, MessageBoxSettings& settings);
// Text height and average letter width of the font.
void MeasureMessageBoxFont(MessageBoxSettings& settings, HFONT font);

// The built-in text of a caption.
const char* DefaultMessageBoxCaption(int index);

}  // namespace om
