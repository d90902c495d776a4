/*
 * Converts colours between RGB and HSV and applies one skin-wide hue, saturation and lightness
 * change to single colours and to colour records. PrepareAdjustment stores the triple in
 * g_parameters and AdjustColorValue reads it back from there, so it must run before a series of
 * conversions. A colour is first scaled around its luma, then shifted in hue through HSV, then
 * blended towards white or black. AdjustColorRecord swaps the result back to the stored layout.
 */
#include "drawing/resources/color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace om {

namespace {

// The process-wide parameters of the adjustment, set by PrepareAdjustment.
// Every user prepares them right before its own conversions.
struct AdjustmentParameters {
  int hueShift = 0;
  int saturation = 100;
  int lightness = 0;
  int saturationFactor = 1024;  // saturation * 1024 / 100
  uint8_t blendRed = 0, blendGreen = 0, blendBlue = 0;
  uint8_t blendAlpha = 0;
};

AdjustmentParameters g_parameters;

constexpr int Red(uint32_t working) {
  return static_cast<int>((working >> 16) & 0xFF);
}
constexpr int Green(uint32_t working) {
  return static_cast<int>((working >> 8) & 0xFF);
}
constexpr int Blue(uint32_t working) {
  return static_cast<int>(working & 0xFF);
}

// Hue brought into 0..360, where 360 stands for 0.
int WrapHue(int hue) {
  // 64-bit, so that hue shifts near the int limits do not overflow.
  const long long h = hue;
  // -1 gives 359 and -360 gives 0. A negative hue must not reach HsvToRgb, whose switch would
  // answer black.
  if (h < 0) return static_cast<int>(359 - ((-h - 1) % 360));
  // 361 gives 1 and 720 gives 360, which HsvToRgb takes modulo 360 as 0.
  if (h > 360) return static_cast<int>(((h - 361) % 360) + 1);
  return hue;
}

// 255 x a component in 0..1, truncated and kept in 8 bits.
uint32_t ComponentByte(double component) {
  return static_cast<uint32_t>(static_cast<long long>(255.0 * component)) & 0xFF;
}

}  // namespace

void SetLightnessBlend(int lightness) {
  const uint8_t blend = lightness > 0 ? 255 : 0;
  g_parameters.blendRed = g_parameters.blendGreen = g_parameters.blendBlue = blend;
  const long long magnitude = std::llabs(static_cast<long long>(lightness));
  // 50 gives 127 and 100 gives 255, the largest weight 8 bits hold.
  g_parameters.blendAlpha = static_cast<uint8_t>(magnitude * 255 / 100);
}

void PrepareAdjustment(int hue, int saturation, int lightness) {
  g_parameters.hueShift = hue;
  g_parameters.saturation = saturation;
  g_parameters.lightness = lightness;
  g_parameters.saturationFactor = static_cast<int>(static_cast<long long>(saturation) * 1024 / 100);
  if (lightness == 0) {
    // Zero alpha alone turns the blend off; the target colour may be left from an earlier call.
    g_parameters.blendAlpha = 0;
  } else {
    SetLightnessBlend(lightness);
  }
}

// Truncates to whole degrees and percents, so a round trip can lose a little: 0xFF8000 becomes 30,
// 100, 100 and comes back as 0xFF7F00.
Hsv RgbToHsv(uint32_t color) {
  const double r = Red(color) / 255.0;
  const double g = Green(color) / 255.0;
  const double b = Blue(color) / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  Hsv hsv{0, 0, static_cast<int>(max * 100)};
  // Black and greys have no hue, and going on would divide by zero.
  if (max == 0 || max == min) return hsv;
  const double d = max - min;
  hsv.saturation = static_cast<int>(d / max * 100);
  double sector;
  if (r == max) {
    sector = (g - b) / d;
  } else if (g == max) {
    sector = 2 + (b - r) / d;
  } else {
    sector = 4 + (r - g) / d;
  }
  double hue = sector * 60;
  // Reds that lean towards blue give a negative sector; -0.5 becomes -30 and then 330.
  if (hue < 0) hue += 360;
  hsv.hue = static_cast<int>(hue);
  return hsv;
}

uint32_t HsvToRgb(int hue, int saturation, int value) {
  const double s = saturation / 100.0;
  const double v = value / 100.0;
  double r, g, b;
  if (s == 0) {
    r = g = b = v;
  } else {
    const double h = (hue % 360) / 60.0;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i)) {
      case 0:
        r = v, g = t, b = p;
        break;
      case 1:
        r = q, g = v, b = p;
        break;
      case 2:
        r = p, g = v, b = t;
        break;
      case 3:
        r = p, g = q, b = v;
        break;
      case 4:
        r = t, g = p, b = v;
        break;
      case 5:
        r = v, g = p, b = q;
        break;
      default:
        r = g = b = 0;
        break;
    }
  }
  return (ComponentByte(r) << 16) | (ComponentByte(g) << 8) | ComponentByte(b);
}

uint32_t AdjustColorValue(COLORREF color) {
  const AdjustmentParameters& p = g_parameters;
  const int r = static_cast<int>(color & 0xFF);
  const int g = static_cast<int>((color >> 8) & 0xFF);
  const int b = static_cast<int>((color >> 16) & 0xFF);
  // The weights add up to 65536, so white keeps a luma of 255.
  const int luma = ((r * 19595 + g * 38470 + b * 7471) >> 16) & 0xFF;
  const auto saturate = [&](int c) {
    // A factor of 1024 returns the component unchanged and 0 returns the luma, a grey. Factors
    // above 1024 can leave 0..255, hence the clamp.
    const long long scaled = (static_cast<long long>(c - luma) * p.saturationFactor +
                              static_cast<long long>(luma) * 1024) >>
                             10;
    return static_cast<uint32_t>(std::clamp<long long>(scaled, 0, 255));
  };
  const uint32_t saturated = (saturate(r) << 16) | (saturate(g) << 8) | saturate(b);
  const Hsv hsv = RgbToHsv(saturated);
  uint32_t result =
      HsvToRgb(WrapHue(static_cast<int>(std::clamp<long long>(
                   static_cast<long long>(hsv.hue) + p.hueShift, INT32_MIN, INT32_MAX))),
               hsv.saturation, hsv.value);
  if (p.blendAlpha != 0) {
    const uint32_t a = p.blendAlpha;
    const auto blend = [&](uint32_t component, uint32_t target) {
      // The shift divides by 256, not 255, so white blended towards white comes out as 254.
      return (target * a + component * (255 - a)) >> 8;
    };
    result = 0xFF000000u | (blend(static_cast<uint32_t>(Red(result)), p.blendRed) << 16) |
             (blend(static_cast<uint32_t>(Green(result)), p.blendGreen) << 8) |
             blend(static_cast<uint32_t>(Blue(result)), p.blendBlue);
  }
  return result;
}

void AdjustColorRecord(int hue, int saturation, int lightness, AdjustableColor& record) {
  if (!record.canAdjust) return;
  if (record.onlyBlackWhite) {
    if (lightness > 0) {
      record.currentColor = 0;
    } else if (lightness < 0) {
      record.currentColor = kWhite;
    } else {
      // At value 1 the components are at most 2. Hue 120 at full saturation weighs to 1 and gives
      // white; hue 0 weighs to 0, wraps to 255 in the test and gives black.
      const uint32_t rgb = HsvToRgb(WrapHue(hue), saturation, 1);
      const uint32_t y =
          (static_cast<uint32_t>(Green(rgb)) * 601 + static_cast<uint32_t>(Red(rgb)) * 306 +
           static_cast<uint32_t>(Blue(rgb)) * 117) >>
          10;
      record.currentColor = static_cast<uint8_t>(y - 1) <= 123 ? kWhite : 0;
    }
    return;
  }
  PrepareAdjustment(hue, saturation, lightness);
  // The neutral triple restores the skin colour exactly, marker byte included, without the
  // rounding of the HSV trip.
  if (IsNeutralAdjustment(hue, saturation, lightness)) {
    record.currentColor = record.skinColor;
    return;
  }
  record.currentColor = SwapRedBlue(AdjustColorValue(record.skinColor)) & 0x00FFFFFF;
}

}  // namespace om
