/*
 * Turns a message box type, the skin's settings and measured sizes into pixel rectangles, then
 * packs such rectangles into the byte form of a dialog template. LayOutMessageBox works from top
 * to bottom: text and icon first, then the button row, then the check box, widening the box as
 * each part needs it. The box's width must be settled before the buttons are centred, and the
 * lowest control known before the bottom margin is applied. BuildDialogTemplate is a separate step
 * that converts pixels to dialog units through the same base units. Nothing here keeps state
 * between calls.
 */
#include "msgbox/message_box_layout.h"

#include <ormelle.h>

#include <algorithm>
#include <span>

#include "platform/text.h"

namespace om {

namespace {

// caption is an index into MessageBoxMetrics::captionWidths, not a string; id becomes the
// control's id.
struct SetButton {
  int caption;
  int id;
};

// The push buttons of each button set, left to right; the all-buttons of
// the Yes/No sets are added apart.
struct ButtonSet {
  // Only the first count entries are meaningful; the rest are zero-filled and must not be read.
  std::array<SetButton, 3> buttons;
  int count;
  bool hasCancel;
};

// Stands apart from the table because it also serves types whose set number lies past the table's
// end.
constexpr ButtonSet kOkSet = {{{{kCaptionOk, IDOK}}}, 1, false};

// Indexed directly by the type's MB_TYPEMASK bits, so the order is fixed: MB_OK is 0,
// MB_CANCELTRYCONTINUE is 6, and 7 to 9 extend the system's sets. A new set can only go at the
// end.
constexpr std::array<ButtonSet, 10> kButtonSets = {{
    kOkSet,
    {{{{kCaptionOk, IDOK}, {kCaptionCancel, IDCANCEL}}}, 2, true},
    {{{{kCaptionAbort, IDABORT}, {kCaptionRetry, IDRETRY}, {kCaptionIgnore, IDIGNORE}}}, 3, false},
    {{{{kCaptionYes, IDYES}, {kCaptionNo, IDNO}, {kCaptionCancel, IDCANCEL}}}, 3, true},
    {{{{kCaptionYes, IDYES}, {kCaptionNo, IDNO}}}, 2, false},
    {{{{kCaptionRetry, IDRETRY}, {kCaptionCancel, IDCANCEL}}}, 2, true},
    {{{{kCaptionCancel, IDCANCEL}, {kCaptionTryAgain, IDTRYAGAIN}, {kCaptionContinue, IDCONTINUE}}},
     3,
     true},
    {{{{kCaptionContinue, IDCONTINUE}, {kCaptionAbort, IDABORT}}}, 2, false},
    {{{{kCaptionSkip, OMID_SKIP}, {kCaptionSkipAll, OMID_SKIPALL}, {kCaptionCancel, IDCANCEL}}},
     3,
     true},
    {{{{kCaptionIgnore, IDIGNORE},
       {kCaptionIgnoreAll, OMID_IGNOREALL},
       {kCaptionCancel, IDCANCEL}}},
     3,
     true},
}};

constexpr int kTextMargin = 12;
constexpr int kIconMargin = 6;
// A threshold, not a floor: a width of 149 jumps to kNarrowTextWidth, while 150 stays 150.
constexpr int kMinTextWidth = 150;
constexpr int kNarrowTextWidth = 200;
constexpr int kMinTextHeight = 20;
constexpr int kMinBoxHeight = 70;
constexpr int kCheckBoxLeft = 17;
// Sizes from the skin are taken up to this many pixels, which keeps every
// sum of them far from overflowing.
constexpr int kLargestSkinSize = 0x3FFF;
// The widest row of buttons, with the box's margins, that a window holds.
constexpr int kLargestRowWidth = 0x7FFF - 24;

// The buttons of the type, left to right, Help last.
std::vector<SetButton> ButtonsOf(UINT type, bool* hasCancel, bool* okOnly) {
  const UINT set = type & MB_TYPEMASK;
  // Both arms are lvalues of one type, so the reference binds without a copy. The address
  // comparison below depends on that to recognise the fallback.
  const ButtonSet& buttons = set < kButtonSets.size() ? kButtonSets[set] : kOkSet;
  *hasCancel = buttons.hasCancel;
  *okOnly = &buttons == &kOkSet || set == MB_OK;
  const bool yesNo = set == MB_YESNOCANCEL || set == MB_YESNO;
  // Each all-button directly follows its plain one. MB_YESNOCANCEL with both extra bits and
  // MB_HELP gives Yes, Yes to all, No, No to all, Cancel, Help: six buttons, the longest row.
  std::vector<SetButton> result;
  for (int i = 0; i < buttons.count; ++i) {
    const SetButton& button = buttons.buttons[static_cast<size_t>(i)];
    result.push_back(button);
    if (yesNo && button.id == IDYES && (type & OMMB_YESTOALL)) {
      result.push_back({kCaptionYesToAll, OMID_YESTOALL});
    }
    if (yesNo && button.id == IDNO && (type & OMMB_NOTOALL)) {
      result.push_back({kCaptionNoToAll, OMID_NOTOALL});
    }
  }
  if (type & MB_HELP) result.push_back({kCaptionHelp, kHelpId});
  return result;
}

int DefaultNumber(UINT type) {
  const UINT bits = type & MB_DEFMASK;
  // Maps 0x100 to button 2 and 0x500 to button 6; anything else gives button 1. The number counts
  // from 1 and may exceed the row, which the caller corrects.
  return bits >= 0x100 && bits <= 0x500 ? static_cast<int>(bits >> 8) + 1 : 1;
}

// Writes UTF-16 with the low byte first and a closing zero word, so empty text still takes two
// bytes.
void AppendWide(std::vector<uint8_t>& bytes, const std::string& text) {
  const std::wstring wide = AnsiToWide(text);
  for (wchar_t c : wide) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
}

void AppendWord(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void AppendDword(std::vector<uint8_t>& bytes, uint32_t value) {
  AppendWord(bytes, value & 0xFFFF);
  AppendWord(bytes, value >> 16);
}

// Pixels to dialog units.
int16_t UnitsX(long pixels, int baseX) {
  // Four horizontal units make one base width: 100 pixels at base 8 give 50. The 64-bit product
  // cannot overflow, a base of zero counts as 1, and the clamp keeps the result within the
  // template's signed 16-bit field.
  return static_cast<int16_t>(
      std::clamp<long long>(pixels * 4LL / std::max(baseX, 1), -32768, 32767));
}
int16_t UnitsY(long pixels, int baseY) {
  return static_cast<int16_t>(
      std::clamp<long long>(pixels * 8LL / std::max(baseY, 1), -32768, 32767));
}

}  // namespace

int MessageBoxTextLimit(UINT type, int screenWidth, int iconWidth) {
  int limit = screenWidth / 3;
  // A 1920-pixel screen allows 640 pixels, or 596 beside a 32-pixel icon.
  if (type & MB_ICONMASK) limit -= iconWidth + kTextMargin;
  return limit;
}

int MessageBoxButtonWidth(int textWidth, int baseX) {
  // At base 8 the floor is 76 pixels: a 40-pixel caption gets 76, a 70-pixel one gets 90.
  return std::max(textWidth + 20, ::MulDiv(38, baseX, 4));
}

MessageBoxLayout LayOutMessageBox(UINT type, const MessageBoxSettings& settings,
                                  const MessageBoxMetrics& metrics) {
  MessageBoxLayout layout;
  const int buttonHeight = settings.buttonHeight > 0
                               ? std::min(settings.buttonHeight, kLargestSkinSize)
                               : ::MulDiv(12, metrics.baseY, 8);
  const int checkHeight = ::MulDiv(10, metrics.baseY, 8);
  int buttonSpace = std::clamp(settings.buttonSpace, 0, kLargestSkinSize);
  int skinButtonWidth = std::min(settings.buttonWidth, kLargestSkinSize);
  auto textWidthOf = [&](int caption) {
    return MessageBoxButtonWidth(metrics.captionWidths[static_cast<size_t>(caption)],
                                 metrics.baseX);
  };
  // A push button takes the skin's width, but never hides its caption.
  auto widthOf = [&](int caption) {
    // Without a skin width the 76-pixel style floor applies; with one, only the caption's text
    // plus 20 does. A skin width of 50 and a 40-pixel caption give 60.
    const int own = textWidthOf(caption);
    if (skinButtonWidth <= 0) return own;
    const int text = metrics.captionWidths[static_cast<size_t>(caption)] + 20;
    return std::max(skinButtonWidth, text);
  };

  int w = metrics.text.cx;
  int h = metrics.text.cy;
  // The caption is considered before the minimum, so a short title over a short text still ends at
  // the narrow width.
  if (w < metrics.captionWidth) w = metrics.captionWidth + 60;
  if (w < kMinTextWidth) w = kNarrowTextWidth;
  if (h < kMinTextHeight) h = kMinTextHeight;
  // For w = 200 and h = 20 the text spans 12 to 224 across and 12 to 43 down, in a box 224 wide.
  RECT text{kTextMargin, kTextMargin, w + 2 * kTextMargin, h + 23};
  RECT& box = layout.box;
  box = {0, 0, w + 2 * kTextMargin, std::max(h + 23, kMinBoxHeight)};

  // Spaces that would pull one control over another count as none.
  const int leftSpace = std::clamp(settings.leftSpace, 0, kLargestSkinSize);
  const int iconSpace = std::clamp(settings.iconSpace, 0, kLargestSkinSize);
  const int topSpace = std::clamp(settings.topSpace, 0, kLargestSkinSize);
  const int verticalSpace = std::clamp(settings.verticalSpace, 0, kLargestSkinSize);
  if (type & MB_ICONMASK) {
    // With a 32-pixel icon and no skin spaces the text moves right by 38, to start at 50, while
    // the icon's rectangle ends at 40.
    const int shift = kIconMargin + metrics.iconWidth + leftSpace + iconSpace;
    text.left += shift;
    text.right += shift;
    box.right = text.right + kIconMargin;
    layout.icon = RECT{kIconMargin + leftSpace, kIconMargin + topSpace,
                       8 + leftSpace + metrics.iconWidth, 8 + topSpace + metrics.iconHeight};
  }
  layout.text = text;
  ::OffsetRect(&layout.text, 0, topSpace);

  const std::vector<SetButton> buttons = ButtonsOf(type, &layout.hasCancel, &layout.okOnly);
  const int n = static_cast<int>(buttons.size());
  // Both lambdas capture by reference, so calling this again after buttonSpace or skinButtonWidth
  // changes measures the new row. The sum is 64-bit.
  const auto rowWidthOf = [&] {
    long long width = static_cast<long long>(n - 1) * buttonSpace;
    for (const SetButton& button : buttons) width += widthOf(button.caption);
    return width;
  };
  long long rowWidth = rowWidthOf();
  // A row wider than a window can be loses the skin's spaces and widths
  // before its buttons would lie beyond the box.
  if (n > 0 && rowWidth > kLargestRowWidth) {
    buttonSpace = 0;
    if (skinButtonWidth > 0) skinButtonWidth = std::max(kLargestRowWidth / n, 1);
    rowWidth = rowWidthOf();
  }
  const int W = static_cast<int>(std::clamp<long long>(rowWidth, 0, 0x7FFF));
  int defaultNumber = DefaultNumber(type);
  // A default beyond the row falls back to the first button, so exactly one button is marked and
  // defaultId is always set.
  if (defaultNumber > n) defaultNumber = 1;

  int checkWidth = 0;
  // At most one check box is shown; when several bits are set, the first match in this order wins.
  if (type & OMMB_DONTASKAGAIN) {
    layout.checkKind = OMMB_DONTASKAGAIN;
    layout.checkCaption = kCaptionDoNotAskAgain;
  } else if (type & OMMB_DONTTELLAGAIN) {
    layout.checkKind = OMMB_DONTTELLAGAIN;
    layout.checkCaption = kCaptionDoNotTellAgain;
  } else if (type & OMMB_DONTSHOWAGAIN) {
    layout.checkKind = OMMB_DONTSHOWAGAIN;
    layout.checkCaption = kCaptionDoNotShowAgain;
  }
  // The extra checkHeight leaves room for the tick square beside the caption.
  if (layout.checkKind) checkWidth = textWidthOf(layout.checkCaption) + checkHeight;

  // Below the text where topSpace moved it, so that the two never meet.
  int rowTop = std::max(text.bottom, layout.text.bottom);
  if (layout.icon) rowTop = std::max<int>(rowTop, layout.icon->bottom) + 9;
  // These 5 pixels absorb a buttonShift of -5: the buttons then touch the text's bottom edge but
  // do not cover it.
  rowTop += 5;
  RECT row{0, rowTop, W, rowTop + buttonHeight};

  // The 6 pixels outlast a buttonShift of +5, leaving one pixel below the buttons.
  box.bottom = row.bottom + 6 + verticalSpace;
  if (W + 24 >= box.right) box.right = W + 24;
  if (box.right < checkWidth) box.right = checkWidth + 12;

  // Centres on the width reached so far; the later widening for the check box moves only the box's
  // right edge.
  int x = (box.right - W) / 2;
  const int y = row.top + verticalSpace + metrics.buttonShift;
  for (int i = 0; i < n; ++i) {
    const SetButton& button = buttons[static_cast<size_t>(i)];
    const int width = widthOf(button.caption);
    const bool isDefault = i + 1 == defaultNumber;
    layout.buttons.push_back(
        {button.id, button.caption, {x, y, x + width, y + buttonHeight}, isDefault});
    if (isDefault) layout.defaultId = button.id;
    x += width + buttonSpace;
  }

  int lowest = y + buttonHeight;
  if (layout.checkKind) {
    const int top = y + buttonHeight + 12;
    layout.checkBox = RECT{kCheckBoxLeft, top, kCheckBoxLeft + checkWidth, top + checkHeight};
    row.bottom = layout.checkBox->bottom;
    box.bottom = layout.checkBox->bottom + 6;
    box.right = std::max<LONG>(box.right, kCheckBoxLeft + checkWidth);
    lowest = layout.checkBox->bottom;
  }
  if (row.bottom >= box.bottom) box.bottom = row.bottom + 12;
  if (box.right < W + 12) box.right = W + 12;
  // A negative bottomSpace keeps the height computed above, while zero or more replaces it. With
  // bottomSpace 10 and a border of 4 the box ends 6 pixels below the lowest control.
  if (settings.bottomSpace >= 0) {
    // The frame's border lies within the distance; a smaller distance than
    // the border leaves the lowest row on the border's edge.
    const int margin = std::max(
        std::min(settings.bottomSpace, kLargestSkinSize) - std::max(metrics.frameBorderBottom, 0),
        0);
    box.bottom = lowest + margin;
  }
  return layout;
}

// The field order is that of DLGTEMPLATE and DLGITEMTEMPLATE. No font data follows the title, so
// style must not contain DS_SETFONT, or the items would be misread. box must start at (0, 0),
// since its right and bottom are taken as width and height.
std::vector<uint8_t> BuildDialogTemplate(DWORD style, const RECT& box, const std::string& title,
                                         const std::vector<DialogItem>& items, int baseX,
                                         int baseY) {
  std::vector<uint8_t> bytes;
  AppendDword(bytes, style);
  AppendDword(bytes, 0);
  AppendWord(bytes, static_cast<uint32_t>(items.size()));
  AppendWord(bytes, 0);
  AppendWord(bytes, 0);
  AppendWord(bytes, static_cast<uint16_t>(UnitsX(box.right, baseX)));
  AppendWord(bytes, static_cast<uint16_t>(UnitsY(box.bottom, baseY)));
  AppendWord(bytes, 0);  // no menu
  AppendWord(bytes, 0);  // the dialog class
  AppendWide(bytes, title.substr(0, 1023));
  for (const DialogItem& item : items) {
    while (bytes.size() % 4) bytes.push_back(0);
    AppendDword(bytes, item.style);
    AppendDword(bytes, 0);
    AppendWord(bytes, static_cast<uint16_t>(UnitsX(item.rect.left, baseX)));
    AppendWord(bytes, static_cast<uint16_t>(UnitsY(item.rect.top, baseY)));
    AppendWord(bytes, static_cast<uint16_t>(UnitsX(item.rect.right - item.rect.left, baseX)));
    AppendWord(bytes, static_cast<uint16_t>(UnitsY(item.rect.bottom - item.rect.top, baseY)));
    AppendWord(bytes, item.id);
    // 0xFFFF announces that the next word is a predefined class atom rather than the start of a
    // class name.
    AppendWord(bytes, 0xFFFF);
    AppendWord(bytes, item.classAtom);
    AppendWide(bytes, item.text);
    AppendWord(bytes, 0);  // no creation data
  }
  return bytes;
}

}  // namespace om
