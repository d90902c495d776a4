// The hue, saturation and lightness adjustment of single colours.
#include "drawing/resources/color.h"

#include <gtest/gtest.h>

namespace ormelle::test {
namespace {

AdjustableColor Record(COLORREF color, bool canAdjust = true, bool blackWhite = false) {
  return {color, color, canAdjust, blackWhite};
}

COLORREF Adjusted(COLORREF color, int hue, int saturation, int lightness) {
  AdjustableColor record = Record(color);
  om::AdjustColorRecord(hue, saturation, lightness, record);
  return record.currentColor;
}

// The neutral triple is hue 0, saturation 100, lightness 0. It returns the colour untouched, top
// byte included; a change of 1 in lightness is enough to lose that byte.
TEST(ColorTest, NeutralKeepsTheMarkerAndAnyOtherTripleClearsIt) {
  EXPECT_EQ(Adjusted(0xFF996633, 0, 100, 0), 0xFF996633u);
  EXPECT_EQ(Adjusted(0xFF996633, 10, 100, 0) >> 24, 0u);
  EXPECT_EQ(Adjusted(0xFF996633, 0, 100, 1) >> 24, 0u);
}

TEST(ColorTest, SaturationZeroGivesGrey) {
  // Luma of (200, 100, 50) is 124; the value passes through whole percents
  // (48) on its way back, which gives 122.
  EXPECT_EQ(Adjusted(RGB(200, 100, 50), 0, 0, 0), RGB(122, 122, 122));
  // The same path takes luma 225 to 88 percent and back to 224. The hue of 77 leaves no trace,
  // since a grey has no hue.
  EXPECT_EQ(Adjusted(RGB(255, 255, 0), 77, 0, 0), RGB(224, 224, 224));
}

TEST(ColorTest, FullLightnessGives254AndMinusFullGivesBlack) {
  EXPECT_EQ(Adjusted(RGB(10, 80, 200), 0, 100, 100), RGB(254, 254, 254));
  EXPECT_EQ(Adjusted(RGB(10, 80, 200), 0, 100, -100), RGB(0, 0, 0));
}

TEST(ColorTest, HueShiftsWrapAroundTheCircle) {
  const COLORREF color = RGB(200, 60, 20);
  // Lightness 1 keeps the right side from being the neutral triple, which would skip the
  // conversion that the left side goes through.
  EXPECT_EQ(Adjusted(color, 360, 100, 1), Adjusted(color, 0, 100, 1));
  EXPECT_EQ(Adjusted(color, -30, 100, 0), Adjusted(color, 330, 100, 0));
  EXPECT_EQ(Adjusted(color, 720 + 45, 100, 0), Adjusted(color, 45, 100, 0));
  // Extreme shifts still land on the circle.
  EXPECT_EQ(Adjusted(color, INT_MIN, 100, 0) >> 24, 0u);
  EXPECT_EQ(Adjusted(color, INT_MAX, 100, 0) >> 24, 0u);
}

TEST(ColorTest, ShiftingRedByAThirdGivesGreen) {
  EXPECT_EQ(Adjusted(RGB(255, 0, 0), 120, 100, 0), RGB(0, 255, 0));
}

TEST(ColorTest, RecordsThatCannotAdjustKeepTheirColour) {
  AdjustableColor record = Record(0xFF123456, false);
  // The current colour differs from the skin colour, so this also shows that the record is left
  // alone and not reset to 0x123456.
  record.currentColor = 0x00ABCDEF;
  om::AdjustColorRecord(100, 50, 50, record);
  EXPECT_EQ(record.currentColor, 0x00ABCDEFu);
}

TEST(ColorTest, BlackOrWhiteRecords) {
  const auto blackWhite = [](int hue, int saturation, int lightness) {
    AdjustableColor record = Record(RGB(1, 2, 3), true, true);
    om::AdjustColorRecord(hue, saturation, lightness, record);
    return record.currentColor;
  };
  EXPECT_EQ(blackWhite(0, 100, 10), 0u);
  EXPECT_EQ(blackWhite(0, 100, -10), om::kWhite);
  // With lightness 0 the hue decides: 24 to 192 inclusive gives white, while 23 and 193 give
  // black.
  for (int hue = 0; hue < 360; ++hue) {
    const bool white = hue >= 24 && hue <= 192;
    EXPECT_EQ(blackWhite(hue, 100, 0), white ? om::kWhite : 0u) << "hue " << hue;
  }
}

TEST(ColorTest, HsvConversions) {
  struct Case {
    // Red is in the high byte here, the reverse of COLORREF: 0xFF0000 has hue 0 and 0x0000FF hue
    // 240. Saturation and value are whole percents, so 0x80, 128 of 255, gives 50.
    uint32_t working;
    om::Hsv hsv;
  } cases[] = {
      {0x000000, {0, 0, 0}},       {0xFFFFFF, {0, 0, 100}},     {0xFF0000, {0, 100, 100}},
      {0x00FF00, {120, 100, 100}}, {0x0000FF, {240, 100, 100}}, {0x808000, {60, 100, 50}},
      {0xFF00FF, {300, 100, 100}},
  };
  for (const Case& c : cases) {
    const om::Hsv hsv = om::RgbToHsv(c.working);
    EXPECT_EQ(hsv.hue, c.hsv.hue) << std::hex << c.working;
    EXPECT_EQ(hsv.saturation, c.hsv.saturation) << std::hex << c.working;
    EXPECT_EQ(hsv.value, c.hsv.value) << std::hex << c.working;
  }
  EXPECT_EQ(om::HsvToRgb(240, 100, 100), 0x0000FFu);
  EXPECT_EQ(om::HsvToRgb(0, 0, 100), 0xFFFFFFu);
  EXPECT_EQ(om::HsvToRgb(-60, 100, 100), 0u);  // outside the circle: black
}

}  // namespace
}  // namespace ormelle::test
