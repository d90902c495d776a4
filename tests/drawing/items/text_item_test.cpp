// Text items and rich-text markup, compared with the same runs drawn by
// hand with GDI.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "drawing/items/text_item.h"
#include "host_test.h"
#include "image_files.h"
#include "platform/handles.h"

namespace ormelle::test {
namespace {

// Paints markup through omDisplayText on one canvas and the same runs through plain GDI calls on a
// second one, then requires the two to match pixel for pixel. The fixture owns one font, which the
// items and the hand-drawn runs both start from. ExpectRuns joins the two sides: Item lays out the
// markup for painting and DrawRuns places the expected runs. The tests for colour markers, tab
// splitting and width fitting set up an item themselves and check it directly.
constexpr int kWidth = 240, kHeight = 24;
constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER;

class TextItemTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Zero-filled, so weight, italic, underline and strikeout start neutral. The negative height
    // asks for a character height of 16 pixels rather than a cell height.
    LOGFONTA description{};
    description.lfHeight = -16;
    std::strcpy(description.lfFaceName, "Liberation Sans");
    font_ = std::make_shared<om::UniqueFont>(::CreateFontIndirectA(&description));
  }
  void TearDown() override {
    font_.reset();
    HostTest::TearDown();
  }

  // Layout comes last, after the text, font and format are set, and gives the item the whole
  // canvas. DrawRuns uses the same format and starts from the same area.
  omDisplayText Item(const std::string& text, bool rich) {
    omDisplayText item;
    item.text = text;
    item.isRichText = rich;
    item.font = font_;
    item.format = kFormat;
    item.textColour.currentColor = RGB(0, 0, 0);
    item.Layout({0, 0, kWidth, kHeight});
    return item;
  }

  // One run drawn the way the markup draws it.
  struct Run {
    std::string text;
    int weight = FW_NORMAL;
    COLORREF color = RGB(0, 0, 0);
    int heightChange = 0;
    bool italic = false, underline = false, strike = false;
    COLORREF background = CLR_INVALID;  // drawn opaque over this colour
  };
  // Draws from left to right: x starts at 0 and moves on by the measured width of each run. Where
  // a run is split therefore matters, since every piece is measured and placed separately.
  void DrawRuns(HDC dc, const std::vector<Run>& runs) {
    LOGFONTA base{};
    ::GetObjectA(font_->get(), sizeof base, &base);
    int x = 0;
    ::SetBkMode(dc, TRANSPARENT);
    for (const Run& run : runs) {
      LOGFONTA description = base;
      description.lfWeight = run.weight;
      // Heights are negative, so subtracting enlarges the text: a change of 2 gives -18 and a
      // change of -1 gives -15.
      description.lfHeight -= run.heightChange;
      description.lfItalic = run.italic;
      description.lfUnderline = run.underline;
      description.lfStrikeOut = run.strike;
      om::UniqueFont font(::CreateFontIndirectA(&description));
      // Declared after font and so destroyed before it, while the font handle still exists.
      om::ScopedSelect select(dc, font.get());
      ::SetTextColor(dc, run.color);
      ::SetBkMode(dc, run.background == CLR_INVALID ? TRANSPARENT : OPAQUE);
      if (run.background != CLR_INVALID) ::SetBkColor(dc, run.background);
      // Measured with the run's own font selected, so a bold or larger run pushes the next one
      // further right.
      SIZE size{};
      ::GetTextExtentPoint32A(dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
      RECT area{x, 0, kWidth, kHeight};
      ::DrawTextA(dc, run.text.c_str(), static_cast<int>(run.text.size()), &area, kFormat);
      x += size.cx;
    }
  }
  static bool Same(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (a.At(x, y) != b.At(x, y)) return false;
      }
    }
    return true;
  }
  // The markup is printed on failure, because many calls share one test and a mismatch does not
  // stop the later ones.
  void ExpectRuns(const std::string& markup, const std::vector<Run>& runs) {
    Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight);
    Item(markup, true).Paint(drawn.dc());
    DrawRuns(expected.dc(), runs);
    EXPECT_TRUE(Same(drawn, expected)) << markup;
  }

  om::SharedFont font_;
};

TEST_F(TextItemTest, TagsChangeTheRunsThatFollow) {
  // Bold is a switch, so one closing tag ends two opening ones. BIG, SMALL and FONT SIZE add up
  // instead: after two BIG and one closing tag, y is still 1 larger.
  ExpectRuns("a<B>b</B>c", {{"a"}, {"b", FW_BOLD}, {"c"}});
  ExpectRuns("a<b>b</b>c", {{"a"}, {"b", FW_BOLD}, {"c"}});
  ExpectRuns("<B><B>x</B>y", {{"x", FW_BOLD}, {"y"}});
  ExpectRuns("<BIG><BIG>x</BIG>y", {{"x", FW_NORMAL, 0, 2}, {"y", FW_NORMAL, 0, 1}});
  ExpectRuns("<FONT COLOR=\"#ff0000\" SIZE=\"2\">r</FONT>k",
             {{"r", FW_NORMAL, RGB(255, 0, 0), 2}, {"k"}});
  ExpectRuns("<font junk face=\"Liberation Sans\">z", {{"z"}});
  ExpectRuns("<I>i</I><U>u</U><STRIKE>s</STRIKE>n", {{"i", FW_NORMAL, 0, 0, true},
                                                     {"u", FW_NORMAL, 0, 0, false, true},
                                                     {"s", FW_NORMAL, 0, 0, false, false, true},
                                                     {"n"}});
  ExpectRuns("<SMALL>s</SMALL>n<SMALL><SMALL>t",
             {{"s", FW_NORMAL, 0, -1}, {"n"}, {"t", FW_NORMAL, 0, -2}});
  ExpectRuns("<FONT SIZE=\"2\">a<FONT SIZE=\"2\">b",
             {{"a", FW_NORMAL, 0, 2}, {"b", FW_NORMAL, 0, 4}});
  // A background colour draws opaque; the closing tag ends it and returns
  // every font setting to the item's own, bold included.
  ExpectRuns("<B><FONT BGCOLOR=\"rgb(0,200,0)\" COLOR=\"0000ff\">g</FONT>n",
             {{"g", FW_BOLD, RGB(0, 0, 255), 0, false, false, false, RGB(0, 200, 0)}, {"n"}});
}

TEST_F(TextItemTest, StrayBracketsAreText) {
  // A bracket that opens no known tag becomes a run of its own, and the text behind it starts
  // another. In "<B >x" the space stops the tag from matching, so "B >x" is drawn literally.
  ExpectRuns("x < y", {{"x "}, {"<"}, {" y"}});
  ExpectRuns("<B >x", {{"<"}, {"B >x"}});
  ExpectRuns("<FONT COLOR=\"#ff0000\"", {{"<"}, {"FONT COLOR=\"#ff0000\""}});
  ExpectRuns("<", {{"<"}});
  // The oversized number counts as INT_MIN. The expected height is then -16 - INT_MIN =
  // 2147483632, which still fits a 32-bit LONG.
  ExpectRuns("<FONT SIZE=\"99999999999999\">q", {{"q", FW_NORMAL, 0, INT_MIN}});
}

TEST_F(TextItemTest, HexadecimalColoursPaintTheirColour) {
  Canvas canvas(kWidth, kHeight);
  omDisplayText item = Item("WWWW", false);
  // A COLORREF holds blue in its third byte, so the low 24 bits, FF0000, are pure blue. The top
  // byte FF must not change what is painted.
  item.textColour.currentColor = 0xFFFF0000;  // "#0000ff" keeps its marker
  item.Paint(canvas.dc());
  bool blue = false, black = false;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < 60; ++x) {
      blue |= canvas.At(x, y) == RGB(0, 0, 255);
      black |= canvas.At(x, y) == RGB(0, 0, 0);
    }
  }
  EXPECT_TRUE(blue);
  EXPECT_FALSE(black);
}

TEST_F(TextItemTest, TabSplitDrawsARightAlignedPart) {
  Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight);
  omDisplayText item = Item("Open\tCtrl+O", false);
  item.tabSplit = true;
  item.Paint(drawn.dc());
  om::ScopedSelect select(expected.dc(), font_->get());
  ::SetBkMode(expected.dc(), TRANSPARENT);
  // Both parts use this one full-width area; DT_RIGHT alone moves the second part to the right
  // edge.
  RECT area{0, 0, kWidth, kHeight};
  ::DrawTextA(expected.dc(), "Open", 4, &area, kFormat);
  ::DrawTextA(expected.dc(), "Ctrl+O", 6, &area, kFormat | DT_RIGHT);
  EXPECT_TRUE(Same(drawn, expected));
}

TEST_F(TextItemTest, FitWidthToText) {
  omDisplayText item = Item("", false);
  // Starts from 50 so that the zero width for empty text is a visible change. Both width and w
  // must follow the text.
  item.width = item.w = 50;
  item.FitWidthToText("");
  EXPECT_EQ(item.w, 0);
  item.FitWidthToText("Wide text");
  EXPECT_GT(item.w, 40);
  EXPECT_EQ(item.width, item.w);
}

}  // namespace
}  // namespace ormelle::test
