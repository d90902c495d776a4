/*
 * Times three pieces of drawing work against a baseline each and returns the figures as CaseResult
 * values. A case builds its own pictures, buffers or skin folders, times both sides with Best and
 * releases what it made before it returns. A wrong result is recorded in the case's correct flag,
 * not raised, so the cases after it still run. The style case works on the process-wide
 * omSkinAdmin and leaves it unloaded, so a skin the caller had loaded is gone afterwards.
 */
#include "drawing_cases.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <span>

#include "drawing/resources/color.h"
#include "drawing/resources/dib.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"
#include "image_files.h"
#include "theme/skin_admin.h"

namespace ormelle::bench {

namespace {

// Milliseconds on the performance counter's own scale, so only the difference of two calls means
// anything. A counter of 25,000,000 at 10,000,000 ticks a second gives 2500.
double Now() {
  LARGE_INTEGER frequency, counter;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The best of several runs, in milliseconds.
double Best(int runs, const std::function<void()>& body) {
  // Larger than any real time, so the first run always replaces it.
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const double start = Now();
    body();
    // The minimum drops runs that were slowed by something else on the machine or by cold caches.
    best = std::min(best, Now() - start);
  }
  return best;
}

// Only points into the string, which must stay alive and unchanged while the span is in use.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A buffer like a skin's: a bitmap compatible with the screen in a memory DC.
class ScreenBuffer {
 public:
  ScreenBuffer(int width, int height) {
    HDC screen = ::GetDC(nullptr);
    dc_ = ::CreateCompatibleDC(screen);
    // The screen's DC decides the colour format. The fresh memory DC would give a monochrome
    // bitmap.
    bitmap_ = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    previous_ = ::SelectObject(dc_, bitmap_);
  }
  // The bitmap has to leave the DC before it can be deleted, so the first object is selected back.
  ~ScreenBuffer() {
    ::SelectObject(dc_, previous_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// RecolorCase evaluates this a second time for the pixels it checks, so picture and check must use
// the same formula.
test::Rgba Gradient(int x, int y) {
  return {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4),
          static_cast<uint8_t>((x + y) / 8), static_cast<uint8_t>((x * 3 + y) & 0xFF)};
}

}  // namespace

CaseResult AlphaImageCase() {
  constexpr int kWidth = 800, kHeight = 600;
  CaseResult result{"alpha image 800x600 vs AlphaBlend"};
  result.target = 1.0;
  omDib dib;
  if (!dib.LoadFromMemory("a.png", Bytes(test::MakePng(kWidth, kHeight, Gradient, {6})))) {
    // The times stay 0 and so does the ratio, which would be within the target; the flag alone
    // makes passed() false.
    result.correct = false;
    return result;
  }
  ScreenBuffer target(kWidth, kHeight);
  const RECT all{0, 0, kWidth, kHeight};
  // Only the drawing is timed; decoding and the making of the buffer are done by now.
  result.milliseconds = Best(15, [&] { dib.Draw(target.dc(), all, all); });

  // The baseline: a premultiplied 32-bit section of the same size.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC source = ::CreateCompatibleDC(target.dc());
  HBITMAP section = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(source, section);
  auto* pixels = static_cast<uint8_t*>(bits);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    // The cast keeps the low byte: pixel 100 gets 700 - 512 = 188.
    const uint8_t a = static_cast<uint8_t>(i * 7);
    pixels[i * 4 + 3] = a;
    // Colours are premultiplied, as AC_SRC_ALPHA requires: pixel 100 with c = 2 has 300 & 0xFF =
    // 44, stored as 44 * 188 / 255 = 32.
    for (int c = 0; c < 3; ++c)
      pixels[i * 4 + c] = static_cast<uint8_t>((i * (c + 1) & 0xFF) * a / 255);
  }
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // Draws into the same buffer as the case did, so both sides write to the same kind of memory.
  result.baselineMilliseconds = Best(15, [&] {
    ::AlphaBlend(target.dc(), 0, 0, kWidth, kHeight, source, 0, 0, kWidth, kHeight, blend);
  });
  ::SelectObject(source, previous);
  ::DeleteObject(section);
  ::DeleteDC(source);
  return result;
}

CaseResult RecolorCase() {
  constexpr int kSize = 1024;
  CaseResult result{"recolour 1024x1024 vs PNG decode"};
  result.target = 2.0;
  const std::string png = test::MakePng(kSize, kSize, Gradient, {2});
  omDib dib;
  result.baselineMilliseconds = Best(5, [&] {
    omDib decoded;
    decoded.LoadFromMemory("a.png", Bytes(png));
  });
  // Decoded once outside the timing, so that the case pays for recolouring alone.
  dib.LoadFromMemory("a.png", Bytes(png));
  // The same object is recoloured five times, yet the check below expects the formula applied once
  // to the original colours. Recolor must therefore start from the original picture each time and
  // not add to its last result.
  result.milliseconds = Best(5, [&] { dib.Recolor(40, 130, 10); });

  // The same pixels as the plain formula, drawn back and compared.
  BITMAPINFO info{};
  // Top-down through the negative height, so that y counts rows as Gradient does.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP section = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(dc, section);
  const RECT all{0, 0, kSize, kSize};
  dib.Draw(dc, all, all);
  ::GdiFlush();
  // Must be the amounts given to Recolor above, and must come before the first AdjustColorValue.
  om::PrepareAdjustment(40, 130, 10);
  const auto* out = static_cast<const uint32_t*>(bits);
  // A sample is enough here: 342 rows of 205 pixels, about one in fifteen.
  for (int y = 0; y < kSize && result.correct; y += 3) {
    for (int x = 0; x < kSize; x += 5) {
      const test::Rgba c = Gradient(x, y);
      const COLORREF color = RGB(c.r, c.g, c.b);
      const bool exempt = color == 0 || color == 0xFFFFFF || color == 0xFF00FF;
      const uint32_t expected =
          exempt ? om::SwapRedBlue(color) : om::AdjustColorValue(color) & 0xFFFFFF;
      if ((out[static_cast<size_t>(y) * kSize + x] & 0xFFFFFF) != expected) {
        result.correct = false;
        result.note = "pixel differs from the formula";
        // Leaves the row only; the outer loop ends on result.correct, and the GDI objects are
        // still released.
        break;
      }
    }
  }
  ::SelectObject(dc, previous);
  ::DeleteObject(section);
  ::DeleteDC(dc);
  return result;
}

namespace {

// Styles come in tens: style1990 stands alone and style1991 to style1999 inherit from it. Picture
// ids repeat after 20, so style 23 uses img3. The ids and file names must match those
// StyleLoadCase writes and looks up.
std::string ThemeWithStyles(int count) {
  std::string xml = R"(<theme><manifest/><omimage>)";
  for (int i = 0; i < 20; ++i) {
    xml += "<image id=\"img" + std::to_string(i) + "\" value=\"nothing" + std::to_string(i) +
           ".bmp\"/>";
  }
  xml += "</omimage><omwindow>";
  for (int i = 0; i < count; ++i) {
    const std::string name = "style" + std::to_string(i);
    xml +=
        "<window name=\"" + name + "\"" +
        (i % 10 ? " inherit=\"style" + std::to_string(i - i % 10) + "\"" : "") +
        "><property bkcolor=\"336699\" scrollbar=\"bar\"/><dialoginfo captionheight=\"24\"/>"
        "<image id=\"bk\" picfile=\"img" +
        std::to_string(i % 20) +
        "\" paintmode=\"stretchpartall\" left_part=\"4\" right_part=\"4\" state=\"normal|over\"/>"
        "<image id=\"btn\" paintmode=\"4in\" left=\"-30\" width=\"20\"/>"
        "<text id=\"caption\" content=\"Caption\" left=\"8\" textcolor=\"ffffff\"/>"
        "<rect id=\"frame\" bordercolor=\"000000\" style=\"hole\" borderwidth=\"2\"/>"
        "<line id=\"sep\" linecolor=\"808080\" top=\"24\" height=\"1\"/>"
        "<eventitem id=\"close\" left=\"-20\" width=\"16\" height=\"16\"><image id=\"x\" "
        "paintmode=\"3in\"/></eventitem>"
        "</window>";
  }
  return xml + "</omwindow></theme>";
}

}  // namespace

// A skin folder under the temporary folder, removed afterwards.
class SkinFolder {
 public:
  explicit SkinFolder(const std::string& name) {
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + name + "-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(path_.c_str(), nullptr);
  }
  // RemoveDirectoryA fails on a folder that still has files, so these are deleted first.
  ~SkinFolder() {
    for (const std::string& file : files_) ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA(path_.c_str());
  }
  void Write(const std::string& name, const std::string& bytes) {
    // The list is what the destructor deletes by; a file put here by other means would keep the
    // folder from being removed.
    files_.push_back(path_ + "\\" + name);
    test::WriteFileBytes(files_.back(), bytes);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

CaseResult StyleLoadCase() {
  CaseResult result{"read 2000 styles vs 200"};
  // Linear cost gives about 10 for ten times the styles; a quadratic one would be far over the
  // limit.
  result.target = 12.0;
  SkinFolder small("ormelle-bench-200"), large("ormelle-bench-2000");
  for (SkinFolder* folder : {&small, &large}) {
    for (int i = 0; i < 20; ++i) {
      folder->Write("nothing" + std::to_string(i) + ".bmp", test::MakeBmp(8, 8, [](int x, int y) {
                      return test::Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9};
                    }));
    }
    folder->Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
  }
  small.Write("a.xml", ThemeWithStyles(200));
  large.Write("a.xml", ThemeWithStyles(2000));
  omSkinAdmin& admin = omSkinAdmin::GetInstance();
  const auto load = [&](const SkinFolder& folder) {
    // Without this a load would begin with the styles of the one before.
    admin.Unload();
    admin.LoadSkin(0, folder.path());
  };
  result.baselineMilliseconds = Best(5, [&] { load(small); });
  // Timed after the small skin, because the checks below need the 2,000 styles still loaded.
  result.milliseconds = Best(3, [&] { load(large); });
  if (admin.styleCount() != 2000) {
    result.correct = false;
    result.note = "not every style was read";
  }
  for (int i = 0; i < 20 && result.correct; ++i) {
    const std::shared_ptr<omImage> image =
        omGdiAdmin::GetInstance().GetImage("img" + std::to_string(i));
    // Looking an image up must find it, but its picture must not have been decoded by the load.
    if (!image || image->dib()) {
      result.correct = false;
      result.note = "an image was decoded before it was needed";
    }
  }
  // Comes before the return, whose clean-up deletes both folders.
  admin.Unload();
  return result;
}

// Elements of a braced list are evaluated from left to right, so the cases run one at a time and
// in this order.
std::vector<CaseResult> RunDrawingCases() {
  return {AlphaImageCase(), RecolorCase(), StyleLoadCase()};
}

}  // namespace ormelle::bench
