/*
 * Builds the data that scroll-bar tests run on: a bitmap whose cells each have their own colour, a
 * skin folder whose XML refers to that bitmap, and controls filled with enough rows to scroll.
 * WriteScrollSkin writes the bitmap through WriteGridPicture, then the theme and its index, and
 * LoadSkinFolder hands the finished folder to the engine. A global test environment takes the same
 * path once before the tests, first with the system's bars and then with skinned ones.
 */
#include "scroll_picture.h"

#include <commctrl.h>
#include <ormelle.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host_files.h"

namespace ormelle::test {

namespace {

// The first system scroll bars, scroll-bar controls, list box, list view,
// tree view and rich edit of a process make GDI objects that the system keeps; making them before
// the tests keeps them out of the tests' leak counts.
class WarmUp : public ::testing::Environment {
 public:
  // msftedit.dll has to be loaded first because it registers the RICHEDIT50W class that is created
  // further down.
  void SetUp() override {
    ::LoadLibraryA("msftedit.dll");
    HWND frame = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                   0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 0};
    ::SetScrollInfo(frame, SB_VERT, &info, TRUE);
    ::CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 20, 150, frame,
                      nullptr, nullptr, nullptr);
    ::CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 20, 0, 150, 20, frame,
                      nullptr, nullptr, nullptr);
    // Fifty lines are far more than a 100-pixel-high edit can show, so its vertical bar gets a
    // real range and a thumb to paint.
    std::string lines;
    for (int line = 0; line < 50; ++line) lines += "line\r\n";
    HWND edit = ::CreateWindowExA(WS_EX_CLIENTEDGE, "RICHEDIT50W", lines.c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 20, 30, 150,
                                  100, frame, nullptr, nullptr, nullptr);
    ::SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
    HWND list = ::CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 20, 140,
                                  150, 50, frame, nullptr, nullptr, nullptr);
    for (int row = 0; row < 10; ++row) {
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    }
    HWND view = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT, 20, 30, 150, 60,
                                  frame, nullptr, nullptr, nullptr);
    FillRows(view, 20);
    HWND tree =
        ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                          20, 100, 150, 60, frame, nullptr, nullptr, nullptr);
    FillRows(tree, 20);
    ::SetFocus(edit);
    ::SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ::RedrawWindow(frame, nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    // The same once skinned, bars drawn by the engine.
    TempFolder folder;
    WriteScrollSkin(folder);
    if (LoadSkinFolder(folder)) {
      omSkinWindow(edit, SK_SCROLLWINDOW, nullptr, FALSE);
      omSkinWindow(list, SK_LISTBOX, "scrolllist", FALSE);
      ::SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
      ::RedrawWindow(frame, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      PumpMessages();
      ::DestroyWindow(frame);
      // The skin is released only after the frame, and with it the skinned children, has been
      // destroyed.
      omExitSkin();
    }
    ::DestroyWindow(frame);
    PumpMessages();
  }
};

// The initializer runs before main, so the environment is registered by the time the tests start.
// googletest takes ownership of the object and deletes it, so nothing here may.
const auto* const g_warmUp = ::testing::AddGlobalTestEnvironment(new WarmUp);

}  // namespace

void WriteGridPicture(const TempFolder& folder, const std::string& name, int cell, int tint) {
  // Eleven rows are drawn although PictureRow names ten. CellColor still fits a byte for the last
  // one: 20 * 10 + 10 = 210.
  constexpr int kColumns = 4, kRows = 11;
  const int width = kColumns * cell + (kColumns - 1) * kInterval;
  const int height = kRows * cell + (kRows - 1) * kInterval;
  // Bitmap rows are padded to a multiple of four bytes. With cells of 16 the width is 4 * 16 + 3 *
  // 2 = 70 pixels, so 210 bytes of colour become a stride of 212.
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t pixelBytes = static_cast<uint32_t>(stride * height);
  // 54 is the 14-byte file header plus the 40-byte info header. The zero fill also supplies the
  // header fields not set below, among them compression (none), and the row padding.
  std::vector<uint8_t> bytes(54 + pixelBytes, 0);
  // Stores the value low byte first, as the format requires, and byte by byte because fields such
  // as the one at offset 2 are not aligned for a 32-bit write.
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  // A positive height marks the rows as stored bottom-up, which the pixel loop relies on.
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, pixelBytes);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A cell and the gap after it form one step. With cells of 16 the step is 18: x = 15 is the
      // last pixel of column 0, 16 and 17 are gap, and 18 starts column 1.
      const int row = y / (cell + kInterval), column = x / (cell + kInterval);
      const bool gap = y % (cell + kInterval) >= cell || x % (cell + kInterval) >= cell;
      const COLORREF color = gap ? RGB(0, 0, 0) : CellColor(row, column, tint);
      // Bottom-up rows, blue first.
      uint8_t* pixel = &bytes[54 + static_cast<size_t>((height - 1 - y) * stride + x * 3)];
      pixel[0] = GetBValue(color);
      pixel[1] = GetGValue(color);
      pixel[2] = GetRValue(color);
    }
  }
  WriteFileBytes((folder.path() / name).string(), bytes);
}

// Picks the insert message by window class. Any class not recognised is treated as an edit and
// gets its lines at the current selection.
void FillRows(HWND window, int rows) {
  char className[64] = {};
  ::GetClassNameA(window, className, sizeof className);
  const std::string kind = className;
  char text[] = "row";
  // A report view shows no items without a column; a width of 0 for column 0 is taken to mean
  // there is none.
  if (kind == WC_LISTVIEWA && !::SendMessageA(window, LVM_GETCOLUMNWIDTH, 0, 0)) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 150;
    ::SendMessageA(window, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  }
  for (int row = 0; row < rows; ++row) {
    if (kind == WC_LISTVIEWA) {
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = text;
      ::SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    } else if (kind == WC_TREEVIEWA) {
      TVINSERTSTRUCTA insert{};
      insert.hParent = TVI_ROOT;
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT;
      insert.item.pszText = text;
      ::SendMessageA(window, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
    } else if (_stricmp(className, "listbox") == 0) {
      ::SendMessageA(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    } else {
      ::SendMessageA(window, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("line\r\n"));
    }
  }
}

void WriteScrollSkin(const TempFolder& folder, int cell, int tint, bool withGrid,
                     std::string_view moreWindows) {
  WriteGridPicture(folder, "grid.bmp", cell, tint);
  // The interval written here must equal kInterval, which spaces the cells in the bitmap;
  // otherwise the engine would cut its cells from the wrong places.
  const std::string grid = withGrid
                               ? "<scrollinfo width=\"" + std::to_string(cell) + "\" height=\"" +
                                     std::to_string(cell) + "\" interval=\"2\" splitwidth=\"3\"/>"
                               : "";
  const std::string windows = R"xml(
    <window name="scrollbar">)xml" +
                              grid + R"xml(
      <image id="scrollbar.bk.pic" picfile="grid" left="0" top="0" width="1" height="1"/>
    </window>
    <window name="scrollwindow">
      <property bkcolor="rgb(0,0,160)" scrollbar="scrollbar"/>
      <rect id="scrollwindow.border" left="0" top="0" bordercolor="rgb(255,0,255)"
            fillcolor="rgb(255,0,255)"/>
    </window>
    <window name="scrolllist">
      <property scrollbar="scrollbar"/>
    </window>
    <window name="scrolldialog">
      <property bkcolor="rgb(0,0,160)" scrollbar="scrollbar"/>
      <rect left="0" top="0" state="over|down" fillcolor="rgb(250,250,0)"
            bordercolor="rgb(250,250,0)"/>
    </window>)xml" + std::string(moreWindows);
  // The image id "grid" links the picfile attribute above to grid.bmp.
  folder.Write("skin.xml",
               Theme(windows, R"xml(<omimage><image id="grid" value="grid.bmp"/></omimage>)xml"));
  folder.Write("config.ini", "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n");
}

bool MovePointerUntil(HWND hwnd, int x, int y, const std::function<bool()>& seen) {
  RECT rect{};
  ::GetWindowRect(hwnd, &rect);
  // The offset is from the window's outer corner, not its client area, so points on the frame and
  // on the scroll bars can be reached.
  return MovePointer({rect.left + x, rect.top + y}, seen);
}

bool LoadSkinFolder(const TempFolder& folder) {
  return omLoadSkin(folder.str().c_str(), SKIN_FOLDER) == 1;
}

}  // namespace ormelle::test
