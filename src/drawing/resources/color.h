// Colours of the skin and the skin-wide hue, saturation and lightness
// adjustment.
//
// A colour value is laid out like a COLORREF (red in the low byte) plus a
// marker in the top byte: 0xFF for colours written in hexadecimal, 0 for rgb()
// colours and for adjusted ones. GDI reads a top byte of 0xFF as a palette
// index and paints black, so the marker is kept in every stored value and
// dropped by GdiColor() where a colour enters a GDI call.
//
// The adjustment works in a second layout, red in bits 16-23 and blue in bits
// 0-7 (the "working" layout below); the conversions say which one they take.
#pragma once

#include <windows.h>

#include <cstdint>

namespace om {

// White as the hexadecimal form writes it ("ffffff"): the construction value
// of colour records, and a colour like any other. It is never a "none":
// colours that may be absent (keys, the clip colour) are std::optional.
inline constexpr COLORREF kHexWhite = 0xFFFFFFFF;
inline constexpr COLORREF kHexMarker = 0xFF000000;  // also the value of an unknown name
inline constexpr COLORREF kWhite = 0x00FFFFFF;

// The colour as GDI must see it.
constexpr COLORREF GdiColor(COLORREF value) {
  return value & 0x00FFFFFF;
}

// Red and blue exchanged: colour value <-> working layout. The top byte stays.
constexpr uint32_t SwapRedBlue(uint32_t color) {
  return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}

}  // namespace om

// A colour as the skin gives it and as the latest adjustment made it.
struct AdjustableColor {
  COLORREF skinColor = om::kHexWhite;     // never changed by an adjustment
  COLORREF currentColor = om::kHexWhite;  // what painting uses
  bool canAdjust = true;
  bool onlyBlackWhite = false;  // an adjustment makes the colour black or white
};

namespace om {

struct Hsv {
  int hue;         // 0-359
  int saturation;  // 0-100
  int value;       // 0-100
};

inline bool IsNeutralAdjustment(int hue, int saturation, int lightness) {
  return hue == 0 && saturation == 100 && lightness == 0;
}

void PrepareAdjustment(int hue, int saturation, int lightness);
// For a nonzero lightness: blend towards white (positive) or black.
void SetLightnessBlend(int lightness);

// The adjusted colour of a colour value (red in its low byte), in the working
// layout; uses the prepared parameters. The top byte is 0xFF when a lightness
// blend was applied, else 0.
uint32_t AdjustColorValue(COLORREF color);

// Recomputes currentColor from skinColor for the triple.
void AdjustColorRecord(int hue, int saturation, int lightness, AdjustableColor& record);

// Conversions in the working layout.
Hsv RgbToHsv(uint32_t color);
uint32_t HsvToRgb(int hue, int saturation, int value);

}  // namespace om
