// Off-screen buffers, framed rectangles, colour-key regions and copies.
#include "drawing/draw_utils.h"

#include <gtest/gtest.h>

#include "drawing/mem_dc.h"
#include "host_test.h"
#include "image_files.h"

namespace ormelle::test {
namespace {

class DrawUtilsTest : public HostTest {};

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  om::UniqueBrush brush(::CreateSolidBrush(color));
  ::FillRect(dc, &rect, brush.get());
}

TEST_F(DrawUtilsTest, BuffersCopyBackOnceOrNever) {
  Canvas target(10, 10);
  {
    // The copy back happens when the buffer goes out of scope, so the target keeps its white
    // pixels inside the block and shows the fill only after the closing brace.
    omMemDC buffer(target.dc(), {0, 0, 10, 10});
    Fill(buffer.dc(), {0, 0, 10, 10}, RGB(1, 2, 3));
    EXPECT_EQ(target.At(5, 5), RGB(255, 255, 255));
  }
  EXPECT_EQ(target.At(5, 5), RGB(1, 2, 3));
  {
    omMemDC buffer(target.dc(), {0, 0, 10, 10});
    Fill(buffer.dc(), {0, 0, 10, 10}, RGB(4, 5, 6));
    buffer.BlitTo(target.dc());
    // Painted over after the explicit copy: if the end of the scope copied again, the pixel would
    // read RGB(4, 5, 6) instead of the sevens.
    target.Fill(RGB(7, 7, 7));
  }
  EXPECT_EQ(target.At(5, 5), RGB(7, 7, 7));  // not copied a second time
  {
    omMemDC buffer(target.dc(), {0, 0, 10, 10}, omMemDC::CopyBack::kNever);
    Fill(buffer.dc(), {0, 0, 10, 10}, RGB(8, 8, 8));
  }
  EXPECT_EQ(target.At(5, 5), RGB(7, 7, 7));
  omMemDC empty(target.dc(), {0, 0, 0, 0});
  EXPECT_FALSE(empty);
}

TEST_F(DrawUtilsTest, RegionsLeaveHolesWhereTheKeyIs) {
  const COLORREF yellow = RGB(255, 255, 0);
  Canvas canvas(8, 4, yellow);
  // GetCurrentObject lends the handle without passing ownership, so the test must not delete it;
  // it stays selected in the canvas throughout.
  HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(canvas.dc(), OBJ_BITMAP));
  // The key matches even with its top byte set. Every pixel is the key here, which gives a valid
  // region with nothing in it, not a null handle.
  om::UniqueRegion all = om::CreateRegionFromDC(canvas.dc(), bitmap, yellow | 0xFF000000);
  ASSERT_TRUE(all);
  RECT box{};
  EXPECT_EQ(::GetRgnBox(all.get(), &box), NULLREGION);
  Fill(canvas.dc(), {0, 0, 8, 4}, RGB(255, 255, 1));  // close to the key, but not it
  om::UniqueRegion none = om::CreateRegionFromBitmap(bitmap, yellow);
  ASSERT_TRUE(none);
  ::GetRgnBox(none.get(), &box);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 4);
  // Right and bottom are exclusive, so the hole is just x 2 and 3 in row 1; the points (4, 1) and
  // (3, 0) touch it from outside and must stay in the region.
  Fill(canvas.dc(), {2, 1, 4, 2}, yellow);
  om::UniqueRegion holed = om::CreateRegionFromDC(canvas.dc(), bitmap, yellow);
  EXPECT_FALSE(::PtInRegion(holed.get(), 2, 1));
  EXPECT_TRUE(::PtInRegion(holed.get(), 1, 1));
  EXPECT_TRUE(::PtInRegion(holed.get(), 4, 1));
  EXPECT_TRUE(::PtInRegion(holed.get(), 3, 0));
  EXPECT_FALSE(om::CreateRegionFromDC(nullptr, bitmap, yellow));
  EXPECT_FALSE(om::CreateRegionFromBitmap(nullptr, yellow));
}

TEST_F(DrawUtilsTest, LargeRegionsAreBuiltInBatches) {
  Canvas canvas(300, 30, RGB(0, 0, 0));
  // Even columns get the key, leaving 150 separate one-pixel columns; none can merge with a
  // neighbour, so each row alone adds 150 runs.
  for (int x = 0; x < 300; x += 2) Fill(canvas.dc(), {x, 0, x + 1, 30}, RGB(255, 0, 255));
  HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(canvas.dc(), OBJ_BITMAP));
  om::UniqueRegion region = om::CreateRegionFromDC(canvas.dc(), bitmap, RGB(255, 0, 255));
  ASSERT_TRUE(region);
  EXPECT_FALSE(::PtInRegion(region.get(), 0, 0));
  EXPECT_TRUE(::PtInRegion(region.get(), 1, 29));
  EXPECT_TRUE(::PtInRegion(region.get(), 299, 15));
}

TEST_F(DrawUtilsTest, TransparentCopiesAndFrames) {
  Canvas source(4, 1, RGB(255, 0, 255));
  Fill(source.dc(), {2, 0, 4, 1}, RGB(0, 100, 0));
  Canvas target(8, 2, RGB(9, 9, 9));
  // The 4x1 source is doubled both ways: target x 0 to 3 comes from key pixels and keeps its
  // nines, x 4 to 7 comes from the green ones.
  om::TransparentBlit(target.dc(), 0, 0, 8, 2, source.dc(), 0, 0, 4, 1, RGB(255, 0, 255));
  EXPECT_EQ(target.At(1, 1), RGB(9, 9, 9));
  EXPECT_EQ(target.At(6, 1), RGB(0, 100, 0));

  om::UniqueBitmap copy = om::CopyDCToBitmap(target.dc(), {4, 0, 8, 2});
  ASSERT_TRUE(copy);
  BITMAP info{};
  ::GetObjectA(copy.get(), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 4);

  Canvas framed(10, 10, RGB(1, 1, 1));
  om::UniquePen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  om::UniqueBrush brush(::CreateSolidBrush(RGB(0, 0, 255)));
  om::DrawFramedRect(framed.dc(), {0, 0, 10, 10}, pen.get(), brush.get(), 2, false);
  EXPECT_EQ(framed.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(framed.At(5, 5), RGB(0, 0, 255));
  EXPECT_EQ(framed.At(9, 9), RGB(255, 0, 0));
  // The last two numbers are a width and a height: the fill covers 2 to 4 on both axes, so (5, 5)
  // keeps the brush's blue.
  om::FillSolidRect(framed.dc(), 2, 2, 3, 3, 0xFF00FF00);  // the marker is ignored
  EXPECT_EQ(framed.At(4, 4), RGB(0, 255, 0));
  EXPECT_EQ(framed.At(5, 5), RGB(0, 0, 255));
}

TEST_F(DrawUtilsTest, WindowsVersionClass) {
  EXPECT_EQ(om::GetWindowsVersion(), 9);  // Wine reports Windows 7
}

}  // namespace
}  // namespace ormelle::test
