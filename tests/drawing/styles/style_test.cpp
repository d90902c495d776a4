// Reading `window` elements into styles: item order, item elements,
// inheritance, item styles and the administrator's use of styles.
#include "drawing/styles/style.h"

#include <gtest/gtest.h>
#include <ormelle.h>

#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"
#include "drawing/styles/item_reader.h"
#include "host_test.h"
#include "image_files.h"
#include "theme/skin_admin.h"

namespace ormelle::test {
namespace {

// A skin folder with one theme file whose styles are the given XML.
class StyleTest : public HostTest {
 protected:
  // Writes an index that names a single theme file, then that file, with the resources placed
  // ahead of the styles, and loads the folder as the current skin. The ASSERT returns from this
  // helper only, so after a failed load the calling test still runs on.
  void Load(const std::string& styles, const std::string& resources = "") {
    skin_.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
    skin_.Write("a.xml",
                "<theme><manifest/>" + resources + "<omwindow>" + styles + "</omwindow></theme>");
    ASSERT_EQ(omLoadSkin(skin_.str().c_str(), SKIN_FOLDER), 1);
  }
  // The caller owns the returned style, and an unknown name gives an empty pointer. Each call
  // hands out a separate object, so tests that compare items must hold on to the same one.
  std::unique_ptr<omStyle> Style(const std::string& name) {
    return omSkinAdmin::GetInstance().GetStyle(name);
  }
  static std::vector<std::string> Ids(const omDisplayList& list) {
    std::vector<std::string> ids;
    for (const auto& item : list) ids.push_back(item->id);
    return ids;
  }

  TempFolder skin_;
};

// All images come before the text even though t1 stands between i1 and i2 in the XML. The sort by
// index then moves only r1 (-1) to the front and leaves equal indexes in reading order. In the
// child the inherited items come first, so t0 with index 0 still ends up last.
TEST_F(StyleTest, ItemsReadByKindThenSortedStably) {
  Load(R"(<window name="w">
      <image id="i1"/><text id="t1"/><image id="i2"/>
      <rect id="r1" index="-1"/><line id="l1"/>
      <animateitem id="a1"/><eventitem id="e1"/>
    </window>
    <window name="child" inherit="w"><image id="i3"/><text id="t0" index="0"/></window>)");
  auto style = Style("w");
  ASSERT_TRUE(style);
  EXPECT_EQ(Ids(style->items), (std::vector<std::string>{"r1", "i1", "i2", "t1", "l1"}));
  // Animations and event items go to lists of their own and take no part in the item order.
  EXPECT_EQ(style->animations.size(), 1u);
  EXPECT_EQ(style->eventItems.size(), 1u);
  auto child = Style("child");
  EXPECT_EQ(child->name(), "child");
  EXPECT_EQ(Ids(child->items),
            (std::vector<std::string>{"r1", "i1", "i2", "t1", "l1", "i3", "t0"}));
  EXPECT_EQ(child->eventItems.size(), 1u);
  EXPECT_FALSE(Style("nosuch"));
  // Both temporaries live until the end of the statement, so the second style cannot reuse the
  // address of the first and the comparison is meaningful.
  EXPECT_NE(Style("w").get(), Style("w").get());
}

// "early" names a parent that is defined further down, so it inherits nothing. "derived" comes
// after its parent and shows which settings pass through a block that the child writes again: the
// scroll bar and header styles and the icon rectangle do, while self painting, the width and the
// left border go back to their defaults.
TEST_F(StyleTest, InheritanceOnlyFromStylesAlreadyRead) {
  Load(R"(<window name="early" inherit="late"><text id="x"/></window>
    <window name="late"><property bselfpaint="true" width="40" height="50" scrollbar="bars"
        headerctrl="head" bkcolor="#ff0000"/><dialoginfo borderleft="2" iconrect="1,2,3,4"/></window>
    <window name="derived" inherit="late"><property bkcolor="00ff00"/>
        <property bkcolor="0000ff"/><dialoginfo captionheight="30"/></window>
    <window name="late"><text id="second"/></window>
    <window><text/></window>)");
  auto early = Style("early");
  EXPECT_FALSE(early->property);
  auto derived = Style("derived");
  ASSERT_TRUE(derived->property);
  const StyleProperty& property = *derived->property;
  EXPECT_FALSE(property.selfPaint);
  EXPECT_EQ(property.width, om::kUnset);
  EXPECT_EQ(property.scrollbarStyle, "bars");
  EXPECT_EQ(property.headerStyle, "head");
  EXPECT_EQ(property.bkColor.skinColor, 0xFF00FF00u);  // only the first property counts
  const StyleDialogInfo& dialog = *derived->dialoginfo;
  EXPECT_EQ(dialog.borderLeft, 6);
  EXPECT_EQ(dialog.captionHeight, 30);
  // No client start is given in the XML; it follows the caption height of 30.
  EXPECT_EQ(dialog.clientStartY, 30);
  EXPECT_EQ(dialog.iconRect.right, 4);
  EXPECT_TRUE(Style("late")->items.empty());  // the first definition wins
  EXPECT_TRUE(Style(""));                     // a style without a name
}

// A child with an editinfo of its own starts from the defaults, so the parent's margin of 5 and
// font are lost. A child without one takes over the parent's block, as "k" does.
TEST_F(StyleTest, EditInfoIsNeverMerged) {
  Load(R"(<window name="p"><editinfo marginleft="5" font="f"/></window>
    <window name="c" inherit="p"><editinfo marginright="3"/></window>
    <window name="k" inherit="p"/>)");
  EXPECT_EQ(Style("c")->editinfo->marginLeft, 0);
  EXPECT_EQ(Style("c")->editinfo->font, "");
  EXPECT_EQ(Style("c")->editinfo->disabledTextColor, 0x0099A8ACu);
  EXPECT_EQ(Style("k")->editinfo->marginLeft, 5);
}

TEST_F(StyleTest, ImageElements) {
  // The red value of each pixel is its column, so a colour read back from a canvas tells which
  // source column was drawn.
  skin_.Write("strip.bmp",
              MakeBmp(40, 10, [](int x, int) { return Rgba{static_cast<uint8_t>(x)}; }));
  Load(R"(<window name="w">
      <image id="s" picfile="strip" paintmode="4in" state="over" left_part="3"/>
      <image id="g" picfile="strip" bgray="true" rectinfile="1,2,3,4" transparentcolor="ff00ff"/>
      <image id="none" paintmode="bogus"/>
    </window>)",
       R"(<omimage><image id="strip" value="strip.bmp"/></omimage>)");
  auto style = Style("w");
  // "4in" turns one element into four items, one for each state, and the state="over" on it is
  // ignored. With "g" and "none" that makes 4 + 1 + 1 = 6.
  ASSERT_EQ(style->items.size(), 6u);
  const uint32_t states[] = {om::STATE_NORMAL, om::STATE_OVER, om::STATE_DOWN, om::STATE_DISABLE};
  for (int i = 0; i < 4; ++i) {
    auto* item = static_cast<omDisplayImage*>(style->items.at(static_cast<size_t>(i)));
    EXPECT_EQ(item->stateMask, states[i]);
    EXPECT_EQ(item->leftPart, 3);
    ASSERT_TRUE(item->image);
  }
  auto* grey = static_cast<omDisplayImage*>(style->items.FindItem("g"));
  EXPECT_TRUE(grey->isGrey);
  EXPECT_TRUE(grey->useRectInFile);
  EXPECT_EQ(grey->rectInFile.right, 4);
  EXPECT_EQ(grey->transparentColour, 0xFFFF00FFu);
  // The grey item has a grey variant of its own; the items that name the same
  // picture without bgray keep its colours, and a picture set later is grey.
  Canvas canvas(40, 10);
  // The target is as large as the picture, so the stretch is one to one and canvas column 30 shows
  // source column 30.
  const RECT all{0, 0, 40, 10};
  ASSERT_TRUE(grey->image->DrawStretched(canvas.dc(), all));
  EXPECT_EQ(canvas.At(30, 5), RGB(8, 8, 8));  // (306 x 30) >> 10
  auto* coloured = static_cast<omDisplayImage*>(style->items.at(0));
  ASSERT_TRUE(coloured->image->DrawStretched(canvas.dc(), all));
  EXPECT_EQ(canvas.At(30, 5), RGB(30, 0, 0));
  // Holding the grey picture here keeps it alive across the reset below. Equal pointers then prove
  // that SetImage found the same variant, not a new one that happens to have the same address.
  const std::shared_ptr<omImage> greyPicture = grey->image;
  grey->image.reset();
  ASSERT_TRUE(grey->SetImage("strip"));
  EXPECT_EQ(grey->image, greyPicture);
  // An unknown paint mode gives PAINT_NONE, and the element stays a single item.
  EXPECT_EQ(static_cast<omDisplayImage*>(style->items.FindItem("none"))->paintMode, om::PAINT_NONE);
}

// Attributes are checked in pairs or against a missing one, because several settings are derived:
// autosize measures the text, a gradient switches itself on when a gradient colour is given, and
// absent content counts as default content.
TEST_F(StyleTest, TextRectAndLineElements) {
  Load(R"(<window name="w">
      <text id="r" horzalign="right" autosize="true" content="Hi"/>
      <text id="m" vertalign="middle" bsingleline="true" bellipsis="TRUE"/>
      <text id="b" vertalign="bottom" horzalign="center" content="#DEFAULT" textcolor="#red"/>
      <text id="t" vertalign="top" content="x" font="#big"/>
      <rect id="wide" textextent="Measure me" textfont="big" style="hole" alignmode="vert"
            gradientbegincolor="rgb(1,2,3) "/>
      <rect id="plain" gradientmode="" roundheight="5"/>
      <line id="v" alignmode="vert" linestyle="DASH" penwidth="2"/>
      <line id="g" gradientbegincolor="#red" gradientendcolor="123456"/>
    </window>)",
       R"(<omcolor><color id="red" value="#ff0000"/></omcolor>
          <omfont><font id="big" fontface="Arial" fontsize="30"/></omfont>)");
  auto style = Style("w");
  const auto text = [&](const char* id) {
    return static_cast<omDisplayText*>(style->items.FindItem(id));
  };
  // The low two bits of the format hold the horizontal alignment, with DT_LEFT as 0, DT_CENTER as
  // 1 and DT_RIGHT as 2. Left cannot be tested as a flag, hence the mask. With autosize the item
  // drops its right alignment and takes its measured width.
  EXPECT_EQ(text("r")->format & 3, static_cast<UINT>(DT_LEFT));
  EXPECT_GT(text("r")->w, 0);
  EXPECT_EQ(text("r")->width, text("r")->w);
  EXPECT_TRUE(text("m")->format & DT_VCENTER);
  // GDI honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE.
  EXPECT_TRUE(text("m")->format & DT_SINGLELINE);
  EXPECT_TRUE(text("m")->format & DT_END_ELLIPSIS);
  EXPECT_TRUE(text("m")->useDefaultContent);
  EXPECT_TRUE(text("b")->format & DT_BOTTOM);
  EXPECT_FALSE(text("b")->format & DT_VCENTER);
  EXPECT_EQ(text("b")->format & 3, static_cast<UINT>(DT_CENTER));
  // The keyword is matched without regard to case, and has the same effect as the missing content
  // of "m".
  EXPECT_TRUE(text("b")->useDefaultContent);
  // A COLORREF keeps red in its low byte, so #ff0000 is stored as 0000FF under a top byte of FF.
  EXPECT_EQ(text("b")->textColour.currentColor, 0xFF0000FFu);
  EXPECT_EQ(text("m")->textColour.currentColor, om::kHexWhite);
  // DT_TOP is 0, so top alignment can only be seen as the absence of the other two flags.
  EXPECT_FALSE(text("t")->format & (DT_VCENTER | DT_BOTTOM));
  EXPECT_EQ(text("t")->text, "x");
  ASSERT_TRUE(text("t")->font);

  auto* wide = static_cast<omDisplayRect*>(style->items.FindItem("wide"));
  EXPECT_EQ(wide->w, wide->MeasureTextWidth());
  // Guards the line above, which would also pass if both widths were 0.
  EXPECT_GT(wide->w, 60);
  EXPECT_FALSE(wide->isFilled);
  EXPECT_TRUE(wide->isGradient);
  EXPECT_EQ(wide->gradientMode, om::GRADIENT_VERTICAL);
  // The rgb() form leaves the top byte at 0, unlike the hexadecimal form, and the trailing blank
  // in the attribute does no harm.
  EXPECT_EQ(wide->gradientBegin.currentColor, 0x030201u);
  auto* plain = static_cast<omDisplayRect*>(style->items.FindItem("plain"));
  // An empty gradientmode does not make a gradient.
  EXPECT_FALSE(plain->isGradient);
  EXPECT_EQ(plain->roundHeight, 5);
  auto* vertical = static_cast<omDisplayLine*>(style->items.FindItem("v"));
  EXPECT_EQ(vertical->direction, om::GRADIENT_VERTICAL);
  // On a line, alignmode sets the direction alone; it takes a gradient colour, as on "g", to turn
  // the gradient on.
  EXPECT_FALSE(vertical->isGradient);
  EXPECT_EQ(vertical->penStyle, PS_DASH);
  EXPECT_EQ(vertical->penWidth, 2);
  auto* gradient = static_cast<omDisplayLine*>(style->items.FindItem("g"));
  EXPECT_TRUE(gradient->isGradient);
  // The bytes 12, 34 and 56 are red, green and blue, so they appear in reverse order below the top
  // byte FF.
  EXPECT_EQ(gradient->gradientEnd.currentColor, 0xFF563412u);
}

// Keywords are joined by bitwise OR, so repeating "normal" still gives 0x1. "default" overrides
// the others in either order, and "non" leaves an empty mask. Blanks are trimmed at the ends of
// the whole text but not around the bars: " over|down " gives 0x2 + 0x4 = 0x6, while "over | down"
// has no known word and falls back to 0x1.
TEST_F(StyleTest, StateKeywords) {
  struct Case {
    const char* text;
    uint32_t mask;
  } cases[] = {
      {"", 0x1},
      {"over|non", 0},
      {"default|over", 0x4000},
      {"over|default", 0x4000},
      {"ALL", 0x7787},
      {"unknown", 0x1},
      {" over|down ", 0x6},
      {"over | down", 0x1},
      {"checkedover|inactive", 0xA00},
      {"normal|normal", 0x1},
      {"|||", 0x1},
      {"disable|checkeddisable|checkeddown", 0x3080},
  };
  for (const Case& c : cases) EXPECT_EQ(om::ParseStateMask(c.text), c.mask) << c.text;
}

TEST_F(StyleTest, AnimateProgressAndEventElements) {
  Load(R"(<window name="w">
      <animateitem id="a" start="false" cycle="FALSE" delaytime="80" nframecount="3"
                   action="MOUSEENTER"><image id="f1"/><image id="f2" paintmode="3in"/></animateitem>
      <animateitem id="b"/>
      <eventitem id="e" cursor="hand" tooltips="Tip" sendparent="true" relativeto="x"
                 relativepoint="RIGHT" event="ignored">
        <text id="default"/><image id="i" paintmode="3in"/>
      </eventitem>
    </window>)");
  auto style = Style("w");
  auto* a = static_cast<omDisplayAnimateItem*>(style->animations.FindItem("a"));
  EXPECT_FALSE(a->start);
  EXPECT_FALSE(a->cycle);
  EXPECT_EQ(a->delay, 80);
  // This is the attribute as written, independent of the two frames that were read.
  EXPECT_EQ(a->frameCount, 3);
  EXPECT_EQ(a->action, om::ACTION_MOUSEENTER);
  EXPECT_EQ(a->frames.size(), 2u);  // no expansion inside animations
  auto* b = static_cast<omDisplayAnimateItem*>(style->animations.FindItem("b"));
  // Attributes that are absent stay kUnset, so they can be told apart from a given 0.
  EXPECT_EQ(b->delay, om::kUnset);
  EXPECT_EQ(b->frameCount, om::kUnset);
  omDisplayEventItem* e = style->eventItems.FindItem("e");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->cursor, "hand");
  EXPECT_EQ(e->tooltip, "Tip");
  EXPECT_TRUE(e->sendParent);
  EXPECT_EQ(e->relation, om::RELATIVE_RIGHT);
  EXPECT_EQ(e->anchor, nullptr);  // a window's event items are never anchored
  // Inside an event item "3in" does expand, giving three items with the same id, and images again
  // come before the text.
  EXPECT_EQ(Ids(e->children), (std::vector<std::string>{"i", "i", "i", "default"}));
}

TEST_F(StyleTest, ItemStylesOfListsAndTabs) {
  Load(R"(<window name="list"><listboxinfo bDrawOver="true">
        <drawitem id="default"><text id="b" index="2"/><rect id="a" index="1"/>
          <eventitem id="x" relativeto="a" relativepoint="right"/>
          <eventitem id="y" relativeto="b" relativepoint="right"/>
          <progressitem id="p1" value="40" textformat="%v"/><progressitem id="p2"/>
        </drawitem>
        <drawitem><text id="anonymous"/></drawitem></listboxinfo>
      <listctrlinfo itemheight="40"/></window>
    <window name="sub" inherit="list"><listboxinfo><drawitem id="default"><line id="z"/></drawitem>
        </listboxinfo><listctrlinfo/></window>
    <window name="tabs"><eventitem id="leftBtn"/><eventitem id="rightBtn"/>
      <tabctrlinfo spinsize="12" tabspace="9"><eventitem id="inside"/></tabctrlinfo></window>
    <window name="notabs"><tabctrlinfo><eventitem id="leftBtn"/></tabctrlinfo></window>)");
  auto list = Style("list");
  ASSERT_TRUE(list->listboxinfo);
  EXPECT_TRUE(list->listboxinfo->drawOver);
  omItemStyle* row = list->listboxinfo->itemStyles.Find("default");
  ASSERT_TRUE(row);
  // The row's items are sorted by index, so "a" (1) moves ahead of "b" (2), which the XML lists
  // first.
  EXPECT_EQ(Ids(row->items), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(row->progress);
  // An item style has room for one progress item, and the first element fills it.
  EXPECT_EQ(row->progress->id, "p1");
  EXPECT_EQ(row->progress->position, 40);
  EXPECT_EQ(row->progress->textFormat, "%v");
  EXPECT_TRUE(list->listboxinfo->itemStyles.Find(""));
  EXPECT_FALSE(list->listboxinfo->itemStyles.Find("none"));
  // Every row copy anchors its event items to its own items.
  auto copy = row->Clone();
  for (const char* id : {"x", "y"}) {
    omDisplayEventItem* item = copy->eventItems.FindItem(id);
    ASSERT_TRUE(item->anchor) << id;
    // An anchor is a plain pointer to a neighbouring item. If a clone kept the old pointers, its
    // event items would follow the items of the template, so the test looks the target up in the
    // copy itself.
    EXPECT_EQ(item->anchor, copy->items.FindItem(item->relativeTo)) << id;
  }
  static const std::string kB = "b";
  copy->items.SetText(&kB, "changed");
  // The clone has items of its own: changing text in the copy leaves the template empty as before.
  EXPECT_EQ(static_cast<omDisplayText*>(row->items.FindItem("b"))->text, "");

  auto sub = Style("sub");
  // Two inherited styles plus the child's second "default" make three. Nothing is replaced, and
  // Find returns the first match, so the child's line "z" is not reached under that name.
  EXPECT_EQ(sub->listboxinfo->itemStyles.styles.size(), 3u);
  EXPECT_EQ(Ids(sub->listboxinfo->itemStyles.Find("default")->items),
            (std::vector<std::string>{"a", "b"}));  // the inherited template first
  EXPECT_FALSE(sub->listboxinfo->drawOver);
  EXPECT_EQ(list->listctrlinfo->itemHeight, 40);
  // A listctrlinfo in the child starts from the default height of 23, not from the parent's 40.
  EXPECT_EQ(sub->listctrlinfo->itemHeight, 23);

  auto tabs = Style("tabs");
  // The tab block takes its buttons from the window's own event items, not from elements nested in
  // it, and the window keeps its two as well. That is why "inside" is missing here and why
  // "notabs" finds no button.
  EXPECT_TRUE(tabs->tabctrlinfo->eventItems.FindItem("leftBtn"));
  EXPECT_TRUE(tabs->tabctrlinfo->eventItems.FindItem("rightBtn"));
  EXPECT_FALSE(tabs->tabctrlinfo->eventItems.FindItem("inside"));
  EXPECT_EQ(tabs->eventItems.size(), 2u);
  EXPECT_EQ(tabs->tabctrlinfo->spinWidth, 12);
  // A single number in spinsize sets the width and leaves the height at 0.
  EXPECT_EQ(tabs->tabctrlinfo->spinHeight, 0);
  EXPECT_EQ(tabs->tabctrlinfo->tabSpace, 9);
  EXPECT_FALSE(Style("notabs")->tabctrlinfo->eventItems.FindItem("leftBtn"));
}

TEST_F(StyleTest, MastersFollowTheSkinWideAdjustmentAndCopiesDoNot) {
  Load(R"(<window name="w"><property bkcolor="ff0000"/><rect id="r" fillcolor="ff0000"/>
      <text id="t" textcolor="ff0000"/></window>)");
  // This copy has to be fetched before the adjustment, because it shows that a style already
  // handed out keeps its colours.
  auto before = Style("w");
  omAdjustColor(120, 100, 0);
  // Fetched afterwards, this copy carries the adjusted colours, in the background, the rectangle
  // and the text alike. Their top byte is 0, while the untouched colour still has FF there.
  auto after = Style("w");
  EXPECT_EQ(after->property->bkColor.currentColor, RGB(0, 255, 0));
  EXPECT_EQ(static_cast<omDisplayRect*>(after->items.FindItem("r"))->fillColour.currentColor,
            RGB(0, 255, 0));
  EXPECT_EQ(static_cast<omDisplayText*>(after->items.FindItem("t"))->textColour.currentColor,
            RGB(0, 255, 0));
  EXPECT_EQ(before->property->bkColor.currentColor, 0xFF0000FFu);
}

// The picture is 64 pixels wide and holds four cells of 16. As red equals the column, the first
// and last pixel drawn name the cell: state 2 must show 16 to 31 and state 128 must show 48 to 63.
// The hexadecimal code 0x10 is looked up as 16.
TEST_F(StyleTest, CommandPicturesDrawOneCellByState) {
  skin_.Write("cmd.bmp", MakeBmp(64, 4, [](int x, int) { return Rgba{static_cast<uint8_t>(x)}; }));
  skin_.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
  skin_.Write("a.xml", R"(<theme><manifest/><omimage><image id="cmd" value="cmd.bmp"/></omimage>
      <omcommand><command code="0x10" picfile="cmd"/><command code="nan" picfile="cmd"/></omcommand>
    </theme>)");
  ASSERT_EQ(omLoadSkin(skin_.str().c_str(), SKIN_FOLDER), 1);
  omCommand* command = omSkinAdmin::GetInstance().FindCommand(16);
  ASSERT_TRUE(command);
  for (const auto& [state, first] : {std::pair{1, 0}, std::pair{2, 16}, std::pair{128, 48}}) {
    Canvas canvas(20, 4);
    EXPECT_TRUE(command->Draw(canvas.dc(), state, 2, 0));
    EXPECT_EQ(GetRValue(canvas.At(2, 0)), first) << state;
    EXPECT_EQ(GetRValue(canvas.At(17, 0)), first + 15) << state;
    // Drawn from x = 2, a cell covers columns 2 to 17, so column 18 must still have the white of
    // the empty canvas.
    EXPECT_EQ(canvas.At(18, 0), RGB(255, 255, 255)) << state;
  }
  Canvas untouched(20, 4);
  // State 4 has no cell of its own and leaves the canvas untouched.
  command->Draw(untouched.dc(), 4, 0, 0);
  EXPECT_EQ(untouched.At(5, 0), RGB(255, 255, 255));
}

}  // namespace
}  // namespace ormelle::test
