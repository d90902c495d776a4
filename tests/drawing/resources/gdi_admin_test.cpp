// The named resource caches and the exports around them, through a skin
// folder written by the test.
#include "drawing/resources/gdi_admin.h"

#include <gtest/gtest.h>
#include <ormelle.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <utility>

#include "drawing/items/shape_items.h"
#include "drawing/resources/color.h"
#include "drawing/resources/image.h"
#include "drawing/styles/item_reader.h"
#include "host_test.h"
#include "image_files.h"
#include "runtime/last_error.h"

namespace ormelle::test {
namespace {

// SetUp writes no gone.cur and no missing.bmp, so these entries name files that do not exist. The
// ids red and pic are defined twice with different values, which lets the tests tell the first
// definition from the second.
constexpr char kTheme[] = R"xml(<theme><manifest folder="art"/>
  <omcolor>
    <color id="red" value="#ff0000"/>
    <color id="red" value="#00ff00"/>
    <color id="soft" value="rgb(10,20,30)"/>
    <color id="fixed" value="#123456" canadjust="false"/>
    <color id="bw" value="#808080" onlyBlackWhite="TRUE"/>
  </omcolor>
  <omfont>
    <font id="plain" fontface="Arial"/>
    <font id="bold" fontface="Arial" fontsize="20" bold="TRUE"/>
    <font id="noface"/>
  </omfont>
  <omcursor><cursor id="hand" value="hand.cur"/><cursor id="gone" value="gone.cur"/></omcursor>
  <omimage>
    <image id="pic" value="pic.bmp"/>
    <image id="pic" value="other.bmp"/>
    <image id="fixedpic" value="pic.bmp" canadjust="false"/>
    <image id="icon" value="app.ico" iconwidth="16" iconheight="16"/>
    <image id="missing" value="missing.bmp"/>
    <image id="greymissing" value="missing.bmp" bgray="true"/>
    <image id="white.hex" value="white.bmp" transparentcolor="ffffff"/>
    <image id="white.rgb" value="white.bmp" transparentcolor="rgb(255,255,255)"/>
    <image id="whitepng.hex" value="white.png" transparentcolor="ffffff"/>
    <image id="whitepng.rgb" value="white.png" transparentcolor="rgb(255, 255, 255)"/>
  </omimage>
</theme>)xml";

// Fills pic.bmp. The tests also write this colour out as RGB(200, 60, 20), so both must change
// together.
const Rgba kPicture{200, 60, 20};

// White on the left half, red on the right.
Rgba WhiteLeft(int x, int) {
  return x < 2 ? Rgba{255, 255, 255} : Rgba{255, 0, 0};
}

// What a picture drawn over blue shows on its left (white) and right half.
std::pair<COLORREF, COLORREF> DrawnOverBlue(const std::function<void(HDC, const RECT&)>& draw) {
  // Blue is in neither half of the picture, so a pixel that was left out cannot be mistaken for
  // one that was drawn.
  Canvas canvas(4, 4, RGB(0, 0, 255));
  draw(canvas.dc(), {0, 0, 4, 4});
  return {canvas.At(0, 0), canvas.At(3, 3)};
}

// Runs each test against a freshly written and loaded skin. Tests reach its resources both through
// the om exports and through the omGdiAdmin instance, and compare the two.
class GdiAdminTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The files go in before omLoadSkin, which finds the theme through the list in config.ini.
    // Pictures sit under art, the folder that the manifest names.
    skin_.Write("a.xml", kTheme);
    skin_.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
    skin_.Write("art/pic.bmp", MakeBmp(4, 4, [](int, int) { return kPicture; }));
    skin_.Write("art/other.bmp", MakeBmp(4, 4, [](int, int) { return Rgba{1, 2, 3}; }));
    skin_.Write("art/app.ico", MakeIcon({{16, {0, 0, 255}}, {32, {0, 255, 0}}}));
    skin_.Write("art/hand.cur", MakeIcon({{32, {0, 0, 0}}}, true));
    skin_.Write("art/white.bmp", MakeBmp(4, 4, WhiteLeft));
    skin_.Write("art/white.png", MakePng(4, 4, WhiteLeft));
    ASSERT_EQ(omLoadSkin(skin_.str().c_str(), SKIN_FOLDER), 1);
  }
  omGdiAdmin& gdi() { return omGdiAdmin::GetInstance(); }

  // A skin picture is decoded at its first use, not at the load, so the files have to stay in
  // place through the test.
  TempFolder skin_;
};

TEST_F(GdiAdminTest, ColoursByNameFirstDefinitionWins) {
  EXPECT_EQ(omGetColor("red"), 0xFF0000FFu);  // the marker stays until adjusted
  // One leading # may come before a name. With two the name is not found and gives the same value
  // as an unknown one: black with the marker byte.
  EXPECT_EQ(omGetColor("#red"), 0xFF0000FFu);
  EXPECT_EQ(omGetColor("##red"), 0xFF000000u);
  EXPECT_EQ(omGetColor("soft"), RGB(10, 20, 30));
  EXPECT_EQ(omGetColor("nosuch"), 0xFF000000u);
  EXPECT_EQ(omGetColor(nullptr), 0xFF000000u);
  ASSERT_TRUE(gdi().GetColorRecord("bw"));
  EXPECT_TRUE(gdi().GetColorRecord("bw")->onlyBlackWhite);
  EXPECT_FALSE(gdi().GetColorRecord("fixed")->canAdjust);
}

TEST_F(GdiAdminTest, FontsAndTheirCopies) {
  LOGFONTA plain{}, bold{};
  ASSERT_TRUE(gdi().GetFont("plain"));
  ::GetObjectA(gdi().GetFont("plain")->get(), sizeof plain, &plain);
  // Without a fontsize the height is 13. The negative sign makes GDI read the number as character
  // height, not as cell height.
  EXPECT_EQ(plain.lfHeight, -13);
  EXPECT_EQ(plain.lfWeight, FW_NORMAL);
  ::GetObjectA(gdi().GetFont("#bold")->get(), sizeof bold, &bold);
  EXPECT_EQ(bold.lfHeight, -20);
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_FALSE(gdi().GetFont("noface"));
  // The export makes a new font at each call, which the caller must delete; deleting the copies
  // leaves the cached font usable, as the last GetObjectA call shows.
  HFONT first = omGetFont("bold");
  HFONT second = omGetFont("bold");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first, gdi().GetFont("bold")->get());
  ::DeleteObject(first);
  ::DeleteObject(second);
  EXPECT_TRUE(::GetObjectA(gdi().GetFont("bold")->get(), sizeof bold, &bold));
  EXPECT_EQ(omGetFont("nosuch"), nullptr);
}

TEST_F(GdiAdminTest, CursorsFromTheFolder) {
  EXPECT_TRUE(gdi().GetCursor("hand"));
  EXPECT_FALSE(gdi().GetCursor("gone"));
}

TEST_F(GdiAdminTest, SkinImagesAndMissingFiles) {
  ASSERT_TRUE(gdi().GetImage("pic"));
  Canvas canvas(4, 4);
  const RECT all{0, 0, 4, 4};
  EXPECT_EQ(omDrawImage("pic", canvas.dc(), &all, nullptr), 1);
  EXPECT_EQ(canvas.At(1, 1), RGB(200, 60, 20));  // the first "pic"
  // Cleared so that the code read below comes from this lookup.
  om::SetLastSkinError(0);
  EXPECT_FALSE(gdi().GetImage("missing"));  // not cached, and no such file either
  EXPECT_EQ(om::LastSkinError(), SKERR_FILE_INVALID);
  EXPECT_FALSE(gdi().GetImage("greymissing"));
  EXPECT_EQ(omDrawImage("missing", canvas.dc(), &all, nullptr), 0);
  EXPECT_EQ(omFreeDynamicImage("pic"), 0);  // skin images are never freed
}

TEST_F(GdiAdminTest, DynamicImagesByPath) {
  const std::string path = skin_.Write("loose.bmp", MakeBmp(2, 2, [](int, int) {
                                         return Rgba{0, 0, 255};
                                       }));
  Canvas canvas(2, 2);
  const RECT all{0, 0, 2, 2};
  // A single source pixel, stretched over the whole canvas, so it shows at (1, 1) as well.
  const RECT source{0, 0, 1, 1};
  EXPECT_EQ(omDrawImage(path.c_str(), canvas.dc(), &all, &source), 1);
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 255));
  // Grey and coloured versions of a path are cached apart, so neither request changes the picture
  // that the other gets.
  std::shared_ptr<omImage> grey = gdi().GetImage(path, true);
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey, gdi().GetImage(path, true));
  EXPECT_NE(grey, gdi().GetImage(path));
  EXPECT_EQ(omFreeDynamicImage(path.c_str()), 1);
  EXPECT_EQ(omFreeDynamicImage(path.c_str()), 0);
  // The picture that somebody still shows stays valid after it was freed.
  canvas.Fill(RGB(255, 255, 255));
  EXPECT_TRUE(grey->DrawStretched(canvas.dc(), all));
  // Only blue contributes to the luma: 117 * 255 = 29835, and shifted right by 10 bits that is 29.
  const int level = (117 * 255) >> 10;
  EXPECT_EQ(canvas.At(0, 0), RGB(level, level, level));
}

TEST_F(GdiAdminTest, IconsOfTheSkin) {
  HICON icon = omGetIcon("icon");
  ASSERT_TRUE(icon);
  // The caller gets an icon of its own and destroys it; the cached one must not be handed out.
  EXPECT_NE(icon, gdi().GetImage("icon")->icon());
  ::DestroyIcon(icon);
  EXPECT_EQ(omGetIcon("pic"), nullptr);
}

TEST_F(GdiAdminTest, AdjustmentsWaitForTheFirstDecode) {
  omAdjustColor(30, 100, 0);
  omAdjustColor(40, 100, 0);  // replaces the waiting triple
  std::shared_ptr<omImage> pic = gdi().GetImage("pic");
  EXPECT_EQ(pic->dib(), nullptr);  // nothing decoded yet
  Canvas canvas(4, 4);
  const RECT all{0, 0, 4, 4};
  omDrawImage("pic", canvas.dc(), &all, nullptr);
  // AdjustColorValue takes no triple but uses the one set here, so this call has to come first.
  om::PrepareAdjustment(40, 100, 0);
  // The adjusted value has red and blue the other way round from a COLORREF; the mask drops the
  // top byte, which is 0 in what the canvas returns.
  const COLORREF expected = om::SwapRedBlue(om::AdjustColorValue(RGB(200, 60, 20))) & 0xFFFFFF;
  EXPECT_EQ(canvas.At(0, 0), expected);
  omDrawImage("fixedpic", canvas.dc(), &all, nullptr);
  EXPECT_EQ(canvas.At(0, 0), RGB(200, 60, 20));
  // Decoded pictures are recoloured at once; the neutral triple restores them.
  omAdjustColor(0, 100, 0);
  omDrawImage("pic", canvas.dc(), &all, nullptr);
  EXPECT_EQ(canvas.At(0, 0), RGB(200, 60, 20));
}

TEST_F(GdiAdminTest, AnItemGivesItsSettingsOnlyToPicturesOfAPath) {
  omDisplayImage item;
  // This is the colour of every pixel in pic.bmp. If the item passed its key on to a skin image,
  // the picture would vanish and the blue canvas would show.
  item.transparentColour = RGB(200, 60, 20);
  ASSERT_TRUE(item.SetImage("fixedpic"));  // the item can adjust, the resource not
  ASSERT_TRUE(item.SetImage("pic"));
  omAdjustColor(40, 100, 0);
  Canvas canvas(4, 4);
  const RECT all{0, 0, 4, 4};
  canvas.Fill(RGB(0, 0, 255));
  omDrawImage("fixedpic", canvas.dc(), &all, nullptr);
  EXPECT_EQ(canvas.At(0, 0), RGB(200, 60, 20));
  canvas.Fill(RGB(0, 0, 255));
  omDrawImage("pic", canvas.dc(), &all, nullptr);  // not keyed by the item
  EXPECT_NE(canvas.At(0, 0), RGB(0, 0, 255));
  const std::string path = skin_.Write("loose.bmp", MakeBmp(2, 2, [](int, int) {
                                         return Rgba{200, 60, 20};
                                       }));
  // A picture loaded by path has no entry in the theme, so the item's canAdjust and key apply to
  // it.
  item.canAdjust = false;
  ASSERT_TRUE(item.SetImage(path));
  EXPECT_FALSE(item.image->canAdjust());
  EXPECT_EQ(item.image->colourKey(), RGB(200, 60, 20));
}

TEST_F(GdiAdminTest, WhiteIsAColourKeyInBothForms) {
  // A key written ffffff carries the marker byte of the hexadecimal form,
  // which is no "none": white is left out either way.
  const std::pair<COLORREF, COLORREF> keyed{RGB(0, 0, 255), RGB(255, 0, 0)};
  for (const char* id : {"white.hex", "white.rgb", "whitepng.hex", "whitepng.rgb"}) {
    EXPECT_EQ(DrawnOverBlue([&](HDC dc, const RECT& all) { omDrawImage(id, dc, &all, nullptr); }),
              keyed)
        << id;
  }
  // An item's key, given to a picture of a path that it shows later.
  const std::string path = skin_.Write("loose-white.bmp", MakeBmp(4, 4, WhiteLeft));
  for (const char* key : {"ffffff", "rgb(255,255,255)"}) {
    TiXmlDocument document;
    document.Parse(("<image transparentcolor=\"" + std::string(key) + "\"/>").c_str());
    std::unique_ptr<omDisplayImage> item = om::ReadImageItem(document.RootElement());
    ASSERT_TRUE(item->transparentColour) << key;
    ASSERT_TRUE(item->SetImage(path)) << key;
    EXPECT_EQ(DrawnOverBlue([&](HDC dc, const RECT& all) { item->DrawInRect(all, dc, nullptr); }),
              keyed)
        << key;
    omFreeDynamicImage(path.c_str());  // the next key meets a new picture
  }
  // Without a key nothing is left out.
  TiXmlDocument plain;
  plain.Parse("<image/>");
  std::unique_ptr<omDisplayImage> item = om::ReadImageItem(plain.RootElement());
  EXPECT_FALSE(item->transparentColour);
  // The loop freed this path after its last key, so the picture is loaded afresh here and carries
  // no key over.
  ASSERT_TRUE(item->SetImage(path));
  EXPECT_EQ(
      DrawnOverBlue([&](HDC dc, const RECT& all) { item->DrawInRect(all, dc, nullptr); }).first,
      RGB(255, 255, 255));
}

TEST_F(GdiAdminTest, ColourExportsMapTheirArguments) {
  // Computes the expected colour straight from the skin colour. Since earlier calls are not part
  // of it, the checks also show that adjustments replace each other and do not add up.
  const auto expectedRed = [](int hue, int saturation, int lightness) {
    AdjustableColor record{0xFF0000FF, 0xFF0000FF, true, false};
    om::AdjustColorRecord(hue, saturation, lightness, record);
    return record.currentColor;
  };
  omAdjustColor(0, 120, 0);  // saturation above 100 is stretched: 160
  EXPECT_EQ(omGetColor("red"), expectedRed(0, 160, 0));
  EXPECT_EQ(omGetColor("fixed"), 0xFF563412u);
  omAdjustColor2(RGB(255, 0, 0));  // hue -200, saturation 100, lightness 20
  EXPECT_EQ(omGetColor("red"), expectedRed(-200, 100, 20));
  EXPECT_EQ(omGetColor("bw"), 0u);     // black or white: lightness above 0 gives black
  omAdjustColor2(RGB(255, 255, 255));  // hue -200, saturation 0, lightness 20
  EXPECT_EQ(omGetColor("red"), expectedRed(-200, 0, 20));
  // Black maps to the neutral triple, which brings back the skin colour with its marker byte.
  omAdjustColor2(0);
  EXPECT_EQ(omGetColor("red"), 0xFF0000FFu);
}

TEST_F(GdiAdminTest, ASkinLoadedAfterAnAdjustmentStartsUnadjusted) {
  omAdjustColor(90, 100, 0);
  const COLORREF tinted = omGetColor("red");
  // Without this an adjustment that did nothing would pass the last comparison.
  EXPECT_NE(tinted, 0xFF0000FFu);
  ASSERT_EQ(omLoadSkin(skin_.str().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetColor("red"), 0xFF0000FFu);
  omAdjustColor(90, 100, 0);  // the same triple again takes effect
  EXPECT_EQ(omGetColor("red"), tinted);
}

}  // namespace
}  // namespace ormelle::test
