// The system's common dialogs, which were not made for a skin, skinned as a
// host skins them: on WM_INITDIALOG, with their children by class. Each is
// driven by real keys and clicks twice, unskinned and skinned, and must give
// the same result both times. With ORMELLE_DIALOG_SHOTS naming a folder, a
// picture of each skinned dialog is written there for a person to look at.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <commdlg.h>
#include <ormelle.h>
#include <shlobj.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_controls_ids.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

// --- Driving a modal dialog ----------------------------------------------------

// Steps run from a thread timer, which the dialogs' own loops dispatch; a
// step returns false to be run again on the next tick.
std::vector<std::function<bool()>> g_steps;
size_t g_step = 0;
int g_ticks = 0;
HWND g_dialog = nullptr;  // the dialog being driven, set by its hook
bool g_skin = false;
std::string g_shotName;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_step >= g_steps.size()) return;
  // Every step waits two ticks for the input before it to arrive.
  if (++g_ticks < 3) return;
  const size_t step = g_step;
  if (g_steps[step]()) {
    g_step = step + 1;
    g_ticks = 0;
  }
}

class Script {
 public:
  explicit Script(std::vector<std::function<bool()>> steps) {
    g_steps = std::move(steps);
    g_step = 0;
    g_ticks = 0;
    timer_ = ::SetTimer(nullptr, 0, 60, &Tick);
  }
  ~Script() {
    ::KillTimer(nullptr, timer_);
    g_steps.clear();
  }
  bool finished() const { return g_step >= g_steps.size(); }

 private:
  UINT_PTR timer_ = 0;
};

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

void Key(WORD key, std::vector<WORD> modifiers = {}) {
  for (WORD modifier : modifiers) SendKey(modifier, false);
  SendKey(key, false);
  SendKey(key, true);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKey(*it, true);
}

void Type(const std::string& text) {
  for (char c : text) {
    const SHORT scan = ::VkKeyScanA(c);
    std::vector<WORD> modifiers;
    if (scan & 0x100) modifiers.push_back(VK_SHIFT);
    Key(LOBYTE(scan), modifiers);
  }
}

void ClickScreen(POINT point) {
  ::SetCursorPos(point.x, point.y);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, inputs, sizeof(INPUT));
}

// Clicks a point of a control of the driven dialog (client coordinates).
void ClickItem(HWND dialog, int id, int x, int y) {
  HWND item = ::GetDlgItem(dialog, id);
  POINT point{x, y};
  ::ClientToScreen(item ? item : dialog, &point);
  ClickScreen(point);
}

// A step that waits until the dialog is up and painted, and writes its
// picture when asked to.
std::function<bool()> DialogShown() {
  return [] {
    if (!g_dialog || !::IsWindowVisible(g_dialog)) return false;
    ::SetForegroundWindow(g_dialog);
    ::RedrawWindow(g_dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return true;
  };
}

// Writes the screen under a window as a 24-bit bitmap file.
void WritePicture(HWND hwnd, const std::string& path) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  ::SelectObject(memory, old);
  BITMAPINFOHEADER info{sizeof(info), width, height, 1, 24, BI_RGB};
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<size_t>(stride) * height);
  ::GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
  }
}

std::function<bool()> Picture() {
  return [] {
    const char* folder = std::getenv("ORMELLE_DIALOG_SHOTS");
    if (g_skin && folder && g_dialog) {
      ::RedrawWindow(g_dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      WritePicture(g_dialog, std::string(folder) + "\\" + g_shotName + ".bmp");
    }
    return true;
  };
}

// Skins a dialog that the system made, as a host does on WM_INITDIALOG.
void SkinForeign(HWND dialog) {
  g_dialog = dialog;
  if (g_skin) {
    EXPECT_EQ(omSkinWindow(dialog, SK_DIALOG, nullptr, TRUE), 1);
  }
}

// TRUE to WM_INITDIALOG: the dialog sets the focus itself.
UINT_PTR CALLBACK PlainHook(HWND dialog, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG) return 0;
  SkinForeign(dialog);
  return TRUE;
}

// An explorer-style file dialog hooks a child of its own.
UINT_PTR CALLBACK FileHook(HWND child, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) SkinForeign(::GetParent(child));
  return 0;
}

// The number of blocks in use on the process heap.
size_t HeapBlocks() {
  HANDLE heap = ::GetProcessHeap();
  size_t blocks = 0;
  ::HeapLock(heap);
  PROCESS_HEAP_ENTRY entry{};
  while (::HeapWalk(heap, &entry)) {
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++blocks;
  }
  ::HeapUnlock(heap);
  return blocks;
}

class CommonDialogsTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // The dialogs keep objects and memory of the system's from their first
    // use on; what they give back is counted by their own cycles.
    allowedGdiGrowth = 100000;
    // The gallery's light skin, as the random host's build puts it together.
    const std::string skin = ExeFolder() + "random-host-skins\\light";
    ASSERT_EQ(omLoadSkin(skin.c_str(), SKIN_FOLDER), 1);
    owner_ = CreateHost(60, 40, WS_POPUP | WS_VISIBLE, 0, 0);
    files_.Write("alpha.txt", "a");
    files_.Write("beta.txt", "b");
  }
  void TearDown() override {
    g_dialog = nullptr;
    SkinTest::TearDown();
  }

  // Runs a dialog both ways; the results must agree.
  template <typename Run>
  void BothWays(const char* name, Run run) {
    std::string results[2];
    for (bool skinned : {false, true}) {
      g_skin = skinned;
      g_dialog = nullptr;
      g_shotName = name;
      results[skinned] = run();
      PumpMessages();
    }
    EXPECT_EQ(results[1], results[0]) << name;
    EXPECT_FALSE(results[0].empty()) << name;
    std::fprintf(stderr, "%s: %s\n", name, results[0].c_str());
  }

  std::string FileDialog(bool save, const std::string& typed) {
    char file[MAX_PATH] = {};
    const std::string folder = files_.str();
    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner_;
    request.lpstrFilter = "Text\0*.txt\0All\0*.*\0";
    request.lpstrFile = file;
    request.nMaxFile = sizeof(file);
    request.lpstrInitialDir = folder.c_str();
    request.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_HIDEREADONLY;
    request.lpfnHook = FileHook;
    Script script({DialogShown(), Picture(),
                   [&] {
                     Type(typed);
                     return true;
                   },
                   [] {
                     Key(VK_RETURN);
                     return true;
                   }});
    const BOOL done = save ? ::GetSaveFileNameA(&request) : ::GetOpenFileNameA(&request);
    if (!done) return "failed " + std::to_string(::CommDlgExtendedError());
    std::string name = file;
    return name.substr(name.find_last_of('\\') + 1) + (script.finished() ? "" : " (unfinished)");
  }

  HWND owner_ = nullptr;
  TempFolder files_;
};

TEST_F(CommonDialogsTest, FileDialogs) {
  BothWays("open", [&] { return FileDialog(false, "beta.txt"); });
  BothWays("save", [&] { return FileDialog(true, "gamma.txt"); });
}

TEST_F(CommonDialogsTest, FontDialog) {
  BothWays("font", [&] {
    LOGFONTA font{};
    std::strcpy(font.lfFaceName, "Liberation Sans");
    font.lfHeight = -13;
    CHOOSEFONTA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner_;
    request.lpLogFont = &font;
    request.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
    request.lpfnHook = PlainHook;
    Script script({DialogShown(), Picture(),
                   [&] {
                     // The face list, then the style and the size.
                     Type("Liberation Serif");
                     Key(VK_TAB);
                     return true;
                   },
                   [] {
                     Key(VK_DOWN);
                     Key(VK_TAB);
                     return true;
                   },
                   [] {
                     Type("16");
                     return true;
                   },
                   [] {
                     Key(VK_RETURN);
                     return true;
                   }});
    if (!::ChooseFontA(&request)) return "failed " + std::to_string(::CommDlgExtendedError());
    return std::string(font.lfFaceName) + " " + std::to_string(font.lfHeight) + " weight " +
           std::to_string(font.lfWeight) + " italic " + std::to_string(font.lfItalic) + " size " +
           std::to_string(request.iPointSize);
  });
}

TEST_F(CommonDialogsTest, ColourDialog) {
  BothWays("colour", [&] {
    COLORREF custom[16] = {};
    CHOOSECOLORA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner_;
    request.lpCustColors = custom;
    request.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
    request.lpfnHook = PlainHook;
    constexpr int kBasicColours = 0x2d0;
    constexpr int kRedField = 0x2c2;
    Script script({DialogShown(), Picture(),
                   [] {
                     // The third swatch of the second row of basic colours.
                     ClickItem(g_dialog, kBasicColours, 2 * 23 + 10, 1 * 19 + 8);
                     return true;
                   },
                   [] {
                     // The red field takes three digits.
                     ClickItem(g_dialog, kRedField, 4, 4);
                     Key(VK_HOME);
                     Key(VK_END, {VK_SHIFT});
                     Type("200");
                     return true;
                   },
                   [] {
                     Key(VK_TAB);
                     return true;
                   },
                   [] {
                     Key(VK_RETURN);
                     return true;
                   }});
    if (!::ChooseColorA(&request)) return "failed " + std::to_string(::CommDlgExtendedError());
    // The typed red and the swatch's other parts, not the black it began
    // with: both the click and the keys took.
    EXPECT_EQ(GetRValue(request.rgbResult), 200) << (g_skin ? "skinned" : "plain");
    EXPECT_NE(request.rgbResult & 0xffff00, 0u) << (g_skin ? "skinned" : "plain");
    char text[32];
    std::snprintf(text, sizeof text, "%06lx", static_cast<unsigned long>(request.rgbResult));
    return std::string(text);
  });
}

// Without a printer the print dialogs tell so in a message box instead
// and fail; the step dismisses it when no dialog came.
std::function<bool()> DialogOrNotice() {
  return [] {
    if (g_dialog && ::IsWindowVisible(g_dialog)) return DialogShown()();
    if (g_ticks < 25) return false;
    Key(VK_RETURN);
    g_steps.resize(g_step + 1);
    return true;
  };
}

bool HasPrinter() {
  DWORD needed = 0;
  DWORD count = 0;
  ::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed,
                  &count);
  return needed > 0;
}

TEST_F(CommonDialogsTest, PrintAndPageSetupDialogs) {
  if (!HasPrinter()) std::fprintf(stderr, "no printer: the print dialogs only tell so\n");
  BothWays("print", [&] {
    PRINTDLGA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner_;
    request.Flags = PD_ENABLEPRINTHOOK | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    request.nCopies = 1;
    request.nFromPage = request.nToPage = 1;
    request.nMinPage = 1;
    request.nMaxPage = 9;
    request.lpfnPrintHook = PlainHook;
    Script script({DialogOrNotice(), Picture(), [] {
                     Key(VK_ESCAPE);
                     return true;
                   }});
    const BOOL done = ::PrintDlgA(&request);
    const std::string result = std::string(done ? "printed" : "cancelled") + " error " +
                               std::to_string(::CommDlgExtendedError());
    if (request.hDevMode) ::GlobalFree(request.hDevMode);
    if (request.hDevNames) ::GlobalFree(request.hDevNames);
    return result;
  });
  BothWays("pagesetup", [&] {
    PAGESETUPDLGA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner_;
    request.Flags = PSD_ENABLEPAGESETUPHOOK | PSD_INHUNDREDTHSOFMILLIMETERS;
    request.lpfnPageSetupHook = PlainHook;
    Script script({DialogOrNotice(), Picture(), [] {
                     Key(VK_RETURN);
                     return true;
                   }});
    const BOOL done = ::PageSetupDlgA(&request);
    const RECT& m = request.rtMargin;
    std::string result = std::string(done ? "set" : "cancelled") + " error " +
                         std::to_string(::CommDlgExtendedError()) + " margins " +
                         std::to_string(m.left) + "," + std::to_string(m.top) + "," +
                         std::to_string(m.right) + "," + std::to_string(m.bottom);
    if (request.hDevMode) ::GlobalFree(request.hDevMode);
    if (request.hDevNames) ::GlobalFree(request.hDevNames);
    return result;
  });
}

// The find and replace dialogs are modeless: they tell their owner.
UINT g_findMessage = 0;
std::string g_found;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == g_findMessage && lParam) {
    const auto* request = reinterpret_cast<const FINDREPLACEA*>(lParam);
    char flags[16];
    std::snprintf(flags, sizeof flags, "%lx", request->Flags & ~FR_ENABLEHOOK);
    g_found += std::string(request->lpstrFindWhat) + "/" +
               (request->lpstrReplaceWith ? request->lpstrReplaceWith : "") + "/" + flags + " ";
    return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(CommonDialogsTest, FindAndReplaceDialogs) {
  g_findMessage = ::RegisterWindowMessageA(FINDMSGSTRINGA);
  WNDCLASSA type{};
  type.lpfnWndProc = OwnerProc;
  type.hInstance = ::GetModuleHandleA(nullptr);
  type.lpszClassName = "OrmelleFindOwner";
  ::RegisterClassA(&type);
  HWND owner = ::CreateWindowExA(0, type.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                 nullptr, nullptr, type.hInstance, nullptr);
  windows_.push_back(owner);
  for (bool replace : {false, true}) {
    BothWays(replace ? "replace" : "find", [&] {
      char what[64] = {};
      char with[64] = {};
      FINDREPLACEA request{};
      request.lStructSize = sizeof(request);
      request.hwndOwner = owner;
      request.lpstrFindWhat = what;
      request.wFindWhatLen = sizeof(what);
      request.lpstrReplaceWith = replace ? with : nullptr;
      request.wReplaceWithLen = replace ? sizeof(with) : 0;
      request.Flags = FR_ENABLEHOOK | FR_DOWN;
      request.lpfnHook = PlainHook;
      g_found.clear();
      HWND dialog = replace ? ::ReplaceTextA(&request) : ::FindTextA(&request);
      if (!dialog) return std::string("failed");
      Script script({DialogShown(), Picture(),
                     [&] {
                       Type("needle");
                       if (replace) {
                         Key(VK_TAB);
                         Type("thread");
                       }
                       return true;
                     },
                     [] {
                       // Match case, by its mnemonic.
                       Key('C', {VK_MENU});
                       return true;
                     },
                     [] {
                       Key(VK_RETURN);
                       return true;
                     },
                     [] {
                       Key(VK_ESCAPE);
                       return true;
                     }});
      // A modeless dialog takes its keys through the owner's loop.
      const DWORD deadline = ::GetTickCount() + 10000;
      while (::IsWindow(dialog) && ::GetTickCount() < deadline) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
          if (::IsWindow(dialog) && ::IsDialogMessageA(dialog, &message)) continue;
          ::TranslateMessage(&message);
          ::DispatchMessageA(&message);
        }
        ::Sleep(5);
      }
      if (::IsWindow(dialog)) ::DestroyWindow(dialog);
      return g_found;
    });
  }
}

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED) {
    SkinForeign(dialog);
    if (data) ::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
  }
  return 0;
}

std::string BrowseOnce(HWND owner, const std::string& start, WORD key, bool waitForSelection) {
  char name[MAX_PATH] = {};
  BROWSEINFOA request{};
  request.hwndOwner = owner;
  request.pszDisplayName = name;
  request.lpszTitle = "Choose a folder";
  request.ulFlags = BIF_RETURNONLYFSDIRS;
  request.lpfn = BrowseCallback;
  request.lParam = reinterpret_cast<LPARAM>(start.c_str());
  const std::string leaf = start.substr(start.find_last_of('\\') + 1);
  Script script({DialogShown(),
                 [leaf, waitForSelection] {
                   if (!waitForSelection) return true;
                   // The tree selects the folder asked for a moment later.
                   HWND tree = ::FindWindowExA(g_dialog, nullptr, WC_TREEVIEWA, nullptr);
                   char text[MAX_PATH] = {};
                   TVITEMA item{};
                   item.mask = TVIF_TEXT;
                   item.hItem = TreeView_GetSelection(tree);
                   item.pszText = text;
                   item.cchTextMax = sizeof text;
                   if (!tree || !item.hItem) return false;
                   ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
                   return leaf == text || g_ticks > 100;
                 },
                 Picture(),
                 [key] {
                   Key(key);
                   return true;
                 }});
  LPITEMIDLIST chosen = ::SHBrowseForFolderA(&request);
  if (!chosen) return "cancelled";
  char path[MAX_PATH] = {};
  ::SHGetPathFromIDListA(chosen, path);
  ::CoTaskMemFree(chosen);
  return path;
}

TEST_F(CommonDialogsTest, BrowseForFolderDialog) {
  ::CoInitialize(nullptr);
  // A folder of the prefix's own: the temporary folder may lie on a drive
  // that maps the whole host file system, which the tree would walk.
  char documents[MAX_PATH] = {};
  ASSERT_EQ(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, documents), S_OK);
  const std::string start = documents;
  BothWays("browse", [&] { return BrowseOnce(owner_, start, VK_RETURN, true); });
  // Opened and cancelled again and again, the skinned dialog gives back
  // what it took as the plain one does.
  size_t growth[2] = {};
  constexpr int kCycles = 10;
  for (bool skinned : {false, true}) {
    g_skin = skinned;
    g_shotName = "browse-cycle";
    BrowseOnce(owner_, start, VK_ESCAPE, false);
    const size_t before = HeapBlocks();
    for (int i = 0; i < kCycles; ++i) BrowseOnce(owner_, start, VK_ESCAPE, false);
    growth[skinned] = HeapBlocks() - before;
  }
  std::fprintf(stderr, "browse: heap blocks a cycle: %.1f plain, %.1f skinned\n",
               static_cast<double>(growth[0]) / kCycles, static_cast<double>(growth[1]) / kCycles);
  EXPECT_LE(growth[1], growth[0] + kCycles);
  ::CoUninitialize();
}

// The property sheet's page is a dialog of the host's, with statics of
// every type, a simple combo box and a narrow field.
std::string g_pageText;

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    ::SendDlgItemMessageA(page, IDC_NARROW, EM_LIMITTEXT, 3, 0);
    for (const char* entry : {"Regular", "Italic", "Bold", "Bold Italic"}) {
      ::SendDlgItemMessageA(page, IDC_SIMPLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    if (g_skin) omSkinWindow(page, SK_CHILDDIALOG, nullptr, TRUE);
  }
  if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY) {
    char text[16] = {};
    ::GetDlgItemTextA(page, IDC_NARROW, text, sizeof text);
    g_pageText = text;
  }
  return FALSE;
}

int CALLBACK SheetCallback(HWND sheet, UINT msg, LPARAM) {
  if (msg == PSCB_INITIALIZED) SkinForeign(sheet);
  return 0;
}

TEST_F(CommonDialogsTest, PropertySheet) {
  BothWays("propertysheet", [&] {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof(page);
    page.hInstance = ::GetModuleHandleA(nullptr);
    page.pszTemplate = MAKEINTRESOURCEA(IDD_STATICS);
    page.pfnDlgProc = PageProc;
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_NOAPPLYNOW;
    header.hwndParent = owner_;
    header.pszCaption = "Sheet";
    header.nPages = 1;
    header.ppsp = &page;
    header.pfnCallback = SheetCallback;
    g_pageText.clear();
    Script script({DialogShown(), Picture(),
                   [] {
                     ClickItem(PropSheet_GetCurrentPageHwnd(g_dialog), IDC_NARROW, 3, 3);
                     Type("2550");
                     return true;
                   },
                   [] {
                     Key(VK_RETURN);
                     return true;
                   }});
    const INT_PTR done = ::PropertySheetA(&header);
    return std::to_string(done) + " " + g_pageText;
  });
}

}  // namespace
}  // namespace ormelle::test
