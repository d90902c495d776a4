// Images, icons and cursors of a packed skin, and the log lines of pictures
// that do not load.
#include <gtest/gtest.h>
#include <ormelle.h>

#include <fstream>
#include <sstream>

#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"
#include "host_test.h"
#include "image_files.h"
#include "runtime/log.h"
#include "runtime/package.h"

namespace ormelle::test {
namespace {

// Copies by iterator range, so the length comes from the string's size and zero bytes inside image
// data survive.
std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Values are relative to the manifest folder, so sub\a.png is packed as art\sub\a.png. The ids
// "bmp" and "grey" share one file and differ only in bgray, while none.bmp is deliberately absent
// from the package.
constexpr char kTheme[] = R"xml(<theme><manifest folder="art"/>
  <omcursor><cursor id="hand" value="hand.cur"/></omcursor>
  <omimage>
    <image id="bmp" value="a.bmp"/><image id="png" value="sub\a.png"/>
    <image id="jpg" value="a.jpg"/><image id="gif" value="a.gif"/>
    <image id="icon" value="a.ico" iconwidth="32" iconheight="32"/>
    <image id="grey" value="a.bmp" bgray="true"/><image id="missing" value="none.bmp"/>
  </omimage></theme>)xml";

// Packs one small picture of each format with the theme into a real package on disk and loads it
// before each test, so the tests need only the ids in kTheme.
class PackedImageTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    const auto red = [](int, int) { return Rgba{220, 0, 0}; };
    const std::vector<om::PackageInput> files = {
        {"skin.xml", Bytes(kTheme)},
        {"art\\a.bmp", Bytes(MakeBmp(4, 4, red))},
        {"art\\sub\\a.png", Bytes(MakePng(4, 4,
                                          [](int, int) {
                                            return Rgba{0, 0, 200, 255};
                                          }))},
        {"art\\a.jpg", Bytes(MakeJpeg(8, 8,
                                      [](int, int) {
                                        return Rgba{0, 200, 0};
                                      }))},
        {"art\\a.gif", Bytes(MakeGif(4, 4, {{0, 0, 0}, {250, 250, 0}},
                                     {{0, 0, 4, 4, [](int, int) { return 1; }, 0, 0, -1, false}}))},
        {"art\\a.ico", Bytes(MakeIcon({{16, {255, 0, 0}}, {32, {0, 0, 255}}, {48, {0, 255, 0}}}))},
        {"art\\hand.cur", Bytes(MakeIcon({{32, {0, 0, 0}}}, true))},
    };
    std::string error;
    const auto package = om::WritePackage("packed", files, &error);
    // Must be a fatal assertion, because the next line dereferences package; a failure here also
    // keeps the test body from running.
    ASSERT_TRUE(package) << error;
    path_ = folder_.Write("skin.pak", std::string(package->begin(), package->end()));
    ASSERT_EQ(omLoadSkin(path_.c_str(), SKIN_PACKAGE_FILE), 1);
  }

  // Returns one pixel of the picture drawn over a near-black background, so RGB(1, 1, 1) means
  // nothing was drawn. Pixel (4, 4) lies just outside a 4x4 picture placed at the origin, so the
  // small pictures must be stretched to the 8x8 rectangle to reach it.
  COLORREF Drawn(const char* name) {
    Canvas canvas(8, 8, RGB(1, 1, 1));
    const RECT all{0, 0, 8, 8};
    omDrawImage(name, canvas.dc(), &all, nullptr);
    return canvas.At(4, 4);
  }

  TempFolder folder_;
  std::string path_;
};

TEST_F(PackedImageTest, EveryFormatLoadsFromThePackage) {
  EXPECT_EQ(Drawn("bmp"), RGB(220, 0, 0));
  EXPECT_EQ(Drawn("png"), RGB(0, 0, 200));
  // JPEG is lossy, so the channels are checked within a tolerance instead of for an exact colour.
  const COLORREF green = Drawn("jpg");
  EXPECT_NEAR(GetGValue(green), 200, 6);
  EXPECT_LT(GetRValue(green), 8);
  EXPECT_EQ(Drawn("gif"), RGB(250, 250, 0));
  // Green and blue are zero, so red alone gives the grey: 306 * 220 = 67320, and the shift by 10
  // drops the fraction to leave 65.
  const int grey = (306 * 220) >> 10;
  EXPECT_EQ(Drawn("grey"), RGB(grey, grey, grey));
  EXPECT_EQ(Drawn("missing"), RGB(1, 1, 1));
  EXPECT_TRUE(omGdiAdmin::GetInstance().GetCursor("hand"));
}

TEST_F(PackedImageTest, IconsGiveTheImageNearestTheAskedSize) {
  HICON icon = omGetIcon("icon");
  ASSERT_TRUE(icon);
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size. A 16-pixel image
  // would end before (16, 16), and the 48-pixel one would show green, so blue there proves the
  // 32-pixel image was chosen.
  Canvas canvas(32, 32);
  ::DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.At(16, 16), RGB(0, 0, 255));
  ::DestroyIcon(icon);
}

TEST_F(PackedImageTest, AdjustmentsWaitForPackedPictures) {
  omAdjustColor(0, 0, 0);  // grey
  const COLORREF c = Drawn("bmp");
  EXPECT_EQ(GetRValue(c), GetGValue(c));
  EXPECT_EQ(GetGValue(c), GetBValue(c));
}

class ImageLogTest : public HostTest {};

TEST_F(ImageLogTest, FailedPicturesWriteTheirLines) {
  TempFolder skin, logs;
  // Logging has to be open before the skin loads, or lines written during loading would be lost.
  om::EnableLog(om::LOG_INFO);
  ASSERT_TRUE(om::OpenLogFile(logs.str().c_str(), om::kLogSizeCap));
  skin.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=a.xml\r\n");
  skin.Write("deep.bmp", MakeBmp(2, 2, [](int, int) { return Rgba{}; }, {32}));
  skin.Write("fake.bmp", "not a bitmap");
  skin.Write("a.xml", R"(<theme><manifest/><omimage><image id="deep" value="deep.bmp"/>
      <image id="fake" value="fake.bmp"/><image id="gone" value="gone.bmp"/></omimage></theme>)");
  ASSERT_EQ(omLoadSkin(skin.str().c_str(), SKIN_FOLDER), 1);
  Canvas canvas(2, 2);
  const RECT all{0, 0, 2, 2};
  // A bitmap of a depth the library does not draw keeps its own code.
  EXPECT_EQ(omDrawImage("deep", canvas.dc(), &all, nullptr), 0);
  EXPECT_EQ(omGetLastError(), SKERR_BITMAP_FORMAT);
  EXPECT_EQ(omDrawImage("fake", canvas.dc(), &all, nullptr), 0);
  // Closed before the file is read back, so that all lines are on disk.
  om::CloseLog();
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  // The log is named after the executable without its folder: C:\t\x.exe gives x.exe.omlog. With
  // no backslash, npos + 1 wraps to 0 and the whole name is kept.
  const std::string name = std::string(exe).substr(std::string(exe).find_last_of('\\') + 1);
  std::ifstream file(logs.str() + "\\" + name + ".omlog");
  std::stringstream text;
  text << file.rdbuf();
  const std::string log = text.str();
  EXPECT_NE(
      log.find("error: Load Image failed. The file [" + skin.str() + "\\\\gone.bmp] not found"),
      std::string::npos)
      << log;
  EXPECT_NE(log.find("Bitmap decode failed, only support 8bit, 24bit bitmap. ["),
            std::string::npos);
  EXPECT_NE(log.find("Bitmap decode failed, not a bitmap format image. ["), std::string::npos);
  // An undecodable file gets two lines, its decode error and the general "not found" one, whereas
  // the unsupported depth gets only its own.
  EXPECT_NE(log.find("fake.bmp] not found"), std::string::npos);
  EXPECT_EQ(log.find("deep.bmp] not found"), std::string::npos) << "the file is there";
}

}  // namespace
}  // namespace ormelle::test
