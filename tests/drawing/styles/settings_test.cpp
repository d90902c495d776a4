// The settings blocks: defaults, kept values and computed cells.
#include "drawing/styles/settings.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace ormelle::test {
namespace {

// The parsed document is owned by this object and get() points into it, so the pointer dies with
// the Element. The tests pass Element(...).get() straight into a reader: the temporary lives until
// that whole statement ends, and no longer.
class Element {
 public:
  explicit Element(const std::string& xml) { document_.Parse(xml.c_str()); }
  const TiXmlElement* get() const { return document_.RootElement(); }

 private:
  TiXmlDocument document_;
};

// The expected cells step by 10 + 2 = 12 across and 12 + 2 = 14 down, four to a row. Part 20
// starts row 0, part 36 is in row 4 (top 4 x 14 = 56), part 0 in row 5 and part 40 in row 10. Row
// 4 is a pixel narrower (36 + 10 - 1 = 45) and row 9 a pixel shorter (126 + 12 - 1 = 137).
TEST(SettingsTest, ScrollBarCells) {
  StyleScrollInfo info;
  om::ReadScrollInfo(Element(R"(<scrollinfo width="10" height="12" interval="2"/>)").get(), info);
  struct Case {
    int index;
    RECT rect;
  } cases[] = {
      {20, {0, 0, 10, 12}},   {21, {12, 0, 22, 12}},   {36, {0, 56, 9, 68}},
      {0, {0, 70, 10, 82}},   {16, {0, 126, 10, 137}}, {40, {0, 140, 10, 152}},
      {39, {36, 56, 45, 68}},
  };
  for (const Case& c : cases) {
    const RECT& r = info.partRects[static_cast<size_t>(c.index)];
    EXPECT_EQ(r.left, c.rect.left) << c.index;
    EXPECT_EQ(r.top, c.rect.top) << c.index;
    EXPECT_EQ(r.right, c.rect.right) << c.index;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.index;
  }
  // Sizes at the top of the int range must not wrap round: the right edge stops at INT_MAX before
  // the pixel is taken off.
  StyleScrollInfo huge;
  om::ReadScrollInfo(Element(R"(<scrollinfo width="2147483647" interval="2147483647"/>)").get(),
                     huge);
  EXPECT_EQ(huge.partRects[39].right, INT_MAX - 1);  // row 4 ends a pixel early
}

TEST(SettingsTest, PropertyClipColourAndDefaults) {
  // White is a clip colour like any other, in both of its forms; a name that
  // no colour has gives black in the hexadecimal form.
  const struct {
    const char* xml;
    COLORREF clip;
  } cases[] = {
      {R"(<property clipcolor="#nosuch"/>)", 0xFF000000u},
      {R"(<property clipcolor="ffffff"/>)", 0xFFFFFFFFu},
      {R"x(<property clipcolor="rgb(255,255,255)"/>)x", 0x00FFFFFFu},
  };
  for (const auto& c : cases) {
    StyleProperty property;
    om::ReadProperty(Element(c.xml).get(), property);
    // Stops the test before an empty clipColor is dereferenced below.
    ASSERT_TRUE(property.clipColor) << c.xml;
    EXPECT_EQ(*property.clipColor, c.clip) << c.xml;
    // A later reading without one keeps it.
    om::ReadProperty(Element("<property/>").get(), property);
    EXPECT_EQ(property.clipColor, c.clip) << c.xml;
  }
  // A lone "f" is no colour, so clipColor stays empty.
  StyleProperty none;
  om::ReadProperty(Element(R"(<property tooltips="#default" clipcolor="f"/>)").get(), none);
  EXPECT_FALSE(none.clipColor);
  EXPECT_EQ(none.tooltip, "#default");
  EXPECT_EQ(none.headerStyle, "headerctrl");
}

TEST(SettingsTest, RegionShapes) {
  StyleWindowRegion region;
  std::string xml = R"(<windowregion type="clipbycolor">)";
  for (int i = 0; i < 7; ++i) xml += R"(<shape type="ellipse" combine="nand" roundsize="4"/>)";
  // Seven shapes are offered and five are kept.
  xml += "</windowregion>";
  om::ReadWindowRegion(Element(xml).get(), region);
  EXPECT_EQ(region.type, om::REGION_CLIPBYCOLOR);
  EXPECT_EQ(region.shapeCount, 5);
  EXPECT_EQ(region.shapes[4].shapeType, om::SHAPE_ELLIPSE);
  EXPECT_EQ(region.shapes[0].combine, RGN_AND);
  EXPECT_EQ(region.shapes[0].roundWidth, 4);
  EXPECT_EQ(region.shapes[0].left, om::kUnset);
  // Reading into the used region resets the type and the count, but the unknown shape type leaves
  // slot 0 as the first reading set it.
  om::ReadWindowRegion(
      Element(R"(<windowregion><shape type="bogus" combine="XOR"/></windowregion>)").get(), region);
  EXPECT_EQ(region.type, om::REGION_SHAPES);
  EXPECT_EQ(region.shapeCount, 1);
  EXPECT_EQ(region.shapes[0].shapeType, om::SHAPE_ELLIPSE);  // kept
  EXPECT_EQ(region.shapes[0].combine, RGN_XOR);
}

TEST(SettingsTest, OtherBlocks) {
  StyleButtonInfo button;
  om::ReadButtonInfo(Element(R"(<buttoninfo subtype="Split"/>)").get(), button);
  EXPECT_EQ(button.subtype, om::BUTTON_SPLIT);
  EXPECT_EQ(button.splitWidth, -17);
  // Unlike a shape type, an unknown subtype falls back to push instead of keeping split.
  om::ReadButtonInfo(Element(R"(<buttoninfo subtype="other"/>)").get(), button);
  EXPECT_EQ(button.subtype, om::BUTTON_PUSH);
  StyleComboBoxInfo combo;
  // The last two numbers are sizes, not edges: right is 3 + 19 = 22 and bottom is 3 + 0 = 3.
  om::ReadComboBoxInfo(Element(R"(<comboboxinfo editmargin="3,3,19,0"/>)").get(), combo);
  EXPECT_EQ(combo.editMargin.right, 22);
  EXPECT_EQ(combo.editMargin.bottom, 3);
  EXPECT_EQ(combo.dropListStyle, "");
  StyleMenuInfo menu;
  om::ReadMenuInfo(Element(R"(<menuinfo font="" height="20"/>)").get(), menu);
  EXPECT_EQ(menu.font, "default");
  EXPECT_EQ(menu.itemHeight, 20);
  StyleSysMenu sysmenu;
  // The fourth button is dropped, and right is left + width = 1 + 5.
  om::ReadSysMenu(
      Element(
          R"(<sysmenu><sysbtn name="close" left="1" width="5"/><sysbtn/><sysbtn/><sysbtn/></sysmenu>)")
          .get(),
      sysmenu);
  EXPECT_EQ(sysmenu.count, 3);
  EXPECT_EQ(sysmenu.buttons[0].name, "close");
  EXPECT_EQ(sysmenu.buttons[0].rect.right, 6);
  EXPECT_EQ(sysmenu.buttons[0].rect.top, om::kUnset);
  StyleGroupBoxInfo group;
  om::ReadGroupBoxInfo(Element("<groupboxinfo/>").get(), group);
  EXPECT_EQ(group.textOffsetX, 5);
}

}  // namespace
}  // namespace ormelle::test
