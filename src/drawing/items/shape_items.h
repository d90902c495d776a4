// Three kinds of display item: omDisplayImage draws a skin image in one of
// twelve paint modes (stretched, tiled, three- or nine-sliced, placed at a
// side or the centre, or one state's frame of a strip); omDisplayRect draws a
// filled, framed or rounded rectangle or a two-colour gradient; omDisplayLine
// draws a horizontal or vertical line with a pen style, or a gradient band.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "drawing/items/display_item.h"
#include "drawing/resources/color.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"

class omDisplayImage : public omDisplayItem {
 public:
  omDisplayImage() : omDisplayItem(om::ITEM_IMAGE) {}

  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool PaintAlpha(HDC dc) override;

  // Draws the image (or its source part) into the destination by paint mode.
  bool DrawInRect(const RECT& destination, HDC dc, const RECT* source);
  // The same from the item's own source: its rectangle in the file when it
  // has one, else the whole image.
  bool DrawSourceInRect(const RECT& destination, HDC dc) {
    return DrawInRect(destination, dc, useRectInFile ? &rectInFile : nullptr);
  }
  void TileFill(HDC dc, const RECT& destination, const RECT* source);
  // One part of a scroll-bar image.
  void PaintPart(const RECT& part, const RECT& destination, HDC dc);
  void DrawFrame(HDC dc, int frame);
  // Shows the image of that id or path; false (image unchanged) when the
  // cache has none.
  bool SetImage(const std::string& name);
  void FitToImage();
  // rectInFile's size when it is used, else the image's.
  int GetImageWidth();
  int GetImageHeight();

  int leftPart = 0, rightPart = 0, topPart = 0, bottomPart = 0;  // slice sizes
  std::optional<COLORREF> transparentColour;                     // given to an image set later
  std::shared_ptr<omImage> image;                                // shared with the cache
  bool useRectInFile = false;
  bool canAdjust = true;  // given to an image set later
  RECT rectInFile{};
  om::ImagePaintMode paintMode = om::PAINT_NONE;
  bool isGrey = false;  // images set later are fetched grey
  bool autoSize = false;
};

namespace om {
enum GradientMode : int { GRADIENT_HORIZONTAL = 0, GRADIENT_VERTICAL = 1 };
}

class omDisplayRect : public omDisplayItem {
 public:
  omDisplayRect() : omDisplayItem(om::ITEM_RECT) {}

  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool AdjustColor(int hue, int saturation, int lightness) override;
  // Width of extentText in extentFont; 0 without the font.
  int MeasureTextWidth() const;

  int borderWidth = 1;
  int roundWidth = 0, roundHeight = 0;
  bool isGradient = false;
  om::GradientMode gradientMode = om::GRADIENT_HORIZONTAL;
  bool isFilled = true;  // false ("hole"): only the frame band is drawn
  std::string extentText;
  om::SharedFont extentFont;
  AdjustableColor borderColour, fillColour, gradientBegin, gradientEnd;
};

class omDisplayLine : public omDisplayItem {
 public:
  omDisplayLine() : omDisplayItem(om::ITEM_LINE) {}

  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool AdjustColor(int hue, int saturation, int lightness) override;

  AdjustableColor lineColour, gradientBegin, gradientEnd;
  int penStyle = PS_SOLID;  // solid, dash, dot, dash-dot, dash-dot-dot
  bool isGradient = false;
  om::GradientMode direction = om::GRADIENT_HORIZONTAL;
  int penWidth = 1;
};
