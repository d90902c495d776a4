// omDisplayText draws a text in its rectangle: the window's own text or a
// fixed content, in a skin font and colour, with a DrawText format; it can
// split at a tab into a left and a right-aligned part (menu shortcuts), size
// itself to its text, or read its text as rich-text markup: tags that change
// weight, slant, underline, strike-out, size, face and colours run by run.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "drawing/items/display_item.h"
#include "drawing/resources/color.h"
#include "drawing/resources/gdi_admin.h"

class omDisplayText : public omDisplayItem {
 public:
  // DT_EDITCONTROL | DT_WORDBREAK | DT_VCENTER.
  static constexpr UINT kDefaultFormat = 0x2014;

  omDisplayText();

  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool AdjustColor(int hue, int saturation, int lightness) override;

  void DrawRichText(HDC dc, const RECT& rect);
  // The width offset and w become the text's single-line width.
  void FitWidthToText(const std::string& text);
  // Whether its own font makes the single-line text wider than its
  // rectangle (rich and multi-line texts never count).
  bool Overflows(HDC dc);

  AdjustableColor textColour;
  om::SharedFont font;
  UINT format = kDefaultFormat;
  // The format a window of its own rules draws with in place of format
  // (a static's alignment, wrapping and prefix rule); unset: format.
  std::optional<UINT> windowFormat;
  bool alignGiven = false;  // the skin named a horizontal alignment
  std::string text;
  bool tabSplit = false;  // the part after the first tab is right-aligned
  bool autoSize = false;
  bool useDefaultContent = true;  // shows the skinned window's text
  bool isRichText = false;
  // Not owned; set only for the length of one paint: the text is drawn in
  // this font instead of its own (the font a control measured its room
  // with).
  HFONT fittingFont = nullptr;
};
