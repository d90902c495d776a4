// Edits and combo boxes: a skinned control answers the same input with the
// same notifications, text and selection as a plain one; the edit's ring,
// picture, cue and text colours, its custom scroll bars; the combo box's
// parts inside the skin's margins, its drop-down list skinned with border
// and bars, for all three types.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "scroll_picture.h"

namespace ormelle::test {
namespace {

constexpr char kNoSkinProperty[] = "#2008_ormel_set_this_hwnd_no_skin";
constexpr char kEngineProperty[] = "ormel_scrollbar_state";

constexpr COLORREF kTextColor = RGB(200, 0, 0);
constexpr COLORREF kNoColor = CLR_INVALID;
constexpr COLORREF kReadOnlyText = RGB(0, 0, 200);
constexpr COLORREF kPicture = RGB(0, 90, 0);
constexpr COLORREF kCue = RGB(0, 250, 250);
constexpr COLORREF kReadOnlyMark = RGB(250, 250, 0);

COLORREF Red(int red) {
  return RGB(red, 0, 0);
}

#define SOLID(c) "fillcolor=\"" c "\" bordercolor=\"" c "\""
#define LOOKS \
  "<rect left=\"0\" top=\"0\" state=\"normal\" " SOLID("rgb(10,0,0)") "/>"   \
  "<rect left=\"0\" top=\"0\" state=\"over\" " SOLID("rgb(20,0,0)") "/>"     \
  "<rect left=\"0\" top=\"0\" state=\"down\" " SOLID("rgb(30,0,0)") "/>"     \
  "<rect left=\"0\" top=\"0\" state=\"disable\" " SOLID("rgb(40,0,0)") "/>"
#define COLOURS \
  "textcolor=\"rgb(200,0,0)\" textcolor_dis=\"rgb(0,200,0)\" textcolor_ro=\"rgb(0,0,200)\""
#define CUE                                                                                    \
  "<rect id=\"auto.item\" left=\"4\" top=\"4\" width=\"6\" height=\"6\" state=\"non\" " SOLID( \
      "rgb(0,250,250)") "/>"

// The ring of an edit shows its state; "imageedit" puts a picture, the cue
// and the read-only mark behind the text; "cueedit" has the cue without the
// picture. The cue and the mark are in no state: only their own names paint
// them.
constexpr char kWindows[] =
    "<window name=\"host\"><property bkcolor=\"rgb(0,0,160)\"/></window>"
    "<window name=\"edit\"><editinfo " COLOURS " marginleft=\"6\" marginright=\"4\"/>" LOOKS
    "</window>"
    "<window name=\"cueedit\"><editinfo " COLOURS "/>" LOOKS CUE "</window>"
    "<window name=\"imageedit\"><editinfo buseimagebk=\"true\" " COLOURS "/>"
    "  <rect left=\"0\" top=\"0\" state=\"all\" " SOLID("rgb(0,90,0)") "/>" CUE
    "  <rect id=\"readonly\" left=\"-10\" top=\"4\" width=\"6\" height=\"6\" state=\"non\" "
    SOLID("rgb(250,250,0)") "/>"
    "</window>"
    "<window name=\"combobox\">" LOOKS "</window>"
    // Margins at the ends of their range.
    "<window name=\"wildcombo\"><comboboxinfo "
    "editmargin=\"-2147483648,-2147483648,-2147483648,-2147483648\"/>" LOOKS "</window>"
    "<window name=\"hugecombo\"><comboboxinfo "
    "editmargin=\"2147483647,2147483647,2147483647,2147483647\"/>" LOOKS "</window>"
    "<window name=\"spinbutton\">" LOOKS "</window>";

// Key strokes as the keyboard delivers them to the focus window: through
// the queue and TranslateMessage, Shift held meanwhile when asked. Other
// programs of the test run may take the foreground, so nothing here depends
// on it (the pointer tests never run side by side).
void PressKeys(std::initializer_list<WORD> keys, bool shift = false) {
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  ::SetKeyboardState(state);
  for (WORD vk : keys) {
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1 | scan);
    PumpMessages();
    ::PostMessageA(::GetFocus(), WM_KEYUP, vk, 1 | scan | 0xC0000000);
    PumpMessages();
  }
  state[VK_SHIFT] = 0;
  ::SetKeyboardState(state);
}

// A turn of the wheel, which goes to the focus window.
void Wheel(int clicks) {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::PostMessageA(::GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, clicks * WHEEL_DELTA),
                 MAKELPARAM(cursor.x, cursor.y));
  PumpMessages();
}

// Lets the input queued so far arrive and be dispatched.
void Settle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
  while (std::chrono::steady_clock::now() < end) {
    PumpMessages();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

std::string TextOf(HWND hwnd) {
  char text[256] = {};
  ::GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

RECT ChildRect(HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class EditComboTest : public SkinTest {
 public:
  // Edits, combo boxes and their lists keep objects for the process from
  // their first use on: make them before any test counts.
  static void SetUpTestSuite() {
    HWND host = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    for (DWORD type : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
      HWND combo = ::CreateWindowExA(0, "combobox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | type,
                                     0, 0, 120, 150, host, nullptr, nullptr, nullptr);
      for (int i = 0; i < 20; ++i) {
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
      }
      ::SetFocus(combo);
      ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
      ::UpdateWindow(combo);
      PumpMessages();
      ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
      ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
      ::MoveWindow(combo, 0, 0, 160, 150, TRUE);
      ::EnableWindow(combo, FALSE);
      ::UpdateWindow(combo);
      PumpMessages();
      ::DestroyWindow(combo);
    }
    HWND edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "x",
                                  WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 0, 0, 100, 60,
                                  host, nullptr, nullptr, nullptr);
    ::SetFocus(edit);
    ::SendMessageA(edit, WM_CHAR, 'a', 0);
    ::EnableWindow(edit, FALSE);
    ::UpdateWindow(edit);
    PumpMessages();
    ::DestroyWindow(host);
    PumpMessages();
  }

 protected:
  void SetUp() override {
    SkinTest::SetUp();
    WriteScrollSkin(folder, kCell, 0, true, kWindows);
    ASSERT_TRUE(LoadSkinFolder(folder));
    host = CreateHost(400, 300);
    // A skinned parent reflects the colour requests and notifications. A
    // child dialog without event items leaves the pointer's leave tracking
    // to its children: the system tracks one window at a time.
    ASSERT_EQ(omSkinWindow(host, SK_CHILDDIALOG, "host", FALSE), 1);
    MoveTo(host, 390, 290);
  }

  HWND Edit(RECT rect, DWORD style = 0, const char* skin = nullptr, int id = 1) {
    HWND edit =
        ::CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE | style, rect.left,
                          rect.top, rect.right - rect.left, rect.bottom - rect.top, host,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (skin) {
      EXPECT_EQ(omSkinWindow(edit, SK_EDIT, skin, FALSE), 1);
    }
    return edit;
  }

  HWND Combo(DWORD type, int x, int id, bool skinned, int items = 20) {
    HWND combo =
        CreateChild(host, "combobox", type | WS_VSCROLL | WS_TABSTOP, {x, 10, x + 120, 160}, id);
    for (int i = 0; i < items; ++i) {
      const std::string text = "item " + std::to_string(i);
      ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (skinned) {
      EXPECT_EQ(omSkinWindow(combo, SK_COMBOBOX, nullptr, FALSE), 1);
    }
    return combo;
  }

  // The notifications the host got from one control, in order.
  std::vector<int> CodesFrom(HWND control) const {
    std::vector<int> codes;
    for (const HostEvent& event : events) {
      if (event.msg == WM_COMMAND && event.from == control) codes.push_back(event.code);
    }
    return codes;
  }

  static HWND ListOf(HWND combo) {
    COMBOBOXINFO info{sizeof info};
    ::GetComboBoxInfo(combo, &info);
    return info.hwndList;
  }

  HWND host = nullptr;
};

// --- Edit ------------------------------------------------------------------------

TEST_F(EditComboTest, SkinnedEditTellsTheHostWhatAPlainOneTells) {
  HWND plain = Edit({10, 10, 190, 34}, ES_AUTOHSCROLL, nullptr, 1);
  HWND skinned = Edit({200, 10, 380, 34}, ES_AUTOHSCROLL, "edit", 2);
  // The skin gave its margins and keeps the edit's own painting inside.
  EXPECT_EQ(LOWORD(::SendMessageA(skinned, EM_GETMARGINS, 0, 0)), 6);
  EXPECT_EQ(HIWORD(::SendMessageA(skinned, EM_GETMARGINS, 0, 0)), 4);
  EXPECT_EQ(PixelAt(skinned, 0, 12), Red(10)) << "the ring comes from the skin";
  EXPECT_EQ(PixelAt(skinned, 1, 12), Red(10));
  EXPECT_EQ(PixelAt(skinned, 3, 3), ::GetSysColor(COLOR_WINDOW)) << "the edit paints inside";

  struct Seen {
    std::vector<int> codes;
    std::string text;
    DWORD selection;
  };
  auto drive = [&](HWND edit) {
    ::SetFocus(edit);
    PumpMessages();
    events.clear();
    PressKeys({'A', 'B', 'C', VK_LEFT, VK_BACK, VK_END});
    PressKeys({VK_HOME}, true);
    Settle();
    PressKeys({'X', VK_LEFT});
    PressKeys({'Y'});
    Settle();
    // The real pointer puts the caret before the text.
    ClickAt(edit, 4, 12);
    Settle();
    return Seen{CodesFrom(edit), TextOf(edit),
                static_cast<DWORD>(::SendMessageA(edit, EM_GETSEL, 0, 0))};
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_EQ(a.text, "yx");
  EXPECT_EQ(b.text, a.text);
  EXPECT_FALSE(a.codes.empty());
  EXPECT_EQ(b.codes, a.codes);
  EXPECT_EQ(b.selection, a.selection);
  EXPECT_EQ(a.selection, 0);
}

TEST_F(EditComboTest, RingFollowsPointerAndEnableAndTextColoursFollowTheState) {
  HWND edit = Edit({10, 10, 190, 34}, 0, "edit");
  ::SetWindowTextA(edit, "MMMM");
  EXPECT_EQ(PixelAt(edit, 0, 12), Red(10));
  MoveTo(edit, 50, 12);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(edit, 0, 12) == Red(20); }));
  // Pressed is no state of an edit.
  Pointer().Down().Send();
  EXPECT_EQ(PixelAt(edit, 0, 12), Red(20));
  Pointer().Up().Send();
  MoveTo(host, 390, 290);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(edit, 0, 12) == Red(10); }));

  // The system draws the text of a disabled edit grey whatever colour the
  // skin asks for: only its ring is the skin's there.
  struct Case {
    bool enabled;
    bool readOnly;
    COLORREF ring;
    COLORREF text;
  };
  const Case cases[] = {{false, false, Red(40), kNoColor},
                        {true, true, Red(10), kReadOnlyText},
                        {false, true, Red(40), kNoColor},
                        {true, false, Red(10), kTextColor}};
  for (const Case& c : cases) {
    ::EnableWindow(edit, c.enabled);
    ::SendMessageA(edit, EM_SETREADONLY, c.readOnly, 0);
    ::InvalidateRect(edit, nullptr, TRUE);
    EXPECT_EQ(PixelAt(edit, 0, 12), c.ring) << c.enabled << c.readOnly;
    if (c.text != kNoColor) {
      EXPECT_TRUE(ScreenArea(edit, {2, 2, 178, 22}).Shows(c.text)) << c.enabled << c.readOnly;
    }
  }
}

TEST_F(EditComboTest, AnEditBesideASkinnedSpinKeepsItsTextWhenItsRingRepaints) {
  HWND edit = Edit({10, 10, 150, 34}, 0, "edit");
  ::SetWindowTextA(edit, "MMMM");
  HWND spin = ::CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, 0, 0,
                                16, 24, host, nullptr, nullptr, nullptr);
  ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  ASSERT_EQ(omSkinWindow(spin, SK_SPINBUTTON, nullptr, FALSE), 1);
  ::SetWindowTextA(edit, "MMMM");
  ASSERT_TRUE(ScreenArea(edit, {2, 2, 100, 22}).Shows(kTextColor));
  // The ring repaints with the pointer's state and with every frame paint.
  MoveTo(edit, 50, 12);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(edit, 0, 12) == Red(20); }));
  ::SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::GdiFlush();
  EXPECT_TRUE(ScreenArea(edit, {2, 2, 100, 22}).Shows(kTextColor));
  EXPECT_EQ(PixelAt(edit, 0, 12), Red(20));
  MoveTo(host, 390, 290);
}

TEST_F(EditComboTest, ImageBackgroundShowsThePictureAndTheCueOnlyWhileEmptyAndUnfocused) {
  HWND other = Edit({10, 60, 190, 84}, 0, "edit", 2);
  HWND pictured = Edit({10, 10, 190, 34}, 0, "imageedit", 1);
  HWND plainCue = Edit({200, 10, 380, 34}, 0, "cueedit", 3);
  ::SetFocus(other);
  // Client (2, 2) is window (4, 4): the cue's corner.
  EXPECT_EQ(PixelAt(pictured, 6, 6), kCue);
  EXPECT_EQ(PixelAt(pictured, 60, 12), kPicture) << "the edit fills with the skin's picture";
  EXPECT_EQ(PixelAt(plainCue, 6, 6), ::GetSysColor(COLOR_WINDOW))
      << "without the picture there is no cue";

  ::SetFocus(pictured);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(pictured, 6, 6) == kPicture; }));
  ::SetFocus(other);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(pictured, 6, 6) == kCue; }));
  // Typed text puts the cue away; the text lies on the picture.
  ::SetFocus(pictured);
  PressKeys({'W', 'W'});
  EXPECT_TRUE(WaitFor([&] { return TextOf(pictured) == "ww"; }));
  ::SetFocus(other);
  PumpMessages();
  EXPECT_EQ(PixelAt(pictured, 6, 6), kPicture);
  EXPECT_EQ(PixelAt(pictured, 120, 12), kPicture);
  EXPECT_TRUE(ScreenArea(pictured, {2, 2, 178, 22}).Shows(kTextColor));
  // Emptied again, the cue is back; read only, the mark shows.
  ::SetWindowTextA(pictured, "");
  EXPECT_TRUE(WaitFor([&] { return PixelAt(pictured, 6, 6) == kCue; }));
  ::SendMessageA(pictured, EM_SETREADONLY, TRUE, 0);
  ::SendMessageA(pictured, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  EXPECT_TRUE(WaitFor([&] { return PixelAt(pictured, 172, 8) == kReadOnlyMark; }));
}

LONG FontHeight(HFONT font) {
  LOGFONTA description{};
  return font && ::GetObjectA(font, sizeof description, &description) ? description.lfHeight : 0;
}

LONG HeightOf(HWND window) {
  return FontHeight(reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)));
}

// omGetFont hands out a copy of its own.
LONG SkinFontHeight(const char* id) {
  HFONT copy = omGetFont(id);
  const LONG height = FontHeight(copy);
  ::DeleteObject(copy);
  return height;
}

TEST_F(EditComboTest, FontAndMarginsFollowEachSkinAndGoBackWithoutOne) {
  HWND edit = Edit({10, 10, 190, 34}, 0, nullptr);
  const HFONT own = reinterpret_cast<HFONT>(::SendMessageA(edit, WM_GETFONT, 0, 0));
  const LRESULT ownMargins = ::SendMessageA(edit, EM_GETMARGINS, 0, 0);
  // Each skin names its own font; the last one names none.
  const auto skin = [](const TempFolder& where, const char* editinfo, const char* size) {
    where.Write("skin.xml",
                Theme(std::string("<window name=\"edit\"><editinfo ") + editinfo + "/></window>",
                      std::string("<omfont><font id=\"big\" fontface=\"Liberation Sans\" "
                                  "fontsize=\"") +
                          size + "\"/></omfont>"));
    where.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
    return omLoadSkin(where.str().c_str(), SKIN_FOLDER) == 1;
  };
  TempFolder first, second, plain;
  ASSERT_TRUE(skin(first, "font=\"big\" marginleft=\"9\" marginright=\"7\"", "20"));
  ASSERT_EQ(omSkinWindow(edit, SK_EDIT, nullptr, FALSE), 1);
  const LONG firstHeight = HeightOf(edit);
  EXPECT_EQ(firstHeight, SkinFontHeight("big"));
  EXPECT_EQ(::SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELONG(9, 7));

  ASSERT_TRUE(skin(second, "font=\"big\"", "26"));
  EXPECT_EQ(HeightOf(edit), SkinFontHeight("big"));
  EXPECT_NE(HeightOf(edit), firstHeight);
  EXPECT_EQ(::SendMessageA(edit, EM_GETMARGINS, 0, 0), ownMargins);

  ASSERT_TRUE(skin(plain, "textcolor=\"rgb(1,2,3)\"", "20"));
  EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageA(edit, WM_GETFONT, 0, 0)), own);
}

TEST_F(EditComboTest, MultiLineEditScrollsThroughTheSkinnedBarsAsAPlainOneScrolls) {
  std::string text;
  for (int line = 0; line < 60; ++line) text += "line " + std::to_string(line) + "\r\n";
  HWND plain = Edit({10, 10, 190, 150}, ES_MULTILINE | WS_VSCROLL, nullptr, 1);
  HWND skinned = Edit({200, 10, 380, 150}, ES_MULTILINE | WS_VSCROLL, "edit", 2);
  ASSERT_NE(::GetPropA(skinned, kEngineProperty), nullptr);
  for (HWND edit : {plain, skinned}) ::SetWindowTextA(edit, text.c_str());

  // The engine's bar, drawn from the picture, in the edit's frame.
  const int x = 180 - 2 - kCell / 2;
  EXPECT_EQ(PixelAt(skinned, x, 2 + 4), CellColor(kUp, kNormal));
  EXPECT_EQ(PixelAt(skinned, x, 2 + kCell + 1), CellColor(kVThumb, kNormal));
  EXPECT_EQ(PixelAt(skinned, 0, 70), Red(10));

  struct Seen {
    LRESULT wheeled;
    LRESULT paged;
    std::vector<int> codes;
  };
  auto drive = [&](HWND edit) {
    ::SetFocus(edit);
    events.clear();
    MoveTo(edit, 60, 60);
    Wheel(-2);
    Settle();
    const LRESULT wheeled = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    PressKeys({VK_NEXT, VK_DOWN});
    Settle();
    return Seen{wheeled, ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), CodesFrom(edit)};
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_GT(a.wheeled, 0);
  EXPECT_EQ(b.wheeled, a.wheeled);
  EXPECT_EQ(b.paged, a.paged);
  EXPECT_EQ(b.codes, a.codes);
  EXPECT_NE(PixelAt(skinned, x, 2 + kCell + 1), CellColor(kVThumb, kNormal))
      << "the thumb moved down";

  // The skin's arrow scrolls the edit.
  const LRESULT before = ::SendMessageA(skinned, EM_GETFIRSTVISIBLELINE, 0, 0);
  ASSERT_TRUE(MovePointerUntil(skinned, x, 140 - 2 - 4, [] { return true; }));
  SendLeftButton(true);
  SendLeftButton(false);
  EXPECT_TRUE(
      WaitFor([&] { return ::SendMessageA(skinned, EM_GETFIRSTVISIBLELINE, 0, 0) == before + 1; }));
}

// --- Combo box -------------------------------------------------------------------

TEST_F(EditComboTest, SkinnedComboBoxesTellTheHostWhatPlainOnesTell) {
  // The system's combo boxes keep objects of their own after this input
  // (unskinned ones alone leave 10 behind here), and the first skinned
  // drop-down list with its bars two more: three rounds of the whole test in
  // one run leave the same 12, so nothing grows with use.
  allowedGdiGrowth = 12;
  for (DWORD type : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    HWND plain = Combo(type, 10, 1, false);
    HWND skinned = Combo(type, 200, 2, true);
    struct Seen {
      std::vector<int> codes;
      LRESULT selection;
      std::string text;
    };
    auto drive = [&](HWND combo) {
      ::SetFocus(combo);
      PumpMessages();
      events.clear();
      PressKeys({VK_DOWN, VK_DOWN});
      Settle();
      PressKeys({VK_F4});
      Settle();
      PressKeys({VK_DOWN, VK_RETURN});
      Settle();
      MoveTo(combo, 40, 10);
      Wheel(-1);
      Settle();
      if (type != CBS_DROPDOWNLIST) {
        PressKeys({'Z'});
        Settle();
      }
      return Seen{CodesFrom(combo), ::SendMessageA(combo, CB_GETCURSEL, 0, 0), TextOf(combo)};
    };
    const Seen a = drive(plain);
    const Seen b = drive(skinned);
    EXPECT_FALSE(a.codes.empty()) << type;
    EXPECT_EQ(b.codes, a.codes) << type;
    EXPECT_EQ(b.selection, a.selection) << type;
    EXPECT_EQ(b.text, a.text) << type;
    ::DestroyWindow(plain);
    ::DestroyWindow(skinned);
    PumpMessages();
  }
}

TEST_F(EditComboTest, PointerDropsTheListAsOnAPlainComboBox) {
  HWND plain = Combo(CBS_DROPDOWNLIST, 10, 1, false);
  HWND skinned = Combo(CBS_DROPDOWNLIST, 200, 2, true);
  struct Seen {
    std::vector<int> codes;
    LRESULT selection;
  };
  // Dropped by a click on the button, an item picked by the keyboard.
  auto drive = [&](HWND combo) {
    events.clear();
    RECT rect{};
    ::GetWindowRect(combo, &rect);
    MoveTo(combo, rect.right - rect.left - 6, 6);
    Settle();
    ClickAt(combo, rect.right - rect.left - 6, 6);
    EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    Settle();
    PressKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    Settle();
    return Seen{CodesFrom(combo), ::SendMessageA(combo, CB_GETCURSEL, 0, 0)};
  };
  const Seen a = drive(plain);
  const Seen b = drive(skinned);
  EXPECT_EQ(a.selection, 1);
  EXPECT_EQ(b.selection, a.selection);
  EXPECT_EQ(b.codes, a.codes);
}

TEST_F(EditComboTest, DropDownListIsSkinnedWithBorderAndBarsThatFollowItsScrolling) {
  HWND combo = Combo(CBS_DROPDOWNLIST, 200, 2, true, 40);
  HWND list = ListOf(combo);
  ASSERT_TRUE(WaitFor([&] { return ::GetPropA(list, kNoSkinProperty) != nullptr; }));
  EXPECT_NE(::GetPropA(list, kEngineProperty), nullptr);

  ::SetFocus(combo);
  ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(list) != FALSE; }));
  RECT rect{};
  ::GetWindowRect(list, &rect);
  const int x = rect.right - rect.left - 1 - kCell / 2;
  const int height = rect.bottom - rect.top;
  EXPECT_EQ(PixelAt(list, 0, height / 2), kBorderColor) << "the frame comes from the skin";
  EXPECT_EQ(PixelAt(list, x, 1 + 4), CellColor(kUp, kNormal));
  EXPECT_EQ(PixelAt(list, x, height - 1 - 4), CellColor(kDown, kNormal));
  EXPECT_EQ(PixelAt(list, x, 1 + kCell + 1), CellColor(kVThumb, kNormal));
  // The list scrolls itself; the skinned bar follows.
  ::SendMessageA(list, LB_SETTOPINDEX, 39, 0);
  EXPECT_GT(::SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(PixelAt(list, x, 1 + kCell + 1), CellColor(kVTrack, kNormal));
  EXPECT_EQ(PixelAt(list, x, height - 1 - kCell - 2), CellColor(kVThumb, kNormal));
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
}

TEST_F(EditComboTest, PartsLieInsideTheMarginsAndTheSkinCoversTheRest) {
  // The system's combo boxes keep objects of their own here (unskinned ones
  // alone leave 10 behind); the rounds below count the skin's own.
  allowedGdiGrowth = 14;
  HWND dropDown = Combo(CBS_DROPDOWN, 10, 1, true);
  RECT client{};
  ::GetClientRect(dropDown, &client);
  COMBOBOXINFO info{sizeof info};
  ASSERT_TRUE(::GetComboBoxInfo(dropDown, &info));
  // The default margins: 3, 3, 20 and 2.
  const RECT edit = ChildRect(info.hwndItem);
  EXPECT_EQ(edit.left, 3);
  EXPECT_EQ(edit.top, 3);
  EXPECT_EQ(edit.right, client.right - 20);
  EXPECT_EQ(edit.bottom, client.bottom - 2);
  EXPECT_EQ(PixelAt(dropDown, 1, 1), Red(10));
  EXPECT_EQ(PixelAt(dropDown, client.right - 10, client.bottom / 2), Red(10))
      << "the skin paints the button";
  EXPECT_EQ(PixelAt(dropDown, 6, client.bottom / 2), ::GetSysColor(COLOR_WINDOW));
  // Resized, the combo box would put its edit back; the skin keeps it inside.
  ::SetWindowPos(dropDown, nullptr, 0, 0, 160, 150, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(ChildRect(info.hwndItem).right, 160 - 20);
  // The pointer over the button lights the skin.
  MoveTo(dropDown, 160 - 8, client.bottom / 2);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(dropDown, 1, 1) == Red(20); }));
  MoveTo(host, 390, 290);
  EXPECT_TRUE(WaitFor([&] { return PixelAt(dropDown, 1, 1) == Red(10); }));
  ::EnableWindow(dropDown, FALSE);
  EXPECT_EQ(PixelAt(dropDown, 1, 1), Red(40));

  // A simple combo box: the list under the edit, without its own frame,
  // skinned at once.
  HWND simple = Combo(CBS_SIMPLE, 200, 2, true);
  ASSERT_TRUE(::GetComboBoxInfo(simple, &info));
  EXPECT_NE(::GetPropA(info.hwndList, kNoSkinProperty), nullptr);
  EXPECT_EQ(::GetWindowLongA(info.hwndList, GWL_STYLE) & WS_BORDER, 0);
  const RECT list = ChildRect(info.hwndList);
  EXPECT_EQ(list.left, 2);
  EXPECT_EQ(list.top, info.rcItem.bottom + 1);
  EXPECT_EQ(list.right, 120 - 2);
  EXPECT_EQ(PixelAt(simple, 1, info.rcItem.bottom + 10), Red(10));
  EXPECT_NE(::GetPropA(info.hwndList, kEngineProperty), nullptr);

  // The drop-down list keeps its selection text; the ring the combo box
  // leaves around it in a colour of the system's is the skin's.
  HWND dropList = Combo(CBS_DROPDOWNLIST, 200, 3, true);
  ::SendMessageA(dropList, CB_SETCURSEL, 0, 0);
  ::MoveWindow(dropList, 200, 200, 120, 150, TRUE);
  ASSERT_TRUE(::GetComboBoxInfo(dropList, &info));
  EXPECT_EQ(PixelAt(dropList, 1, 1), Red(10));
  const int middle = (info.rcItem.top + info.rcItem.bottom) / 2;
  EXPECT_EQ(PixelAt(dropList, info.rcItem.left, middle), Red(10));
  EXPECT_EQ(PixelAt(dropList, info.rcItem.left + 10, info.rcItem.top), Red(10));
  EXPECT_TRUE(ScreenArea(dropList, info.rcItem).Shows(::GetSysColor(COLOR_WINDOWTEXT)) ||
              ScreenArea(dropList, info.rcItem).Shows(::GetSysColor(COLOR_HIGHLIGHTTEXT)));
}

TEST_F(EditComboTest, MarginsAtTheEndsOfTheirRangeStillGiveWorkingComboBoxes) {
  for (const char* style : {"wildcombo", "hugecombo"}) {
    for (DWORD type : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
      HWND combo = Combo(type, 10, 1, false, 5);
      ASSERT_EQ(omSkinWindow(combo, SK_COMBOBOX, style, FALSE), 1);
      ::SetWindowPos(combo, nullptr, 0, 0, 140, 120, SWP_NOMOVE | SWP_NOZORDER);
      ::SendMessageA(combo, CB_SETCURSEL, 2, 0);
      ::RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      PumpMessages();
      EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 2) << style << type;
      ::DestroyWindow(combo);
    }
  }
}

TEST_F(EditComboTest, ManyRoundsOfEditsAndComboBoxesLeaveNothingBehind) {
  // The first rounds make what the system keeps for the process; the later
  // ones must add nothing.
  allowedGdiGrowth = 40;
  std::string lines;
  for (int line = 0; line < 30; ++line) lines += "line\r\n";
  const auto round = [&] {
    ASSERT_TRUE(LoadSkinFolder(folder));
    HWND frame = ::CreateWindowExA(0, kHostClass, "round", WS_POPUP | WS_VISIBLE, 50, 50, 400, 200,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_EQ(omSkinWindow(frame, SK_CHILDDIALOG, "host", FALSE), 1);
    std::vector<HWND> controls;
    for (const char* style : {"edit", "imageedit"}) {
      HWND edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "edit", "", WS_CHILD | WS_VISIBLE, 10,
                                    10 + 30 * static_cast<int>(controls.size()), 150, 24, frame,
                                    nullptr, nullptr, nullptr);
      ASSERT_EQ(omSkinWindow(edit, SK_EDIT, style, FALSE), 1);
      controls.push_back(edit);
    }
    HWND notes = ::CreateWindowExA(WS_EX_CLIENTEDGE, "edit", lines.c_str(),
                                   WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 10, 80, 150,
                                   100, frame, nullptr, nullptr, nullptr);
    ASSERT_EQ(omSkinWindow(notes, SK_EDIT, nullptr, FALSE), 1);
    for (DWORD type : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
      HWND combo = ::CreateWindowExA(0, "combobox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | type,
                                     170 + 70 * static_cast<int>(type), 10, 65, 150, frame, nullptr,
                                     nullptr, nullptr);
      for (int i = 0; i < 30; ++i) {
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
      }
      ASSERT_EQ(omSkinWindow(combo, SK_COMBOBOX, nullptr, FALSE), 1);
      controls.push_back(combo);
    }
    WaitFor([&] { return ::GetPropA(ListOf(controls.back()), kNoSkinProperty) != nullptr; });
    ::SendMessageA(controls.back(), CB_SHOWDROPDOWN, TRUE, 0);
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::SendMessageA(controls.back(), CB_SHOWDROPDOWN, FALSE, 0);
    ::SetWindowTextA(controls[1], "typed");
    omAdjustColor(120, 80, 10);
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(LoadSkinFolder(folder));
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::DestroyWindow(frame);
    omExitSkin();
    PumpMessages();
  };
  round();
  round();
  const int gdiAfterFirst = CountGdiObjects();
  for (int i = 0; i < 30; ++i) round();
  EXPECT_LE(CountGdiObjects(), gdiAfterFirst);
}

}  // namespace
}  // namespace ormelle::test
