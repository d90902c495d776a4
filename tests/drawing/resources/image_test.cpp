// Decoding bitmaps, PNG, JPEG, icons, cursors and GIF pictures, and drawing
// them with keys, alpha, recolouring and grey, checked pixel by pixel.
#include <gtest/gtest.h>
#include <ormelle.h>

#include <iterator>
#include <span>
#include <string_view>

#include "drawing/resources/color.h"
#include "drawing/resources/dib.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/gif_picture.h"
#include "drawing/resources/image.h"
#include "host_files.h"
#include "host_test.h"
#include "image_files.h"
#include "runtime/last_error.h"

namespace ormelle::test {
namespace {

// Views the string without copying it, so the string must outlive the span. A temporary passed in
// lives until the end of the full expression, which is long enough for a call that decodes at
// once.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A dib decoded from bytes under a name whose extension picks the decoder.
struct Decoded {
  omDib dib;
  bool ok;
  Decoded(const std::string& name, const std::string& bytes,
          std::optional<COLORREF> key = std::nullopt) {
    dib.SetKeyColour(key);
    ok = dib.LoadFromMemory(name, Bytes(bytes));
  }
};

// Draws the whole picture at its own size on a new canvas and reads one pixel. Transparent and
// keyed pixels show the background, and since nothing is kept between calls, a picture can be
// recoloured in between.
COLORREF DrawnAt(omDib& dib, int x, int y, COLORREF background = RGB(255, 0, 0)) {
  Canvas canvas(dib.width(), dib.height(), background);
  const RECT all{0, 0, dib.width(), dib.height()};
  dib.Draw(canvas.dc(), all, all);
  return canvas.At(x, y);
}

// Four different colours on a 4 x 4 picture, so rows in the wrong order or swapped red and blue
// show up in the corners. The split stays at 2 in larger pictures, where white covers most of the
// area.
Rgba Quadrants(int x, int y) {
  if (y < 2) return x < 2 ? Rgba{255, 0, 0} : Rgba{0, 255, 0};
  return x < 2 ? Rgba{0, 0, 255} : Rgba{255, 255, 255};
}

class ImageTest : public HostTest {};

TEST_F(ImageTest, BitmapsOf8And24BitsDecodeInAnyValidLayout) {
  const std::vector<Rgba> palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // For 8-bit files the red byte is the palette index. Pixel (1, 0) has index 1, red, and pixel
  // (3, 0) index 3, blue.
  const auto indexes = [](int x, int y) { return Rgba{static_cast<uint8_t>((x + y) % 4)}; };
  struct Case {
    const char* what;
    // In order: bit count, top-down rows, header size, gap before the pixels, colour table entries
    // and, in the next test, compression.
    BmpOptions options;
  } cases[] = {
      {"24-bit", {24}},
      {"top-down", {24, true}},
      {"larger header", {24, false, 84}},
      {"gap before pixels", {24, false, 0, 13}},
      {"8-bit", {8}},
      {"8-bit, short table, top-down, gap", {8, true, 68, 7, 4}},
      {"24-bit, core header", {.bitCount = 24, .coreHeader = true}},
      {"8-bit, core header", {.bitCount = 8, .gapBeforePixels = 5, .coreHeader = true}},
  };
  for (const Case& c : cases) {
    const bool eight = c.options.bitCount == 8;
    Decoded d("a.bmp", MakeBmp(4, 4, eight ? indexes : Quadrants, c.options, palette));
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.dib.pixelFormat(), eight ? PIXFMT_PAL8 : PIXFMT_RGB24) << c.what;
    if (eight) {
      EXPECT_EQ(DrawnAt(d.dib, 1, 0), RGB(255, 0, 0)) << c.what;
      EXPECT_EQ(DrawnAt(d.dib, 3, 0), RGB(0, 0, 255)) << c.what;
    } else {
      EXPECT_EQ(DrawnAt(d.dib, 0, 0), RGB(255, 0, 0)) << c.what;
      EXPECT_EQ(DrawnAt(d.dib, 3, 0), RGB(0, 255, 0)) << c.what;
      EXPECT_EQ(DrawnAt(d.dib, 0, 3), RGB(0, 0, 255)) << c.what;
    }
  }
}

TEST_F(ImageTest, BadBitmapsFailWithTheirCodes) {
  // Pictures of a kind the library does not draw, with either header.
  const auto indexes = [](int x, int) { return Rgba{static_cast<uint8_t>(x % 2)}; };
  const std::string unsupported[] = {
      MakeBmp(2, 2, Quadrants, {32}),
      MakeBmp(2, 2, indexes, {1}),
      MakeBmp(2, 2, indexes, {4}),
      MakeBmp(2, 2, indexes, {.bitCount = 4, .coreHeader = true}),
      MakeBmp(2, 2, indexes, {.bitCount = 1, .coreHeader = true}),
      MakeBmp(4, 4, Quadrants, {24, false, 0, 0, 256, 1}),  // run-length
      MakeBmp(4, 4, indexes, {8, false, 0, 0, 256, 1}),
  };
  for (const std::string& bytes : unsupported) {
    // Cleared in each round so that the code of the previous file cannot satisfy the check.
    om::SetLastSkinError(0);
    EXPECT_FALSE(Decoded("a.bmp", bytes).ok);
    EXPECT_EQ(om::LastSkinError(), SKERR_BITMAP_FORMAT);
  }
  // The image keeps that code: the file exists and is a bitmap.
  TempFolder folder;
  omImage image;
  image.SetName(folder.Write("deep.bmp", unsupported[0]));
  om::SetLastSkinError(0);
  EXPECT_FALSE(image.Load());
  EXPECT_EQ(om::LastSkinError(), SKERR_BITMAP_FORMAT);
  omImage packed;
  om::SetLastSkinError(0);
  EXPECT_FALSE(packed.LoadFromMemory("deep.bmp", Bytes(unsupported[3])));
  EXPECT_EQ(om::LastSkinError(), SKERR_BITMAP_FORMAT);
  // One reset covers the whole loop below: a code set by one of those files would still be there
  // at the end.
  om::SetLastSkinError(0);
  const std::string good = MakeBmp(4, 4, Quadrants);
  std::string shortCore = MakeBmp(4, 4, Quadrants, {.coreHeader = true});
  const std::string bad[] = {
      "XX" + good.substr(2),
      good.substr(0, good.size() - 1),                  // rows cut short
      good.substr(0, 30),                               // header cut short
      shortCore.substr(0, 20),                          // core header cut short
      shortCore.substr(0, shortCore.size() - 1),        // core rows cut short
      MakeBmp(4, 4, Quadrants, {8, false, 0, 0, 300}),  // table larger than 256
  };
  for (const std::string& bytes : bad) EXPECT_FALSE(Decoded("a.bmp", bytes).ok);
  EXPECT_EQ(om::LastSkinError(), 0);  // the bitmap decoder sets no code for these
  // Dimensions whose buffer would not fit the address space.
  std::string huge = good;
  // Bytes 18 to 21 hold the width, low byte first, which becomes 0x3FFFFFFF. Four rows of that
  // many 3-byte pixels need about 12.9 billion bytes.
  huge[18] = huge[19] = huge[20] = '\xFF', huge[21] = '\x3F';
  EXPECT_FALSE(Decoded("a.bmp", huge).ok);
}

TEST_F(ImageTest, EveryKindOfPngDecodes) {
  const auto colors = [](int x, int y) {
    // The last column is transparent in files that store alpha; the others drop it and show the
    // colour.
    return Rgba{static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 60), 100,
                static_cast<uint8_t>(x == 3 ? 0 : 255)};
  };
  struct Case {
    const char* what;
    // In order: colour type, bit depth and interlacing.
    PngOptions options;
    ImagePixelFormat format;
  } cases[] = {
      {"rgb", {2}, PIXFMT_RGB24},
      {"rgba", {6}, PIXFMT_BGRA32},
      {"rgb 16", {2, 16}, PIXFMT_RGB24},
      {"rgba 16 interlaced", {6, 16, true}, PIXFMT_BGRA32},
      {"palette", {3}, PIXFMT_RGB24},
      {"grey 1", {0, 1}, PIXFMT_RGB24},
      {"grey 2", {0, 2}, PIXFMT_RGB24},
      {"grey 4", {0, 4}, PIXFMT_RGB24},
      {"grey 8 interlaced", {0, 8, true}, PIXFMT_RGB24},
      {"grey 16", {0, 16}, PIXFMT_RGB24},
      {"grey alpha", {4}, PIXFMT_BGRA32},
      {"grey alpha 16", {4, 16}, PIXFMT_BGRA32},
  };
  // What a pixel shows once decoded: palette files index the encoder's table
  // (i, 255 - i, i / 2) with the red byte, grey files scale their few levels
  // up to 0..255, and transparent pixels leave the red background.
  const auto expected = [&](const PngOptions& o, int x, int y) {
    const Rgba c = colors(x, y);
    const auto level = [&](uint8_t v) {
      if (o.bitDepth >= 8) return static_cast<int>(v);
      // Keeps the top bits that the file can store and spreads them over 0..255. At depth 2 a
      // value of 120 becomes 120 >> 6 = 1, then 1 * 255 / 3 = 85.
      return (v >> (8 - o.bitDepth)) * 255 / ((1 << o.bitDepth) - 1);
    };
    if ((o.colorType & 4) && c.a == 0) return RGB(255, 0, 0);
    if (o.colorType == 3) return RGB(c.r, 255 - c.r, c.r / 2);
    if (o.colorType == 0 || o.colorType == 4) return RGB(level(c.r), level(c.r), level(c.r));
    return RGB(c.r, c.g, c.b);
  };
  // Palette files of every depth index the encoder's table (i, 255 - i, i / 2).
  for (int depth : {1, 2, 4, 8}) {
    const auto index = [&](int x, int y) { return (x + y) % (1 << depth); };
    Decoded d("a.png",
              MakePng(4, 4, [&](int x, int y) { return Rgba{static_cast<uint8_t>(index(x, y))}; },
                      {3, depth}));
    ASSERT_TRUE(d.ok) << depth;
    EXPECT_EQ(d.dib.pixelFormat(), PIXFMT_RGB24);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const int i = index(x, y);
        EXPECT_EQ(DrawnAt(d.dib, x, y), RGB(i, 255 - i, i / 2)) << depth << " " << x << "," << y;
      }
    }
  }
  for (const Case& c : cases) {
    // The upper-case extension still has to pick the PNG decoder.
    Decoded d("a.PNG", MakePng(4, 4, colors, c.options));
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.dib.pixelFormat(), c.format) << c.what;
    EXPECT_EQ(d.dib.hasAlpha(), c.format == PIXFMT_BGRA32) << c.what;
    EXPECT_EQ(d.dib.width(), 4);
    EXPECT_EQ(d.dib.height(), 4);
    Canvas canvas(4, 4, RGB(255, 0, 0));
    d.dib.Draw(canvas.dc(), {0, 0, 4, 4}, {0, 0, 4, 4});
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(canvas.At(x, y), expected(c.options, x, y)) << c.what << " " << x << "," << y;
      }
    }
  }
}

TEST_F(ImageTest, PngTransparencyWithoutAlphaIsComposited) {
  // Pixel (0, 0) is the transparent one: the tRNS colour, or palette index 0.
  const auto pixel = [](int x, int) { return x == 0 ? Rgba{0, 20, 30} : Rgba{200, 100, 50}; };
  // The backdrop used for transparent pixels when the file names no background of its own in a
  // bKGD chunk.
  const COLORREF grey192 = RGB(192, 192, 192);
  struct Case {
    const char* what;
    // After interlacing come a flag for a transparent colour and one for a bKGD chunk. The palette
    // rows follow the encoder's table: index 200 is (200, 55, 100), and the background is index 1,
    // (1, 254, 0).
    PngOptions options;
    COLORREF transparent, opaque;
  } cases[] = {
      {"rgb", {2, 8, false, true}, grey192, RGB(200, 100, 50)},
      {"rgb 16", {2, 16, false, true}, grey192, RGB(200, 100, 50)},
      {"grey", {0, 8, false, true}, grey192, RGB(200, 200, 200)},
      {"grey 16", {0, 16, false, true}, grey192, RGB(200, 200, 200)},
      {"palette", {3, 8, false, true}, grey192, RGB(200, 55, 100)},
      {"rgb, bKGD", {2, 8, false, true, true}, RGB(0, 0, 255), RGB(200, 100, 50)},
      {"rgb 16, bKGD", {2, 16, false, true, true}, RGB(0, 0, 255), RGB(200, 100, 50)},
      {"grey, bKGD", {0, 8, false, true, true}, RGB(255, 255, 255), RGB(200, 200, 200)},
      {"palette, bKGD", {3, 8, false, true, true}, RGB(1, 254, 0), RGB(200, 55, 100)},
  };
  for (const Case& c : cases) {
    Decoded d("a.png", MakePng(2, 1, pixel, c.options));
    ASSERT_TRUE(d.ok) << c.what;
    // Transparency is resolved while decoding, so the result has no alpha and the red of DrawnAt
    // never shows through.
    EXPECT_FALSE(d.dib.hasAlpha()) << c.what;
    EXPECT_EQ(DrawnAt(d.dib, 0, 0), c.transparent) << c.what;
    EXPECT_EQ(DrawnAt(d.dib, 1, 0), c.opaque) << c.what;
  }
}

TEST_F(ImageTest, TruncatedAndForeignPngFail) {
  const std::string good = MakePng(16, 16, Quadrants);
  // A missing last byte already fails, since it belongs to the checksum of the final chunk; a cut
  // JPEG is still accepted further down. Cutting at 8 leaves just the signature.
  for (size_t cut : {good.size() - 1, good.size() - 20, good.size() / 2, size_t{40}, size_t{8}}) {
    EXPECT_FALSE(Decoded("a.png", good.substr(0, cut)).ok) << cut;
  }
  EXPECT_FALSE(Decoded("a.png", "not a png at all").ok);
  EXPECT_FALSE(Decoded("a.png", "").ok);
}

// The checksum of PNG chunks, computed bit by bit without a table. 0u - (crc & 1) is a mask of
// ones when the low bit is set and 0 otherwise, so the polynomial is applied only for set bits.
// Empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Overwrites size bytes in place, high byte first: 60000 in two bytes becomes EA 60. The range
// from at to at + size must already lie inside the string, which does not grow.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * (size - 1 - i)));
  }
}

TEST_F(ImageTest, HugeDimensionsFailAsFailedDecodes) {
  // A PNG whose header (with a valid checksum) claims 20000 x 20000 pixels.
  std::string png = MakePng(4, 4, Quadrants, {6});
  // Width and height follow the 8-byte signature and the 4-byte length and type of the header
  // chunk, at 16 and 20.
  PutBigEndian(png, 16, 20000, 4);
  PutBigEndian(png, 20, 20000, 4);
  // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12, and lies
  // behind them at 29. With the old one the file would fail for its checksum and not for its size.
  PutBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)), 4);
  EXPECT_FALSE(Decoded("a.png", png).ok);
  // A JPEG whose frame header claims 60000 x 60000 pixels.
  std::string jpeg = MakeJpeg(16, 16, Quadrants);
  // FF C0 starts a baseline frame header. Two bytes of length and one of precision follow the
  // marker, so the height is at 5 and the width at 7.
  const size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  PutBigEndian(jpeg, frame + 5, 60000, 2);
  PutBigEndian(jpeg, frame + 7, 60000, 2);
  EXPECT_FALSE(Decoded("a.jpg", jpeg).ok);
}

TEST_F(ImageTest, JpegColourGreyProgressiveAndCmyk) {
  const auto solid = [](int, int) { return Rgba{200, 40, 40}; };
  Decoded colour("a.jpg", MakeJpeg(16, 16, solid));
  ASSERT_TRUE(colour.ok);
  EXPECT_EQ(colour.dib.pixelFormat(), PIXFMT_RGB24);
  const COLORREF c = DrawnAt(colour.dib, 8, 8);
  EXPECT_NEAR(GetRValue(c), 200, 6);
  EXPECT_NEAR(GetGValue(c), 40, 6);
  EXPECT_NEAR(GetBValue(c), 40, 6);
  Decoded progressive("a.jpeg", MakeJpeg(16, 16, solid, {3, true}));
  ASSERT_TRUE(progressive.ok);
  EXPECT_NEAR(GetRValue(DrawnAt(progressive.dib, 3, 3)), 200, 6);
  Decoded grey("a.jpe", MakeJpeg(16, 16, [](int, int) { return Rgba{90}; }, {1}));
  ASSERT_TRUE(grey.ok);
  const COLORREF g = DrawnAt(grey.dib, 5, 5);
  EXPECT_NEAR(GetRValue(g), 90, 3);
  EXPECT_EQ(GetRValue(g), GetBValue(g));
  // Inverted CMYK without black stores the colour's own bytes.
  Decoded cmyk("a.jpg", MakeJpeg(16, 16, [](int, int) { return Rgba{30, 160, 220}; }, {4}));
  ASSERT_TRUE(cmyk.ok);
  // The decoded picture has 32-bit pixels, yet the fourth byte is no alpha: a 32-bit format alone
  // must not turn on blending.
  EXPECT_EQ(cmyk.dib.pixelFormat(), PIXFMT_BGRA32);
  EXPECT_FALSE(cmyk.dib.hasAlpha());
  const COLORREF k = DrawnAt(cmyk.dib, 8, 8);
  EXPECT_NEAR(GetRValue(k), 30, 6);
  EXPECT_NEAR(GetGValue(k), 160, 6);
  EXPECT_NEAR(GetBValue(k), 220, 6);
}

TEST_F(ImageTest, TruncatedJpegIsFilledAndEmptyJpegFails) {
  const std::string good = MakeJpeg(128, 128, [](int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5),
                static_cast<uint8_t>(x ^ y)};
  });
  // A file cut to two thirds keeps its full height of 128 rows; unlike with a PNG, missing data
  // does not make the load fail.
  Decoded cut("a.jpg", good.substr(0, good.size() * 2 / 3));
  EXPECT_TRUE(cut.ok);
  EXPECT_EQ(cut.dib.height(), 128);
  EXPECT_FALSE(Decoded("a.jpg", "").ok);
  // A start marker without a frame behind it gives no size to fill, so this fails where the cut
  // file succeeds.
  EXPECT_FALSE(Decoded("a.jpg", "\xFF\xD8garbage").ok);
  EXPECT_FALSE(Decoded("a.tga", good).ok);  // unknown extension
}

TEST_F(ImageTest, ColourKeysLeaveTheBackground) {
  const auto magentaLeft = [](int x, int) { return x < 2 ? Rgba{255, 0, 255} : Rgba{0, 0, 255}; };
  Decoded rgb("a.bmp", MakeBmp(4, 2, magentaLeft), RGB(255, 0, 255));
  ASSERT_TRUE(rgb.ok);
  EXPECT_EQ(DrawnAt(rgb.dib, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(DrawnAt(rgb.dib, 3, 0, RGB(255, 0, 0)), RGB(0, 0, 255));
  // A key written in the hexadecimal form keeps its marker byte and still keys.
  Decoded marked("a.bmp", MakeBmp(4, 2, magentaLeft), 0xFFFF00FF);
  EXPECT_EQ(DrawnAt(marked.dib, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));

  // PAL8: key index 1 (magenta), black and white present.
  const std::vector<Rgba> palette = {{0, 0, 0}, {255, 0, 255}, {255, 255, 255}, {0, 200, 0}};
  const auto indexes = [](int x, int) { return Rgba{static_cast<uint8_t>(x < 2 ? 1 : 3)}; };
  Decoded pal("a.bmp", MakeBmp(4, 2, indexes, {8, false, 0, 0, 4}, palette), RGB(255, 0, 255));
  ASSERT_TRUE(pal.ok);
  EXPECT_EQ(DrawnAt(pal.dib, 0, 0, RGB(9, 9, 9)), RGB(9, 9, 9));
  EXPECT_EQ(DrawnAt(pal.dib, 3, 0, RGB(9, 9, 9)), RGB(0, 200, 0));
  // No entry near the key: not keyed. No white entry: not keyed either.
  Decoded distant("a.bmp", MakeBmp(4, 2, indexes, {8, false, 0, 0, 4}, palette),
                  RGB(100, 100, 100));
  EXPECT_EQ(DrawnAt(distant.dib, 0, 0, RGB(9, 9, 9)), RGB(255, 0, 255));
  // Only the entry for white differs from the palette above, so the missing white is what stops
  // the key.
  const std::vector<Rgba> noWhite = {{0, 0, 0}, {255, 0, 255}, {1, 2, 3}, {0, 200, 0}};
  Decoded white("a.bmp", MakeBmp(4, 2, indexes, {8, false, 0, 0, 4}, noWhite), RGB(255, 0, 255));
  EXPECT_EQ(DrawnAt(white.dib, 0, 0, RGB(9, 9, 9)), RGB(255, 0, 255));
  // Pixel indexes beyond a short table and keys on 32-bit pictures are harmless.
  Decoded beyond("a.bmp",
                 MakeBmp(
                     4, 2, [](int, int) { return Rgba{200}; }, {8, false, 0, 0, 2}, palette),
                 RGB(255, 0, 255));
  EXPECT_TRUE(beyond.ok);
  // Index 200 has no entry in the table of two. No colour is expected; the draw just has to get
  // through.
  DrawnAt(beyond.dib, 0, 0);
  Decoded alpha("a.png", MakePng(4, 2, magentaLeft, {6}), RGB(255, 0, 255));
  // On a 32-bit picture alpha alone decides, so the opaque magenta is drawn although it equals the
  // key.
  EXPECT_EQ(DrawnAt(alpha.dib, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 255));
}

TEST_F(ImageTest, AlphaBlendsWithTheStatedArithmetic) {
  const auto pixel = [](int x, int) {
    const uint8_t alpha[] = {0, 255, 128, 64};
    return Rgba{200, 100, 50, alpha[x]};
  };
  Decoded d("a.png", MakePng(4, 1, pixel, {6}));
  ASSERT_TRUE(d.ok);
  const COLORREF background = RGB(10, 20, 30);
  EXPECT_EQ(DrawnAt(d.dib, 0, 0, background), background);
  EXPECT_EQ(DrawnAt(d.dib, 1, 0, background), RGB(200, 100, 50));
  // Multiplying by 257 and shifting by 16 stands in for a division by 255. Red at alpha 128: 200 *
  // 128 + 10 * 127 = 26870, which gives 105. The added 255 matters at full alpha: 200 * 255 * 257
  // = 13107000 lies just below 200 * 65536, and without it 200 would become 199.
  const auto blend = [](int s, int dst, int a) {
    return ((s * a + dst * (255 - a)) * 257 + 255) >> 16;
  };
  EXPECT_EQ(DrawnAt(d.dib, 2, 0, background),
            RGB(blend(200, 10, 128), blend(100, 20, 128), blend(50, 30, 128)));
  EXPECT_EQ(DrawnAt(d.dib, 3, 0, background),
            RGB(blend(200, 10, 64), blend(100, 20, 64), blend(50, 30, 64)));
}

TEST_F(ImageTest, AlphaPicturesStretchByNearestNeighbour) {
  Decoded d(
      "a.png",
      MakePng(10, 10,
              [](int x, int y) {
                return Rgba{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 20), 0, 255};
              },
              {6}));
  Canvas canvas(20, 20);
  d.dib.Draw(canvas.dc(), {0, 0, 20, 20}, {0, 0, 10, 10});
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // Each source pixel covers a 2 x 2 block: (7, 4) comes from (3, 2) and is RGB(60, 40, 0),
      // with no mixing at block edges. ASSERT stops at the first mismatch, where EXPECT could
      // report 400.
      ASSERT_EQ(canvas.At(x, y), RGB((x / 2) * 20, (y / 2) * 20, 0)) << x << "," << y;
    }
  }
}

// What a layered window is handed: every pixel premultiplied by its own
// alpha, which reaches the section unchanged. The row is the anti-aliased
// edge of a light rounded corner: no colour byte ends above its alpha.
TEST_F(ImageTest, PremultipliedCopies) {
  // The outputs follow colour * alpha / 256 rounded down, not a division by 255: 219 * 56 = 12264
  // gives 47, where 255 would give 48. Full alpha is the exception and keeps the colour, so 217
  // does not drop to 216.
  const struct {
    Rgba in;
    COLORREF out;
  } edge[] = {{{9, 9, 9, 0}, RGB(0, 0, 0)},
              {{255, 255, 255, 1}, RGB(0, 0, 0)},
              {{219, 219, 223, 56}, RGB(47, 47, 48)},
              {{218, 222, 226, 130}, RGB(110, 112, 114)},
              {{200, 100, 50, 128}, RGB(100, 50, 25)},
              {{220, 223, 227, 198}, RGB(170, 172, 175)},
              {{217, 220, 225, 255}, RGB(217, 220, 225)}};
  constexpr int kWidth = static_cast<int>(std::size(edge));
  Decoded d("a.png", MakePng(kWidth, 1, [&](int x, int) { return edge[x].in; }, {6}));
  // The canvas starts at (1, 1, 1), so the two pixels expected as 0 show that even they are
  // written.
  Canvas canvas(kWidth, 1, RGB(1, 1, 1));
  EXPECT_TRUE(d.dib.DrawPremultiplied(canvas.dc(), {0, 0, kWidth, 1}));
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_EQ(canvas.At(x, 0), edge[x].out) << "pixel " << x;
    EXPECT_EQ(canvas.AlphaAt(x, 0), edge[x].in.a) << "pixel " << x;
  }
  Decoded opaque("a.bmp", MakeBmp(2, 1, Quadrants));
  EXPECT_FALSE(opaque.dib.DrawPremultiplied(canvas.dc(), {0, 0, 2, 1}));
}

TEST_F(ImageTest, RecolouringKeepsExemptColoursAndIsUndone) {
  const Rgba row[] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 255}, {200, 60, 20}};
  Decoded d("a.bmp", MakeBmp(4, 1, [&](int x, int) { return row[x]; }));
  d.dib.Recolor(40, 100, 0);
  EXPECT_EQ(DrawnAt(d.dib, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(DrawnAt(d.dib, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(DrawnAt(d.dib, 2, 0), RGB(255, 0, 255));
  om::PrepareAdjustment(40, 100, 0);
  // PrepareAdjustment must run before this, since AdjustColorValue uses the triple it sets. The
  // dib is recoloured on its own above, and both ways have to agree on the colour.
  const uint32_t expected = om::AdjustColorValue(RGB(200, 60, 20));
  EXPECT_EQ(DrawnAt(d.dib, 3, 0), om::SwapRedBlue(expected) & 0xFFFFFF);
  EXPECT_NE(DrawnAt(d.dib, 3, 0), RGB(200, 60, 20));
  d.dib.Recolor(0, 100, 0);
  EXPECT_EQ(DrawnAt(d.dib, 3, 0), RGB(200, 60, 20));
  // The palette path recolours entries, not pixels.
  const std::vector<Rgba> palette = {{0, 0, 0}, {255, 255, 255}, {200, 60, 20}};
  Decoded pal("a.bmp", MakeBmp(
                           3, 1, [](int x, int) { return Rgba{static_cast<uint8_t>(x)}; },
                           {8, false, 0, 0, 3}, palette));
  pal.dib.Recolor(40, 100, 0);
  EXPECT_EQ(DrawnAt(pal.dib, 2, 0), om::SwapRedBlue(expected) & 0xFFFFFF);
  EXPECT_EQ(DrawnAt(pal.dib, 1, 0), RGB(255, 255, 255));
}

TEST_F(ImageTest, GreyPixelsAndGreyPalettes) {
  Decoded d("a.bmp", MakeBmp(1, 1, [](int, int) { return Rgba{200, 100, 50}; }));
  d.dib.SetGrey();
  d.dib.MakeGrayPixels();
  // The weights add up to 1024, which the shift divides out, so white stays 255. Here 61200 +
  // 60100 + 5850 = 127150 gives 124.
  const int grey = (306 * 200 + 601 * 100 + 117 * 50) >> 10;
  EXPECT_EQ(DrawnAt(d.dib, 0, 0), RGB(grey, grey, grey));
  d.dib.Recolor(100, 100, 0);  // grey pictures ignore recolouring
  EXPECT_EQ(DrawnAt(d.dib, 0, 0), RGB(grey, grey, grey));

  const std::vector<Rgba> palette = {{200, 100, 50}, {255, 0, 255}};
  Decoded pal("a.bmp", MakeBmp(
                           2, 1, [](int x, int) { return Rgba{static_cast<uint8_t>(x)}; },
                           {8, false, 0, 0, 2}, palette));
  pal.dib.SetGrey();
  pal.dib.MakeGrayPalette();
  const int paletteGrey = (601 * 100 + 306 * 200 + 117 * 50) >> 10;
  EXPECT_EQ(DrawnAt(pal.dib, 0, 0), RGB(paletteGrey, paletteGrey, paletteGrey));
  EXPECT_EQ(DrawnAt(pal.dib, 1, 0), RGB(255, 0, 255));
}

TEST_F(ImageTest, FramesSideBySideAndParts) {
  TempFolder folder;
  // The red byte of each column is its x, so a drawn pixel tells which source column it came from.
  // Four frames split the 100 columns into 25 each, and frame 2, counted from 0, runs from 50 to
  // 74.
  const std::string path = folder.Write(
      "strip.bmp", MakeBmp(100, 2, [](int x, int) { return Rgba{static_cast<uint8_t>(x)}; }));
  omImage image;
  image.SetName(path);
  image.SetFrameCount(4);
  Canvas canvas(25, 2);
  EXPECT_TRUE(image.DrawFrame(2, canvas.dc(), {0, 0, 25, 2}));
  EXPECT_EQ(GetRValue(canvas.At(0, 0)), 50);
  EXPECT_EQ(GetRValue(canvas.At(24, 0)), 74);
  EXPECT_FALSE(image.DrawFrame(4, canvas.dc(), {0, 0, 25, 2}));
  // A count of 0 gives no frame to draw and no width to divide by, so the draw has to fail.
  image.SetFrameCount(0);
  EXPECT_FALSE(image.DrawFrame(0, canvas.dc(), {0, 0, 25, 2}));
  // A source wider than the picture is cut to the picture's width.
  Canvas wide(200, 2, RGB(1, 2, 3));
  EXPECT_TRUE(image.DrawPart({0, 0, 200, 2}, wide.dc(), {0, 0, 100, 2}));
  EXPECT_EQ(GetRValue(wide.At(99, 0)), 99);
  EXPECT_EQ(image.GetWidth(), 100);
}

TEST_F(ImageTest, MissingFilesReportOnceAndMakeGrayConvertsOnce) {
  omImage missing;
  missing.SetName("Z:\\no\\such.bmp");
  om::SetLastSkinError(0);
  EXPECT_EQ(missing.GetWidth(), -1);
  EXPECT_EQ(om::LastSkinError(), SKERR_FILE_INVALID);
  EXPECT_EQ(missing.GetWidth(), 0);  // tried once: an empty bitmap stays
  Canvas canvas(4, 4);
  EXPECT_FALSE(missing.DrawStretched(canvas.dc(), {0, 0, 4, 4}));

  TempFolder folder;
  omImage image;
  image.SetName(folder.Write("a.bmp", MakeBmp(1, 1, [](int, int) { return Rgba{200, 100, 50}; })));
  image.MakeGray();
  image.MakeGray();
  const int grey = (306 * 200 + 601 * 100 + 117 * 50) >> 10;
  image.DrawStretched(canvas.dc(), {0, 0, 4, 4});
  EXPECT_EQ(canvas.At(1, 1), RGB(grey, grey, grey));
}

TEST_F(ImageTest, IconsPickTheNearestSizeFromFilesAndMemory) {
  const std::string bytes = MakeIcon({{16, {255, 0, 0}}, {32, {0, 0, 255}}, {48, {0, 255, 0}}});
  TempFolder folder;
  const std::string path = folder.Write("a.ico", bytes);
  // The size asked for, the colour of the image nearest it and the size the
  // icon gets; nothing asked means the system's icon size, at the image's own.
  struct Case {
    // For 44 the distances are 28, 12 and 4, so the 48-pixel image is chosen and then scaled down
    // to 44; for 30 the 32-pixel image wins.
    int asked;
    COLORREF color;
    int size;
  } cases[] = {{30, RGB(0, 0, 255), 30},
               {44, RGB(0, 255, 0), 44},
               {10, RGB(255, 0, 0), 10},
               {0, RGB(0, 0, 255), ::GetSystemMetrics(SM_CXICON)}};
  for (const Case& c : cases) {
    for (bool fromMemory : {false, true}) {
      omImage icon;
      icon.SetIconSize(c.asked, c.asked);
      if (fromMemory) {
        ASSERT_TRUE(icon.LoadFromMemory("x.ico", Bytes(bytes)));
      } else {
        // SetName loads nothing itself; as with the missing file above, the first use does.
        icon.SetName(path);
      }
      EXPECT_EQ(icon.GetWidth(), 0);  // icons have no bitmap size
      Canvas canvas(50, 50);
      // An icon ignores the sizes of both rectangles: it is drawn at its own size in the corner,
      // so (49, 49) stays white even for a 50 x 50 destination.
      icon.DrawPart({0, 0, 1, 1}, canvas.dc(), {0, 0, 50, 50});
      EXPECT_EQ(canvas.At(5, 5), c.color) << c.asked << " " << fromMemory;
      EXPECT_EQ(canvas.At(49, 49), RGB(255, 255, 255)) << c.asked << " " << fromMemory;
      ICONINFO info{};
      // GetIconInfo creates two bitmaps that the caller has to delete. hbmColor is null for a
      // monochrome icon, in which case the mask gives the width.
      ASSERT_TRUE(::GetIconInfo(icon.icon(), &info));
      BITMAP bitmap{};
      ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
      EXPECT_EQ(bitmap.bmWidth, c.size) << c.asked << " " << fromMemory;
      ::DeleteObject(info.hbmColor);
      ::DeleteObject(info.hbmMask);
    }
  }
  // Offsets outside the file make no icon.
  std::string broken = bytes;
  broken[6 + 12] = '\x7F';
  broken[6 + 16 + 12] = '\x7F';
  broken[6 + 32 + 12] = '\x7F';
  omImage bad;
  EXPECT_FALSE(bad.LoadFromMemory("x.ico", Bytes(broken)));
}

TEST_F(ImageTest, CursorsFromFileBytes) {
  const std::string bytes = MakeIcon({{32, {0, 0, 0}}}, true);
  om::UniqueCursor cursor = om::CreateCursorFromFileBytes(Bytes(bytes));
  ASSERT_TRUE(cursor);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(cursor.get(), &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 3u);
  EXPECT_EQ(info.yHotspot, 4u);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  std::string outside = bytes;
  outside[18] = '\x7F';
  EXPECT_FALSE(om::CreateCursorFromFileBytes(Bytes(outside)));
  // The file header takes 6 bytes and the single directory entry 16, so 21 bytes end one short of
  // a whole entry.
  EXPECT_FALSE(om::CreateCursorFromFileBytes(Bytes(bytes.substr(0, 21))));
}

// Frame functions return indexes into this table: 0 white, 1 red, 2 blue, 3 green. Entry 0 also
// serves as the background colour in the tests below.
std::vector<Rgba> GifPalette() {
  return {{255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
}

TEST_F(ImageTest, StillGifIsOnePicture) {
  // A frame is given as left, top, width, height, a function for its indexes, delay and disposal;
  // the final false leaves out the control extension.
  const std::string bytes =
      MakeGif(4, 3, GifPalette(), {{0, 0, 4, 3, [](int, int) { return 1; }, 0, 0, -1, false}});
  omGifPicture gif;
  ASSERT_TRUE(gif.LoadFromMemory(Bytes(bytes)));
  EXPECT_EQ(gif.frameCount(), 1);
  EXPECT_EQ(gif.frames().size(), 1u);
  EXPECT_EQ(gif.width(), 4);
  EXPECT_EQ(gif.height(), 3);
  Canvas canvas(8, 6);
  EXPECT_TRUE(gif.DrawFrame(canvas.dc(), 0, {0, 0, 8, 6}));
  EXPECT_EQ(canvas.At(7, 5), RGB(255, 0, 0));
  // Drawn at its destination rectangle, whatever that is.
  Canvas offset(20, 20, RGB(9, 9, 9));
  EXPECT_TRUE(gif.DrawFrame(offset.dc(), 0, {10, 12, 18, 18}));
  EXPECT_EQ(offset.At(10, 12), RGB(255, 0, 0));
  EXPECT_EQ(offset.At(17, 17), RGB(255, 0, 0));
  EXPECT_EQ(offset.At(9, 12), RGB(9, 9, 9));
  EXPECT_EQ(offset.At(18, 17), RGB(9, 9, 9));
  EXPECT_EQ(offset.At(10, 11), RGB(9, 9, 9));
}

TEST_F(ImageTest, AnimatedGifFramesAndExtensions) {
  // Disposal 1 leaves a frame in place and disposal 2 clears its area before the next one. Frame 1
  // therefore shows on top of frame 0, and frame 2 on frame 0 with a hole at the top left.
  const std::vector<GifFrameSpec> frames = {
      {0, 0, 4, 4, [](int, int) { return 1; }, 10, 1},
      {0, 0, 2, 2, [](int, int) { return 2; }, 20, 2},
      {2, 2, 2, 2, [](int, int) { return 3; }, 30, 0, -1, false},
  };
  const std::string bytes = MakeGif(4, 4, GifPalette(), frames, {true, true, true});
  omGifPicture gif;
  ASSERT_TRUE(gif.LoadFromMemory(Bytes(bytes)));
  ASSERT_EQ(gif.frameCount(), 3);
  EXPECT_EQ(gif.frames()[0].delay, 10);
  EXPECT_EQ(gif.frames()[1].disposal, 2);
  EXPECT_EQ(gif.frames()[2].delay, -1);  // no control extension
  EXPECT_EQ(gif.frames()[2].left, 2);
  EXPECT_EQ(gif.backgroundColor(), RGB(255, 255, 255));
  // Each frame is drawn over a freshly painted background, as a skin
  // repaints its buffer before it draws the current frame.
  Canvas canvas(4, 4, RGB(9, 9, 9));
  ASSERT_TRUE(gif.DrawFrame(canvas.dc(), 0, {0, 0, 4, 4}));
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
  canvas.Fill(RGB(9, 9, 9));
  ASSERT_TRUE(gif.DrawFrame(canvas.dc(), 1, {0, 0, 4, 4}));
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(3, 3), RGB(255, 0, 0));  // frame 0 shows through
  canvas.Fill(RGB(9, 9, 9));
  ASSERT_TRUE(gif.DrawFrame(canvas.dc(), 2, {0, 0, 4, 4}));
  EXPECT_EQ(canvas.At(3, 3), RGB(0, 255, 0));
  // The cleared area is transparent: the canvas shows through, and not the white of
  // backgroundColor().
  EXPECT_EQ(canvas.At(0, 0), RGB(9, 9, 9));  // frame 1 was disposed of to the background
  EXPECT_EQ(canvas.At(3, 0), RGB(255, 0, 0));
  EXPECT_FALSE(gif.DrawFrame(canvas.dc(), 3, {0, 0, 4, 4}));
  // Frames are drawn at the destination rectangle, stretched to its size.
  Canvas offset(20, 20, RGB(9, 9, 9));
  ASSERT_TRUE(gif.DrawFrame(offset.dc(), 0, {8, 4, 16, 12}));
  EXPECT_EQ(offset.At(8, 4), RGB(255, 0, 0));
  EXPECT_EQ(offset.At(15, 11), RGB(255, 0, 0));
  EXPECT_EQ(offset.At(7, 4), RGB(9, 9, 9));
  EXPECT_EQ(offset.At(16, 11), RGB(9, 9, 9));
  EXPECT_EQ(offset.At(8, 12), RGB(9, 9, 9));
  // A truncated last frame: the ones before it stay.
  omGifPicture cut;
  ASSERT_TRUE(cut.LoadFromMemory(Bytes(bytes.substr(0, bytes.size() - 8))));
  EXPECT_EQ(cut.frameCount(), 2);
}

TEST_F(ImageTest, StillGifSmallerThanItsScreenKeepsItsPlace) {
  // One red pixel on a 2 x 2 screen, at the corner or away from it: the
  // rest of the screen shows what lay below, as for a frame of an animation.
  for (const POINT at : {POINT{0, 0}, POINT{1, 1}}) {
    const std::string bytes = MakeGif(
        2, 2, GifPalette(), {{at.x, at.y, 1, 1, [](int, int) { return 1; }, 0, 0, -1, false}});
    omGifPicture gif;
    ASSERT_TRUE(gif.LoadFromMemory(Bytes(bytes)));
    Canvas canvas(4, 4, RGB(9, 9, 9));
    ASSERT_TRUE(gif.DrawFrame(canvas.dc(), 0, {0, 0, 4, 4}));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The 2 x 2 screen is stretched to 4 x 4, so one screen pixel covers two columns and two
        // rows: the pixel at (1, 1) fills 2 and 3 both ways.
        const bool inside = x / 2 == at.x && y / 2 == at.y;
        EXPECT_EQ(canvas.At(x, y), inside ? RGB(255, 0, 0) : RGB(9, 9, 9))
            << at.x << "," << at.y << ": " << x << "," << y;
      }
    }
  }
}

TEST_F(ImageTest, GifFrameDependsOnItsIndexAlone) {
  // Frame 0 fills the screen red; frames 1 and 2 each add a patch. Frame 2
  // shows all three, however often and in whatever order frames were drawn,
  // by this user or another.
  const std::vector<GifFrameSpec> frames = {
      {0, 0, 4, 4, [](int, int) { return 1; }, 10, 1},
      {0, 0, 2, 2, [](int, int) { return 2; }, 10, 1},
      {2, 2, 2, 2, [](int, int) { return 3; }, 10, 1},
  };
  omGifPicture gif;
  ASSERT_TRUE(gif.LoadFromMemory(Bytes(MakeGif(4, 4, GifPalette(), frames))));
  // A new canvas in each call keeps pixels of an earlier draw from hiding a missing frame. A
  // failing ASSERT leaves just this lambda, so the later calls still run; the text tells them
  // apart.
  const auto frameTwo = [&](const char* after) {
    Canvas canvas(4, 4, RGB(9, 9, 9));
    ASSERT_TRUE(gif.DrawFrame(canvas.dc(), 2, {0, 0, 4, 4}));
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255)) << after;
    EXPECT_EQ(canvas.At(3, 3), RGB(0, 255, 0)) << after;
    EXPECT_EQ(canvas.At(3, 0), RGB(255, 0, 0)) << after;
  };
  frameTwo("first");
  frameTwo("a repaint");
  Canvas other(8, 8);
  ASSERT_TRUE(gif.DrawFrame(other.dc(), 0, {0, 0, 8, 8}));  // a second window
  EXPECT_EQ(other.At(0, 0), RGB(255, 0, 0));
  frameTwo("frame 0 elsewhere");
  ASSERT_TRUE(gif.DrawFrame(other.dc(), 1, {0, 0, 8, 8}));
  ASSERT_TRUE(gif.DrawFrame(other.dc(), 1, {0, 0, 8, 8}));
  EXPECT_EQ(other.At(7, 7), RGB(255, 0, 0));
  frameTwo("frame 1 twice elsewhere");
}

TEST_F(ImageTest, GifExtensionsOfUnknownLabelsAreSkipped) {
  const std::vector<GifFrameSpec> frames = {{0, 0, 2, 2, [](int, int) { return 1; }},
                                            {0, 0, 2, 2, [](int, int) { return 2; }}};
  std::string bytes = MakeGif(2, 2, GifPalette(), frames, {.otherExtension = true});
  omGifPicture gif;
  ASSERT_TRUE(gif.LoadFromMemory(Bytes(bytes)));
  EXPECT_EQ(gif.frameCount(), 2);
  // A block that is no extension at all still ends the walk.
  const size_t second = bytes.find("\x21\x99", bytes.find("\x21\x99") + 1);
  ASSERT_NE(second, std::string::npos);
  // With its first byte changed this is no extension, picture or trailer. Reading stops there
  // without failing, and the frame already read is kept.
  bytes[second] = '\x55';
  omGifPicture stopped;
  ASSERT_TRUE(stopped.LoadFromMemory(Bytes(bytes)));
  EXPECT_EQ(stopped.frameCount(), 1);
}

TEST_F(ImageTest, GifWithoutAPictureFailsAsOtherImagesFail) {
  const std::string good = MakeGif(2, 2, GifPalette(), {{0, 0, 2, 2, [](int, int) { return 1; }}});
  std::string noScreen = good;
  noScreen[6] = noScreen[7] = 0;  // a logical screen 0 pixels wide
  std::string badCodes = good;
  // 13 bytes of header and screen description and 768 of colour table, 256 entries of 3, come
  // first. Starting behind them keeps a 2C among the colours from being taken for the image
  // separator.
  const size_t image = badCodes.find('\x2C', 13 + 768);
  ASSERT_NE(image, std::string::npos);
  // The first data block starts 11 bytes in, behind the 10-byte image descriptor and the code size
  // byte. The last byte of the file is left as it is.
  for (size_t i = image + 11; i + 1 < badCodes.size(); ++i) badCodes[i] = '\x7F';
  const std::string cases[] = {noScreen, badCodes, "", good.substr(0, 13), "GIF89a"};
  TempFolder folder;
  folder.Write("skin.xml", R"(<theme><manifest log="true" loglevel="1"/></theme>)");
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
  // The manifest of this skin turns logging on, so it has to be loaded before the first picture
  // fails.
  ASSERT_EQ(omLoadSkin(folder.str().c_str(), SKIN_FOLDER), 1);
  int index = 0;
  for (const std::string& bytes : cases) {
    // The index is raised here, so a failure message that says 1 is about bad0.gif.
    const std::string path = folder.Write("bad" + std::to_string(index++) + ".gif", bytes);
    om::SetLastSkinError(0);
    // Made after the reset and before the draw, so NewText() covers the lines of this failure.
    LogWatcher log;
    const RECT all{0, 0, 4, 4};
    Canvas canvas(4, 4);
    EXPECT_EQ(omDrawImage(path.c_str(), canvas.dc(), &all, nullptr), 0) << index;
    EXPECT_EQ(om::LastSkinError(), SKERR_FILE_INVALID) << index;
    EXPECT_NE(log.NewText().find("Load Image failed. The file [" + path + "] not found"),
              std::string::npos)
        << index;
    EXPECT_EQ(omDrawImage(path.c_str(), canvas.dc(), &all, nullptr), 0) << index << ", again";
    omImage packed;
    om::SetLastSkinError(0);
    EXPECT_FALSE(packed.LoadFromMemory("bad.gif", Bytes(bytes))) << index;
    EXPECT_EQ(om::LastSkinError(), SKERR_FILE_INVALID) << index;
  }
  omExitSkin();
}

TEST_F(ImageTest, GifWithoutGlobalTable) {
  const std::string bytes =
      MakeGif(2, 2, GifPalette(),
              {{0, 0, 2, 2, [](int, int) { return 1; }}, {0, 0, 2, 2, [](int, int) { return 2; }}},
              {false});
  omGifPicture gif;
  ASSERT_TRUE(gif.LoadFromMemory(Bytes(bytes)));
  // Without a global table there is no colour to look up, so white is the fallback and no brush is
  // made for it.
  EXPECT_EQ(gif.backgroundColor(), RGB(255, 255, 255));
  EXPECT_FALSE(gif.hasBackgroundBrush());
  EXPECT_EQ(gif.frameCount(), 2);
  omGifPicture garbage;
  // The length of 14 is given because the bytes contain zeros, at the first of which a plain C
  // string would end. It is a whole 13-byte screen header, without a table, followed by a byte
  // that starts no known block.
  EXPECT_FALSE(
      garbage.LoadFromMemory(Bytes(std::string("GIF89a\x02\x00\x02\x00\x00\x00\x00\x99", 14))));
}

}  // namespace
}  // namespace ormelle::test
