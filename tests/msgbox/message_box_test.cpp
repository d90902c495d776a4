// The skinned message box for real: a thread timer drives the box's own
// modal loop with real key strokes and checks what the box shows.
#include <ormelle.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "runtime/subclass.h"
#include "scroll_picture.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr char kWindows[] = R"xml(
  <window name="msgdialog">
    <property bkcolor="rgb(0,0,255)"/>
    <rect left="0" top="0" fillcolor="rgb(0,0,255)" bordercolor="rgb(0,0,255)"/>
  </window>
  <window name="button">
    <rect left="0" top="0" fillcolor="rgb(255,0,0)" bordercolor="rgb(255,0,0)" state="all"/>
    <text left="0" top="0" textcolor="rgb(255,255,255)"/>
  </window>
  <window name="static">
    <text left="0" top="0" textcolor="rgb(255,255,255)"/>
  </window>
  </omwindow>
  <messagebox>
    <font id="boxfont"/>
    <space buttonSpace="12" bottomSpace="10"/>
    <button height="25"/>
    <dialogstyle id="msgdialog"/>
    <lang><Ok value="Fine"/><Cancel value=""/></lang>
  </messagebox>
  <omwindow>)xml";

constexpr char kResources[] = R"xml(
  <omfont><font id="boxfont" fontface="Liberation Sans" fontsize="13"/></omfont>)xml";

class MessageBoxTest : public SkinTest {
 protected:
  void SetUp() override {
    // The system makes the objects of its dialogs, check boxes and boxes on
    // the first ones it shows: one of each kind goes first.
    static bool warm = false;
    if (!warm) {
      warm = true;
      TempFolder skin;
      skin.Write("skin.xml", Theme(kWindows, kResources));
      skin.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
      omLoadSkin(skin.str().c_str(), SKIN_FOLDER);
      const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &PressEnter);
      omMessageBox(nullptr, "Warm", "Warm", MB_YESNO | OMMB_DONTASKAGAIN | OMMB_NOSOUND);
      omMessageBox(nullptr, "Warm", "Warm", MB_OK | MB_ICONQUESTION | OMMB_NOSOUND);
      omExitSkin();
      omMessageBox(nullptr, "Warm", "Warm", MB_OK);
      ::KillTimer(nullptr, timer);
    }
    SkinTest::SetUp();
    // Under Wine the first run of some sequences in a process (a nested
    // box, the clipboard) leaves a few objects more; repeated runs leave
    // none, so they are no leak of the box's.
    static int runs = 0;
    if (runs++ < 3) allowedGdiGrowth = 4;
  }
  static void CALLBACK PressEnter(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = Box("Warm");
    if (!box) return;
    ::GetSystemMenu(box, FALSE);
    Key('C', true);
    Key(VK_RETURN);
  }
  void WhileOpen(std::vector<std::function<bool()>> steps) {
    steps_ = std::move(steps);
    current_ = this;
    if (!timer_) timer_ = ::SetTimer(nullptr, 0, 30, &Tick);
  }
  void TearDown() override {
    if (timer_) ::KillTimer(nullptr, timer_);
    SkinTest::TearDown();
  }
  static void Key(WORD key, bool control = false) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, DWORD flags) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = vk;
      input.ki.dwFlags = flags;
      inputs.push_back(input);
    };
    if (control) add(VK_CONTROL, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (control) add(VK_CONTROL, KEYEVENTF_KEYUP);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }
  static HWND Box(const char* title) {
    HWND box = ::FindWindowA("#32770", title);
    return box && ::IsWindowVisible(box) ? box : nullptr;
  }
  static std::string Text(HWND hwnd) {
    char text[256] = {};
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    MessageBoxTest* test = current_;
    if (!test || test->steps_.empty()) return;
    // A step may run a nested box, whose loop ticks on and may set steps of
    // its own: take the step out before running it.
    std::function<bool()> step = std::move(test->steps_.front());
    test->steps_.erase(test->steps_.begin());
    if (!step()) test->steps_.insert(test->steps_.begin(), std::move(step));
  }
  std::vector<std::function<bool()>> steps_;
  UINT_PTR timer_ = 0;
  static MessageBoxTest* current_;
};

MessageBoxTest* MessageBoxTest::current_ = nullptr;

TEST_F(MessageBoxTest, SkinnedBoxShowsTheSkinsCaptionsAndEnterChoosesTheDefault) {
  LoadTheme(kWindows, kResources);
  HWND owner = CreateHost(400, 300);
  HWND ok = nullptr;
  std::string okText, cancelText;
  RECT client{}, okRect{};
  bool ownerDisabled = false;
  WhileOpen({[&] {
    HWND box = Box("Title");
    if (!box) return false;
    ok = ::GetDlgItem(box, IDOK);
    okText = Text(ok);
    cancelText = Text(::GetDlgItem(box, IDCANCEL));
    ::GetClientRect(box, &client);
    ::GetWindowRect(ok, &okRect);
    om::ScreenToClientRect(&okRect, box);
    ownerDisabled = !::IsWindowEnabled(owner);
    Key(VK_RETURN);
    return true;
  }});
  EXPECT_EQ(omMessageBox(owner, "Hello", "Title", MB_OKCANCEL | OMMB_NOSOUND), IDOK);
  EXPECT_EQ(okText, "Fine");
  EXPECT_EQ(cancelText, "Cancel") << "an empty skin caption takes the built-in text";
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(::IsWindowEnabled(owner));
  EXPECT_EQ(okRect.bottom, client.bottom - 10);
  EXPECT_EQ(okRect.bottom - okRect.top, 25);
}

TEST_F(MessageBoxTest, EscapeRulesCheckBoxAndClipboard) {
  LoadTheme(kWindows, kResources);
  HWND owner = CreateHost(400, 300);
  std::string clipboard;
  bool closeGreyed = false;
  WhileOpen({
      [&] {
        HWND box = Box("Ask");
        if (!box) return false;
        const UINT state = ::GetMenuState(::GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND);
        closeGreyed = state != 0xFFFFFFFF && (state & MF_GRAYED);
        Key(VK_ESCAPE);  // Yes/No has no Cancel: nothing happens
        Key('C', true);
        return true;
      },
      [&] {
        HWND box = Box("Ask");
        if (!box || !::OpenClipboard(nullptr)) return false;
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
          clipboard = static_cast<const char*>(::GlobalLock(data));
          ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        ::SendDlgItemMessageA(box, 5555, BM_CLICK, 0, 0);
        ::SetFocus(::GetDlgItem(box, IDYES));
        Key(VK_RETURN);
        return true;
      },
  });
  const int result =
      omMessageBox(owner, "Hello", "Ask", MB_YESNO | OMMB_DONTASKAGAIN | OMMB_NOSOUND);
  EXPECT_EQ(result, IDYES | OMMB_DONTASKAGAIN);
  EXPECT_TRUE(closeGreyed);
  const std::string rule = "---------------------------\r\n";
  EXPECT_EQ(clipboard, rule + "Ask\r\n" + rule + "Hello\r\n" + rule +
                           "Yes   No   Don't ask me again   \r\n" + rule);

  // Escape answers Cancel where there is one, OK on an OK-only box.
  WhileOpen({[&] {
    if (!Box("Esc")) return false;
    Key(VK_ESCAPE);
    return true;
  }});
  EXPECT_EQ(omMessageBox(owner, nullptr, "Esc", MB_OK | OMMB_NOSOUND), IDOK);
}

TEST_F(MessageBoxTest, NestedBoxesQuitAndOutsideDestruction) {
  LoadTheme(kWindows, kResources);
  HWND owner = CreateHost(400, 300);
  ::EnableWindow(owner, FALSE);  // already disabled: stays so
  int inner = 0;
  bool quitSeen = false;
  WhileOpen({
      [&] {
        if (!Box("Outer")) return false;
        // A box inside the outer box's loop, ended from outside.
        WhileOpen({[&] {
          HWND box = Box("Inner");
          if (!box) return false;
          ::DestroyWindow(box);
          return true;
        }});
        inner = omMessageBox(Box("Outer"), "Nested", "Inner", MB_OK | OMMB_NOSOUND);
        ::PostQuitMessage(7);
        return true;
      },
  });
  EXPECT_EQ(omMessageBox(owner, "Text", "Outer", MB_OK | OMMB_NOSOUND), -1);
  EXPECT_EQ(inner, -1);
  MSG message{};
  quitSeen = ::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && message.wParam == 7;
  EXPECT_TRUE(quitSeen) << "the quit message goes on to the host's loop";
  EXPECT_FALSE(::IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, TheSkinMayBeUnloadedOrReloadedWhileABoxIsOpen) {
  for (bool reload : {false, true}) {
    LoadTheme(kWindows, kResources);
    HWND owner = CreateHost(400, 300);
    WhileOpen({
        [&] {
          if (!Box("Open")) return false;
          omExitSkin();
          if (reload) LoadTheme(kWindows, kResources);
          return true;
        },
        [&] {
          if (!Box("Open")) return false;
          Key(VK_ESCAPE);
          return true;
        },
    });
    EXPECT_EQ(omMessageBox(owner, "Text", "Open", MB_OKCANCEL | OMMB_NOSOUND), IDCANCEL) << reload;
    EXPECT_TRUE(::IsWindowEnabled(owner)) << reload;
  }
}

TEST_F(MessageBoxTest, TheBoxFollowsAMinimisedOwner) {
  LoadTheme(kWindows, kResources);
  HWND owner = CreateHost(400, 300);
  bool hidden = false, shown = false, topmost = false;
  POINT centre{}, ownerCentre{};
  WhileOpen({
      [&] {
        if (!Box("Away")) return false;
        ::ShowWindow(owner, SW_MINIMIZE);
        return true;
      },
      [&, tries = 0]() mutable {
        HWND box = ::FindWindowA("#32770", "Away");
        hidden = box && !::IsWindowVisible(box);
        if (!hidden && ++tries < 20) return false;
        ::ShowWindow(owner, SW_RESTORE);
        return true;
      },
      [&, tries = 0]() mutable {
        HWND box = Box("Away");
        if (!box && ++tries < 40) return false;
        shown = box != nullptr;
        if (!box) return true;
        topmost = ::GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST;
        RECT rect{}, around{};
        ::GetWindowRect(box, &rect);
        ::GetWindowRect(owner, &around);
        centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ownerCentre = {(around.left + around.right) / 2, (around.top + around.bottom) / 2};
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
        return true;
      },
  });
  EXPECT_EQ(omMessageBox(owner, "Text", "Away", MB_OK | OMMB_NOSOUND), IDOK);
  EXPECT_TRUE(hidden) << "a minimised owner hides the box";
  EXPECT_TRUE(shown) << "restoring the owner shows it again";
  EXPECT_TRUE(topmost);
  EXPECT_LE(std::abs(centre.x - ownerCentre.x), 1);
  EXPECT_LE(std::abs(centre.y - ownerCentre.y), 1);
}

TEST_F(MessageBoxTest, ATallSkinnedCaptionLeavesRoomForEveryControl) {
  // A caption far taller than the system's; no bottomSpace, so nothing
  // pins the buttons.
  std::string windows = kWindows;
  windows.replace(windows.find("<property bkcolor"), 0,
                  "<dialoginfo captionheight=\"80\" clientstarty=\"80\"/>");
  windows.replace(windows.find(" bottomSpace=\"10\""), 17, "");
  LoadTheme(windows, kResources);
  HWND owner = CreateHost(400, 300);
  RECT client{}, check{}, ok{};
  WhileOpen({[&] {
    HWND box = Box("Tall");
    if (!box) return false;
    ::GetClientRect(box, &client);
    ::GetWindowRect(::GetDlgItem(box, 5555), &check);
    om::ScreenToClientRect(&check, box);
    ::GetWindowRect(::GetDlgItem(box, IDOK), &ok);
    om::ScreenToClientRect(&ok, box);
    Key(VK_RETURN);
    return true;
  }});
  EXPECT_EQ(omMessageBox(owner, "Hello", "Tall", MB_OK | OMMB_DONTSHOWAGAIN | OMMB_NOSOUND), IDOK);
  EXPECT_GE(ok.top, 80) << "the controls are below the caption";
  EXPECT_GT(check.top, ok.bottom);
  EXPECT_LE(check.bottom, client.bottom) << "the check box is inside the box";
}

// The skin's button size, bottomSpace and a check box together: every
// button takes the width, none covers another or the check box, and the
// lowest row lies bottomSpace above the box's bottom edge.
TEST_F(MessageBoxTest, TheSkinsButtonSizeAndBottomSpaceLeaveEveryControlClear) {
  std::string windows = kWindows;
  windows.replace(windows.find("<button height=\"25\"/>"), 22,
                  "<button width=\"120\" height=\"25\"/>");
  windows.replace(windows.find("<property bkcolor"), 0,
                  "<dialoginfo borderbottom=\"4\" captionheight=\"40\" clientstarty=\"40\"/>");
  LoadTheme(windows, kResources);
  HWND owner = CreateHost(400, 300);
  RECT client{};
  std::vector<RECT> buttons;
  RECT check{};
  WhileOpen({[&] {
    HWND box = Box("Sizes");
    if (!box) return false;
    ::GetClientRect(box, &client);
    for (int id : {IDYES, IDNO, IDCANCEL}) {
      RECT rect{};
      ::GetWindowRect(::GetDlgItem(box, id), &rect);
      om::ScreenToClientRect(&rect, box);
      buttons.push_back(rect);
    }
    ::GetWindowRect(::GetDlgItem(box, 5555), &check);
    om::ScreenToClientRect(&check, box);
    Key(VK_ESCAPE);
    return true;
  }});
  EXPECT_EQ(
      omMessageBox(owner, "Hello", "Sizes", MB_YESNOCANCEL | OMMB_DONTASKAGAIN | OMMB_NOSOUND),
      IDCANCEL);
  ASSERT_EQ(buttons.size(), 3u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].right - buttons[i].left, 120) << "button " << i;
    EXPECT_EQ(buttons[i].bottom - buttons[i].top, 25) << "button " << i;
    EXPECT_GE(buttons[i].top, 40) << "below the caption";
    EXPECT_LE(buttons[i].bottom, check.top) << "above the check box";
    if (i > 0) {
      EXPECT_LE(buttons[i - 1].right, buttons[i].left) << "button " << i;
    }
  }
  EXPECT_EQ(check.bottom, client.bottom - 10);
}

TEST_F(MessageBoxTest, WithoutAnOwnerTheActiveWindowOwnsTheBox) {
  LoadTheme(kWindows, kResources);
  HWND host = CreateHost(400, 300);
  ::SetForegroundWindow(host);
  ::SetActiveWindow(host);
  ASSERT_EQ(::GetActiveWindow(), host);
  HWND owner = nullptr;
  bool hostDisabled = false;
  POINT centre{}, hostCentre{};
  WhileOpen({[&] {
    HWND box = Box("Owned");
    if (!box) return false;
    owner = ::GetWindow(box, GW_OWNER);
    hostDisabled = !::IsWindowEnabled(host);
    RECT rect{}, around{};
    ::GetWindowRect(box, &rect);
    ::GetWindowRect(host, &around);
    centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    hostCentre = {(around.left + around.right) / 2, (around.top + around.bottom) / 2};
    Key(VK_RETURN);
    return true;
  }});
  EXPECT_EQ(omMessageBox(nullptr, "Hello", "Owned", MB_OK | OMMB_NOSOUND), IDOK);
  EXPECT_EQ(owner, host);
  EXPECT_TRUE(hostDisabled);
  EXPECT_TRUE(::IsWindowEnabled(host));
  EXPECT_LE(std::abs(centre.x - hostCentre.x), 1);
  EXPECT_LE(std::abs(centre.y - hostCentre.y), 1);
}

TEST_F(MessageBoxTest, AChildOwnerStaysEnabledAndItsDialogGoesOnDispatching) {
  LoadTheme(kWindows, kResources);
  // A dialog of the host with a panel, and a button on the panel.
  om::UniqueWindow dialog(::CreateWindowExA(0, "#32770", "Host", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                            100, 100, 400, 300, nullptr, nullptr,
                                            ::GetModuleHandleA(nullptr), nullptr));
  ASSERT_TRUE(dialog);
  HWND panel = CreateChild(dialog.get(), "STATIC", 0, {10, 10, 210, 110});
  HWND button = CreateChild(panel, "BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, 2, "Go");
  ASSERT_TRUE(panel && button);
  bool dialogDisabled = false, panelEnabled = false, buttonEnabled = false, dispatched = false;
  WhileOpen({[&] {
    if (!Box("Panel")) return false;
    dialogDisabled = !::IsWindowEnabled(dialog.get());
    panelEnabled = ::IsWindowEnabled(panel);
    buttonEnabled = ::IsWindowEnabled(button);
    // The host runs its dialog's messages meanwhile. Under Wine a character
    // that is no mnemonic never comes back from IsDialogMessage when its
    // window lies inside a disabled window of the dialog.
    ::PostMessageA(button, WM_CHAR, 'q', 0);
    MSG msg{};
    while (::PeekMessageA(&msg, button, 0, 0, PM_REMOVE)) {
      if (!::IsDialogMessageA(dialog.get(), &msg)) ::DispatchMessageA(&msg);
    }
    dispatched = true;
    Key(VK_ESCAPE);
    return true;
  }});
  EXPECT_EQ(omMessageBox(panel, "Text", "Panel", MB_OKCANCEL | OMMB_NOSOUND), IDCANCEL);
  EXPECT_TRUE(dialogDisabled);
  EXPECT_TRUE(panelEnabled);
  EXPECT_TRUE(buttonEnabled);
  EXPECT_TRUE(dispatched);
  EXPECT_TRUE(::IsWindowEnabled(dialog.get()));
}

TEST_F(MessageBoxTest, TheIconAreaShowsTheSkinsImageOrTheSystemsIcon) {
  struct Case {
    const char* name;
    bool staticLook;  // the skin has a look for statics, so the icon area is skinned
    bool image;       // the skin names an image for the question icon
  };
  const Case cases[] = {
      {"skinned, the skin's image", true, true},
      {"unskinned, the skin's image", false, true},
      {"unskinned, the system's icon", false, false},
  };
  constexpr COLORREF kBoxColor = RGB(0, 0, 255);
  HWND owner = CreateHost(400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string windows = kWindows;
    if (!c.staticLook) {
      const size_t start = windows.find("<window name=\"static\">");
      windows.erase(start, windows.find("</window>", start) + 9 - start);
    }
    std::string resources = kResources;
    if (c.image) {
      WriteGridPicture(folder, "question.bmp", kCell, 0);
      resources += R"xml(<omimage><image id="question" value="question.bmp"/></omimage>)xml";
      windows.replace(windows.find("<lang>"), 0, "<ico><question file=\"question\"/></ico>");
    }
    LoadTheme(windows, resources);
    bool painted = false;
    COLORREF corner = CLR_INVALID;
    int iconPixels = 0;
    WhileOpen({[&, tries = 0]() mutable {
      HWND box = Box("Icon");
      if (!box) return false;
      HWND icon = ::GetDlgItem(box, 1000);
      // Painting must leave nothing to paint, or the box's loop never idles.
      painted = icon && !::GetUpdateRect(icon, nullptr, FALSE);
      if (!painted && ++tries < 10) return false;
      if (icon) {
        corner = PixelAt(icon, 2, 2);
        for (int y = 0; y < 32; y += 4) {
          for (int x = 0; x < 32; x += 4) iconPixels += PixelAt(icon, x, y) != kBoxColor;
        }
      }
      Key(VK_RETURN);
      return true;
    }});
    EXPECT_EQ(omMessageBox(owner, "Hello", "Icon", MB_OK | MB_ICONQUESTION | OMMB_NOSOUND), IDOK);
    EXPECT_TRUE(painted);
    if (c.image) {
      EXPECT_EQ(corner, CellColor(kLeft, kNormal)) << "the image is drawn at its own size at 0, 0";
    } else {
      EXPECT_GT(iconPixels, 0) << "the system's icon is drawn";
    }
    omExitSkin();
  }
}

TEST_F(MessageBoxTest, WithoutTheSkinTheSystemsBoxIsShown) {
  LoadTheme(kWindows, kResources);
  omExitSkin();
  HWND owner = CreateHost(400, 300);
  bool systemBox = false;
  WhileOpen({[&] {
    HWND box = Box("Plain");
    if (!box) return false;
    systemBox = ::GetDlgItem(box, 1001) == nullptr || Text(::GetDlgItem(box, IDOK)) == "OK";
    Key(VK_RETURN);
    return true;
  }});
  EXPECT_EQ(omMessageBox(owner, "Text", "Plain", MB_OK), IDOK);
  EXPECT_TRUE(systemBox);
}

}  // namespace
}  // namespace ormelle::test
