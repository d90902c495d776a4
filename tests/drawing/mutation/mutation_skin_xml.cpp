// Mutated skin XML: every theme is read, its styles copied, laid out,
// painted, recoloured and copied again without a fault.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "drawing/resources/gdi_admin.h"
#include "drawing/styles/style.h"
#include "image_files.h"
#include "mutator.h"
#include "theme/skin_admin.h"

namespace ormelle::test {
namespace {

// Feeds a theme, first intact and then damaged, to the skin reader and uses whatever styles
// result. MutatedTheme damages either the raw bytes or single attribute values; Exercise fetches
// the two named styles and lays out, paints, recolours and clones them. The skin administrator is
// a singleton, so unloading at the end of each round is what keeps one theme from leaking into the
// next. The window "list" inherits from "base", which brings inheritance into play as well.
constexpr char kTheme[] = R"xml(<theme><manifest folder="" log="false"/>
<omcolor><color id="c1" value="#336699"/><color id="c2" value="rgb(1,2,3)" onlyBlackWhite="true"/></omcolor>
<omfont><font id="default" fontface="Arial" fontsize="12" bold="true"/></omfont>
<omwindow>
 <window name="base">
  <property bkcolor="#c1" clipcolor="ff00ff" width="100" scrollbar="bars"/>
  <dialoginfo bordertop="4" captionheight="20" iconrect="1,2,16,16" clientareaborder="1,1,1,1"/>
  <buttoninfo subtype="split" splitwidth="-17"/>
  <scrollinfo width="10" height="12" interval="2" splitwidth="3"/>
  <menuinfo font="default" height="18"/>
  <comboboxinfo editmargin="3,3,19,0" downliststyle="list"/>
  <editinfo textcolor="#c2" marginleft="2"/>
  <windowregion type="shapes"><shape type="roundrect" roundsize="4,4" combine="or" left="0" width="50"/></windowregion>
  <sysmenu><sysbtn name="close" left="-20" top="2" width="16" height="16"/></sysmenu>
  <image id="bk" paintmode="stretchpartall" left_part="2" right_part="2" top_part="2" bottom_part="2" state="all"/>
  <image id="strip" paintmode="4in" rectinfile="0,0,40,10" left="5" top="5" width="20" height="10"/>
  <text id="caption" content="Hello &lt;B&gt;world" richtext="true" font="#default" left="10" right="-10" textcolor="#c1" autosize="true"/>
  <text id="t2" horzalign="right" vertalign="bottom" bsingleline="true" bellipsis="true" relativeto="caption" relativepoint="right" left="4"/>
  <rect id="r" roundwidth="4" roundheight="4" borderwidth="2" fillcolor="336699" bordercolor="#c2" style="hole" textextent="Wide" textfont="default"/>
  <rect id="g" gradientmode="vert" gradientbegincolor="000000" gradientendcolor="ffffff" index="3"/>
  <line id="l" linecolor="ff0000" penwidth="2" linestyle="dash" alignmode="vert" top="1" height="30"/>
  <animateitem id="a" nframecount="4" delaytime="100" action="mouseEnter"><image id="f"/></animateitem>
  <eventitem id="e" left="2" top="2" width="10" height="10" cursor="hand" tooltips="tip" sendparent="true"><text id="default" content="x"/></eventitem>
 </window>
 <window name="list" inherit="base">
  <listboxinfo bDrawOver="true" oddevenline="true"><drawitem id="default"><text id="default"/><rect id="bg" state="over|down"/>
   <eventitem id="del" relativeto="bg" relativepoint="right" left="2"/><progressitem id="p" value="30" textformat="%p%"><rect id="progress.step"/><text id="progress.text"/></progressitem></drawitem></listboxinfo>
  <treectrlinfo itemheight="20" levelpos="12"><drawitem id="node"><text id="default"/></drawitem></treectrlinfo>
  <listctrlinfo itemheight="22"/>
  <tabctrlinfo spinsize="12,12" tabspace="2"><drawitem id="tab"><text id="default"/></drawitem></tabctrlinfo>
  <eventitem id="leftBtn"/>
 </window>
</omwindow>
<omcommand><command code="1" picfile="check"/></omcommand>
</theme>)xml";

// Mixes numbers beyond the range of int, incomplete colours, lists with too many fields and valid
// keywords. They are placed without regard to the attribute, so a width may receive "rgb(" and a
// colour "true".
const char* const kValues[] = {
    "",
    "0",
    "-1",
    "2147483647",
    "-2147483648",
    "99999999999",
    "#",
    "#c1",
    "##c1",
    "rgb(",
    "rgb(999,-5)",
    "ffffffffffffffff",
    "1,2,3,4,5",
    "0x7fffffff,0x80000000",
    "all",
    "non|default",
    "3in",
    "4in",
    "\xC3",
    "\xF0\x9F\x98\x80",
    "\xE2\x82",
    "true",
    "FALSE",
    "<B><FONT SIZE=\"-99999\">x",
    "right",
};

// Replaces attribute values with boundary texts, or mutates their bytes.
void MutateAttributes(TiXmlElement* element, Mutator& mutator) {
  for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
       attribute = attribute->Next()) {
    // Two results of six change the value and four leave it alone, so about two thirds of the
    // attributes survive and the theme remains recognisable enough to reach the later code.
    switch (mutator.Next(6)) {
      case 0:
        attribute->SetValue(kValues[mutator.Next(std::size(kValues))]);
        break;
      case 1:
        // Passed as a C string, so a zero byte produced by the mutation ends the value there.
        attribute->SetValue(mutator.Mutate(attribute->Value()).c_str());
        break;
      default:
        break;
    }
  }
  for (TiXmlElement* child = element->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    MutateAttributes(child, mutator);
  }
}

// One theme in four is damaged as raw bytes and may no longer be XML at all. The others are
// parsed, changed and printed again, which keeps the markup well formed and carries the bad values
// past the parser.
std::string MutatedTheme(Mutator& mutator) {
  if (mutator.Next(4) == 0) return mutator.Mutate(kTheme);  // bytes of the file
  TiXmlDocument document;
  document.Parse(kTheme);
  MutateAttributes(document.RootElement(), mutator);
  TiXmlPrinter printer;
  document.Accept(&printer);
  return printer.CStr();
}

void Exercise(omSkinAdmin& admin, HDC dc, Mutator& mutator) {
  for (const char* name : {"base", "list"}) {
    std::unique_ptr<omStyle> style = admin.GetStyle(name);
    // A mutation may have lost or renamed the window, so a missing style is normal here.
    if (!style) continue;
    const RECT client{0, 0, 120, 60};
    style->items.Layout(client);
    // The text contains both a tag and a tab, so it can reach the rich-text and tab-split paths.
    style->items.SetText(nullptr, "Window <I>text</I>\tCtrl+W");
    style->items.EnableTabSplit();
    for (uint32_t state :
         {om::STATE_NORMAL, om::STATE_OVER, om::STATE_DISABLE, om::STATE_DEFAULT}) {
      style->items.Paint(dc, state);
      style->eventItems.Paint(dc, state);
    }
    style->items.PaintAlpha(dc);
    for (const auto& item : style->eventItems) item->Layout(client);
    // Gives -360 to 359. The cast comes before the subtraction, because the unsigned result would
    // otherwise wrap below zero.
    style->items.AdjustColor(static_cast<int>(mutator.Next(720)) - 360, 150, -40);
    if (style->listboxinfo) {
      // The row belongs to the style and is merely borrowed; the clone below is owned here, and
      // painting it shows that a copy works by itself.
      if (omItemStyle* row = style->listboxinfo->itemStyles.Find("default")) {
        std::unique_ptr<omItemStyle> copy = row->Clone();
        copy->items.Layout({0, 0, 120, 20});
        copy->items.Paint(dc, om::STATE_ALL);
        if (copy->progress) {
          copy->progress->Layout({0, 0, 120, 20});
          copy->progress->Paint(dc);
        }
      }
    }
    // Cloned after the text, layout and colours were changed, so the copy starts from a used style
    // and not a fresh one.
    std::unique_ptr<omStyle> again = style->Clone();
    // An empty rectangle makes sizes measured from the right or bottom edge come out at zero or
    // below.
    again->items.Layout({0, 0, 0, 0});
    again->items.Paint(dc, om::STATE_ALL);
  }
  // The theme defines command 1, but a mutation can remove it, hence the check.
  if (omCommand* command = admin.FindCommand(1)) command->Draw(dc, om::STATE_NORMAL, 0, 0);
}

TEST(MutationTest, SkinXml) {
  omSkinAdmin& admin = omSkinAdmin::GetInstance();
  Mutator mutator(2);
  Canvas canvas(120, 60);
  const int count = MutationCount();
  // Round -1 uses the theme unchanged, before any random input.
  for (int i = -1; i < count; ++i) {
    SCOPED_TRACE(testing::Message() << "seed " << MutationSeed() << ", skin input " << i);
    const std::string theme = i < 0 ? std::string(kTheme) : MutatedTheme(mutator);
    // Data and size are passed together, so zero bytes inside a mutated theme do not shorten it.
    admin.ReadPackedManifest(theme.data(), theme.size());
    admin.ParseXmlFromMemory(theme.data(), theme.size());
    if (i < 0) {
      // Proves that the intact theme is really read. Without this check a reader that refused
      // everything would pass, as Exercise skips missing styles.
      ASSERT_TRUE(admin.GetStyle("list"));
    }
    Exercise(admin, canvas.dc(), mutator);
    // Recolours the loaded skin as a whole, after the separate styles from GetStyle have been
    // released.
    admin.AdjustColor(static_cast<int>(mutator.Next(100)), 80, 10);
    admin.Unload();
  }
}

}  // namespace
}  // namespace ormelle::test
