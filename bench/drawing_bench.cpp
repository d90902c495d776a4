// Speed cases of the drawing model: drawing a picture with alpha against the
// system's AlphaBlend, recolouring a picture against decoding it, and
// reading many styles against reading few. A case that computes a wrong
// result ends the run with a failure, whatever its speed.
#include <windows.h>
#include <ormelle.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench.h"
#include "drawing/resources/color.h"
#include "drawing/resources/dib.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"
#include "image_files.h"
#include "theme/skin_admin.h"

namespace ormelle::bench {
namespace {

// Leaves through std::exit, so neither the running case's tearDown nor the cases after it run.
// Objects at namespace scope are still destroyed, which is how the folders held by g_few and
// g_many get deleted.
[[noreturn]] void Wrong(const char* what) {
  std::fprintf(stderr, "WRONG: %s\n", what);
  std::exit(1);
}

// A view, not a copy: the string must outlive the span. A temporary such as MakePng's result may
// be passed directly in LoadFromMemory's arguments, since it lives until that call has returned.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Up to 1024 x 1024 the first three values fit a byte without wrapping, since 1023 / 4 and 2046 /
// 8 are both 255. The fourth keeps only its low byte: at (100, 20) it is 320 & 0xFF = 64.
// CheckRecolouredPixels calls this again to learn what a source pixel was, so the result must
// depend on x and y alone.
test::Rgba Gradient(int x, int y) {
  return {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4),
          static_cast<uint8_t>((x + y) / 8), static_cast<uint8_t>((x * 3 + y) & 0xFF)};
}

// --- Alpha drawing ---------------------------------------------------------

constexpr int kAlphaWidth = 800, kAlphaHeight = 600;

// Both DCs remember the object they held at first, because a bitmap can only be deleted once it is
// no longer selected.
struct AlphaState {
  omDib dib;
  HDC target = nullptr, source = nullptr;
  HBITMAP targetBitmap = nullptr, sourceSection = nullptr;
  HGDIOBJ targetPrevious = nullptr, sourcePrevious = nullptr;
};
std::unique_ptr<AlphaState> g_alpha;

void SetUpAlpha() {
  g_alpha = std::make_unique<AlphaState>();
  AlphaState& s = *g_alpha;
  if (!s.dib.LoadFromMemory("a.png",
                            Bytes(test::MakePng(kAlphaWidth, kAlphaHeight, Gradient, {6})))) {
    Wrong("the alpha picture did not decode");
  }
  // A buffer like a skin's: a bitmap compatible with the screen.
  HDC screen = ::GetDC(nullptr);
  s.target = ::CreateCompatibleDC(screen);
  // Compatible with the screen's DC, not with the new memory DC: that one still holds its initial
  // monochrome bitmap, and a bitmap made to match it would be monochrome too.
  s.targetBitmap = ::CreateCompatibleBitmap(screen, kAlphaWidth, kAlphaHeight);
  ::ReleaseDC(nullptr, screen);
  s.targetPrevious = ::SelectObject(s.target, s.targetBitmap);
  // The baseline's source: a premultiplied 32-bit section of the same size.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kAlphaWidth, kAlphaHeight, 1, 32, BI_RGB};
  void* bits = nullptr;
  s.source = ::CreateCompatibleDC(s.target);
  s.sourceSection = ::CreateDIBSection(s.source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  s.sourcePrevious = ::SelectObject(s.source, s.sourceSection);
  auto* pixels = static_cast<uint8_t*>(bits);
  for (int i = 0; i < kAlphaWidth * kAlphaHeight; ++i) {
    // Runs through the alpha values from pixel to pixel, so that the blend meets opaque, clear and
    // partial ones: pixel 100 gets 700 & 0xFF = 188.
    const int alpha = (i * 7) & 0xFF;
    pixels[i * 4 + 3] = static_cast<uint8_t>(alpha);
    for (int c = 0; c < 3; ++c) {
      // AC_SRC_ALPHA expects colours already multiplied by their alpha. Pixel 100 with c = 1 has
      // 200 before and 200 * 188 / 255 = 147 after.
      pixels[i * 4 + c] = static_cast<uint8_t>(((i * (c + 1)) & 0xFF) * alpha / 255);
    }
  }
}

// Each DC gets its first object back before its bitmap is deleted, and the state that holds the
// handles goes last.
void TearDownAlpha() {
  AlphaState& s = *g_alpha;
  ::SelectObject(s.source, s.sourcePrevious);
  ::DeleteObject(s.sourceSection);
  ::DeleteDC(s.source);
  ::SelectObject(s.target, s.targetPrevious);
  ::DeleteObject(s.targetBitmap);
  ::DeleteDC(s.target);
  g_alpha.reset();
}

const BenchCase kAlphaImage{{
    .name = "alpha picture 800x600",
    .baselineName = "system's AlphaBlend",
    .run =
        [](int n) {
          const RECT all{0, 0, kAlphaWidth, kAlphaHeight};
          for (int i = 0; i < n; ++i) g_alpha->dib.Draw(g_alpha->target, all, all);
        },
    .baseline =
        [](int n) {
          // The constant alpha of 255 leaves the per-pixel alpha as the only blending factor.
          const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
          for (int i = 0; i < n; ++i) {
            ::AlphaBlend(g_alpha->target, 0, 0, kAlphaWidth, kAlphaHeight, g_alpha->source, 0, 0,
                         kAlphaWidth, kAlphaHeight, blend);
          }
        },
    .iterations = 10,
    .targetRatio = 1.0,
    .setUp = SetUpAlpha,
    .tearDown = TearDownAlpha,
}};

// --- Recolouring -----------------------------------------------------------

constexpr int kRecolorSize = 1024;
// The timed run and CheckRecolouredPixels must use the same three amounts, or the check compares
// against another colour change.
constexpr int kHue = 40, kSaturation = 130, kLightness = 10;

struct RecolorState {
  // Kept encoded for the whole case, as the baseline decodes it anew in each iteration.
  std::string png;
  omDib dib;
};
std::unique_ptr<RecolorState> g_recolor;

// The recoloured picture must show exactly the plain formula's pixels.
void CheckRecolouredPixels(omDib& dib) {
  BITMAPINFO info{};
  // The negative height makes the section top-down, so that row y in memory is row y of Gradient.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kRecolorSize, -kRecolorSize, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP section = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(dc, section);
  const RECT all{0, 0, kRecolorSize, kRecolorSize};
  dib.Draw(dc, all, all);
  ::GdiFlush();
  // AdjustColorValue takes nothing but the colour, so the amounts have to be set before the loop.
  om::PrepareAdjustment(kHue, kSaturation, kLightness);
  const auto* out = static_cast<const uint32_t*>(bits);
  bool same = true;
  for (int y = 0; y < kRecolorSize && same; ++y) {
    for (int x = 0; x < kRecolorSize && same; ++x) {
      const test::Rgba c = Gradient(x, y);
      const COLORREF color = RGB(c.r, c.g, c.b);
      // Black, white and magenta are expected to come through a recolouring unchanged.
      const bool exempt = color == 0 || color == 0xFFFFFF || color == 0xFF00FF;
      // A COLORREF has red in its low byte, a pixel of the section has blue there, hence the swap.
      // The adjusted value is compared as it comes.
      const uint32_t expected =
          exempt ? om::SwapRedBlue(color) : om::AdjustColorValue(color) & 0xFFFFFF;
      // The top byte of a BI_RGB pixel carries no colour and is masked off. The first mismatch
      // ends both loops, and the failure is reported once the GDI objects are released.
      same = (out[static_cast<size_t>(y) * kRecolorSize + x] & 0xFFFFFF) == expected;
    }
  }
  ::SelectObject(dc, previous);
  ::DeleteObject(section);
  ::DeleteDC(dc);
  if (!same) Wrong("recoloured pixels differ from the formula");
}

// One recolouring may take as long as two decodings of the same picture.
const BenchCase kRecolor{{
    .name = "recolour 1024x1024",
    .baselineName = "decoding it from PNG",
    .run =
        [](int n) {
          for (int i = 0; i < n; ++i) g_recolor->dib.Recolor(kHue, kSaturation, kLightness);
        },
    .baseline =
        [](int n) {
          for (int i = 0; i < n; ++i) {
            // A new object each time, so that the decoder never starts from a picture already
            // loaded.
            omDib decoded;
            decoded.LoadFromMemory("a.png", Bytes(g_recolor->png));
          }
        },
    .iterations = 3,
    .targetRatio = 2.0,
    .setUp =
        [] {
          g_recolor = std::make_unique<RecolorState>();
          g_recolor->png = test::MakePng(kRecolorSize, kRecolorSize, Gradient, {2});
          if (!g_recolor->dib.LoadFromMemory("a.png", Bytes(g_recolor->png))) {
            Wrong("the picture did not decode");
          }
          // Recoloured and checked once outside the timing; a wrong formula ends the run before
          // any figure is taken.
          g_recolor->dib.Recolor(kHue, kSaturation, kLightness);
          CheckRecolouredPixels(g_recolor->dib);
        },
    .tearDown = [] { g_recolor.reset(); },
}};

// --- Reading styles --------------------------------------------------------

constexpr int kImageCount = 20;

// A skin folder with the pictures its styles name.
class SkinFolder {
 public:
  SkinFolder(const std::string& name, int styles) {
    char base[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, base);
    // The path from GetTempPathA ends in a backslash already. The process id keeps two runs at the
    // same time out of each other's folder.
    path_ = std::string(base) + name + "-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(path_.c_str(), nullptr);
    for (int i = 0; i < kImageCount; ++i) {
      Write("picture" + std::to_string(i) + ".bmp", test::MakeBmp(8, 8, Gradient));
    }
    Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
    Write("a.xml", Theme(styles));
  }
  // The files go first, because RemoveDirectoryA removes only an empty folder.
  ~SkinFolder() {
    for (const std::string& file : files_) ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  void Write(const std::string& name, const std::string& bytes) {
    // Noted before it is written, so the destructor also tries a file whose writing failed
    // halfway.
    files_.push_back(path_ + "\\" + name);
    test::WriteFileBytes(files_.back(), bytes);
  }
  // Styles of ten each: one master and nine that inherit from it.
  static std::string Theme(int count) {
    std::string xml = "<theme><manifest/><omimage>";
    for (int i = 0; i < kImageCount; ++i) {
      xml += "<image id=\"img" + std::to_string(i) + "\" value=\"picture" + std::to_string(i) +
             ".bmp\"/>";
    }
    xml += "</omimage><omwindow>";
    // A master always comes before its heirs in the text: style20 has no inherit attribute,
    // style21 to style29 name style20. With 2,000 styles that makes 200 masters and 1,800 heirs.
    for (int i = 0; i < count; ++i) {
      const std::string inherit =
          i % 10 ? " inherit=\"style" + std::to_string(i - i % 10) + "\"" : "";
      xml += "<window name=\"style" + std::to_string(i) + "\"" + inherit +
             "><property bkcolor=\"336699\" scrollbar=\"bar\"/><dialoginfo captionheight=\"24\"/>"
             "<image id=\"bk\" picfile=\"img" +
             std::to_string(i % kImageCount) +
             "\" paintmode=\"stretchpartall\" left_part=\"4\" right_part=\"4\" "
             "state=\"normal|over\"/><image id=\"btn\" paintmode=\"4in\" left=\"-30\" "
             "width=\"20\"/><text id=\"caption\" content=\"Caption\" left=\"8\" "
             "textcolor=\"ffffff\"/><rect id=\"frame\" bordercolor=\"000000\" style=\"hole\" "
             "borderwidth=\"2\"/><line id=\"sep\" linecolor=\"808080\" top=\"24\" height=\"1\"/>"
             "<eventitem id=\"close\" left=\"-20\" width=\"16\" height=\"16\"><image id=\"x\" "
             "paintmode=\"3in\"/></eventitem></window>";
    }
    return xml + "</omwindow></theme>";
  }

  std::string path_;
  std::vector<std::string> files_;
};

std::unique_ptr<SkinFolder> g_few, g_many;

// The skin admin is one object for the whole process, so the old skin is dropped first and each
// load starts from none. Afterwards it holds the styles of the last folder loaded.
void LoadStyles(const SkinFolder& folder) {
  omSkinAdmin& admin = omSkinAdmin::GetInstance();
  admin.Unload();
  admin.LoadSkin(SKIN_FOLDER, folder.path());
}

// Ten times the styles at linear cost gives a ratio near 10, and 12 leaves some room. A cost
// growing with the square would come out near 100.
const BenchCase kStyleLoad{{
    .name = "read 2000 styles",
    .baselineName = "reading 200",
    .run =
        [](int n) {
          for (int i = 0; i < n; ++i) LoadStyles(*g_many);
        },
    .baseline =
        [](int n) {
          for (int i = 0; i < n; ++i) LoadStyles(*g_few);
        },
    .iterations = 1,
    .targetRatio = 12.0,
    .setUp =
        [] {
          g_few = std::make_unique<SkinFolder>("ormelle-bench-styles-200", 200);
          g_many = std::make_unique<SkinFolder>("ormelle-bench-styles-2000", 2000);
          // The larger skin has to be the one loaded when the count and the images are checked
          // below.
          LoadStyles(*g_many);
          if (omSkinAdmin::GetInstance().styleCount() != 2000) Wrong("not every style was read");
          for (int i = 0; i < kImageCount; ++i) {
            const auto image = omGdiAdmin::GetInstance().GetImage("img" + std::to_string(i));
            // The image must be known under its id but have no dib yet: reading a style must not
            // decode its picture.
            if (!image || image->dib()) Wrong("an image was decoded before it was needed");
          }
        },
    .tearDown =
        [] {
          // Unloaded while the folders still exist; they are deleted after it.
          omSkinAdmin::GetInstance().Unload();
          g_few.reset();
          g_many.reset();
        },
}};

}  // namespace
}  // namespace ormelle::bench
