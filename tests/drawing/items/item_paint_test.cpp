// Image, rectangle, line and progress items painted into off-screen
// canvases and checked pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "drawing/items/display_list.h"
#include "drawing/items/progress_items.h"
#include "drawing/items/shape_items.h"
#include "drawing/items/text_item.h"
#include "drawing/resources/gdi_admin.h"
#include "host_test.h"
#include "image_files.h"
#include "runtime/optional_apis.h"

namespace ormelle::test {
namespace {

constexpr int U = om::kUnset;

// A picture whose pixel (x, y) is (x * 20, y * 20, 7).
Rgba Coordinates(int x, int y) {
  return {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 20), 7};
}
COLORREF CoordinateColor(int x, int y) {
  return RGB(x * 20, y * 20, 7);
}

class ItemPaintTest : public HostTest {
 protected:
  std::shared_ptr<omImage> Picture(int width, int height, const PixelAt& pixel) {
    const std::string path =
        folder_.Write("p" + std::to_string(count_++) + ".bmp", MakeBmp(width, height, pixel));
    return omGdiAdmin::GetInstance().GetImage(path);
  }
  omDisplayImage ImageItem(std::shared_ptr<omImage> image, om::ImagePaintMode mode,
                           const RECT& parent) {
    omDisplayImage item;
    item.image = std::move(image);
    item.paintMode = mode;
    item.Layout(parent);
    return item;
  }

  TempFolder folder_;
  int count_ = 0;
};

TEST_F(ItemPaintTest, PlacedModes) {
  const auto picture = Picture(10, 10, Coordinates);
  const COLORREF white = RGB(255, 255, 255);
  {
    Canvas canvas(25, 25);
    ImageItem(picture, om::PAINT_CENTER, {0, 0, 25, 25}).Paint(canvas.dc());
    EXPECT_EQ(canvas.At(7, 7), CoordinateColor(0, 0));
    EXPECT_EQ(canvas.At(16, 16), CoordinateColor(9, 9));
    EXPECT_EQ(canvas.At(6, 6), white);
    EXPECT_EQ(canvas.At(17, 17), white);
  }
  {
    Canvas canvas(30, 20);
    ImageItem(picture, om::PAINT_RIGHT, {0, 0, 30, 20}).Paint(canvas.dc());
    EXPECT_EQ(canvas.At(20, 0), CoordinateColor(0, 0));
    EXPECT_EQ(canvas.At(29, 9), CoordinateColor(9, 9));
    EXPECT_EQ(canvas.At(25, 10), white);
  }
  {
    Canvas canvas(20, 30);
    ImageItem(picture, om::PAINT_BOTTOM, {0, 0, 20, 30}).Paint(canvas.dc());
    EXPECT_EQ(canvas.At(0, 20), CoordinateColor(0, 0));
    EXPECT_EQ(canvas.At(19, 29), CoordinateColor(9, 9));  // stretched across
    EXPECT_EQ(canvas.At(0, 19), white);
  }
  {
    Canvas canvas(20, 20);
    ImageItem(picture, om::PAINT_LEFT, {0, 0, 20, 20}).Paint(canvas.dc());
    EXPECT_EQ(canvas.At(9, 9), CoordinateColor(9, 9));
    EXPECT_EQ(canvas.At(10, 10), white);
  }
}

TEST_F(ItemPaintTest, EveryPaintModeIntoOneRectangle) {
  const auto picture = Picture(10, 10, Coordinates);
  const COLORREF white = RGB(255, 255, 255);
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // Every mode draws the 10 x 10 picture into the rectangle (0, 0, 30, 20),
  // sliced modes with parts of 2 pixels on every side.
  struct Case {
    int mode;
    uint32_t state;
    bool drawn;
    std::vector<Probe> probes;
  } cases[] = {
      {om::PAINT_NONE,
       om::STATE_NORMAL,
       true,
       {{0, 0, CoordinateColor(0, 0)},
        {15, 10, CoordinateColor(5, 5)},
        {29, 19, CoordinateColor(9, 9)}}},
      {om::PAINT_TILEFILL,
       om::STATE_NORMAL,
       true,
       {{10, 0, CoordinateColor(0, 0)},
        {25, 5, CoordinateColor(5, 5)},
        {29, 19, CoordinateColor(9, 9)}}},
      {om::PAINT_STRETCHPARTHORZ,
       om::STATE_NORMAL,
       true,
       {{1, 0, CoordinateColor(1, 0)},
        {28, 0, CoordinateColor(8, 0)},
        {29, 19, CoordinateColor(9, 9)}}},
      {om::PAINT_STRETCHPARTVERT,
       om::STATE_NORMAL,
       true,
       {{0, 1, CoordinateColor(0, 1)},
        {29, 1, CoordinateColor(9, 1)},
        {0, 18, CoordinateColor(0, 8)}}},
      {om::PAINT_STRETCHPARTALL,
       om::STATE_NORMAL,
       true,
       {{1, 1, CoordinateColor(1, 1)},
        {28, 18, CoordinateColor(8, 8)},
        {0, 19, CoordinateColor(0, 9)},
        {29, 0, CoordinateColor(9, 0)}}},
      {om::PAINT_CENTER,
       om::STATE_NORMAL,
       true,
       {{10, 5, CoordinateColor(0, 0)}, {19, 14, CoordinateColor(9, 9)}, {9, 5, white}}},
      {om::PAINT_LEFT,
       om::STATE_NORMAL,
       true,
       {{9, 9, CoordinateColor(9, 9)}, {10, 0, white}, {0, 10, white}}},
      {om::PAINT_TOP,
       om::STATE_NORMAL,
       true,
       {{9, 9, CoordinateColor(9, 9)}, {10, 0, white}, {0, 10, white}}},
      {om::PAINT_RIGHT,
       om::STATE_NORMAL,
       true,
       {{20, 0, CoordinateColor(0, 0)}, {29, 9, CoordinateColor(9, 9)}, {19, 0, white}}},
      {om::PAINT_BOTTOM,
       om::STATE_NORMAL,
       true,
       {{0, 10, CoordinateColor(0, 0)}, {29, 19, CoordinateColor(9, 9)}, {0, 9, white}}},
      // Strips: 3 frames 3 pixels wide, 4 frames 2 pixels wide.
      {om::PAINT_3IN,
       om::STATE_OVER,
       true,
       {{0, 0, CoordinateColor(3, 0)}, {29, 19, CoordinateColor(5, 9)}}},
      {om::PAINT_4IN,
       om::STATE_DISABLE,
       true,
       {{0, 0, CoordinateColor(6, 0)}, {29, 19, CoordinateColor(7, 9)}}},
      {9, om::STATE_NORMAL, false, {{0, 0, white}, {15, 10, white}}},  // not a mode
  };
  for (const Case& c : cases) {
    Canvas canvas(30, 20);
    omDisplayImage item =
        ImageItem(picture, static_cast<om::ImagePaintMode>(c.mode), {0, 0, 30, 20});
    item.stateMask = c.state;
    item.leftPart = item.topPart = item.rightPart = item.bottomPart = 2;
    EXPECT_EQ(item.Paint(canvas.dc()), c.drawn) << c.mode;
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(canvas.At(probe.x, probe.y), probe.color)
          << "mode " << c.mode << " at " << probe.x << "," << probe.y;
    }
  }
}

TEST_F(ItemPaintTest, TilesAreCutNeverScaled) {
  const auto picture = Picture(10, 10, Coordinates);
  Canvas canvas(40, 40);
  ImageItem(picture, om::PAINT_TILEFILL, {0, 0, 25, 15}).Paint(canvas.dc());
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 25; ++x) {
      ASSERT_EQ(canvas.At(x, y), CoordinateColor(x % 10, y % 10)) << x << "," << y;
    }
  }
  EXPECT_EQ(canvas.At(25, 0), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(0, 15), RGB(255, 255, 255));
  // A one-pixel tile over a huge rectangle only costs the visible part.
  const auto dot = Picture(1, 1, [](int, int) { return Rgba{1, 2, 3}; });
  omDisplayImage huge =
      ImageItem(dot, om::PAINT_TILEFILL, {-1000000000, -1000000000, 1000000000, 1000000000});
  huge.Paint(canvas.dc());
  EXPECT_EQ(canvas.At(39, 39), RGB(1, 2, 3));
}

TEST_F(ItemPaintTest, StripsShowTheFrameOfTheirState) {
  const Rgba colors[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  const auto strip = Picture(40, 10, [&](int x, int) { return colors[x / 10]; });
  for (const auto& [mask, frame] :
       {std::pair{om::STATE_NORMAL, 0}, std::pair{om::STATE_OVER, 1}, std::pair{om::STATE_DOWN, 2},
        std::pair{om::STATE_DISABLE, 3}}) {
    Canvas canvas(10, 10);
    omDisplayImage item = ImageItem(strip, om::PAINT_4IN, {0, 0, 10, 10});
    item.stateMask = mask;
    item.Paint(canvas.dc());
    const Rgba c = colors[frame];
    EXPECT_EQ(canvas.At(5, 5), RGB(c.r, c.g, c.b)) << frame;
    EXPECT_EQ(item.paintMode, om::PAINT_NONE);  // an ordinary item from now on
    EXPECT_TRUE(item.useRectInFile);
  }
}

TEST_F(ItemPaintTest, Slices) {
  const auto picture = Picture(30, 10, [](int x, int) {
    return Rgba{static_cast<uint8_t>(x * 8), 0, 0};
  });
  Canvas canvas(100, 10);
  omDisplayImage item = ImageItem(picture, om::PAINT_STRETCHPARTHORZ, {0, 0, 100, 10});
  item.leftPart = item.rightPart = 10;
  EXPECT_TRUE(item.Paint(canvas.dc()));
  EXPECT_EQ(canvas.At(9, 0), RGB(72, 0, 0));   // left part at its own size
  EXPECT_EQ(canvas.At(10, 0), RGB(80, 0, 0));  // the middle ten columns, stretched
  EXPECT_EQ(canvas.At(89, 0), RGB(152, 0, 0));
  EXPECT_EQ(canvas.At(90, 0), RGB(160, 0, 0));  // right part
  const auto narrow = Picture(15, 10, Coordinates);
  omDisplayImage refused = ImageItem(narrow, om::PAINT_STRETCHPARTHORZ, {0, 0, 100, 10});
  refused.leftPart = refused.rightPart = 10;
  Canvas blank(100, 10);
  EXPECT_FALSE(refused.Paint(blank.dc()));
  EXPECT_EQ(blank.At(5, 5), RGB(255, 255, 255));
  // A nine-grid with no parts draws only the centre, over everything.
  omDisplayImage grid = ImageItem(picture, om::PAINT_STRETCHPARTALL, {0, 0, 100, 10});
  grid.Paint(blank.dc());
  EXPECT_EQ(blank.At(99, 9), RGB(232, 0, 0));
  // Negative or huge parts are refused without overflow.
  grid.leftPart = INT_MIN;
  grid.rightPart = INT_MAX;
  EXPECT_FALSE(grid.Paint(blank.dc()));
}

TEST_F(ItemPaintTest, RectanglesFramesAndHexadecimalColours) {
  Canvas canvas(20, 20, RGB(1, 1, 1));
  omDisplayRect hole;
  hole.borderWidth = 3;
  hole.isFilled = false;
  hole.fillColour.currentColor = 0xFFFF0000;    // "#0000ff": blue with the marker
  hole.borderColour.currentColor = 0xFF00FF00;  // green
  hole.Layout({0, 0, 20, 20});
  hole.Paint(canvas.dc());
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 255, 0));  // outline
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 255));  // band, blue and not black
  EXPECT_EQ(canvas.At(3, 3), RGB(1, 1, 1));    // inside untouched
  EXPECT_EQ(canvas.At(16, 16), RGB(1, 1, 1));
  EXPECT_EQ(canvas.At(17, 17), RGB(0, 0, 255));

  Canvas round(20, 20, RGB(1, 1, 1));
  omDisplayRect rounded;
  rounded.roundWidth = rounded.roundHeight = 10;
  rounded.fillColour.currentColor = RGB(200, 0, 0);
  rounded.borderColour.currentColor = RGB(200, 0, 0);
  rounded.Layout({0, 0, 20, 20});
  rounded.Paint(round.dc());
  EXPECT_EQ(round.At(0, 0), RGB(1, 1, 1));  // the corner is cut
  EXPECT_EQ(round.At(10, 10), RGB(200, 0, 0));
}

TEST_F(ItemPaintTest, GradientsAndLines) {
  om::LoadOptionalApis();
  Canvas canvas(100, 10);
  omDisplayRect gradient;
  gradient.isGradient = true;
  gradient.gradientBegin.currentColor = 0xFF000000;  // "#000000"
  gradient.gradientEnd.currentColor = 0xFFFFFFFF;    // "#ffffff"
  gradient.Layout({0, 0, 100, 10});
  gradient.Paint(canvas.dc());
  EXPECT_LT(GetRValue(canvas.At(2, 5)), 20);
  EXPECT_GT(GetRValue(canvas.At(97, 5)), 235);

  Canvas lines(10, 20);
  omDisplayLine line;
  line.direction = om::GRADIENT_VERTICAL;
  line.penWidth = 1;
  line.lineColour.currentColor = 0xFF0000FF;  // "#ff0000"
  line.left = 4;
  line.Layout({0, 0, 10, 20});
  line.Paint(lines.dc());
  EXPECT_EQ(lines.At(4, 0), RGB(255, 0, 0));
  EXPECT_EQ(lines.At(4, 19), RGB(255, 0, 0));
  EXPECT_EQ(lines.At(5, 10), RGB(255, 255, 255));
  // A pen of millions of pixels covers the window at once, not after minutes.
  Canvas covered(120, 60);
  omDisplayLine wide;
  wide.direction = om::GRADIENT_VERTICAL;
  wide.penWidth = 2222222;
  wide.penStyle = PS_DASH;
  wide.top = 1;
  wide.height = 30;
  wide.lineColour.currentColor = RGB(255, 0, 0);
  wide.Layout({0, 0, 120, 60});
  wide.Paint(covered.dc());
  EXPECT_EQ(covered.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(covered.At(119, 59), RGB(255, 0, 0));
  om::ReleaseOptionalApis();
}

// A progress bar whose step is 100 pixels wide.
omDisplayProgressItem Bar(int minimum, int maximum, int position) {
  omDisplayProgressItem bar;
  bar.minimum = minimum, bar.maximum = maximum, bar.position = position;
  auto step = std::make_unique<omDisplayRect>();
  step->id = "progress.step";
  step->fillColour.currentColor = step->borderColour.currentColor = RGB(0, 0, 200);
  bar.children.Append(std::move(step));
  auto text = std::make_unique<omDisplayText>();
  text->id = "progress.text";
  bar.children.Append(std::move(text));
  bar.Layout({0, 0, 100, 4});
  return bar;
}

std::string BarText(const omDisplayProgressItem& bar) {
  return static_cast<omDisplayText*>(bar.children.FindItem("progress.text"))->text;
}

TEST_F(ItemPaintTest, ProgressBars) {
  Canvas canvas(100, 4);
  omDisplayProgressItem quarter = Bar(0, 200, 50);
  quarter.Paint(canvas.dc());
  EXPECT_EQ(BarText(quarter), "25%");
  EXPECT_EQ(canvas.At(23, 1), RGB(0, 0, 200));
  EXPECT_EQ(canvas.At(26, 1), RGB(255, 255, 255));
  omDisplayProgressItem equal = Bar(5, 5, 6);
  equal.Paint(canvas.dc());
  EXPECT_EQ(equal.range, 1);
  EXPECT_EQ(BarText(equal), "100%");
  Canvas over(100, 4);
  omDisplayProgressItem beyond = Bar(0, 10, 1000000);
  beyond.Paint(over.dc());
  EXPECT_EQ(beyond.children.FindItem("progress.step")->w, 99);
  Canvas none(100, 4);
  omDisplayProgressItem zero = Bar(-50, 50, 0);
  zero.Paint(none.dc());
  EXPECT_EQ(none.At(10, 1), RGB(255, 255, 255));  // position 0 paints no step
  omDisplayProgressItem value = Bar(0, 100, 7);
  value.textFormat = "%v";
  value.Paint(canvas.dc());
  EXPECT_EQ(BarText(value), "7");
  omDisplayProgressItem unknown = Bar(0, 100, 7);
  unknown.textFormat = "%P";
  unknown.Paint(canvas.dc());
  EXPECT_EQ(BarText(unknown), "");
  omDisplayProgressItem extreme = Bar(INT_MIN, INT_MAX, INT_MAX);
  extreme.Paint(canvas.dc());
}

TEST_F(ItemPaintTest, ImagesSetAtRunTime) {
  omDisplayImage item;
  item.autoSize = true;
  item.transparentColour = RGB(255, 0, 255);
  const std::string path = folder_.Write("k.bmp", MakeBmp(6, 3, [](int x, int) {
                                           return x < 3 ? Rgba{255, 0, 255} : Rgba{0, 90, 0};
                                         }));
  EXPECT_FALSE(item.SetImage("Z:\\missing.bmp"));
  ASSERT_TRUE(item.SetImage(path));
  EXPECT_EQ(item.w, 6);
  EXPECT_EQ(item.height, 3);
  Canvas canvas(6, 3, RGB(5, 5, 5));
  item.Paint(canvas.dc());
  EXPECT_EQ(canvas.At(0, 0), RGB(5, 5, 5));
  EXPECT_EQ(canvas.At(5, 0), RGB(0, 90, 0));
}

}  // namespace
}  // namespace ormelle::test
