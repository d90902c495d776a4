// The Ormelle gallery: an ordinary Win32 program, built from dialog
// resources, that shows every skinned window and control in a light and a
// dark skin. It uses only ormelle.h and the DLL, as any host would.
//
//   ormelle-gallery.exe              the gallery
//   ormelle-gallery.exe --smoke DIR  opens every page in both skins, saves a
//                                    picture of each into DIR and exits; the
//                                    exit code counts what failed
//
// A page is a dialog resource and one row of kPages; its controls are skinned
// by the roles in kRoles.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "pages_controls.h"
#include "resource.h"

namespace {

enum class Skin { kLight, kDark };

// --- Pages -----------------------------------------------------------------------

struct Page {
  const char* label;  // in the navigation
  const char* tag;    // in the names of the smoke run's pictures
  // PageIndex finds a page by this resource id, so an id must not appear in two rows.
  int dialog;
  const char* style;  // of the page itself, a child dialog
  // Sets the controls up before they are skinned, as a dialog does in
  // WM_INITDIALOG: the skins take their check states from them.
  void (*init)(HWND page);
  // Puts the program's values into the page's skinned items. Runs when the
  // page is made and after every new skin, which starts from the skin's own.
  void (*fill)(HWND page);
  // A button of the page was clicked; true when the page handled it.
  bool (*command)(HWND page, int id);
};

// Declared ahead because kPages takes the addresses of these functions before they are defined.
void InitButtons(HWND page);
void FillCards(HWND page);
void FillMotion(HWND page);
void FillLive(HWND page);
void FillAppearance(HWND page);
void InitMenus(HWND page);
void FillContacts(HWND page);
bool ButtonsCommand(HWND page, int id);
bool LayersCommand(HWND page, int id);
bool MotionCommand(HWND page, int id);
bool WindowsCommand(HWND page, int id);
bool LiveCommand(HWND page, int id);
bool AppearanceCommand(HWND page, int id);
bool MenusCommand(HWND page, int id);

// A row's index is used all through the program: as the index into Gallery::pages, as the offset
// of the navigation button's id from IDC_NAV_FIRST, and as the creation parameter of PageProc.
// SmokeRun also counts on Buttons being first, Cards second and Appearance last, so a new page
// belongs between those.
const Page kPages[] = {
    {"Buttons", "buttons", IDD_PAGE_BUTTONS, "childdialog", InitButtons, nullptr, ButtonsCommand},
    {"Cards", "cards", IDD_PAGE_CARDS, "childdialog", nullptr, FillCards, nullptr},
    {"Layers", "layers", IDD_PAGE_LAYERS, "page.layers", nullptr, nullptr, LayersCommand},
    {"Motion", "motion", IDD_PAGE_MOTION, "childdialog", nullptr, FillMotion, MotionCommand},
    {"Windows", "windows", IDD_PAGE_WINDOWS, "childdialog", nullptr, nullptr, WindowsCommand},
    {"Live changes", "live", IDD_PAGE_LIVE, "childdialog", nullptr, FillLive, LiveCommand},
    {"Controls", "controls", IDD_PAGE_CONTROLS, "childdialog", InitControls, FillControls, nullptr},
    {"Lists", "lists", IDD_PAGE_LISTS, "childdialog", InitLists, FillLists, nullptr},
    {"Scrolling", "scrolling", IDD_PAGE_SCROLLING, "childdialog", InitScrolling, FillScrolling,
     nullptr},
    {"Tab strip", "tabs", IDD_PAGE_TABS, "childdialog", InitTabs, FillTabs, TabsCommand},
    {"Forms", "forms", IDD_PAGE_FORMS, "childdialog", InitForms, FillForms, FormsCommand},
    {"Menus", "menus", IDD_PAGE_MENUS, "childdialog", InitMenus, nullptr, MenusCommand},
    {"Contacts", "contacts", IDD_PAGE_CONTACTS, "childdialog", nullptr, FillContacts, nullptr},
    {"Appearance", "appearance", IDD_PAGE_APPEARANCE, "childdialog", nullptr, FillAppearance,
     AppearanceCommand},
};
// The ids from IDC_NAV_FIRST up to IDC_NAV_FIRST + kPageCount - 1 must be free for the navigation
// buttons, which CreateNavigation numbers without a gap.
constexpr int kPageCount = static_cast<int>(std::size(kPages));

// Controls whose skin is not the default of their class. Every page's
// children first get the default skin of their class; these then get theirs.
struct Role {
  // SkinPage looks up each id on each page and skips those a page does not have, so one table
  // serves all the pages. An id used on several pages, such as that of a title, gets the same skin
  // on each of them.
  int id;
  int kind;
  const char* style;
};
constexpr Role kRoles[] = {
    {IDC_TITLE, SK_STATIC, "heading"},
    {IDC_SUBTITLE, SK_STATIC, "muted"},
    {IDC_STATUS, SK_STATIC, "muted"},
    {IDC_OPTIONS, SK_STATIC, "muted"},
    {IDC_DENSITY, SK_STATIC, "muted"},
    {IDC_SKIN_LABEL, SK_STATIC, "muted"},
    {IDC_HUE_LABEL, SK_STATIC, "muted"},
    {IDC_AVATAR_LABEL, SK_STATIC, "muted"},
    {IDC_WINDOWS_NOTE, SK_STATIC, "paragraph"},
    {IDC_CONTEXT_NOTE, SK_STATIC, "paragraph"},
    {IDC_BOXES_LABEL, SK_STATIC, "muted"},
    {IDC_PRIMARY, SK_BUTTON, "primary"},
    {IDC_OPEN_CLASSIC, SK_BUTTON, "primary"},
    {IDC_OPEN_EDITOR, SK_BUTTON, "primary"},
    {IDC_SPLIT, SK_SPLITBUTTON, nullptr},
    {IDC_CARD_REPORT, SK_CHILDDIALOG, "card"},
    {IDC_CARD_RELEASE, SK_CHILDDIALOG, "card"},
    {IDC_BANNER_TITLE, SK_STATIC, "onaccent.heading"},
    {IDC_BANNER_TEXT, SK_STATIC, "onaccent"},
    {IDC_BANNER_ACTION, SK_BUTTON, "ghost"},
    {IDC_AVATAR_ONE, SK_CUSTOM, "avatar"},
    {IDC_AVATAR_TWO, SK_CUSTOM, "avatar"},
    {IDC_AVATAR_THREE, SK_CUSTOM, "avatar"},
    {IDC_SPINNER, SK_STATIC, "spinner"},
    {IDC_INBOX, SK_CUSTOM, "inbox"},
    {IDC_SWATCHES, SK_CUSTOM, "swatches"},
    {IDC_VOLUME_LABEL, SK_STATIC, "muted"},
    {IDC_COPIES_LABEL, SK_STATIC, "muted"},
    {IDC_UPLOAD_LABEL, SK_STATIC, "muted"},
    {IDC_DATE_LABEL, SK_STATIC, "muted"},
    {IDC_UPLOAD_VALUE, SK_STATIC, "muted"},
    {IDC_VOLUME_VALUE, SK_STATIC, "muted"},
    {IDC_COPIES, SK_STATIC, "field"},
    {IDC_SYNC, SK_ANIMATE, "anim.sync"},
    {IDC_MAILBOXES_LABEL, SK_STATIC, "muted"},
    {IDC_FOLDERS_LABEL, SK_STATIC, "muted"},
    {IDC_SCROLLER_LABEL, SK_STATIC, "muted"},
    {IDC_NOTES_LABEL, SK_STATIC, "muted"},
    {IDC_ZOOM_LABEL, SK_STATIC, "muted"},
    {IDC_SCROLLER, SK_SCROLLDIALOG, "scrolldialog"},
    {IDC_NOTES, SK_SCROLLWINDOW, nullptr},
    {IDC_DOCUMENT_TEXT, SK_STATIC, "paragraph"},
    {IDC_HOST_LABEL, SK_STATIC, "muted"},
    {IDC_PORT_LABEL, SK_STATIC, "muted"},
    {IDC_PROTOCOL_LABEL, SK_STATIC, "muted"},
    {IDC_FINGERPRINT_LABEL, SK_STATIC, "muted"},
    {IDC_USER_LABEL, SK_STATIC, "muted"},
    {IDC_PASSWORD_LABEL, SK_STATIC, "muted"},
    {IDC_METHOD_LABEL, SK_STATIC, "muted"},
    {IDC_RECENT_LABEL, SK_STATIC, "muted"},
    {IDC_REMARKS_LABEL, SK_STATIC, "muted"},
    {IDC_HOST, SK_EDIT, "edit.host"},
    {IDC_CONNECT, SK_BUTTON, "primary"},
};
static_assert(IDC_VOLUME_LABEL > IDM_PROPERTIES,
              "the controls pages share no id with the other pages, or kRoles would mix them up");

// Hue shifts of the appearance page, in degrees.
struct Hue {
  // The id of the radio button that chooses this shift; AppearanceCommand maps a click back to the
  // shift by it.
  int id;
  int shift;
};
// The shifts must differ, because FillAppearance finds the button to check by comparing them with
// Gallery::hue. The ids must lie between IDC_HUE_ORIGINAL and IDC_HUE_ROSE, the range that
// CheckRadioButton clears.
constexpr Hue kHues[] = {
    {IDC_HUE_ORIGINAL, 0}, {IDC_HUE_VIOLET, 60}, {IDC_HUE_SUNSET, 160}, {IDC_HUE_ROSE, 110}};

struct Card {
  int id;
  const char* title;
  const char* body;
};
// The index here is also the index into Gallery::likes. A card added without a starting value
// there begins with no likes.
constexpr Card kCards[] = {
    {IDC_CARD_REPORT, "Weekly report", "Sales are up by a fifth; the north region leads."},
    {IDC_CARD_RELEASE, "Release 2.4", "Faster start-up, a dark skin and forty fixes."},
};

// The layout grid, in pixels: the sidebar and the navigation in it.
constexpr int kGrid = 8;
constexpr int kSidebarWidth = 198;
constexpr int kNavTop = 2 * kGrid;
constexpr int kNavHeight = 4 * kGrid;
// 32 pixels of button and 4 of gap, so 36 from one button to the next; LimitFrameSize reckons the
// height of the navigation with the same step.
constexpr int kNavStep = kNavHeight + kGrid / 2;
// Every page's dialog, in dialog units.
constexpr int kPageWidth = 300;
constexpr int kPageHeight = 260;

// The program's state outside the windows. The skinned items lose their values when a skin is
// replaced, so whatever must outlast a change of skin, such as likes, unread or renamed, is kept
// here and written back by the fill functions.
struct Gallery {
  HINSTANCE instance = nullptr;
  // Null until the main dialog gets WM_INITDIALOG; LoadSkin and SetHue read that as there being no
  // pages to fill yet.
  HWND main = nullptr;
  // Filled in order while the main dialog is set up. The first entry being null tells
  // LimitFrameSize and the WM_SIZE handler that it is too early to lay anything out.
  HWND pages[kPageCount] = {};
  // This and the next two handles are set when a window is opened and cleared by its WM_DESTROY. A
  // null therefore means closed, and the open functions then make a new window.
  HWND classic = nullptr;
  HWND layered = nullptr;
  HWND editor = nullptr;
  HMENU editorMenu = nullptr;  // the editor's menu bar; made once, kept
  HMENU contextMenu = nullptr;
  std::unique_ptr<omTreeControl> contacts;  // the tree of the contacts page
  int current = 0;
  Skin skin = Skin::kLight;
  // In degrees; zero means the skin's own colours. LoadSkin applies it again to each new skin.
  int hue = 0;
  int likes[std::size(kCards)] = {3, 12};
  int unread = 2;
  bool renamed = false;
  bool playing = true;
  // Counted by Check and returned by SmokeRun as the exit code.
  int failures = 0;
};

Gallery g;

std::string ExeFolder() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // The trailing backslash is kept, so a relative name can be appended directly:
  // C:\tools\gallery.exe gives C:\tools\. With no backslash at all, npos + 1 wraps to zero and the
  // result is empty, which makes the appended name relative to the current folder.
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// A failure is counted and printed, but the caller goes on, so that one run can report several.
// Callers that need the result must test it themselves, as OpenClassic does.
void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++g.failures;
  std::fprintf(stderr, "gallery: %s failed (error %d)\n", what.c_str(), omGetLastError());
}

// A null window counts as a failure without reaching omSkinWindow, so a GetDlgItem that finds
// nothing shows up in the smoke run. With children set, the window's children are skinned in the
// same call, and that has to come before any skin of their own.
void Attach(HWND hwnd, int kind, const char* style, bool children = false) {
  Check(hwnd && omSkinWindow(hwnd, kind, style, children),
        std::string("skinning with ") + (style ? style : "the default style"));
}

void SetStatus(HWND page, const std::string& text) {
  ::SetDlgItemTextA(page, IDC_STATUS, text.c_str());
}

// --- Skins -------------------------------------------------------------------------

void FillPages() {
  // Hidden pages are filled as well, because ShowPage only shows and hides windows and puts no
  // values in.
  for (int i = 0; i < kPageCount; ++i) {
    if (kPages[i].fill) kPages[i].fill(g.pages[i]);
  }
  ::SetDlgItemTextA(g.main, IDC_SKIN_NAME,
                    g.skin == Skin::kLight ? "Light skin, packed" : "Dark skin, from a folder");
}

// The first call comes from WinMain before any window exists and only loads; later calls also
// refill the pages. The colour shift has to come before the refill, since the pages take brushes
// and colours from the skin.
bool LoadSkin(Skin skin) {
  const bool loaded =
      skin == Skin::kLight
          ? omLoadSkinFromRes("LIGHT_SKIN", "SKIN") != 0
          : omLoadSkin((ExeFolder() + "gallery-skins\\dark").c_str(), SKIN_FOLDER) != 0;
  Check(loaded, skin == Skin::kLight ? "loading the light skin" : "loading the dark skin");
  g.skin = skin;
  // A new skin comes in with its own colours and items.
  if (g.hue) omAdjustColor(g.hue, 100, 0);
  if (g.main) FillPages();
  return loaded;
}

void SetHue(int shift) {
  // Stored first, so that FillAppearance, which runs within FillPages, checks the button of the
  // new shift.
  g.hue = shift;
  omAdjustColor(shift, 100, 0);
  // The pages' own brushes and colours are taken from the skin's colours.
  if (g.main) FillPages();
}

// --- The pages' own behaviour ------------------------------------------------------

void InitButtons(HWND page) {
  ::CheckDlgButton(page, IDC_CHECK_HIDDEN, BST_CHECKED);
  ::CheckDlgButton(page, IDC_CHECK_LOCKED, BST_CHECKED);
  ::CheckRadioButton(page, IDC_RADIO_COMPACT, IDC_RADIO_SPACIOUS, IDC_RADIO_COMFORTABLE);
}

// As in the other command functions, false means that the id is not this page's business; PageProc
// hands the result back to the dialog manager as its own.
bool ButtonsCommand(HWND page, int id) {
  switch (id) {
    case IDC_PRIMARY:
      SetStatus(page, "Saved.");
      return true;
    case IDC_SECONDARY:
      SetStatus(page, "Cancelled.");
      return true;
    case IDC_SPLIT:
      SetStatus(page, "Exported as PDF.");
      return true;
  }
  return false;
}

void FillCards(HWND page) {
  for (size_t i = 0; i < std::size(kCards); ++i) {
    HWND card = ::GetDlgItem(page, kCards[i].id);
    omSetDrawItemValue(card, "title", kCards[i].title, FALSE);
    omSetDrawItemValue(card, "body", kCards[i].body, FALSE);
    // The count comes from the gallery's state and not from the item, so likes given under one
    // skin are still there under the next.
    omSetDrawItemValue(card, "likes", std::to_string(g.likes[i]).c_str(), TRUE);
  }
}

void OnCardEvent(HWND page, HWND card, const char* item) {
  for (size_t i = 0; i < std::size(kCards); ++i) {
    // Both cards send the same notification; the control id tells which row of kCards, and so
    // which counter, is meant.
    if (::GetDlgCtrlID(card) != kCards[i].id) continue;
    // The item id is compared as a string, because comparing the pointers would compare addresses.
    // Any other clicked item of a card counts as its link.
    if (std::string(item) == "like") {
      omSetDrawItemValue(card, "likes", std::to_string(++g.likes[i]).c_str(), TRUE);
      SetStatus(page, std::string("You like \"") + kCards[i].title + "\".");
    } else {
      SetStatus(page, std::string("A link to \"") + kCards[i].title + "\" was copied.");
    }
  }
}

bool LayersCommand(HWND page, int id) {
  if (id != IDC_BANNER_ACTION) return false;
  SetStatus(page, "Release planned for Friday.");
  return true;
}

void FillMotion(HWND page) {
  ::CheckDlgButton(page, IDC_PLAY, g.playing ? BST_CHECKED : BST_UNCHECKED);
  // Under a new skin the spinner gets its playing state set again here, so an animation that was
  // paused stays paused.
  omSetAnimatePlay(::GetDlgItem(page, IDC_SPINNER), g.playing);
}

bool MotionCommand(HWND page, int id) {
  if (id != IDC_PLAY) return false;
  // The button has changed its check state by the time the click is reported, so the new state is
  // read from it and not toggled here.
  g.playing = ::IsDlgButtonChecked(page, IDC_PLAY) == BST_CHECKED;
  omSetAnimatePlay(::GetDlgItem(page, IDC_SPINNER), g.playing);
  ::SetDlgItemTextA(page, IDC_SPINNER_LABEL, g.playing ? "Syncing your library" : "Paused");
  return true;
}

INT_PTR CALLBACK ClassicProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      // The whole dialog is skinned first, children included; the button and the text then get
      // skins of their own. In the other order the pass over the children would come last. All
      // this runs inside CreateDialogParamA, before g.classic is set.
      Attach(hwnd, SK_DIALOG, "classic", true);
      Attach(::GetDlgItem(hwnd, IDOK), SK_BUTTON, "primary");
      Attach(::GetDlgItem(hwnd, IDC_CLASSIC_TEXT), SK_STATIC, "paragraph");
      return TRUE;
    case WM_COMMAND:
      // IDCANCEL also arrives for the Escape key, through IsDialogMessage in the message loop. The
      // dialog is modeless, so it is closed with DestroyWindow; EndDialog is for modal ones.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::DestroyWindow(hwnd);
      return TRUE;
    case WM_CLOSE:
      ::DestroyWindow(hwnd);
      return TRUE;
    case WM_DESTROY:
      // Without this, the message loop and OpenClassic would go on using the handle of a window
      // that is gone.
      g.classic = nullptr;
      return TRUE;
  }
  return FALSE;
}

void OpenClassic() {
  if (!g.classic) {
    g.classic =
        ::CreateDialogParamA(g.instance, MAKEINTRESOURCEA(IDD_CLASSIC), g.main, ClassicProc, 0);
    Check(g.classic != nullptr, "opening the framed window");
    if (!g.classic) return;
  }
  // An open window is not made twice: a second click moves it back beside the main window's
  // corner, 40 pixels in and 112 down, and shows it on top.
  RECT main{};
  ::GetWindowRect(g.main, &main);
  ::SetWindowPos(g.classic, HWND_TOP, main.left + 5 * kGrid, main.top + 14 * kGrid, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK LayeredProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // A click anywhere on the window closes it; its WM_DESTROY then clears the handle, and the
    // next OpenLayered makes a new one.
    case WM_LBUTTONUP:
      ::DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      g.layered = nullptr;
      return 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void OpenLayered() {
  // A window that is still open is only shown again; the class, the window and its skin are made
  // when there is none.
  if (!g.layered) {
    constexpr char kClass[] = "OrmelleGalleryToast";
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = LayeredProc;
    windowClass.hInstance = g.instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
    windowClass.lpszClassName = kClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly when already registered
    RECT main{};
    ::GetWindowRect(g.main, &main);
    // The style gives the window its size.
    g.layered = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, "", WS_POPUP,
                                  main.right - 50 * kGrid, main.bottom - 20 * kGrid, 1, 1, g.main,
                                  nullptr, g.instance, nullptr);
    Check(g.layered && omSkinLayerWindow(g.layered, "layered"), "showing the layered window");
    if (!g.layered) return;
  }
  ::ShowWindow(g.layered, SW_SHOWNOACTIVATE);
}

bool WindowsCommand(HWND, int id) {
  switch (id) {
    case IDC_OPEN_CLASSIC:
      OpenClassic();
      return true;
    case IDC_OPEN_LAYERED:
      OpenLayered();
      return true;
  }
  return false;
}

void FillLive(HWND page) {
  HWND inbox = ::GetDlgItem(page, IDC_INBOX);
  // Title, body, badge and the badge's visibility all follow from g.unread and g.renamed, so
  // LiveCommand need only change those two and call this function. The same call restores the
  // items after a new skin.
  omSetDrawItemValue(inbox, "title", g.renamed ? "Team mail" : "Inbox", FALSE);
  const std::string body =
      g.unread ? "Newest: the agenda for Monday's review is ready." : "You are all caught up.";
  omSetDrawItemValue(inbox, "body", body.c_str(), FALSE);
  omSetDrawItemValue(inbox, "badge", std::to_string(g.unread).c_str(), FALSE);
  // At zero the badge is hidden, though its text has been set to "0" just before; the next message
  // shows it again with the new count.
  omSetDrawItemVisible2(inbox, "badge", g.unread > 0, FALSE);
  // The four changes above pass FALSE as their last argument; this one call asks for the repaint
  // of them all.
  omInvalidateRect(inbox, nullptr, FALSE);
}

bool LiveCommand(HWND page, int id) {
  switch (id) {
    case IDC_NEW_MESSAGE:
      ++g.unread;
      break;
    case IDC_MARK_READ:
      g.unread = 0;
      break;
    case IDC_RENAME:
      g.renamed = !g.renamed;
      break;
    // An unknown id leaves before the refill; the three known ones share the refill below.
    default:
      return false;
  }
  FillLive(page);
  return true;
}

void FillAppearance(HWND page) {
  ::CheckRadioButton(page, IDC_SKIN_LIGHT, IDC_SKIN_DARK,
                     g.skin == Skin::kLight ? IDC_SKIN_LIGHT : IDC_SKIN_DARK);
  // CheckRadioButton sets the check marks without sending a click, so filling the page from within
  // AppearanceCommand does not start that command again.
  for (const Hue& hue : kHues) {
    if (hue.shift == g.hue) ::CheckRadioButton(page, IDC_HUE_ORIGINAL, IDC_HUE_ROSE, hue.id);
  }
}

bool AppearanceCommand(HWND, int id) {
  switch (id) {
    case IDC_SKIN_LIGHT:
      // Clicking the button of the skin in use does nothing, which spares a reload and a refill of
      // all pages.
      if (g.skin != Skin::kLight) LoadSkin(Skin::kLight);
      return true;
    case IDC_SKIN_DARK:
      if (g.skin != Skin::kDark) LoadSkin(Skin::kDark);
      return true;
  }
  for (const Hue& hue : kHues) {
    if (id == hue.id) {
      SetHue(hue.shift);
      return true;
    }
  }
  return false;
}

// --- Menus and message boxes -------------------------------------------------------

struct Command {
  int id;
  const char* name;  // in the status line
};
// Menu items and toolbar buttons share this table, so "New note" and "Open" stand here twice,
// under different ids. Entries such as IDM_ABOUT and IDM_CLOSE are left out because EditorProc
// handles them itself.
constexpr Command kCommands[] = {
    {IDM_NEW, "New note"},
    {IDM_OPEN, "Open"},
    {IDM_SAVE, "Save"},
    {IDM_CUT, "Cut"},
    {IDM_COPY, "Copy"},
    {IDM_PASTE, "Paste"},
    {IDM_REFRESH, "Refresh"},
    {IDM_SORT_NAME, "Sort by name"},
    {IDM_SORT_DATE, "Sort by date"},
    {IDM_SORT_SIZE, "Sort by size"},
    {IDC_TOOL_NEW, "New note"},
    {IDC_TOOL_OPEN, "Open"},
    {IDC_TOOL_SHARE, "Share"},
};

// Null means that the id is no command of the table; callers use that as the test of whether to
// report anything.
const char* CommandName(int id) {
  for (const Command& command : kCommands) {
    if (command.id == id) return command.name;
  }
  return nullptr;
}

// The popups belong to the bar once they are appended with MF_POPUP, so the single DestroyMenu on
// the bar frees them too. The text after a tab is only shown: no accelerator table is loaded, so
// the keys themselves do nothing here.
HMENU MakeEditorMenu() {
  HMENU file = ::CreatePopupMenu();
  ::AppendMenuA(file, MF_STRING, IDM_NEW, "&New note\tCtrl+N");
  ::AppendMenuA(file, MF_STRING, IDM_OPEN, "&Open...\tCtrl+O");
  ::AppendMenuA(file, MF_STRING, IDM_SAVE, "&Save\tCtrl+S");
  ::AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(file, MF_STRING, IDM_CLOSE, "&Close");
  HMENU edit = ::CreatePopupMenu();
  ::AppendMenuA(edit, MF_STRING | MF_GRAYED, IDM_UNDO, "&Undo\tCtrl+Z");
  ::AppendMenuA(edit, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(edit, MF_STRING, IDM_CUT, "Cu&t\tCtrl+X");
  ::AppendMenuA(edit, MF_STRING, IDM_COPY, "&Copy\tCtrl+C");
  ::AppendMenuA(edit, MF_STRING, IDM_PASTE, "&Paste\tCtrl+V");
  HMENU help = ::CreatePopupMenu();
  ::AppendMenuA(help, MF_STRING, IDM_ABOUT, "&About Notes");
  HMENU bar = ::CreateMenu();
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
  return bar;
}

// The submenu passes to the menu in the same way, and is freed with it when the main window is
// destroyed.
HMENU MakeContextMenu() {
  HMENU sort = ::CreatePopupMenu();
  ::AppendMenuA(sort, MF_STRING, IDM_SORT_NAME, "&Name");
  ::AppendMenuA(sort, MF_STRING, IDM_SORT_DATE, "&Date");
  ::AppendMenuA(sort, MF_STRING, IDM_SORT_SIZE, "&Size");
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, IDM_REFRESH, "&Refresh\tF5");
  ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sort), "&Sort by");
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, IDM_CUT, "Cu&t\tCtrl+X");
  ::AppendMenuA(menu, MF_STRING, IDM_COPY, "&Copy\tCtrl+C");
  ::AppendMenuA(menu, MF_STRING | MF_GRAYED, IDM_PASTE, "&Paste\tCtrl+V");
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING | MF_GRAYED, IDM_PROPERTIES, "P&roperties");
  return menu;
}

// --- Contacts ----------------------------------------------------------------------

struct Group {
  const char* name;
  // An initializer_list only points at its elements. Here they live as long as kGroups itself,
  // because the rows are initialised in place; a copied Group would share them and not own them.
  std::initializer_list<const char*> people;
};
const Group kGroups[] = {
    {"Family", {"Anna Lind", "Jonas Lind"}},
    {"Work", {"Bea Kovac", "Carl Moreau", "Dina Osei"}},
    {"Friends", {"Emil Sato"}},
};

// The tree replaces the placeholder's skin, so it is made once, after the
// page has its skins; a new skin then repaints it with the same style.
void FillContacts(HWND page) {
  // FillPages calls this after each new skin; the groups, the contacts and what the user moved
  // must survive that, so an existing tree is left alone.
  if (g.contacts) return;
  g.contacts.reset(omTreeControl::CreateTreeWidget(::GetDlgItem(page, IDC_CONTACTS), "contacts"));
  Check(g.contacts != nullptr, "making the contact tree");
  if (!g.contacts) return;
  omTreeControl& tree = *g.contacts;
  // The tree is locked while it is filled, and unlocked before dragging is switched on.
  tree.LockUpdate(TRUE);
  for (int level : {0, 1})
    tree.SetLevelItemHeight(level, OMTREE_NORMAL | OMTREE_HOT | OMTREE_SELECTED, 26);
  for (const Group& group : kGroups) {
    HTREEITEM folder = tree.InsertItem(group.name, "group", nullptr, TVI_LAST);
    // Only groups take drops and only people can be dragged, so the contact in OnContactDropped is
    // a person with a group as parent.
    tree.SetItemDrag(folder, OMTREE_DROPTARGET);
    for (const char* person : group.people) {
      tree.SetItemDrag(tree.InsertItem(person, "default", folder, TVI_LAST), OMTREE_DRAGSOURCE);
    }
    tree.Expand(folder, TVE_EXPAND);
  }
  tree.LockUpdate(FALSE);
  tree.EnableDragDrop(TRUE, SKM_TREEDRAGDROP, TRUE);
  // The text is fixed: two, three and one people in kGroups make six. A change there needs one
  // here.
  SetStatus(page, "Six contacts in three groups.");
}

// A contact dropped on a group, or on another contact of it, moves there.
void OnContactDropped(HWND page, HTREEITEM contact, HTREEITEM target) {
  omTreeControl& tree = *g.contacts;
  // A person is not a drop target, so a drop on one is turned into a drop on that person's group.
  // Dropping Anna Lind on Carl Moreau moves her to Work, while dropping her on Jonas Lind leads
  // back to Family and changes nothing.
  if (target && !(tree.GetItemDrag(target) & OMTREE_DROPTARGET))
    target = tree.GetParentItem(target);
  if (!target || target == tree.GetParentItem(contact)) return;
  tree.MoveItem(contact, target);
  tree.Expand(target, TVE_EXPAND);
  tree.SelectItem(contact);
  // Zeroed, so that each is a valid empty string even if nothing is written to it.
  char name[64] = {};
  char group[64] = {};
  tree.GetItemText(contact, name, sizeof name);
  tree.GetItemText(target, group, sizeof group);
  SetStatus(page, std::string(name) + " moved to " + group + ".");
}

void InitMenus(HWND page) {
  // A toolbar of text buttons, where the dialog would have one.
  RECT place{8, 44, 292, 64};
  ::MapDialogRect(page, &place);
  // Made in the page's WM_INITDIALOG, so the toolbar already exists when SkinPage gives the page's
  // children their default skins. The CCS styles stop the control from docking itself to the top
  // of the page, which would undo the place worked out above.
  HWND toolbar = ::CreateWindowExA(
      0, TOOLBARCLASSNAMEA, "",
      WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NOPARENTALIGN |
          CCS_NODIVIDER,
      place.left, place.top, place.right - place.left, place.bottom - place.top, page,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TOOLBAR)), g.instance, nullptr);
  if (!toolbar) return;
  ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  ::SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
  const std::pair<int, const char*> tools[] = {
      {IDC_TOOL_NEW, "New note"}, {IDC_TOOL_OPEN, "Open"}, {IDC_TOOL_SHARE, "Share"}};
  for (const auto& [id, text] : tools) {
    // The structure size and the empty bitmap size are sent before this loop, as a toolbar expects
    // them before its first button. A click then reaches the page as WM_COMMAND with a zero high
    // word, the same value as BN_CLICKED, and so passes the test in PageProc.
    TBBUTTON button{};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = id;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    button.iString = reinterpret_cast<INT_PTR>(text);
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  }
}

// The message boxes of the page: a question with a check box, a warning, an
// error and a note; the status line tells what was chosen.
struct Box {
  int id;
  const char* title;
  const char* text;
  // The MB_ flags of Windows combined with the library's own OMMB_ flags; ResultName looks for the
  // latter in the answer as well.
  UINT type;
};
// The titles must differ between the boxes of the smoke run, which finds an open box by its title
// and uses the first three rows by index.
constexpr Box kBoxes[] = {
    {IDC_BOX_SAVE, "Notes", "Save the changes to \"Shopping list\" before closing?",
     MB_YESNOCANCEL | MB_ICONQUESTION | OMMB_DONTASKAGAIN},
    {IDC_BOX_DELETE, "Delete", "Delete \"Shopping list\"? It goes to the bin for 30 days.",
     MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2},
    {IDC_BOX_FAILED, "Sync", "The library could not be synced: the server did not answer.",
     MB_ABORTRETRYIGNORE | MB_ICONHAND},
    {IDC_BOX_TIP, "A tip", "Press Ctrl+C in a message box to copy its text.",
     MB_OK | MB_ICONASTERISK | OMMB_DONTSHOWAGAIN},
};

std::string ResultName(int result) {
  // The low 16 bits hold the button and the check box's answer comes in separate bits, so the two
  // must be parted before comparing. IDNO with the box ticked reads "No, and not again".
  const int button = result & 0xFFFF;
  static constexpr std::pair<int, const char*> kNames[] = {
      {IDOK, "OK"},         {IDCANCEL, "Cancel"}, {IDABORT, "Abort"}, {IDRETRY, "Retry"},
      {IDIGNORE, "Ignore"}, {IDYES, "Yes"},       {IDNO, "No"}};
  // A fallback for a button that the table does not name, so that the status line still tells
  // which number came back.
  std::string name = "button " + std::to_string(button);
  for (const auto& [id, text] : kNames) {
    if (id == button) name = text;
  }
  if (result & (OMMB_DONTASKAGAIN | OMMB_DONTSHOWAGAIN)) name += ", and not again";
  return name;
}

void ShowBox(HWND owner, const Box& box) {
  // The call returns only when the box is closed; the smoke run therefore has to arm its timer
  // before it comes here.
  const int result = omMessageBox(owner, box.text, box.title, box.type);
  SetStatus(owner, std::string("The box answered ") + ResultName(result) + ".");
}

void ShowContextMenu(HWND page, LPARAM at) {
  // The coordinates are signed: a monitor to the left of the primary one has negative ones. A low
  // word of 0xFF9C would read as 65436 without the cast and is -100 with it.
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) ::GetCursorPos(&point);  // from the keyboard
  const int id = omTrackPopupMenu(g.contextMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y,
                                  page, nullptr);
  // An id outside kCommands, as when the menu is dismissed without a choice, leaves the status
  // line as it was.
  if (const char* name = CommandName(id)) SetStatus(page, std::string("You chose ") + name + ".");
}

INT_PTR CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      // The bar comes first: the frame adopts it when it attaches and moves
      // the children once, below its caption and the bar.
      HWND bar = nullptr;
      Check(omAddMenuBar(hwnd, &bar, g.editorMenu, nullptr, nullptr, TRUE) && bar,
            "adding the menu bar");
      Attach(hwnd, SK_DIALOGEX, "editor", true);
      Attach(::GetDlgItem(hwnd, IDOK), SK_BUTTON, "primary");
      Attach(::GetDlgItem(hwnd, IDC_EDITOR_TEXT), SK_STATIC, "paragraph");
      Attach(::GetDlgItem(hwnd, IDC_EDITOR_STATUS), SK_STATIC, "muted");
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Buttons and menu items both arrive here, told apart by id alone. Closing comes first and
      // the about box next; what remains is looked up in kCommands, and an id unknown there is
      // dropped.
      if (id == IDOK || id == IDCANCEL || id == IDM_CLOSE) {
        ::DestroyWindow(hwnd);
      } else if (id == IDM_ABOUT) {
        omMessageBox(hwnd, "Notes 1.0, a window with a skinned menu bar.", "About Notes",
                     MB_OK | MB_ICONASTERISK);
      } else if (const char* name = CommandName(id)) {
        ::SetDlgItemTextA(hwnd, IDC_EDITOR_STATUS,
                          (std::string("You chose ") + name + ".").c_str());
      }
      return TRUE;
    }
    case WM_CLOSE:
      ::DestroyWindow(hwnd);
      return TRUE;
    case WM_DESTROY:
      // The editor's menu is not destroyed with the window: g.editorMenu is handed to the next
      // editor and freed by the main window.
      g.editor = nullptr;
      return TRUE;
  }
  return FALSE;
}

void OpenEditor() {
  if (!g.editor) {
    g.editor =
        ::CreateDialogParamA(g.instance, MAKEINTRESOURCEA(IDD_EDITOR), g.main, EditorProc, 0);
    Check(g.editor != nullptr, "opening the window with a menu bar");
    if (!g.editor) return;
  }
  RECT main{};
  ::GetWindowRect(g.main, &main);
  ::SetWindowPos(g.editor, HWND_TOP, main.left + 30 * kGrid, main.top + 12 * kGrid, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
}

bool MenusCommand(HWND page, int id) {
  if (id == IDC_OPEN_EDITOR) {
    OpenEditor();
    return true;
  }
  // The ids of the boxes are tried before the command names; an id belongs to one of the two
  // tables, so the order does not decide anything today.
  for (const Box& box : kBoxes) {
    if (box.id == id) {
      ShowBox(page, box);
      return true;
    }
  }
  if (const char* name = CommandName(id)) {
    SetStatus(page, std::string("You chose ") + name + " on the toolbar.");
    return true;
  }
  return false;
}

// --- Page windows ------------------------------------------------------------------

int PageIndex(int dialog) {
  for (int i = 0; i < kPageCount; ++i) {
    if (kPages[i].dialog == dialog) return i;
  }
  // An unknown dialog falls back to the first page, so the result can be used as an index without
  // a check.
  return 0;
}

void SkinPage(HWND page, const Page& info) {
  Attach(page, SK_CHILDDIALOG, info.style, true);
  for (const Role& role : kRoles) {
    // Runs after the page and its children have their default skins, which the roles replace. A
    // missing control is skipped here without a failure, because most roles concern other pages.
    if (HWND control = ::GetDlgItem(page, role.id)) Attach(control, role.kind, role.style);
  }
}

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // lParam is the page's index, passed by MainProc as the creation parameter. The page is not
      // in g.pages yet, because CreateDialogParamA has not returned; controls that send WM_COMMAND
      // during init therefore find no page below and are ignored.
      if (const auto init = kPages[lParam].init) init(page);
      return TRUE;
    case WM_COMMAND:
      // Edits, lists and combo boxes report their changes through WM_COMMAND too; their codes are
      // not clicks and must not be taken for a button with the same id.
      if (HIWORD(wParam) != BN_CLICKED) break;
      for (int i = 0; i < kPageCount; ++i) {
        if (g.pages[i] == page && kPages[i].command) return kPages[i].command(page, LOWORD(wParam));
      }
      break;
    case WM_CONTEXTMENU:
      // Right clicks on a child travel up to the page through default processing, so the menu also
      // opens over the page's controls. The other pages have no menu and leave the message to the
      // dialog.
      if (page == g.pages[PageIndex(IDD_PAGE_MENUS)]) {
        ShowContextMenu(page, lParam);
        return TRUE;
      }
      break;
    case SKM_TREEDRAGDROP:
      if (g.contacts) {
        // The tree was told to send this message by EnableDragDrop; wParam carries the dragged
        // item and lParam the one under the pointer, which OnContactDropped accepts as null.
        OnContactDropped(page, reinterpret_cast<HTREEITEM>(wParam),
                         reinterpret_cast<HTREEITEM>(lParam));
      }
      return TRUE;
    case SKM_SPLITCLICK:
      SetStatus(page, "Here the export formats would open.");
      return TRUE;
    case SKM_EVENTITEM: {
      // Clicks on the cards' icons: the items send them to the card's parent.
      const auto* event = reinterpret_cast<const EventItemNotification*>(lParam);
      if (event && event->code == EVENT_CLICK) {
        OnCardEvent(page, reinterpret_cast<HWND>(wParam), event->itemId);
      }
      return TRUE;
    }
  }
  return FALSE;
}

void LayoutPages() {
  // The top of this rectangle is not taken to be zero, so the pages start below whatever the frame
  // keeps for itself. In a client area 800 wide, a page starts at 206 and is 586 wide, which ends
  // it at 792, one grid step from the edge.
  RECT client{};
  omGetClientRect(g.main, &client);
  for (HWND page : g.pages) {
    ::MoveWindow(page, kSidebarWidth + kGrid, client.top + kGrid,
                 client.right - kSidebarWidth - 2 * kGrid, client.bottom - client.top - 2 * kGrid,
                 TRUE);
  }
  // The skin's name sits at the foot of the sidebar.
  ::MoveWindow(::GetDlgItem(g.main, IDC_SKIN_NAME), 2 * kGrid, client.bottom - 4 * kGrid,
               kSidebarWidth - 4 * kGrid, 2 * kGrid, TRUE);
}

// The frame never gets smaller than a whole page beside the whole
// navigation, with the skin's name below it: the pages are dialogs of a fixed
// size, and the name would slide over the navigation.
void LimitFrameSize(MINMAXINFO* limits) {
  // The system asks for the limits as soon as a window with a sizing frame is made, and
  // MapDialogRect needs a page that exists.
  if (!g.pages[0]) return;  // before the pages exist
  RECT page{0, 0, kPageWidth, kPageHeight};
  ::MapDialogRect(g.pages[0], &page);
  RECT window{};
  RECT client{};
  ::GetWindowRect(g.main, &window);
  omGetClientRect(g.main, &client);
  // With 14 pages this is 16 + 14 * 36 = 520. The skin's name sits 32 pixels above the bottom, so
  // a content height of at least 552 puts it just below the last button.
  const int navigationBottom = kNavTop + kPageCount * kNavStep;
  const int contentHeight = std::max<int>(page.bottom + 2 * kGrid, navigationBottom + 4 * kGrid);
  // The window's width less the client's right edge is what the frame itself takes up; it is added
  // because the tracking size covers the whole window, not the client area.
  const int width =
      kSidebarWidth + 2 * kGrid + page.right + (window.right - window.left) - client.right;
  const int height = contentHeight + (window.bottom - window.top) - (client.bottom - client.top);
  // A larger limit that is already in the structure stays in force.
  limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, width);
  limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, height);
}

void ShowPage(int page) {
  // Pages are never destroyed when they are left, only hidden, so their controls keep what was
  // typed or chosen in them.
  g.current = page;
  ::CheckRadioButton(g.main, IDC_NAV_FIRST, IDC_NAV_FIRST + kPageCount - 1, IDC_NAV_FIRST + page);
  for (int i = 0; i < kPageCount; ++i) ::ShowWindow(g.pages[i], i == page ? SW_SHOW : SW_HIDE);
}

// --- The main window ---------------------------------------------------------------

void CreateNavigation(HWND hwnd) {
  // Placed in the frame's client area; the frame moves its children below its
  // caption when it attaches.
  for (int i = 0; i < kPageCount; ++i) {
    // WS_GROUP on the first button alone makes all the buttons one group, in which checking one
    // clears the others.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    ::CreateWindowExA(0, "button", kPages[i].label, style, 12, kNavTop + i * kNavStep,
                      kSidebarWidth - 24, kNavHeight, hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_NAV_FIRST + i)), g.instance,
                      nullptr);
  }
}

INT_PTR CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // Set at once, because the functions called below, such as LimitFrameSize and LayoutPages,
      // work on g.main and not on an argument, and CreateDialogParamA returns only after this
      // message.
      g.main = hwnd;
      g.editorMenu = MakeEditorMenu();
      g.contextMenu = MakeContextMenu();
      for (int i = 0; i < kPageCount; ++i) {
        g.pages[i] =
            ::CreateDialogParamA(g.instance, MAKEINTRESOURCEA(kPages[i].dialog), hwnd, PageProc, i);
      }
      // The order matters from here on: the frame attaches once its children exist, the navigation
      // and the pages then get their own skins, and only after that are values filled in, since
      // they go into skinned items.
      CreateNavigation(hwnd);
      Attach(hwnd, SK_DIALOGEX, nullptr, true);
      for (int i = 0; i < kPageCount; ++i) {
        Attach(::GetDlgItem(hwnd, IDC_NAV_FIRST + i), SK_RADIOBUTTON, "nav");
      }
      Attach(::GetDlgItem(hwnd, IDC_SKIN_NAME), SK_STATIC, "muted");
      for (int i = 0; i < kPageCount; ++i) SkinPage(g.pages[i], kPages[i]);
      FillPages();
      // The template's dialog units round to a size a little below the
      // frame's own lower limit, which the system would enforce at the
      // first restore: the frame starts at its limit.
      MINMAXINFO limits{};
      // Called with an empty structure, so what comes out is the gallery's own minimum alone.
      LimitFrameSize(&limits);
      RECT frame{};
      ::GetWindowRect(hwnd, &frame);
      ::SetWindowPos(hwnd, nullptr, 0, 0,
                     std::max<LONG>(frame.right - frame.left, limits.ptMinTrackSize.x),
                     std::max<LONG>(frame.bottom - frame.top, limits.ptMinTrackSize.y),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      // Repeated explicitly, as a SetWindowPos that changes no size sends no WM_SIZE.
      LayoutPages();
      ShowPage(0);
      return TRUE;
    }
    case WM_SIZE:
      // The first WM_SIZE can arrive while the dialog is being made, before there is anything to
      // place.
      if (g.pages[0]) LayoutPages();
      return FALSE;
    case WM_GETMINMAXINFO:
      LimitFrameSize(reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Checking that it is a click keeps other notifications of the same buttons from changing
      // the page.
      if (id >= IDC_NAV_FIRST && id < IDC_NAV_FIRST + kPageCount && HIWORD(wParam) == BN_CLICKED) {
        ShowPage(id - IDC_NAV_FIRST);
      }
      // Escape, which the dialog turns into IDCANCEL, leaves the main window
      // open: it is pressed to leave a field or a list, not the program.
      return TRUE;
    }
    case SKM_EVENTITEM: {
      // The skin's own button in the caption switches between the two skins.
      const auto* event = reinterpret_cast<const EventItemNotification*>(lParam);
      if (event && event->code == EVENT_CLICK && std::string(event->itemId) == "theme") {
        LoadSkin(g.skin == Skin::kLight ? Skin::kDark : Skin::kLight);
      }
      return TRUE;
    }
    case WM_CLOSE:
      ::DestroyWindow(hwnd);
      return TRUE;
    case WM_DESTROY:
      ::DestroyMenu(g.editorMenu);
      ::DestroyMenu(g.contextMenu);
      // The parent gets WM_DESTROY before its children, so the tree's window still exists here,
      // and the skin is loaded until omExitSkin in WinMain. Left to the destructor of the global,
      // the control would go only after both.
      g.contacts.reset();
      ::PostQuitMessage(0);
      return TRUE;
  }
  return FALSE;
}

// --- The smoke run -----------------------------------------------------------------

// A fault anywhere, also inside a message that the system would swallow,
// ends the run with a failure.
LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
  switch (info->ExceptionRecord->ExceptionCode) {
    // Only these faults end the process. Other exceptions, such as those C++ code throws and
    // catches, also pass through a vectored handler and must go on to their own handlers.
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
      std::fprintf(stderr, "gallery: fault %08lx at %p\n", info->ExceptionRecord->ExceptionCode,
                   info->ExceptionRecord->ExceptionAddress);
      // Flushed by hand, because TerminateProcess ends the process without the usual clean-up of
      // the C runtime. The exit code 99 then stands for a fault, not for a count of failures.
      std::fflush(stderr);
      ::TerminateProcess(::GetCurrentProcess(), 99);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

void PumpFor(DWORD milliseconds) {
  const DWORD start = ::GetTickCount();
  // The queue is emptied at least once, even for a wait of zero. The unsigned difference stays
  // right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 milliseconds.
  do {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    ::Sleep(10);
  } while (::GetTickCount() - start < milliseconds);
}

// Lets every window paint; the display then has the pictures.
void Settle() {
  // Windows that are not open are null and skipped. The layered window is not redrawn here and
  // only gets the messages that PumpFor delivers.
  for (HWND hwnd : {g.main, g.classic, g.editor}) {
    if (hwnd)
      ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  PumpFor(200);
}

bool SaveArea(const RECT& rect, const std::string& path) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Rows of a bitmap are padded to a multiple of four bytes: 301 pixels take 903 bytes and a
  // stride of 904. A buffer reckoned without the padding would be too short for the size written
  // below.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  info.bmiHeader.biSizeImage = stride * static_cast<DWORD>(height);
  // Copied from the screen and not from the window, so the picture shows what is really visible,
  // overlapping popups included. The area must therefore not be covered by another program.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  void* bits = nullptr;
  // The section gives direct access to the pixels, so they can be written to the file as they are.
  // The positive height means rows from the bottom up, the usual order in such a file.
  HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool saved = false;
  if (bitmap) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, old);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + info.bmiHeader.biSizeImage;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
      // The three parts are written in file order: file header, bitmap header, pixels. The &&
      // stops at the first that fails, and the file is closed either way.
      saved = std::fwrite(&header, sizeof(header), 1, file) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, file) == 1 &&
              std::fwrite(bits, info.bmiHeader.biSizeImage, 1, file) == 1;
      std::fclose(file);
    }
    ::DeleteObject(bitmap);
  }
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  Check(saved, "saving " + path);
  return saved;
}

bool SavePicture(HWND hwnd, const std::string& path) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  return SaveArea(rect, path);
}

// A step of the smoke run inside a modal loop, a menu's or a message box's:
// a thread timer waits until find() sees the window open and it has had time
// to paint, then act() takes its picture and ends the loop.
struct ModalStep {
  std::string what;
  std::function<HWND()> find;
  std::function<void(HWND)> act;
  // Ticks on which the window had not been seen often enough; they bound the wait.
  int ticks = 0;
  // Ticks on which the window was found open.
  int seen = 0;
  bool done = false;
};
// A single step for the whole program, since a thread timer's callback receives no pointer of its
// own. A new step may only be armed when the last one is done.
ModalStep g_step;

void CALLBACK OnModalTick(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND open = g_step.find();
  if (open) ++g_step.seen;
  constexpr int kPaintTicks = 4;
  constexpr int kGiveUpTicks = 60;
  // With a tick each 100 milliseconds, the step goes on at the fourth sighting, or gives up after
  // about six seconds. The timer is then stopped before act runs, since act may handle messages
  // and must not be entered a second time.
  if (g_step.seen < kPaintTicks && ++g_step.ticks < kGiveUpTicks) return;
  ::KillTimer(nullptr, timer);
  Check(open != nullptr, g_step.what);
  g_step.done = true;
  // Called even when nothing was found, with a null window, so that act can still end the loop;
  // each act has to allow for that.
  g_step.act(open);
}

void WhileModal(const std::string& what, std::function<HWND()> find,
                std::function<void(HWND)> act) {
  // The step is complete before the timer starts, and the assignment also resets ticks, seen and
  // done. The caller then enters the modal loop, whose own dispatching of messages drives the
  // timer.
  g_step = {what, std::move(find), std::move(act)};
  ::SetTimer(nullptr, 0, 100, &OnModalTick);
}

HWND OpenPopupMenu() {
  // #32768 is the window class that the system gives to popup menus.
  HWND popup = ::FindWindowA("#32768", nullptr);
  return popup && ::IsWindowVisible(popup) ? popup : nullptr;
}

RECT Around(HWND first, HWND second) {
  // The smallest rectangle around both windows, for popups that reach beyond the frame:
  // (0,0)-(800,600) and (700,500)-(900,700) give (0,0)-(900,700).
  RECT a{}, b{}, both{};
  ::GetWindowRect(first, &a);
  ::GetWindowRect(second, &b);
  ::UnionRect(&both, &a, &b);
  return both;
}

// Puts the pointer on a control, so that the picture shows its over look.
void PointAt(HWND control, int x, int y) {
  POINT point{x, y};
  ::ClientToScreen(control, &point);
  ::SetCursorPos(point.x, point.y);
  // Gives the control time to receive the move and to run through its change of look.
  PumpFor(300);
}

void ParkPointer() {
  ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
  // The far corner of the screen, so that no control is left in its over look in the next
  // pictures.
  PumpFor(100);
}

int SmokeRun(const std::string& folder) {
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const auto picture = [&](HWND hwnd, const std::string& name) {
    SavePicture(hwnd, folder + "\\gallery-" + name + ".bmp");
  };
  // The first round loads the light skin again although WinMain has done so; the second changes
  // skins on live windows, which tests the refill as well.
  for (Skin skin : {Skin::kLight, Skin::kDark}) {
    LoadSkin(skin);
    const std::string name = skin == Skin::kLight ? "light" : "dark";
    ParkPointer();
    for (int page = 0; page < kPageCount; ++page) {
      ShowPage(page);
      Settle();
      picture(g.main, name + "-" + kPages[page].tag);
    }
    // Maximised and restored, the frame is as large as it was.
    RECT before{};
    ::GetWindowRect(g.main, &before);
    ::ShowWindow(g.main, SW_MAXIMIZE);
    Settle();
    ::ShowWindow(g.main, SW_RESTORE);
    Settle();
    RECT after{};
    ::GetWindowRect(g.main, &after);
    Check(::EqualRect(&before, &after) != FALSE, "restoring the maximised frame to its size");
    // The looks under the pointer, and the other windows.
    ShowPage(0);
    PointAt(::GetDlgItem(g.pages[0], IDC_SECONDARY), 20, 10);
    Settle();
    picture(g.main, name + "-buttons-over");
    // An event item under the pointer, with its tooltip.
    ShowPage(1);
    // The row of kCards and the page shown just before must belong together: the card is looked up
    // on page 1, the cards page.
    HWND card = ::GetDlgItem(g.pages[1], kCards[0].id);
    RECT cardRect{};
    ::GetClientRect(card, &cardRect);
    PointAt(card, 3 * kGrid, cardRect.bottom - 3 * kGrid);
    PumpFor(700);  // the tooltip comes after a pause
    Settle();
    picture(g.main, name + "-cards-over");
    ParkPointer();
    // A drop-down list open, in the list's own skin.
    const int formsPage = PageIndex(IDD_PAGE_FORMS);
    ShowPage(formsPage);
    HWND protocol = ::GetDlgItem(g.pages[formsPage], IDC_PROTOCOL);
    ::SendMessageA(protocol, CB_SHOWDROPDOWN, TRUE, 0);
    Settle();
    // The first member is the structure's size, which GetComboBoxInfo requires. The list is a
    // window of its own, so the picture is taken around both it and the frame.
    COMBOBOXINFO combo{sizeof combo};
    if (::GetComboBoxInfo(protocol, &combo) && ::IsWindowVisible(combo.hwndList)) {
      SaveArea(Around(g.main, combo.hwndList), folder + "\\gallery-" + name + "-forms-open.bmp");
    } else {
      Check(false, "opening a drop-down list");
    }
    ::SendMessageA(protocol, CB_SHOWDROPDOWN, FALSE, 0);
    OpenClassic();
    Settle();
    picture(g.classic, name + "-framed");
    ::DestroyWindow(g.classic);
    OpenLayered();
    Settle();
    picture(g.layered, name + "-layered");
    ::DestroyWindow(g.layered);
    // The menus page: its context menu, two message boxes, and the window
    // with a menu bar, one of its drop-downs open.
    const int menusPage = PageIndex(IDD_PAGE_MENUS);
    HWND menus = g.pages[menusPage];
    ShowPage(menusPage);
    Settle();
    // Armed first, because ShowContextMenu does not return while the menu is open. The lambda may
    // hold references to locals, since the menu's loop has ended before they go out of scope.
    WhileModal("opening the context menu", OpenPopupMenu, [&](HWND popup) {
      if (popup)
        SaveArea(Around(g.main, popup), folder + "\\gallery-" + name + "-menus-context.bmp");
      ::EndMenu();
    });
    POINT at{160, 120};
    ::ClientToScreen(menus, &at);
    ShowContextMenu(menus, MAKELPARAM(at.x, at.y));
    // Each box is answered with a button it has: the error box offers Abort, Retry and Ignore, so
    // Cancel would not do there.
    for (const auto& [box, button, tag] :
         {std::tuple{kBoxes[0], IDCANCEL, "question"}, std::tuple{kBoxes[1], IDCANCEL, "warning"},
          std::tuple{kBoxes[2], IDIGNORE, "error"}}) {
      // Plain locals, so that the lambdas can capture copies by value instead of the structured
      // bindings.
      const std::string title = box.title;
      const std::string shot = name + "-msgbox-" + tag;
      const int end = button;
      WhileModal(
          "opening a message box",
          [title] {
            // #32770 is the class of dialog windows. Other dialogs may share it, so the title
            // picks out the box.
            HWND open = ::FindWindowA("#32770", title.c_str());
            return open && ::IsWindowVisible(open) ? open : nullptr;
          },
          [&, shot, end](HWND open) {
            if (!open) return;
            picture(open, shot);
            ::PostMessageA(open, WM_COMMAND, MAKEWPARAM(end, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(open, end)));
          });
      ShowBox(menus, box);
    }
    OpenEditor();
    Settle();
    picture(g.editor, name + "-menubar");
    // The menu bar is found by its class as a direct child of the editor.
    if (HWND bar = ::FindWindowExA(g.editor, nullptr, TOOLBARCLASSNAMEA, nullptr)) {
      WhileModal("opening a drop-down of the menu bar", OpenPopupMenu, [&](HWND popup) {
        if (popup)
          SaveArea(Around(g.editor, popup), folder + "\\gallery-" + name + "-menubar-open.bmp");
        ::EndMenu();
      });
      // Index 1 is the second button. The point 8 pixels inside it is where the real pointer has
      // to be, because the clicks sent below go to whatever lies under it.
      RECT button{};
      ::SendMessageA(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&button));
      PointAt(bar, button.left + 8, button.top + 8);
      INPUT clicks[2] = {};
      clicks[0].type = clicks[1].type = INPUT_MOUSE;
      clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      ::SendInput(2, clicks, sizeof(INPUT));
      // The drop-down's loop runs inside, until the picture is taken.
      while (!g_step.done) PumpFor(100);
    } else {
      Check(false, "finding the menu bar");
    }
    ParkPointer();
    ::DestroyWindow(g.editor);
    // The appearance page, being the last row of kPages.
    ShowPage(kPageCount - 1);
    SetHue(160);
    Settle();
    picture(g.main, name + "-appearance-hue");
    // The shift must be taken back, or LoadSkin would apply it to the next skin and tint all its
    // pictures.
    SetHue(0);
  }
  ::DestroyWindow(g.main);
  return g.failures;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  ::AddVectoredExceptionHandler(1, &OnFault);
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&classes);
  // Needed before the main dialog is made, as MainProc passes it on for the pages and the
  // navigation.
  g.instance = instance;
  const std::string arguments = commandLine ? commandLine : "";
  const std::string smokeFlag = "--smoke ";
  // Searching from position 0 only makes this a test for the start of the string. "--smoke
  // C:\shots" then leaves "C:\shots" after the flag's eight characters; the blank is part of the
  // flag.
  const bool smoke = arguments.rfind(smokeFlag, 0) == 0;

  // The skin must be there before the dialog, whose WM_INITDIALOG attaches skins to everything it
  // makes.
  if (!LoadSkin(Skin::kLight)) return 1;
  HWND main = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainProc, 0);
  if (!main) return 1;
  ::ShowWindow(main, smoke ? SW_SHOWNORMAL : show);
  if (smoke) {
    ::SetForegroundWindow(main);
    const int failures = SmokeRun(arguments.substr(smokeFlag.size()));
    // SmokeRun has destroyed the main window by now, so the skin is released after the windows and
    // the contact tree that used it.
    omExitSkin();
    std::printf("gallery: %d failures\n", failures);
    return failures;
  }
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // The modeless dialogs get Tab, Escape and the arrow keys only through this call. The main
    // window covers its pages too, since they are its children; the two others are asked only
    // while they are open.
    if (::IsDialogMessageA(main, &msg)) continue;
    if (g.classic && ::IsDialogMessageA(g.classic, &msg)) continue;
    if (g.editor && ::IsDialogMessageA(g.editor, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  omExitSkin();
  // WM_QUIT carries the value given to PostQuitMessage, here zero.
  return static_cast<int>(msg.wParam);
}
