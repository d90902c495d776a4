// The syntax of skin attribute values.
#include "drawing/resources/attribute_values.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace ormelle::test {
namespace {

// An element with the attributes given as XML text.
class Element {
 public:
  explicit Element(const std::string& attributes) {
    document_.Parse(("<e " + attributes + "/>").c_str());
  }
  const TiXmlElement* get() const { return document_.FirstChildElement("e"); }

 private:
  // Owns the element that get() returns, so that pointer lasts only as long as this object.
  TiXmlDocument document_;
};

// Expected values carry 0xFF in the top byte, then blue, green and red. Longer text splits into
// thirds that keep their first two digits: 123456789 gives red 12, green 45 and blue 78. Four
// digits read as if filled up with zeros: 1234 gives 12, 34, 00. Characters that are no
// hexadecimal digits count as 0.
TEST(AttributeValuesTest, HexadecimalColours) {
  struct Case {
    const char* text;
    COLORREF value;
  } cases[] = {
      {"336699", 0xFF996633},     {"#336699", 0xFF996633}, {"#1234", 0xFF003412},
      {"#123456789", 0xFF784512}, {"#000000", 0xFF000000}, {"#abc", 0xFF000000},
      {"", 0xFF000000},           {"zz99zz", 0xFF009900},  {"aabbccddeeff", 0xFFEECCAA},
  };
  for (const Case& c : cases) EXPECT_EQ(om::ParseColorString(c.text), c.value) << c.text;
}

// This form sets no marker byte. A component keeps its low eight bits, so 300 gives 44 and -1
// gives 255; missing or unreadable ones count as 0 and those after the third are ignored.
TEST(AttributeValuesTest, RgbColours) {
  struct Case {
    const char* text;
    COLORREF value;
  } cases[] = {
      {"rgb(255, 128, 0)", 0x000080FF},     {"rgb(300,0,0)", 44}, {"RGB(1,2,3)", 0x00030201},
      {"  rgb( 1 , 2 , 3 )  ", 0x00030201}, {"rgb(1,2)", 0x0201}, {"rgb(1,2,3,4,5)", 0x030201},
      {"rgb(-1,x,7)", 0x000700FF},          {"rgb", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(om::ParseColorString(c.text), c.value) << c.text;
  EXPECT_EQ(om::ParseColorString("Rgb(1,2,3)") >> 24, 0xFFu);  // read as hexadecimal
}

TEST(AttributeValuesTest, Booleans) {
  Element e(R"(t="TRUE" f="false" zero="0" no="no" empty="")");
  EXPECT_TRUE(om::ReadBoolAttribute(e.get(), "t", false));
  EXPECT_FALSE(om::ReadBoolAttribute(e.get(), "f", true));
  // Asking with both defaults shows that the text is not read as a value: even "0" and "no" give
  // true when the default is true.
  for (const char* name : {"zero", "no", "empty", "absent"}) {
    EXPECT_TRUE(om::ReadBoolAttribute(e.get(), name, true)) << name;
    EXPECT_FALSE(om::ReadBoolAttribute(e.get(), name, false)) << name;
  }
  EXPECT_TRUE(om::ReadBoolAttribute(nullptr, "t", true));
}

TEST(AttributeValuesTest, IntegersAndCapitals) {
  Element e(R"(a="12px" b=" -7" c="0x10" d="word" e="" f="99999999999" Width="5")");
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "a", 1), 12);
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "b", 1), -7);
  // Reading stops at the x here, while the rectangle fields tested below accept 0x10 as 16.
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "c", 1), 0);
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "d", 1), 1);  // not a number: as if absent
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "e", 1), 1);
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "f", 1), INT_MAX);
  EXPECT_EQ(om::ReadIntAttribute(e.get(), "width", 1), 1);  // names match exactly
}

TEST(AttributeValuesTest, RectanglesAndPoints) {
  Element e(R"(r="5,6,10,20" one="5" hex="0x10,010,-1,2" p="7" bad=",3")");
  RECT rect{8, 8, 24, 24};
  // The four numbers are left, top, width and height, so right is 5 + 10 and bottom 6 + 20.
  EXPECT_TRUE(om::ReadRectAttribute(e.get(), "r", &rect));
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 6);
  EXPECT_EQ(rect.right, 15);
  EXPECT_EQ(rect.bottom, 26);
  rect = {8, 8, 24, 24};
  // The fields missing from "5" keep the numbers in rect, 8, 24 and 24, and the last two then
  // count as width and height: 5 + 24 = 29 and 8 + 24 = 32.
  EXPECT_TRUE(om::ReadRectAttribute(e.get(), "one", &rect));
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 8);
  EXPECT_EQ(rect.right, 29);
  EXPECT_EQ(rect.bottom, 32);
  // 010 is octal 8, and a width of -1 puts the right edge at 16 - 1 = 15.
  EXPECT_TRUE(om::ReadRectAttribute(e.get(), "hex", &rect));
  EXPECT_EQ(rect.left, 16);
  EXPECT_EQ(rect.top, 8);
  EXPECT_EQ(rect.right, 15);
  rect = {1, 2, 3, 4};
  EXPECT_FALSE(om::ReadRectAttribute(e.get(), "absent", &rect));
  EXPECT_EQ(rect.right, 3);
  int a = 1, b = 2;
  EXPECT_TRUE(om::ReadPairAttribute(e.get(), "p", &a, &b));
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(om::ReadPairAttribute(e.get(), "bad", &a, &b));
  EXPECT_EQ(a, 7);
  Element huge(R"(left="2147483647" width="1")");
  om::ReadRectAttributes(huge.get(), &rect);
  EXPECT_EQ(rect.right, INT_MIN);  // the sum wraps around
}

TEST(AttributeValuesTest, ColourAttributesWithoutNamedColours) {
  // The x delimiter is needed because the text contains )" at the end of the rgb value, which
  // would end a plain raw string.
  Element e(R"x(hash="#" one="a" unknown="#nosuch" plain="rgb(1,2,3)")x");
  AdjustableColor record{5, 6, false, true};
  om::ReadColorAttribute(e.get(), "hash", &record);
  om::ReadColorAttribute(e.get(), "one", &record);
  EXPECT_EQ(record.skinColor, 5u);
  om::ReadColorAttribute(e.get(), "unknown", &record);
  EXPECT_EQ(record.skinColor, om::kWhite);
  EXPECT_EQ(record.currentColor, om::kWhite);
  EXPECT_FALSE(record.canAdjust);  // the flags stay
  om::ReadColorAttribute(e.get(), "plain", &record);
  EXPECT_EQ(record.currentColor, 0x030201u);
  // The same unknown name gives white in a record but the bare marker here.
  EXPECT_EQ(om::ReadColorValueAttribute(e.get(), "unknown", 9), om::kHexMarker);
  EXPECT_EQ(om::ReadColorValueAttribute(e.get(), "one", 9), 9u);
}

TEST(AttributeValuesTest, Utf8IsNeverReadPastItsEnd) {
  EXPECT_EQ(om::SkinUtf8ToAnsi("caf\xC3\xA9"), "caf\xE9");
  EXPECT_EQ(om::SkinUtf8ToAnsi("\xE2\x82\xAC"), "\x80");  // the euro sign in code page 1252
  // Truncated sequences and characters beyond the code page.
  for (const std::string& text :
       {std::string("ab\xC3"), std::string("ab\xE2\x82"), std::string("\xF0\x9F\x98\x80"),
        std::string("\xF0\x9F"), std::string("\xE4\xB8\xAD")}) {
    const std::string ansi = om::SkinUtf8ToAnsi(text);
    EXPECT_LE(ansi.size(), text.size());
    EXPECT_NE(ansi.find('?'), std::string::npos) << ansi;
  }
}

TEST(AttributeValuesTest, Keywords) {
  constexpr om::Keyword table[] = {{"left", 0}, {"right", 2}, {"center", 1}};
  // Case is ignored; 9 is no value in the table, so it can come only from the fallback.
  EXPECT_EQ(om::MatchKeyword("RIGHT", table, 9), 2);
  EXPECT_EQ(om::MatchKeyword("middle", table, 9), 9);
  EXPECT_EQ(om::MatchKeyword("", table, 9), 9);
}

}  // namespace
}  // namespace ormelle::test
