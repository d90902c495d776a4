#include "drawing/resources/color.h"

// Placeholder until the colour adjustment is written.
namespace om {
namespace {
AdjustmentParameters g_parameters;
}
const AdjustmentParameters& CurrentAdjustment() {
  return g_parameters;
}
void PrepareAdjustment(int, int, int) {}
void SetLightnessBlend(int) {}
uint32_t AdjustColorValue(COLORREF color) {
  return SwapRedBlue(color) & 0x00FFFFFF;
}
void AdjustColorRecord(int, int, int, AdjustableColor&) {}
Hsv RgbToHsv(uint32_t) {
  return {0, 0, 0};
}
uint32_t HsvToRgb(int, int, int) {
  return 0;
}
}  // namespace om
