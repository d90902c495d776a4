// The sample skin beside this file, written from the documentation of the
// skin format alone: a framed dialog with a push button, a check box, an edit
// and an owner-drawn list box paints what the documentation promises, read
// from its folder and from the package the packer makes of it.
#include <ormelle.h>

#include <algorithm>
#include <string>

#include "host_files.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

// The palette's colours.
constexpr COLORREF kBackground = RGB(0xe8, 0xec, 0xf1);
constexpr COLORREF kCaption = RGB(0x2a, 0x4d, 0x7f);
constexpr COLORREF kBorder = RGB(0x89, 0x95, 0xa6);
constexpr COLORREF kField = RGB(0xfc, 0xfb, 0xf7);
constexpr COLORREF kAccent = RGB(0xd9, 0x82, 0x2b);
constexpr COLORREF kHover = RGB(0xfb, 0xe3, 0xc8);
constexpr COLORREF kSelected = RGB(0xcf, 0xe0, 0xf7);
constexpr COLORREF kCheckStroke = RGB(0xff, 0xff, 0xff);

constexpr int kCaptionHeight = 32;
constexpr int kRowHeight = 20;

// The sample's folder as the library sees the source tree.
std::string SampleFolder() {
  std::string path = std::string("Z:") + ORMELLE_SOURCE_DIR + "/tests/skins/sample_skin";
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class SampleSkinTest : public SkinTest {
 public:
  // The system's edit and list box keep some GDI objects for the process
  // from their first use on: use them before any test counts.
  static void SetUpTestSuite() {
    HWND host = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, kBesideOrigin.x,
                                  kBesideOrigin.y, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ::CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "x", WS_CHILD | WS_VISIBLE, 0, 0, 100, 24, host,
                      nullptr, nullptr, nullptr);
    HWND list = ::CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 30, 100,
                                  60, host, nullptr, nullptr, nullptr);
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    ::UpdateWindow(host);
    ::DestroyWindow(host);
    PumpMessages();
  }

 protected:
  // The dialog, skinned with its children by class.
  void MakeDialog() {
    frame = CreateHost(300, 260, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    button = CreateChild(frame, "button", BS_PUSHBUTTON, {10, 10, 110, 38}, 1, "Apply");
    check = CreateChild(frame, "button", BS_AUTOCHECKBOX, {130, 10, 280, 32}, 2, "Remember");
    // The edit and the list box have the frames that their skins draw on.
    edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "text",
                             WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 50, 270, 24, frame,
                             reinterpret_cast<HMENU>(3), ::GetModuleHandleA(nullptr), nullptr);
    list = CreateChild(frame, "listbox",
                       LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER,
                       {10, 86, 280, 176}, 4);
    ::SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowHeight);
    for (const char* row : {"Apples", "Pears", "Plums"}) {
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    ASSERT_EQ(omSkinWindow(frame, SK_DIALOGEX, nullptr, TRUE), 1);
    for (int row = 0; row < 3; ++row) {
      char text[16] = {};
      ::SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
      EXPECT_EQ(omSetDrawItemValueEx(list, row, 0, "label", text, TRUE), 1);
    }
    // The pointer rests on the frame's background, over no control.
    MoveTo(frame, 295, 255);
  }

  // The checks that both ways of loading share.
  void ExpectDialogPainted() {
    EXPECT_EQ(PixelAt(frame, 200, 4), kCaption) << "caption band";
    EXPECT_EQ(PixelAt(frame, 150, 250), kBackground) << "the frame's background";
    // The controls moved down below the caption.
    RECT rect{};
    ::GetWindowRect(button, &rect);
    POINT origin{0, 0};
    ::ClientToScreen(frame, &origin);
    EXPECT_EQ(rect.top - origin.y, 10 + kCaptionHeight);

    EXPECT_EQ(PixelAt(button, 4, 14), kField) << "button at rest";
    EXPECT_EQ(PixelAt(check, 2, 22 - 17), kField) << "an empty box";
    ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    // Inside the box the picture's magenta is keyed out over the accent,
    // and its white stroke is drawn.
    EXPECT_EQ(PixelAt(check, 2, 22 - 17), kAccent) << "a checked box";
    EXPECT_EQ(PixelAt(check, 6 + 1, 22 - 19 + 10), kCheckStroke) << "the check mark";
    EXPECT_EQ(PixelAt(edit, 0, 12), kBorder) << "the edit's ring";
  }

  // The pixels of a rectangle of the window (window coordinates) that are
  // not of the background colour.
  int InkedPixels(HWND hwnd, RECT rect, COLORREF background) {
    PixelAt(hwnd, 0, 0);  // painted
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    HDC screen = ::GetDC(nullptr);
    int inked = 0;
    for (int x = rect.left; x < rect.right; ++x) {
      for (int y = rect.top; y < rect.bottom; ++y) {
        inked += ::GetPixel(screen, window.left + x, window.top + y) != background;
      }
    }
    ::ReleaseDC(nullptr, screen);
    return inked;
  }

  HWND frame = nullptr;
  HWND button = nullptr;
  HWND check = nullptr;
  HWND edit = nullptr;
  HWND list = nullptr;
};

TEST_F(SampleSkinTest, FolderSkinPaintsTheDialogAndFollowsThePointer) {
  ASSERT_EQ(omLoadSkin(SampleFolder().c_str(), SKIN_FOLDER), 1);
  EXPECT_EQ(omGetLastError(), 0) << "every file and picture of the sample was found";
  MakeDialog();
  ExpectDialogPainted();

  // The list box: its border, the host's labels on the field colour and the
  // selection band.
  ::SendMessageA(list, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(PixelAt(list, 0, 40), kBorder) << "list border";
  EXPECT_EQ(PixelAt(list, 250, 1 + kRowHeight / 2), kField) << "a row at rest";
  EXPECT_EQ(PixelAt(list, 250, 1 + kRowHeight + kRowHeight / 2), kSelected) << "selected row";
  EXPECT_GT(InkedPixels(list, {9, 3, 60, kRowHeight - 2}, kField), 20)
      << "the first row's label is drawn";

  MoveTo(button, 4, 14);
  EXPECT_EQ(PixelAt(button, 4, 14), kHover) << "button under the pointer";
  MoveTo(list, 250, 1 + 2 * kRowHeight + kRowHeight / 2);
  EXPECT_EQ(PixelAt(list, 250, 1 + 2 * kRowHeight + kRowHeight / 2), kHover)
      << "row under the pointer";
}

TEST_F(SampleSkinTest, PackedSampleLoadsAsTheFolderDoes) {
  const std::string package = folder.str() + "\\sample.skin";
  const ProgramResult packed = RunPacker(SampleFolder(), package);
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  ASSERT_EQ(omLoadSkin(package.c_str(), SKIN_PACKAGE_FILE), 1);
  EXPECT_EQ(omGetLastError(), 0);
  MakeDialog();
  ExpectDialogPainted();
}

}  // namespace
}  // namespace ormelle::test
