// The controls, lists, scrolling, tab-strip and forms pages. Each page keeps its
// behaviour in a subclass of its own window, so that the program's answers
// to the controls' notifications live beside the controls.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "pages_controls.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kSubclass = 1;

// The rich edit's window class must exist before the scrolling page's dialog
// is made; the library stays loaded for the life of the process.
const HMODULE g_richEdit = ::LoadLibraryA("msftedit.dll");

void Status(HWND page, const std::string& text) {
  ::SetDlgItemTextA(page, IDC_STATUS, text.c_str());
}

// A colour of the skin for GDI: the skin may keep a flag in the top byte.
COLORREF SkinColor(const char* id) {
  return omGetColor(id) & 0x00FFFFFF;
}

// A copy of the skin's font for controls that draw their own text, made
// again for every skin; the old copy goes once the controls let go of it.
class FieldFont {
 public:
  FieldFont() = default;
  FieldFont(const FieldFont&) = delete;
  FieldFont& operator=(const FieldFont&) = delete;
  ~FieldFont() {
    if (font_) ::DeleteObject(font_);
  }

  void GiveTo(HWND page, std::initializer_list<int> ids) {
    HFONT old = std::exchange(font_, omGetFont("default"));
    for (int id : ids) {
      ::SendDlgItemMessageA(page, id, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    if (old) ::DeleteObject(old);
  }

 private:
  HFONT font_ = nullptr;
};

// The skin's colours for the fields that controls draw themselves, given in
// answer to WM_CTLCOLOREDIT and WM_CTLCOLORLISTBOX; made again for every skin.
class FieldColours {
 public:
  void Renew() {
    if (brush_) ::DeleteObject(brush_);
    brush_ = ::CreateSolidBrush(SkinColor(fill_));
  }
  explicit FieldColours(const char* fill = "btn") : fill_(fill) {}
  FieldColours(const FieldColours&) = delete;
  FieldColours& operator=(const FieldColours&) = delete;
  ~FieldColours() {
    if (brush_) ::DeleteObject(brush_);
  }

  // The brush for the field, its DC set up; null before the first skin.
  LRESULT Answer(WPARAM dc) const {
    if (!brush_) return 0;
    ::SetTextColor(reinterpret_cast<HDC>(dc), SkinColor("text"));
    ::SetBkColor(reinterpret_cast<HDC>(dc), SkinColor(fill_));
    return reinterpret_cast<LRESULT>(brush_);
  }

 private:
  const char* fill_;
  HBRUSH brush_ = nullptr;
};

// --- Controls ----------------------------------------------------------------------

const char* const kViews[] = {"Overview", "Activity", "Members", "Settings"};
FieldFont g_controlsFont;  // the date picker's
// The date picker takes only its field's brush from the page and draws its
// text in the system's window-text colour: its field has a colour of its
// own in each palette, one that text reads on.
FieldColours g_controlsFields("dateField");

void ShowVolume(HWND page) {
  const auto volume = ::SendDlgItemMessageA(page, IDC_VOLUME, TBM_GETPOS, 0, 0);
  ::SetDlgItemTextA(page, IDC_VOLUME_VALUE, (std::to_string(volume) + " %").c_str());
}

LRESULT CALLBACK ControlsProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
  switch (msg) {
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(page, IDC_VOLUME)) ShowVolume(page);
      break;
    case WM_CTLCOLOREDIT:  // the date picker's field
      if (const LRESULT brush = g_controlsFields.Answer(wParam)) return brush;
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == IDC_VIEW_TABS && header->code == TCN_SELCHANGE) {
        const auto tab = ::SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0);
        if (tab >= 0 && tab < static_cast<LRESULT>(std::size(kViews))) {
          Status(page, std::string("Showing the ") + kViews[tab] + " view.");
        }
      }
      break;
    }
  }
  return ::DefSubclassProc(page, msg, wParam, lParam);
}

}  // namespace

void InitControls(HWND page) {
  HWND volume = ::GetDlgItem(page, IDC_VOLUME);
  ::SendMessageA(volume, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  ::SendMessageA(volume, TBM_SETPAGESIZE, 0, 10);
  ::SendMessageA(volume, TBM_SETPOS, TRUE, 60);
  ShowVolume(page);
  HWND spin = ::GetDlgItem(page, IDC_COPIES_SPIN);
  ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(page, IDC_COPIES)), 0);
  ::SendMessageA(spin, UDM_SETRANGE32, 1, 99);
  ::SendMessageA(spin, UDM_SETPOS32, 0, 2);
  HWND upload = ::GetDlgItem(page, IDC_UPLOAD);
  ::SendMessageA(upload, PBM_SETRANGE32, 0, 240);
  ::SendMessageA(upload, PBM_SETPOS, 156, 0);
  ::SetDlgItemTextA(page, IDC_UPLOAD_VALUE, "65 %");
  HWND tabs = ::GetDlgItem(page, IDC_VIEW_TABS);
  for (int i = 0; i < static_cast<int>(std::size(kViews)); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kViews[i]);
    ::SendMessageA(tabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  ::SendMessageA(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(96, 32));
  Status(page, "Showing the Overview view.");
  ::SetWindowSubclass(page, ControlsProc, kSubclass, 0);
}

void FillControls(HWND page) {
  g_controlsFont.GiveTo(page, {IDC_DATE});
  g_controlsFields.Renew();
  ::InvalidateRect(::GetDlgItem(page, IDC_DATE), nullptr, TRUE);
  // The progress skin shows the control's own percentage as its text.
  HWND upload = ::GetDlgItem(page, IDC_UPLOAD);
  char text[16] = {};
  ::GetWindowTextA(upload, text, sizeof text);
  if (text[0]) ::SetDlgItemTextA(page, IDC_UPLOAD_VALUE, text);
}

// --- Lists -------------------------------------------------------------------------

namespace {

struct Download {
  const char* name;
  const char* source;
  const char* size;
  int percent;
  bool paused;
};
Download g_downloads[] = {
    {"Field recordings.zip", "archive.example.org", "1.2 GB", 72, false},
    {"Annual report 2026.pdf", "intranet", "8.4 MB", 100, false},
    {"Site photos (March).zip", "share.example.com", "640 MB", 35, true},
    {"Installer 4.2.exe", "downloads.example.net", "96 MB", 12, false},
    {"Podcast, episode 41.mp3", "feeds.example.fm", "54 MB", 88, false},
    {"Survey results.csv", "forms.example.org", "2.1 MB", 100, false},
};

struct Mailbox {
  const char* name;
  int unread;
};
constexpr Mailbox kMailboxes[] = {{"Inbox", 12}, {"Flagged", 3},      {"Drafts", 2},
                                  {"Sent", 0},   {"Newsletters", 41}, {"Receipts", 0},
                                  {"Travel", 5}, {"Archive", 0},      {"Junk", 7}};

std::string Percent(int percent) {
  return std::to_string(percent) + " %";
}

void FillDownload(HWND list, int row) {
  const Download& item = g_downloads[row];
  omSetDrawItemValueEx(list, row, 0, "name", item.name, FALSE);
  const std::string detail = item.percent == 100 ? std::string("Done, from ") + item.source
                             : item.paused       ? std::string("Paused, from ") + item.source
                                                 : std::string("From ") + item.source;
  omSetDrawItemValueEx(list, row, 0, "detail", detail.c_str(), FALSE);
  omSetDrawItemValueEx(list, row, 1, "size", item.size, FALSE);
  omSetProgressItemRange(list, row, 2, 0, 100);
  omSetProgressItemPos(list, row, 2, item.percent);
  omSetDrawItemValueEx(list, row, 2, "percent", Percent(item.percent).c_str(), FALSE);
  // A finished download has nothing to pause.
  omSetEventItemVisibleEx2(list, row, 3, "pause", item.percent < 100, TRUE);
}

// The rows' buttons tell the page, their list's parent.
LRESULT CALLBACK ListsProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  HWND list = ::GetDlgItem(page, IDC_DOWNLOADS);
  if (msg == SKM_EVENTITEM && reinterpret_cast<HWND>(wParam) == list) {
    const auto* event = reinterpret_cast<const EventItemNotification*>(lParam);
    const int row = event ? HIWORD(event->index) : -1;
    if (event && event->code == EVENT_CLICK && row >= 0 &&
        row < static_cast<int>(std::size(g_downloads))) {
      Download& item = g_downloads[row];
      if (std::string(event->itemId) == "pause") {
        item.paused = !item.paused;
        Status(page, std::string(item.paused ? "Paused \"" : "Resumed \"") + item.name + "\".");
      } else {
        item.percent = 0;
        item.paused = true;
        Status(page, std::string("Cancelled \"") + item.name + "\".");
      }
      FillDownload(list, row);
      ::InvalidateRect(list, nullptr, FALSE);
    }
    return 1;
  }
  return ::DefSubclassProc(page, msg, wParam, lParam);
}

HTREEITEM AddFolder(HWND tree, HTREEITEM parent, const char* name) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(name);
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

}  // namespace

void InitLists(HWND page) {
  HWND list = ::GetDlgItem(page, IDC_DOWNLOADS);
  struct Column {
    const char* title;
    int width;
  };
  constexpr Column kColumns[] = {{"Name", 180}, {"Size", 64}, {"Progress", 100}, {"", 64}};
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(kColumns[i].title);
    column.cx = kColumns[i].width;
    ::SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int row = 0; row < static_cast<int>(std::size(g_downloads)); ++row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(g_downloads[row].name);
    ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }

  HWND mailboxes = ::GetDlgItem(page, IDC_MAILBOXES);
  for (const Mailbox& mailbox : kMailboxes) {
    ::SendMessageA(mailboxes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mailbox.name));
  }
  ::SendMessageA(mailboxes, LB_SETITEMHEIGHT, 0, 28);
  ::SendMessageA(mailboxes, LB_SETCURSEL, 0, 0);

  HWND tree = ::GetDlgItem(page, IDC_FOLDERS);
  HTREEITEM documents = AddFolder(tree, TVI_ROOT, "Documents");
  HTREEITEM projects = AddFolder(tree, documents, "Projects");
  AddFolder(tree, projects, "Harbour bridge");
  AddFolder(tree, projects, "New library");
  AddFolder(tree, documents, "Invoices");
  AddFolder(tree, documents, "Letters");
  HTREEITEM pictures = AddFolder(tree, TVI_ROOT, "Pictures");
  AddFolder(tree, pictures, "Holidays");
  AddFolder(tree, pictures, "Scans");
  AddFolder(tree, TVI_ROOT, "Music");
  AddFolder(tree, TVI_ROOT, "Downloads");
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(documents));
  ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(projects));
  ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(projects));
  ::SetWindowSubclass(page, ListsProc, kSubclass, 0);
}

void FillLists(HWND page) {
  HWND list = ::GetDlgItem(page, IDC_DOWNLOADS);
  for (int row = 0; row < static_cast<int>(std::size(g_downloads)); ++row) FillDownload(list, row);
  HWND mailboxes = ::GetDlgItem(page, IDC_MAILBOXES);
  for (int row = 0; row < static_cast<int>(std::size(kMailboxes)); ++row) {
    omSetDrawItemValueEx(mailboxes, row, 0, "label", kMailboxes[row].name, FALSE);
    const std::string count = kMailboxes[row].unread ? std::to_string(kMailboxes[row].unread) : "";
    omSetDrawItemValueEx(mailboxes, row, 0, "count", count.c_str(), FALSE);
  }
  ::InvalidateRect(list, nullptr, FALSE);
  ::InvalidateRect(mailboxes, nullptr, FALSE);
}

// --- Scrolling ---------------------------------------------------------------------

namespace {

const char* const kSettings[] = {
    "New messages",    "Mentions",     "Replies to me", "Calendar invites",
    "Task reminders",  "Shared files", "Comments",      "Weekly summary",
    "Security alerts", "Sign-ins",     "Product news",  "Tips and tricks",
};
constexpr int kSettingStep = 28;  // pixels between the rows of the scrolled dialog

const char kNotes[] =
    "Release 2.4\r\n\r\n"
    "Start-up is twice as fast on large libraries.\r\n"
    "A dark skin follows the system setting.\r\n"
    "Search finds words inside attachments.\r\n"
    "Shared folders show who changed what.\r\n"
    "Printing keeps the page margins of the document.\r\n"
    "The calendar shows week numbers.\r\n"
    "Offline changes sync when the network returns.\r\n"
    "Keyboard shortcuts can be changed.\r\n"
    "Forty smaller fixes, among them:\r\n"
    "- the status bar no longer flickers;\r\n"
    "- long file names wrap in the details pane;\r\n"
    "- the last window size is remembered;\r\n"
    "- drag and drop works between windows.\r\n";

// Scrolls the dialog's content to a new position of its vertical bar.
void ScrollContent(HWND dialog, int code) {
  SCROLLINFO info{sizeof info, SIF_ALL};
  ::GetScrollInfo(dialog, SB_VERT, &info);
  int position = info.nPos;
  switch (code) {
    case SB_LINEUP:
      position -= kSettingStep;
      break;
    case SB_LINEDOWN:
      position += kSettingStep;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  position = std::clamp(position, info.nMin,
                        std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1));
  if (position == info.nPos) return;
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(dialog, SB_VERT, &info, TRUE);
}

INT_PTR CALLBACK ScrollContentProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
      RECT client{};
      ::GetClientRect(dialog, &client);
      for (int i = 0; i < static_cast<int>(std::size(kSettings)); ++i) {
        HWND box = ::CreateWindowExA(
            0, "button", kSettings[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 12,
            8 + i * kSettingStep, client.right - 24, 24, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SETTING_FIRST + i)), instance,
            nullptr);
        ::SendMessageA(box, WM_SETFONT, ::SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
        if (i % 3 != 2) ::SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
      }
      const int content = 16 + static_cast<int>(std::size(kSettings)) * kSettingStep;
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS,   0,
                      content - 1, static_cast<UINT>(client.bottom), 0};
      ::SetScrollInfo(dialog, SB_VERT, &info, FALSE);
      return TRUE;
    }
    case WM_VSCROLL: {
      const int before = ::GetScrollPos(dialog, SB_VERT);
      ScrollContent(dialog, LOWORD(wParam));
      const int after = ::GetScrollPos(dialog, SB_VERT);
      if (after != before) {
        ::ScrollWindowEx(dialog, 0, before - after, nullptr, nullptr, nullptr, nullptr,
                         SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
      }
      return TRUE;
    }
    case WM_MOUSEWHEEL:
      for (int i = 0; i < 3; ++i) {
        ::SendMessageA(dialog, WM_VSCROLL,
                       GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      }
      return TRUE;
  }
  return FALSE;
}

// The stand-alone bars: the page answers their scrolling with new positions.
void ScrollBar(HWND page, HWND bar, int code, int track) {
  SCROLLINFO info{sizeof info, SIF_ALL};
  ::SendMessageA(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
  int position = info.nPos;
  const int page_size = std::max(1, static_cast<int>(info.nPage));
  switch (code) {
    case SB_LINEUP:
      position -= 5;
      break;
    case SB_LINEDOWN:
      position += 5;
      break;
    case SB_PAGEUP:
      position -= page_size;
      break;
    case SB_PAGEDOWN:
      position += page_size;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = track;
      break;
    default:
      return;
  }
  position = std::clamp(position, info.nMin, info.nMax - page_size + 1);
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
  if (::GetDlgCtrlID(bar) == IDC_ZOOM) {
    ::SetDlgItemTextA(page, IDC_ZOOM_LABEL, ("Zoom " + std::to_string(position) + " %").c_str());
  } else {
    Status(page, "Level " + std::to_string(100 - position) + " of 100.");
  }
}

LRESULT CALLBACK ScrollingProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
  switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (HWND bar = reinterpret_cast<HWND>(lParam)) {
        ScrollBar(page, bar, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
      }
      break;
  }
  return ::DefSubclassProc(page, msg, wParam, lParam);
}

void SetBar(HWND bar, int minimum, int maximum, int page, int position) {
  SCROLLINFO info{sizeof info, SIF_ALL, minimum, maximum, static_cast<UINT>(page), position};
  ::SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

void InitScrolling(HWND page) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(page, GWLP_HINSTANCE));
  HWND scroller = ::CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_SCROLL_CONTENT), page,
                                       ScrollContentProc, 0);
  ::SetWindowLongPtrA(scroller, GWLP_ID, IDC_SCROLLER);
  RECT place{8, 56, 8 + 132, 56 + 120};
  ::MapDialogRect(page, &place);
  ::MoveWindow(scroller, place.left, place.top, place.right - place.left, place.bottom - place.top,
               FALSE);
  // The settings inside scroll with it; they get their skins here.
  for (int i = 0; i < static_cast<int>(std::size(kSettings)); ++i) {
    omSkinWindow(::GetDlgItem(scroller, IDC_SETTING_FIRST + i), SK_CHECKBUTTON, nullptr, FALSE);
  }
  {
    RECT client{};
    ::GetClientRect(scroller, &client);
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, static_cast<UINT>(client.bottom), 0};
    ::SetScrollInfo(scroller, SB_VERT, &info, FALSE);
  }
  ::SetDlgItemTextA(page, IDC_NOTES, kNotes);
  SetBar(::GetDlgItem(page, IDC_ZOOM), 25, 449, 50, 100);
  ::SetDlgItemTextA(page, IDC_ZOOM_LABEL, "Zoom 100 %");
  SetBar(::GetDlgItem(page, IDC_LEVEL), 0, 109, 10, 30);
  Status(page, "Level 70 of 100.");
  ::SetWindowSubclass(page, ScrollingProc, kSubclass, 0);
}

void FillScrolling(HWND page) {
  // The rich edit paints its own text: it takes the skin's colours and font.
  HWND notes = ::GetDlgItem(page, IDC_NOTES);
  ::SendMessageA(notes, EM_SETBKGNDCOLOR, FALSE, static_cast<LPARAM>(SkinColor("panel")));
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = SkinColor("text");
  if (HFONT font = omGetFont("default")) {
    LOGFONTA face{};
    if (::GetObjectA(font, sizeof face, &face)) {
      format.dwMask |= CFM_FACE | CFM_SIZE;
      lstrcpynA(format.szFaceName, face.lfFaceName, LF_FACESIZE);
      // The font's height in pixels, in twips at 96 pixels per inch.
      format.yHeight = std::abs(face.lfHeight) * 15;
    }
    ::DeleteObject(font);
  }
  ::SendMessageA(notes, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  // The text keeps clear of the skin's frame.
  RECT text{};
  ::GetClientRect(notes, &text);
  ::InflateRect(&text, -6, -4);
  ::SendMessageA(notes, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
}

// --- Tab strip ---------------------------------------------------------------------

namespace {

struct Document {
  const char* name;
  const char* summary;
};
constexpr Document kDocuments[] = {
    {"Quarterly report.docx",
     "Revenue rose by a fifth; the north region leads, costs stayed flat."},
    {"Budget 2027.xlsx", "Twelve cost centres, three scenarios and a reserve of four per cent."},
    {"Meeting notes.txt", "Agreed: the launch moves to May; Dana owns the press kit."},
    {"Roadmap.pdf", "Four themes for the year: speed, sharing, offline work and search."},
    {"Invoice 0412.pdf", "Due on the 30th; paid by transfer, reference 0412-B."},
    {"Floor plan.png", "The second floor after the move: two quiet rooms and a kitchen."},
};

std::unique_ptr<omTabControl> g_tabs;
int g_nextDocument = 0;

void ShowSelected(HWND page) {
  const int selected = g_tabs ? g_tabs->GetCurSel() : -1;
  if (selected < 0) {
    ::SetDlgItemTextA(page, IDC_DOCUMENT_TEXT, "No document is open.");
    return;
  }
  const auto index = static_cast<size_t>(g_tabs->GetItemData(selected));
  ::SetDlgItemTextA(page, IDC_DOCUMENT_TEXT, kDocuments[index % std::size(kDocuments)].summary);
}

void AddDocument(HWND page) {
  const size_t index = static_cast<size_t>(g_nextDocument++) % std::size(kDocuments);
  const int tab = g_tabs->AddItem(kDocuments[index].name, nullptr);
  if (tab < 0) return;
  g_tabs->SetItemData(tab, static_cast<unsigned long>(index));
  g_tabs->SetItemToolTip(tab, kDocuments[index].name);
  g_tabs->SetCurSel(tab);
  ShowSelected(page);
}

// The strip's window: its own notifications and its tabs' close buttons
// come here.
LRESULT CALLBACK StripProc(HWND strip, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND page = ::GetParent(strip);
  switch (msg) {
    case SKM_TABSELCHANGE:
      ShowSelected(page);
      return 0;
    case SKM_EVENTITEM: {
      const auto* event = reinterpret_cast<const EventItemNotification*>(lParam);
      if (event && event->code == EVENT_CLICK && std::string(event->itemId) == "close" && g_tabs) {
        char name[128] = {};
        g_tabs->GetItemText(event->index, name, sizeof name);
        const int selected = g_tabs->GetCurSel();
        g_tabs->DeleteItem(event->index);
        if (selected == event->index && g_tabs->GetCount() > 0) {
          g_tabs->SetCurSel(std::min(event->index, g_tabs->GetCount() - 1));
        }
        ShowSelected(page);
        Status(page, std::string("Closed \"") + name + "\".");
      }
      return 1;
    }
  }
  return ::DefWindowProcA(strip, msg, wParam, lParam);
}

}  // namespace

void InitTabs(HWND page) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(page, GWLP_HINSTANCE));
  constexpr char kClass[] = "OrmelleGalleryTabStrip";
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = StripProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
  windowClass.lpszClassName = kClass;
  ::RegisterClassA(&windowClass);  // fails harmlessly when already registered
  RECT place{8, 68, 8 + 284, 68 + 24};
  ::MapDialogRect(page, &place);
  ::CreateWindowExA(
      0, kClass, "", WS_CHILD | WS_VISIBLE, place.left, place.top, place.right - place.left, 36,
      page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_DOCUMENTS)), instance, nullptr);
}

void FillTabs(HWND page) {
  // The strip is made once, with the first skin; later skins restyle it.
  if (g_tabs) return;
  g_tabs.reset(omTabControl::CreateTabWidget(::GetDlgItem(page, IDC_DOCUMENTS), "tabs.documents"));
  if (!g_tabs) return;
  g_tabs->SetDefaultItemSize(180, 36);
  g_tabs->SetTabInterval(4);
  for (int i = 0; i < 5; ++i) AddDocument(page);
  g_tabs->SetCurSel(0);
  ShowSelected(page);
  Status(page, "Five documents are open.");
}

bool TabsCommand(HWND page, int id) {
  if (id != IDC_NEW_TAB || !g_tabs) return false;
  AddDocument(page);
  Status(page, "Opened another document.");
  return true;
}

// --- Forms -------------------------------------------------------------------------

namespace {

struct Server {
  const char* host;
  const char* port;
  int protocol;  // in kProtocols
};
const char* const kProtocols[] = {"SFTP", "FTPS", "WebDAV", "SMB"};
constexpr Server kRecentServers[] = {
    {"files.example.org", "22", 0},    {"backup.example.net", "2222", 0},
    {"dav.example.com", "443", 2},     {"ftp.example.org", "990", 1},
    {"nas.home.example", "445", 3},    {"media.example.net", "22", 0},
    {"archive.example.com", "443", 2},
};
const char* const kMethods[] = {"Password", "Key file", "Agent", "Token"};

// The combo boxes paint their own text fields and lists; they take the
// skin's font and colours from the page, made again for every skin. Their
// choices are drawn by the page, so that the chosen one shows in the skin's
// colours rather than the system's.
FieldFont g_formsFont;
FieldColours g_formsFields;

void ShowServer(HWND page, const Server& server) {
  ::SetDlgItemTextA(page, IDC_HOST, server.host);
  ::SetDlgItemTextA(page, IDC_PORT, server.port);
  ::SendDlgItemMessageA(page, IDC_PROTOCOL, CB_SETCURSEL, server.protocol, 0);
}

bool IsChoiceList(UINT id) {
  return id == IDC_PROTOCOL || id == IDC_METHOD || id == IDC_RECENT;
}

// A choice of a combo box, in its list or in the field of a drop-down list.
void DrawChoice(const DRAWITEMSTRUCT& item) {
  const bool chosen = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  const COLORREF fill = SkinColor(chosen ? "accentSoft" : "btn");
  ::SetBkColor(dc, fill);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
  if (item.itemID == static_cast<UINT>(-1)) return;
  const auto length = ::SendMessageA(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
  if (length <= 0) return;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ::SendMessageA(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  const char* color = (item.itemState & ODS_DISABLED) ? "disabledText" : chosen ? "accent" : "text";
  ::SetTextColor(dc, SkinColor(color));
  ::SetBkMode(dc, TRANSPARENT);
  RECT place = item.rcItem;
  place.left += 4;
  ::DrawTextA(dc, text.c_str(), -1, &place,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT CALLBACK FormsProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (msg) {
    case WM_DRAWITEM:
      if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
          item && item->CtlType == ODT_COMBOBOX && IsChoiceList(item->CtlID)) {
        DrawChoice(*item);
        return TRUE;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (const LRESULT brush = g_formsFields.Answer(wParam)) return brush;
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_RECENT && HIWORD(wParam) == CBN_SELCHANGE) {
        const auto chosen = ::SendDlgItemMessageA(page, IDC_RECENT, CB_GETCURSEL, 0, 0);
        if (chosen >= 0 && chosen < static_cast<LRESULT>(std::size(kRecentServers))) {
          ShowServer(page, kRecentServers[chosen]);
          Status(page, std::string("Filled in from ") + kRecentServers[chosen].host + ".");
        }
      }
      break;
  }
  return ::DefSubclassProc(page, msg, wParam, lParam);
}

}  // namespace

void InitForms(HWND page) {
  HWND protocol = ::GetDlgItem(page, IDC_PROTOCOL);
  for (const char* name : kProtocols) {
    ::SendMessageA(protocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  HWND method = ::GetDlgItem(page, IDC_METHOD);
  for (const char* name : kMethods) {
    ::SendMessageA(method, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  ::SendMessageA(method, CB_SETCURSEL, 0, 0);
  HWND recent = ::GetDlgItem(page, IDC_RECENT);
  for (const Server& server : kRecentServers) {
    ::SendMessageA(recent, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(server.host));
  }
  ::SendMessageA(recent, CB_SETCURSEL, 0, 0);
  // The host stays empty, so that its hint shows.
  ::SetDlgItemTextA(page, IDC_PORT, "22");
  ::SendMessageA(protocol, CB_SETCURSEL, 0, 0);
  ::SetDlgItemTextA(page, IDC_FINGERPRINT, "SHA256:Jq7cW2x0vHbR4kLmN8pTe5uYs1dAfG3");
  ::SetDlgItemTextA(page, IDC_USER, "dana");
  ::SetDlgItemTextA(page, IDC_PASSWORD, "correct horse");
  ::SetDlgItemTextA(page, IDC_PROXY, "proxy.example.net:3128");
  ::SetDlgItemTextA(page, IDC_REMARKS,
                    "Nightly backup at 02:00.\r\nThe share is read-only on weekends; "
                    "ask Dana for write access.\r\nKeep the key file on the laptop only.");
  Status(page, "Pick a recent server or type a host.");
  ::SetWindowSubclass(page, FormsProc, kSubclass, 0);
}

void FillForms(HWND page) {
  g_formsFields.Renew();
  g_formsFont.GiveTo(page, {IDC_PROTOCOL, IDC_METHOD, IDC_RECENT});
  ::InvalidateRect(page, nullptr, TRUE);
}

bool FormsCommand(HWND page, int id) {
  switch (id) {
    case IDC_USE_PROXY: {
      const bool on = ::IsDlgButtonChecked(page, IDC_USE_PROXY) == BST_CHECKED;
      ::EnableWindow(::GetDlgItem(page, IDC_PROXY), on);
      Status(page, on ? "The connection goes through the proxy." : "No proxy.");
      return true;
    }
    case IDC_CONNECT: {
      char host[128] = {};
      char port[16] = {};
      char user[64] = {};
      ::GetDlgItemTextA(page, IDC_HOST, host, sizeof host);
      ::GetDlgItemTextA(page, IDC_PORT, port, sizeof port);
      ::GetDlgItemTextA(page, IDC_USER, user, sizeof user);
      const auto protocol = ::SendDlgItemMessageA(page, IDC_PROTOCOL, CB_GETCURSEL, 0, 0);
      if (!host[0]) {
        Status(page, "Type a host first.");
      } else {
        const char* scheme = protocol >= 0 && protocol < static_cast<LRESULT>(std::size(kProtocols))
                                 ? kProtocols[protocol]
                                 : "SFTP";
        Status(page, std::string("Connecting to ") + user + "@" + host + ":" + port + " by " +
                         scheme + "...");
      }
      return true;
    }
  }
  return false;
}
