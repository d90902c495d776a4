// Mutated bitmap, PNG, JPEG, GIF, icon and cursor files: each is decoded and
// drawn, or refused, without a fault.
#include <gtest/gtest.h>

#include <span>

#include "drawing/resources/dib.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/gif_picture.h"
#include "drawing/resources/image.h"
#include "image_files.h"
#include "mutator.h"

namespace ormelle::test {
namespace {

// Builds small valid files of several formats, then feeds them, first intact and then mutated, to
// the decoders and drawing calls. The seed's name selects the path in DecodeAndDraw: cursor,
// animated GIF or omImage. Nothing asserts on the pictures; a refused file is a normal result, and
// the test passes when no input causes a fault.
struct Seed {
  const char* name;
  std::string bytes;
};

// The casts wrap on purpose-sized values: the fourth component at x = 5 is 300, stored as 44.
Rgba Pattern(int x, int y) {
  return {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 30), static_cast<uint8_t>(x ^ y),
          static_cast<uint8_t>(x * 60)};
}

std::vector<Seed> Seeds() {
  const std::vector<Rgba> palette = {{0, 0, 0}, {255, 255, 255}, {255, 0, 255}, {9, 90, 200}};
  // The first component runs from 0 to 4 while the palette has four entries, so a pixel such as
  // (4, 0) names an index past its end.
  const auto indexes = [](int x, int y) { return Rgba{static_cast<uint8_t>((x + y) % 5)}; };
  return {
      {"a.bmp", MakeBmp(6, 5, Pattern)},
      {"a.bmp", MakeBmp(6, 5, indexes, {8, true, 0, 3, 4}, palette)},
      {"a.png", MakePng(6, 5, Pattern, {6})},
      {"a.png", MakePng(6, 5, Pattern, {3, 8, true, true})},
      {"a.png", MakePng(6, 5, Pattern, {4, 16, true})},
      {"a.png", MakePng(6, 5, Pattern, {0, 2, false, true, true})},
      {"a.jpg", MakeJpeg(16, 9, Pattern)},
      {"a.jpg", MakeJpeg(16, 9, Pattern, {1, true})},
      {"a.jpg", MakeJpeg(8, 8, Pattern, {4})},
      {"a.gif", MakeGif(4, 4, palette,
                        {{0, 0, 4, 4, [](int, int) { return 1; }, 10, 2, 0},
                         {1, 1, 2, 2, [](int, int) { return 3; }}},
                        {true, true, true})},
      {"a.ico", MakeIcon({{16, {255, 0, 0}}, {32, {0, 0, 255}}})},
      {"a.cur", MakeIcon({{16, {0, 0, 0}}}, true)},
  };
}

// A view without a copy; the string must outlive the span.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void DecodeAndDraw(const Seed& seed, const std::string& bytes, HDC dc) {
  const std::string name = seed.name;
  const RECT destination{0, 0, 24, 20};
  if (name == "a.cur") {
    om::CreateCursorFromFileBytes(Bytes(bytes));
    return;
  }
  if (name == "a.gif") {
    omGifPicture gif;
    if (gif.LoadFromMemory(Bytes(bytes))) {
      // Stops after four frames, so a mutated file that yields many frames cannot make one input
      // slow.
      for (int frame = 0; frame < gif.frameCount() && frame < 4; ++frame) {
        gif.DrawFrame(dc, frame, destination);
      }
    }
    return;
  }
  omImage image;
  // The key equals the magenta in the seeds' palette, so keyed pixels do occur.
  image.SetColourKey(RGB(255, 0, 255));
  image.SetIconSize(16, 16);
  if (!image.LoadFromMemory(name, Bytes(bytes))) return;
  image.DrawStretched(dc, destination);
  // The source rectangle starts left of and above the picture and ends far beyond its right edge,
  // which exercises clipping.
  image.DrawPart({-5, -5, 1000, 3}, dc, destination);
  image.DrawPremultiplied(dc, destination);
  // Recolouring and greying are each followed by another draw, so the changed pixels are used too.
  image.AdjustColor(50, 150, -30);
  image.DrawStretched(dc, destination);
  image.MakeGray();
  image.DrawStretched(dc, destination);
  image.SetFrameCount(3);
  image.DrawFrame(2, dc, destination);
}

TEST(MutationTest, ImageFiles) {
  const std::vector<Seed> seeds = Seeds();
  Mutator mutator(1);
  Canvas canvas(24, 20);
  const int count = MutationCount();
  // The intact seeds go first and show that the ordinary paths work before random damage begins.
  for (const Seed& seed : seeds) DecodeAndDraw(seed, seed.bytes, canvas.dc());
  for (int i = 0; i < count; ++i) {
    const Seed& seed = seeds[mutator.Next(static_cast<uint32_t>(seeds.size()))];
    SCOPED_TRACE(testing::Message() << "seed " << MutationSeed() << ", image input " << i);
    DecodeAndDraw(seed, mutator.Mutate(seed.bytes), canvas.dc());
  }
}

}  // namespace
}  // namespace ormelle::test
