// The row skins with many rows: a list box, a four-column list view and a
// tree view of 50,000 rows, every row painted once, against the same with
// 100 rows; clearing, filling, and what a row that was never touched costs.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench.h"

namespace ormelle::bench {
namespace {

constexpr int kManyRows = 50000;
constexpr int kFewRows = 100;
constexpr int kColumns = 4;
// Must equal the itemheight in kTheme: page steps and pointer positions are computed from it for
// all three controls.
constexpr int kRowHeight = 16;
constexpr int kWidth = 320;
constexpr int kHeight = 400;

// A macro and not a constant, because only string literals can be joined with the raw pieces of
// kTheme. All three controls thus draw the same row.
#define ROW_TEMPLATE                                                                       \
  "<drawitem id=\"default\">"                                                              \
  "  <rect left=\"2\" top=\"2\" width=\"8\" height=\"8\" state=\"all\" "                   \
  "        fillcolor=\"rgb(40,90,160)\" bordercolor=\"rgb(40,90,160)\"/>"                  \
  "  <text left=\"14\" top=\"0\" state=\"all\" content=\"row\" textcolor=\"rgb(0,0,0)\"/>" \
  "</drawitem>"

// The list box states no item height, as its rows are measured through HostProc.
constexpr char kTheme[] = R"xml(<theme><manifest/><omwindow>
  <window name="listbox"><property bkcolor="rgb(255,255,255)"/>
    <listboxinfo drawover="true">)xml" ROW_TEMPLATE R"xml(</listboxinfo></window>
  <window name="listctrl"><property bkcolor="rgb(255,255,255)"/>
    <listctrlinfo itemheight="16" drawover="true">)xml" ROW_TEMPLATE R"xml(</listctrlinfo></window>
  <window name="treectrl"><property bkcolor="rgb(255,255,255)"/>
    <treectrlinfo itemheight="16">)xml" ROW_TEMPLATE R"xml(</treectrlinfo></window>
</omwindow></theme>)xml";

std::filesystem::path g_folder;
HWND g_host = nullptr;

// Owner-drawn controls ask their parent for the row height while they are being created, before
// any of them is skinned. The answer therefore has to come from the host, and it gives skinned and
// plain controls the same rows.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
    return TRUE;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void LoadListSkin() {
  g_folder = std::filesystem::temp_directory_path() / "ormelle-lists-bench";
  std::filesystem::create_directories(g_folder);
  // The stream is a temporary that closes at the end of the statement, so both files are complete
  // on disk when omLoadSkin reads them.
  std::ofstream(g_folder / "skin.xml") << kTheme;
  std::ofstream(g_folder / "config.ini") << "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n";
  omLoadSkin(g_folder.string().c_str(), SKIN_FOLDER);
  // This runs again for each case. From the second time on the class exists already, and the
  // window is made from the earlier registration.
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  // A system colour stands in for a brush when 1 is added to its index.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "OrmelleBenchListHost";
  ::RegisterClassA(&wc);
  // Room for four controls side by side: the last starts at 10 + 3 * 330 = 1000 and ends at 1320,
  // which is 4 * 320 + 40. The window has to be visible, or UpdateWindow on its children would
  // paint nothing.
  g_host = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 4 * kWidth + 40,
                             kHeight + 20, nullptr, nullptr, wc.hInstance, nullptr);
}

// The windows go before the skin they use, and the folder goes last. The error code keeps a file
// that cannot be removed from throwing.
void UnloadListSkin() {
  ::DestroyWindow(g_host);
  g_host = nullptr;
  omExitSkin();
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

// Empties the queue without waiting, so that messages left over from the set-up are not handled
// within a timed batch.
void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

// --- The three controls ------------------------------------------------------------

struct Kind {
  const char* className;
  DWORD style;
  int skinKind;
  // Expects an empty control: the list view fill addresses its rows by index from 0.
  std::function<void(HWND, int rows)> fill;
  std::function<void(HWND)> clear;
  // Brings every row into view once, painting it, and ends on the last page.
  std::function<void(HWND)> paintAll;
  // Every row's key for the row exports.
  std::function<std::vector<int>(HWND)> rowKeys;
};

// The list box and the list view address rows by position, so their keys are 0 to rows - 1; no
// rows give an empty vector.
std::vector<int> Indexes(int rows) {
  std::vector<int> keys(static_cast<size_t>(rows));
  for (int row = 0; row < rows; ++row) keys[static_cast<size_t>(row)] = row;
  return keys;
}

// The slot sets the horizontal place: slot 2 starts at 10 + 2 * 330 = 670. g_host must exist
// already, as it becomes the parent.
HWND MakeControl(const Kind& kind, int slot) {
  HWND control =
      ::CreateWindowExA(WS_EX_CLIENTEDGE, kind.className, "",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind.style, 10 + slot * (kWidth + 10),
                        10, kWidth, kHeight, g_host, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  // Compared as text through std::string; two char pointers would compare their addresses.
  if (kind.className == std::string(WC_LISTVIEWA)) {
    // The columns must exist before FillListView sets the texts of cells 1 to 3.
    for (int column = 0; column < kColumns; ++column) {
      LVCOLUMNA format{};
      format.mask = LVCF_WIDTH | LVCF_TEXT;
      // 320 / 4 - 4 = 76, so the four columns take 304 of the 320 pixels.
      format.cx = kWidth / kColumns - 4;
      // The structure wants a pointer to writable text, so a literal will not do.
      char title[] = "Column";
      format.pszText = title;
      ::SendMessageA(control, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&format));
    }
  }
  return control;
}

// Redrawing is off during the loop, so that the fill is not mixed with painting; the rows are
// painted later through paintAll.
void FillListBox(HWND list, int rows) {
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (int row = 0; row < rows; ++row) {
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a list box row"));
  }
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

void FillListView(HWND list, int rows) {
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  char text[] = "a cell";
  for (int row = 0; row < rows; ++row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text;
    ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The insert has set cell 0, and the other cells need a message each. 50,000 rows make 200,000
    // cells.
    for (item.iSubItem = 1; item.iSubItem < kColumns; ++item.iSubItem) {
      ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
  }
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

void FillTree(HWND tree, int rows) {
  ::SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  char text[] = "a tree node";
  for (int row = 0; row < rows; ++row) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = TVI_ROOT;
    // Appending at the root keeps the tree flat and in order, so that a walk over siblings from
    // the first item meets each row.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  }
  ::SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
}

// 400 / 16 - 2 = 23 rows. The two taken off leave room for the border and the list view's header,
// so that successive pages overlap and skip no row.
constexpr int kPage = kHeight / kRowHeight - 2;

const Kind kListBox{
    "listbox",
    LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
    SK_LISTBOX,
    FillListBox,
    [](HWND list) { ::SendMessageA(list, LB_RESETCONTENT, 0, 0); },
    [](HWND list) {
      const int rows = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
      // Each page is painted at once by UpdateWindow. Without it the scrolls would add up to one
      // paint of the last page, and rows in between would never be drawn.
      for (int top = 0; top < rows; top += kPage) {
        ::SendMessageA(list, LB_SETTOPINDEX, top, 0);
        ::UpdateWindow(list);
      }
    },
    [](HWND list) { return Indexes(static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0))); },
};

const Kind kListView{
    WC_LISTVIEWA,
    LVS_REPORT | LVS_OWNERDRAWFIXED,
    SK_LISTCTRL,
    FillListView,
    [](HWND list) { ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); },
    [](HWND list) {
      const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
      // Scrolling down brings a row in at the lower edge, so each step shows the rows up to it.
      // The last step for 50,000 rows is row 49,979, and the call after the loop is needed to
      // reach 49,999.
      for (int row = 0; row < rows; row += kPage) {
        ::SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
        ::UpdateWindow(list);
      }
      ::SendMessageA(list, LVM_ENSUREVISIBLE, rows - 1, FALSE);
      ::UpdateWindow(list);
    },
    [](HWND list) {
      return Indexes(static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)));
    },
};

const Kind kTreeView{
    WC_TREEVIEWA,
    TVS_HASBUTTONS | TVS_HASLINES,
    SK_TREECTRL,
    FillTree,
    [](HWND tree) { ::SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); },
    [](HWND tree) {
      // A tree scrolls by item handle, not by row number, so the siblings are walked from the
      // first root item until there is none left.
      HTREEITEM item =
          reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
      for (int row = 0; item; ++row) {
        // Rows 0, 23, 46 and so on become the first visible one; the rows between are painted
        // along with them.
        if (row % kPage == 0) {
          ::SendMessageA(tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item));
          ::UpdateWindow(tree);
        }
        item = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
      }
    },
    [](HWND tree) {
      // Handles change with each fill, so these keys hold only until the tree is cleared.
      std::vector<int> keys;
      for (LRESULT item = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
           item = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, item)) {
        keys.push_back(static_cast<int>(item));
      }
      return keys;
    },
};

// --- The skin's share at 50,000 rows against 100 -----------------------------------
//
// The controls' own cost may grow with their rows; what is compared is what
// the skin adds. Each side also pays the plain control of the other size,
// with the factor 1.5 on the side of 100 rows, so that the ratio stays under
// 1 exactly when the skin's share at 50,000 rows is at most 1.5 times its
// share at 100:  skinned(50k) + 1.5 plain(100) <= 1.5 skinned(100) + plain(50k).

struct Lists {
  HWND skinnedMany = nullptr, plainMany = nullptr, skinnedFew = nullptr, plainFew = nullptr;
};

// Filled by SetUpLists and read by the timed closures of ShareCase, which are created long before
// there are any windows. One case at a time may use it.
Lists g_lists;

void SetUpLists(const Kind& kind) {
  LoadListSkin();
  g_lists.skinnedMany = MakeControl(kind, 0);
  g_lists.plainMany = MakeControl(kind, 1);
  g_lists.skinnedFew = MakeControl(kind, 2);
  g_lists.plainFew = MakeControl(kind, 3);
  // Skinned while still empty, so that the skin is in place for each row added.
  omSkinWindow(g_lists.skinnedMany, kind.skinKind, nullptr, FALSE);
  omSkinWindow(g_lists.skinnedFew, kind.skinKind, nullptr, FALSE);
  for (HWND control : {g_lists.skinnedMany, g_lists.plainMany}) kind.fill(control, kManyRows);
  for (HWND control : {g_lists.skinnedFew, g_lists.plainFew}) kind.fill(control, kFewRows);
  // Painting each row once before the timing moves first-time costs out of it and leaves all four
  // controls on their last page, where the timed operations work.
  for (HWND control :
       {g_lists.skinnedMany, g_lists.plainMany, g_lists.skinnedFew, g_lists.plainFew}) {
    kind.paintAll(control);
  }
  Pump();
}

// Controls first, then their host and the skin. The handles are cleared so that none outlives its
// window.
void TearDownLists() {
  for (HWND control :
       {g_lists.skinnedMany, g_lists.plainMany, g_lists.skinnedFew, g_lists.plainFew}) {
    ::DestroyWindow(control);
  }
  g_lists = {};
  UnloadListSkin();
}

// Invalidating only marks the area. UpdateWindow makes the control paint within the call, so the
// cost falls inside the timed batch, once per iteration.
void RepaintPage(HWND control, int iterations) {
  for (int i = 0; i < iterations; ++i) {
    ::InvalidateRect(control, nullptr, FALSE);
    ::UpdateWindow(control);
  }
}

// The pointer moves between two rows of the last page, so that the hot row
// changes and both rows are painted again.
int HotRowTop(int i) {
  // Even steps give row 5 at y = 80, odd ones row 3 at y = 48, so that no two steps in a row hit
  // the same one.
  return kRowHeight * (i % 2 ? 3 : 5);
}

// The message is sent directly and the real pointer stays out of it. Step 0 points at y = 80 + 8,
// the middle of row 5.
void MovePointer(HWND control, int iterations) {
  for (int i = 0; i < iterations; ++i) {
    ::SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(kWidth / 3, HotRowTop(i) + kRowHeight / 2));
    ::UpdateWindow(control);
  }
}

// What the control itself spends when a move's two rows are painted again.
void RepaintHotRows(HWND control, int iterations) {
  // Invalidates what a move changes: in step 0 the row left is 48 to 64 and the row entered 80 to
  // 96.
  for (int i = 0; i < iterations; ++i) {
    const RECT leaving{0, HotRowTop(i + 1), kWidth, HotRowTop(i + 1) + kRowHeight};
    const RECT entering{0, HotRowTop(i), kWidth, HotRowTop(i) + kRowHeight};
    ::InvalidateRect(control, &leaving, FALSE);
    ::InvalidateRect(control, &entering, FALSE);
    ::UpdateWindow(control);
  }
}

using Operation = void (*)(HWND, int);

// The median of seven rounds, divided by the operations in a round. 20,000 ticks at 10,000,000 a
// second for 20 operations are 100 us each.
double MicrosecondsPerOperation(Operation operation, HWND control, int iterations) {
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int round = 0; round < 7; ++round) {
    ::QueryPerformanceCounter(&start);
    operation(control, iterations);
    ::QueryPerformanceCounter(&end);
    times.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
                    static_cast<double>(frequency.QuadPart) / iterations);
  }
  std::sort(times.begin(), times.end());
  // Index 3 of the seven sorted times.
  return times[times.size() / 2];
}

// The two shares themselves, for the reader of the table; for a pointer
// move also what the unskinned control spends repainting the two rows.
std::string Shares(Operation operation, int iterations) {
  // The share is the skinned control's time less that of the plain one with as many rows. It is
  // measured anew here, so the four controls must still exist.
  const double many = MicrosecondsPerOperation(operation, g_lists.skinnedMany, iterations) -
                      MicrosecondsPerOperation(operation, g_lists.plainMany, iterations);
  const double few = MicrosecondsPerOperation(operation, g_lists.skinnedFew, iterations) -
                     MicrosecondsPerOperation(operation, g_lists.plainFew, iterations);
  char text[256];
  int length = std::snprintf(text, sizeof(text),
                             "the skin's share: %.1f us at 50,000 rows, %.1f us at 100", many, few);
  // Below zero the skinned control was the faster; a quotient means nothing.
  if (many > 0 && few > 0) {
    // Appended at the length written so far, over the terminating zero.
    length += std::snprintf(text + length, sizeof(text) - static_cast<size_t>(length), " (%.2f x)",
                            many / few);
  }
  // Only the pointer move has a counterpart without the skin to report.
  if (operation == MovePointer) {
    std::snprintf(text + length, sizeof(text) - static_cast<size_t>(length),
                  "; the plain control repainting those two rows: %.1f us at 50,000, %.1f us "
                  "at 100",
                  MicrosecondsPerOperation(RepaintHotRows, g_lists.plainMany, iterations),
                  MicrosecondsPerOperation(RepaintHotRows, g_lists.plainFew, iterations));
  }
  return text;
}

Case ShareCase(const std::string& name, const Kind& kind, Operation operation, int iterations) {
  // The closures keep this address and use it when the case is set up, so kind must be an object
  // that lasts as long as the program, as the three constants above do.
  const Kind* shown = &kind;
  return {
      .name = name,
      .baselineName = "1.5 x its share at 100 rows",
      .run =
          [operation](int n) {
            // For n = 20 this is 20 operations skinned and 30 plain, against 30 and 20 in the
            // baseline. Take 20 us skinned and 8 plain at 50,000 rows, 15 and 5 at 100: per n that
            // is 20 + 7.5 = 27.5 against 22.5 + 8 = 30.5, a ratio of 0.90, and the shares are 12
            // and 10. An odd n would round the factor 1.5 down.
            operation(g_lists.skinnedMany, n);
            operation(g_lists.plainFew, n * 3 / 2);
          },
      .baseline =
          [operation](int n) {
            operation(g_lists.skinnedFew, n * 3 / 2);
            operation(g_lists.plainMany, n);
          },
      .iterations = iterations,
      .targetRatio = 1.0,
      .setUp = [shown] { SetUpLists(*shown); },
      .tearDown = TearDownLists,
      .note = [operation, iterations] { return Shares(operation, iterations); },
  };
}

// The iteration counts here and below are even, so that n * 3 / 2 is exact.
const BenchCase kListBoxRepaint{
    ShareCase("list box 50k rows, last page", kListBox, RepaintPage, 20)};
// 40 moves go 20 times to each of the two rows.
const BenchCase kListBoxMove{
    ShareCase("list box 50k rows, pointer move", kListBox, MovePointer, 40)};
const BenchCase kListViewRepaint{
    ShareCase("list view 50k x 4, last page", kListView, RepaintPage, 20)};
const BenchCase kListViewMove{
    ShareCase("list view 50k x 4, pointer move", kListView, MovePointer, 40)};
const BenchCase kTreeRepaint{ShareCase("tree 50k rows, last page", kTreeView, RepaintPage, 20)};
const BenchCase kTreeMove{ShareCase("tree 50k rows, pointer move", kTreeView, MovePointer, 40)};

// --- Clearing ------------------------------------------------------------------------
//
// Rows are filled, each addressed so that it has its own copy, and cleared:
// 50,000 rows at once against 50 times 1,000. Filling and addressing are
// linear; a clear that is not would show.

HWND g_clearMany = nullptr;
// Gets 1,000 rows at a time, and is emptied before the next thousand.
HWND g_clearFew = nullptr;

void FillAddressClear(const Kind& kind, HWND control, int rows, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    kind.fill(control, rows);
    // The keys are read after each fill, since a tree's new items have new handles. Setting the
    // style of a row to the template it already shows is enough to address it.
    for (int key : kind.rowKeys(control)) omSetItemStyle(control, key, 0, "default", FALSE);
    kind.clear(control);
  }
}

// Both sides handle 50,000 rows in all. A clear whose cost grew with the square of the rows would
// take 50,000 squared steps against 50 times 1,000 squared, which is 50 times as many and far over
// the limit of 1.5.
Case ClearCase(const std::string& name, const Kind& kind) {
  const Kind* shown = &kind;
  return {
      .name = name,
      .baselineName = "50 x with 1,000 rows",
      .run = [shown](int) { FillAddressClear(*shown, g_clearMany, kManyRows, 1); },
      .baseline = [shown](int) { FillAddressClear(*shown, g_clearFew, 1000, 50); },
      .iterations = 1,
      .targetRatio = 1.5,
      .setUp =
          [shown] {
            // Makes the host window too, so it has to come before the controls.
            LoadListSkin();
            g_clearMany = MakeControl(*shown, 0);
            g_clearFew = MakeControl(*shown, 1);
            // Both sides are skinned, so the ratio shows how the cost grows and not what the skin
            // costs.
            omSkinWindow(g_clearMany, shown->skinKind, nullptr, FALSE);
            omSkinWindow(g_clearFew, shown->skinKind, nullptr, FALSE);
            Pump();
          },
      .tearDown =
          [] {
            ::DestroyWindow(g_clearMany);
            ::DestroyWindow(g_clearFew);
            // Destroys the host and ends the skin, so the controls go before it.
            UnloadListSkin();
          },
      .repetitions = 5,
  };
}

const BenchCase kListBoxClear{ClearCase("list box: fill, address, clear 50k", kListBox)};
const BenchCase kListViewClear{ClearCase("list view: fill, address, clear 50k", kListView)};
const BenchCase kTreeClear{ClearCase("tree: fill, address, clear 50k", kTreeView)};

// --- Filling a list view, and what an untouched cell costs ---------------------------

HWND g_fillSkinned = nullptr;
HWND g_fillPlain = nullptr;

// Makes two equal and empty list views, of which only the first is skinned. The fill case and the
// memory case both start from this state.
void SetUpFill() {
  LoadListSkin();
  g_fillSkinned = MakeControl(kListView, 0);
  g_fillPlain = MakeControl(kListView, 1);
  omSkinWindow(g_fillSkinned, SK_LISTCTRL, nullptr, FALSE);
  Pump();
}

void TearDownFill() {
  ::DestroyWindow(g_fillSkinned);
  ::DestroyWindow(g_fillPlain);
  UnloadListSkin();
}

// The clearing is part of the timed work and leaves the list empty for the next round.
void FillAndClear(HWND list) {
  FillListView(list, kManyRows);
  ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
}

// With the skin, filling and clearing may take half as long again as without it.
const BenchCase kListViewFill{{
    .name = "fill skinned list view 50k x 4",
    .baselineName = "the same unskinned",
    .run = [](int) { FillAndClear(g_fillSkinned); },
    .baseline = [](int) { FillAndClear(g_fillPlain); },
    .iterations = 1,
    .targetRatio = 1.5,
    .setUp = SetUpFill,
    .tearDown = TearDownFill,
    .repetitions = 5,
}};

// The heap bytes that 50,000 new rows of four cells take in the skinned
// list view, over those they take in the unskinned one, per cell.
std::pair<double, double> UntouchedCellBytes() {
  // Three readings enclose the two fills, so each difference belongs to one list. Nothing is
  // cleared in between, as freed blocks would falsify the second difference. The rows are neither
  // painted nor addressed here.
  const size_t before = HeapBytesInUse();
  FillListView(g_fillPlain, kManyRows);
  const size_t plain = HeapBytesInUse();
  FillListView(g_fillSkinned, kManyRows);
  const size_t skinned = HeapBytesInUse();
  // What the skinned list took beyond the plain one, spread over 200,000 cells: 1,600,000 bytes
  // more would be 8 bytes a cell, just the size of a pointer in a 64-bit process.
  const double perCell =
      (static_cast<double>(skinned - plain) - static_cast<double>(plain - before)) /
      (kManyRows * kColumns);
  // The case's figure comes first and its baseline second.
  return {perCell, static_cast<double>(sizeof(void*))};
}

// With a ratio of 1.0 the skin may keep at most one pointer for a cell that nobody has touched.
const BenchCase kUntouchedCell{{
    .name = "memory per untouched cell",
    .baselineName = "one pointer",
    .iterations = 1,
    .targetRatio = 1.0,
    .setUp = SetUpFill,
    .tearDown = TearDownFill,
    .measure = UntouchedCellBytes,
    .unit = "B",
}};

}  // namespace
}  // namespace ormelle::bench
