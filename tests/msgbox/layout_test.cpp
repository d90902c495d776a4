// The message box's layout and template as plain arithmetic.
#include <gtest/gtest.h>
#include <ormelle.h>

#include <cstring>
#include <limits>
#include <vector>

#include "msgbox/message_box_layout.h"

namespace om {
namespace {

// Dialog units of 8 x 16 pixels; every caption 30 pixels wide, so that every
// button has the minimum width of 76.
MessageBoxMetrics Metrics(SIZE text = {40, 13}) {
  MessageBoxMetrics metrics;
  metrics.text = text;
  metrics.captionWidth = 30;
  metrics.captionWidths.fill(30);
  return metrics;
}

struct ButtonCase {
  UINT type;
  std::vector<int> ids;
  int defaultId;
  bool hasCancel;
  bool okOnly;
};

TEST(MessageBoxLayoutTest, ButtonSetsAndDefaults) {
  const ButtonCase cases[] = {
      {MB_OK, {IDOK}, IDOK, false, true},
      {MB_OK | MB_DEFBUTTON4, {IDOK}, IDOK, false, true},
      {MB_OKCANCEL | MB_HELP | MB_DEFBUTTON3, {IDOK, IDCANCEL, kHelpId}, kHelpId, true, false},
      {MB_ABORTRETRYIGNORE | OMMB_YESTOALL, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, false, false},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | OMMB_YESTOALL,
       {IDYES, OMID_YESTOALL, IDNO, IDCANCEL},
       IDNO,
       true,
       false},
      {MB_YESNO | OMMB_NOTOALL | OMMB_YESTOALL,
       {IDYES, OMID_YESTOALL, IDNO, OMID_NOTOALL},
       IDYES,
       false,
       false},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, {IDRETRY, IDCANCEL}, IDCANCEL, true, false},
      {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL, true, false},
      {OMMB_CONTINUEABORT, {IDCONTINUE, IDABORT}, IDCONTINUE, false, false},
      {OMMB_SKIPSKIPALLCANCEL, {OMID_SKIP, OMID_SKIPALL, IDCANCEL}, OMID_SKIP, true, false},
      {OMMB_IGNOREIGNOREALLCANCEL, {IDIGNORE, OMID_IGNOREALL, IDCANCEL}, IDIGNORE, true, false},
      {0xC, {IDOK}, IDOK, false, true},
  };
  for (const ButtonCase& c : cases) {
    const MessageBoxLayout layout = LayOutMessageBox(c.type, MessageBoxSettings{}, Metrics());
    std::vector<int> ids;
    for (const MessageBoxButton& button : layout.buttons) ids.push_back(button.id);
    EXPECT_EQ(ids, c.ids) << std::hex << c.type;
    EXPECT_EQ(layout.defaultId, c.defaultId) << std::hex << c.type;
    EXPECT_EQ(layout.hasCancel, c.hasCancel) << std::hex << c.type;
    EXPECT_EQ(layout.okOnly, c.okOnly) << std::hex << c.type;
  }
}

TEST(MessageBoxLayoutTest, TextAreaRowAndCheckBox) {
  const MessageBoxSettings settings;
  // A short text: 200 wide, at least 20 high; the box at least 70 high.
  MessageBoxLayout layout = LayOutMessageBox(MB_OK, settings, Metrics());
  EXPECT_EQ(layout.text.right - layout.text.left, 212);
  EXPECT_EQ(layout.text.left, 12);
  EXPECT_GE(layout.box.bottom, 70);
  // The row is centred; three buttons 76 wide, 6 apart, make 240.
  layout = LayOutMessageBox(MB_ABORTRETRYIGNORE, settings, Metrics());
  EXPECT_EQ(layout.buttons.back().rect.right - layout.buttons.front().rect.left, 240);
  EXPECT_EQ(layout.buttons[1].rect.left - layout.buttons[0].rect.right, 6);
  EXPECT_EQ(layout.buttons.front().rect.left, (layout.box.right - 240) / 2);

  // A title wider than the text widens the text area by 60.
  MessageBoxMetrics wide = Metrics();
  wide.captionWidth = 300;
  layout = LayOutMessageBox(MB_OK, settings, wide);
  EXPECT_EQ(layout.text.right - layout.text.left, 372);

  // The check box sits 12 pixels below the buttons; the box takes it in.
  layout = LayOutMessageBox(MB_OK | OMMB_DONTASKAGAIN, settings, Metrics());
  ASSERT_TRUE(layout.checkBox);
  EXPECT_EQ(layout.checkBox->top, layout.buttons[0].rect.bottom + 12);
  EXPECT_EQ(layout.checkBox->left, 17);
  EXPECT_EQ(layout.checkKind, OMMB_DONTASKAGAIN);
  EXPECT_EQ(layout.checkCaption, kCaptionDoNotAskAgain);
  EXPECT_EQ(layout.box.bottom, layout.checkBox->bottom + 6);

  // An icon moves the text right and takes the skin's spaces.
  MessageBoxSettings spaced;
  spaced.leftSpace = 4;
  spaced.iconSpace = 10;
  spaced.topSpace = 3;
  layout = LayOutMessageBox(MB_OK | MB_ICONQUESTION, spaced, Metrics());
  ASSERT_TRUE(layout.icon);
  EXPECT_EQ(layout.icon->left, 10);
  EXPECT_EQ(layout.icon->top, 9);
  EXPECT_EQ(layout.text.left, 12 + 6 + 32 + 4 + 10);
  EXPECT_EQ(layout.text.top, 12 + 3);
}

// Whatever sizes the skin gives, no control of the box covers another, all
// lie inside the box, the skin's button size holds, and bottomSpace sets the
// distance of the lowest row from the bottom edge, the frame's border
// included, also for the extreme sizes, no sizes at all and a long text. The
// last row is the example of the skin-format page.
TEST(MessageBoxLayoutTest, TheSkinsSizesNeverMakeControlsOverlap) {
  struct Case {
    UINT type;
    int buttonWidth, buttonHeight, buttonSpace, verticalSpace, topSpace, bottomSpace;
    SIZE text = {120, 40};
  };
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const Case cases[] = {
      {MB_YESNOCANCEL, 0, 0, 6, 0, 0, -1},
      {MB_YESNOCANCEL, 120, 0, 6, 0, 0, -1},
      {MB_YESNOCANCEL | OMMB_DONTASKAGAIN, 0, 0, 6, 0, 0, 10},
      {MB_YESNOCANCEL | OMMB_DONTASKAGAIN | MB_ICONQUESTION, 200, 60, 0, 30, 40, 10},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, 30, 10, -20, -8, -50, 0},
      {MB_OK | OMMB_DONTSHOWAGAIN, 100000, 100000, 100000, 0, 0, 100000},
      {MB_ABORTRETRYIGNORE | MB_HELP | OMMB_DONTASKAGAIN, kMin, kMin, kMin, kMin, kMin, kMin},
      {MB_CANCELTRYCONTINUE | MB_HELP | MB_ICONSTOP, kMax, kMax, kMax, kMax, kMax, kMax},
      {MB_YESNOCANCEL | MB_HELP | OMMB_DONTSHOWAGAIN | MB_ICONINFORMATION, 0, 0, 0, 0, 0, 0},
      {MB_OK | OMMB_DONTASKAGAIN, 0, 0, 6, 0, 0, 10, {3000, 900}},
      {OMMB_SKIPSKIPALLCANCEL | MB_HELP | OMMB_DONTSHOWAGAIN, 90, 30, 4, 4, 4, 8, {1, 1}},
      {MB_YESNO | OMMB_YESTOALL | OMMB_NOTOALL | MB_HELP, 80, 28, 6, 8, 8, 12},
  };
  constexpr int kBorder = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << std::dec << " width " << c.buttonWidth
                                    << " bottomSpace " << c.bottomSpace);
    MessageBoxSettings settings;
    settings.buttonWidth = c.buttonWidth;
    settings.buttonHeight = c.buttonHeight;
    settings.buttonSpace = c.buttonSpace;
    settings.verticalSpace = c.verticalSpace;
    settings.topSpace = c.topSpace;
    settings.bottomSpace = c.bottomSpace;
    MessageBoxMetrics metrics = Metrics(c.text);
    metrics.buttonShift = -5;
    metrics.frameBorderBottom = kBorder;
    const MessageBoxLayout layout = LayOutMessageBox(c.type, settings, metrics);

    std::vector<RECT> controls = {layout.text};
    if (layout.icon) controls.push_back(*layout.icon);
    if (layout.checkBox) controls.push_back(*layout.checkBox);
    LONG lowest = 0;
    for (const MessageBoxButton& button : layout.buttons) {
      controls.push_back(button.rect);
      lowest = std::max(lowest, button.rect.bottom);
      if (c.buttonHeight > 0) {
        EXPECT_EQ(button.rect.bottom - button.rect.top, std::min(c.buttonHeight, 0x3FFF));
      }
      if (c.buttonWidth > 0) {
        EXPECT_GE(button.rect.right - button.rect.left, 50) << "the caption's text fits";
      }
      if (c.buttonWidth >= 50 && c.buttonWidth < 0x3FFF) {
        EXPECT_EQ(button.rect.right - button.rect.left, c.buttonWidth);
      }
    }
    if (layout.checkBox) lowest = layout.checkBox->bottom;
    for (size_t i = 0; i < controls.size(); ++i) {
      RECT inside{};
      EXPECT_TRUE(::IntersectRect(&inside, &controls[i], &layout.box) &&
                  ::EqualRect(&inside, &controls[i]))
          << "control " << i << " outside the box";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        RECT overlap{};
        EXPECT_FALSE(::IntersectRect(&overlap, &controls[i], &controls[j]))
            << "controls " << i << " and " << j;
      }
    }
    if (c.bottomSpace >= kBorder && c.bottomSpace < 0x3FFF) {
      EXPECT_EQ(layout.box.bottom + kBorder - lowest, c.bottomSpace);
    }
  }
}

TEST(MessageBoxLayoutTest, TemplateReadsBack) {
  const std::vector<DialogItem> items = {
      {WS_CHILD | WS_VISIBLE, {12, 12, 212, 32}, kTextId, 0x82, "Hello"},
      {WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, {8, 40, 84, 64}, IDOK, 0x80, "OK"},
  };
  const std::vector<uint8_t> bytes =
      BuildDialogTemplate(0x90C80880, {0, 0, 240, 80}, std::string(2000, 'T'), items, 8, 16);
  DLGTEMPLATE header{};
  std::memcpy(&header, bytes.data(), 18);
  EXPECT_EQ(header.style, 0x90C80880u);
  EXPECT_EQ(header.cdit, 2);
  EXPECT_EQ(header.cx, 120);  // 240 * 4 / 8
  EXPECT_EQ(header.cy, 40);   // 80 * 8 / 16
  // Menu, class, then the title cut to 1023 characters and its zero.
  const size_t titleEnd = 18 + 4 + 2 * 1023;
  EXPECT_EQ(bytes[titleEnd], 0);
  EXPECT_EQ(bytes[titleEnd - 2], 'T');
  size_t at = (titleEnd + 2 + 3) & ~size_t{3};
  DLGITEMTEMPLATE item{};
  std::memcpy(&item, bytes.data() + at, 18);
  EXPECT_EQ(item.id, kTextId);
  EXPECT_EQ(item.x, 6);
  EXPECT_EQ(item.cx, 100);
  EXPECT_EQ(bytes[at + 18], 0xFF);
  EXPECT_EQ(bytes[at + 20], 0x82);
  EXPECT_EQ(bytes[at + 22], 'H');
  at = (at + 22 + 12 + 2 + 3) & ~size_t{3};
  std::memcpy(&item, bytes.data() + at, 18);
  EXPECT_EQ(item.id, IDOK);
  EXPECT_EQ(item.style & BS_DEFPUSHBUTTON, static_cast<DWORD>(BS_DEFPUSHBUTTON));
}

}  // namespace
}  // namespace om
