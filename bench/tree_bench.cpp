// The tree widget: filling it against the system's tree view, and what a
// tree of 100,000 rows costs against one of 100 once scrolled to the end.
// The filling case also tells the memory an item takes.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench.h"

namespace ormelle::bench {
namespace {

// Also serves as the iteration count of the filling and sibling cases, and as the divisor that
// turns heap growth into bytes per item.
constexpr int kManyRows = 100000;
constexpr int kFewRows = 100;

// Rows of three display items: a band, a square and the item's text.
constexpr char kTheme[] = R"xml(<theme><manifest/><omwindow>
  <window name="treewidget">
    <property bkcolor="rgb(255,255,255)"/>
    <treectrlinfo>
      <drawitem id="default">
        <rect left="0" top="0" state="all" fillcolor="rgb(230,236,245)" bordercolor="rgb(230,236,245)"/>
        <rect left="4" top="6" width="10" height="10" state="all" fillcolor="rgb(40,90,160)"
              bordercolor="rgb(40,90,160)"/>
        <text id="default" left="20" top="0" height="23" content="" textcolor="rgb(20,20,20)"/>
      </drawitem>
    </treectrlinfo>
  </window>
</omwindow></theme>)xml";

// Set by LoadTreeSkin and removed by UnloadTreeSkin, so the two must run in pairs.
std::filesystem::path g_folder;

void LoadTreeSkin() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  // The name is fixed, so a folder left by a run that was cut short is taken over and its files
  // are overwritten; create_directories accepts a folder that exists.
  g_folder = std::filesystem::path(temp) / "ormelle-bench-tree";
  std::filesystem::create_directories(g_folder);
  // Each stream is a temporary that closes at the end of its statement, so both files are written
  // out before omLoadSkin reads the folder. A named stream could still hold buffered text at that
  // call.
  std::ofstream(g_folder / "skin.xml") << kTheme;
  std::ofstream(g_folder / "config.ini") << "[xmlindex]\r\ncount=1\r\n1=skin.xml\r\n";
  omLoadSkin(g_folder.string().c_str(), SKIN_FOLDER);
}

void UnloadTreeSkin() {
  // The skin is released before its folder goes. The error_code overload keeps a file that cannot
  // be deleted from throwing out of the tear-down.
  omExitSkin();
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

HWND MakeWindow(const char* className, int x = 0) {
  // The system's tree view class must keep its own procedure, so it is not registered here. The
  // comparison goes through std::string because comparing two char pointers would compare
  // addresses. For a class that an earlier call registered, RegisterClassA merely fails and the
  // window is made from the existing class.
  if (std::string(className) != WC_TREEVIEWA) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    ::RegisterClassA(&wc);
  }
  return ::CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, x, 0, 300, 400, nullptr,
                           nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

// A widget on a window of its own, with rows items.
struct Tree {
  HWND window = nullptr;
  std::unique_ptr<omTreeControl> control;

  // Side by side, so that the pointer over one is over that one.
  void Make(int rows, int x) {
    window = MakeWindow("OrmelleBenchTree", x);
    control.reset(omTreeControl::CreateTreeWidget(window, nullptr));
    // The rows go in under the lock; the scroll to the bottom and the first paint follow it, so
    // that a case starts with the end in view.
    control->LockUpdate(TRUE);
    for (int i = 0; i < rows; ++i) control->InsertItem("contact", nullptr, nullptr, TVI_LAST);
    control->LockUpdate(FALSE);
    ::SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
    ::UpdateWindow(window);
  }
  void Destroy() {
    // The control goes while its window still exists. The reset also leaves the pointer null, so
    // that Make can fill the same Tree for the next case.
    control.reset();
    ::DestroyWindow(window);
  }
};

Tree g_many, g_few;

// The skin must be loaded before the trees are made. The windows are 300 wide, so the second one
// at x = 320 leaves a gap of 20 pixels and neither covers the other.
void MakeBoth(int few) {
  LoadTreeSkin();
  g_many.Make(kManyRows, 0);
  g_few.Make(few, 320);
}

void DestroyBoth() {
  g_many.Destroy();
  g_few.Destroy();
  UnloadTreeSkin();
}

// --- Filling ---------------------------------------------------------------------

HWND g_widgetWindow = nullptr;
HWND g_systemTree = nullptr;
std::unique_ptr<omTreeControl> g_widget;

void FillWidget(int n) {
  g_widget->LockUpdate(TRUE);
  for (int i = 0; i < n; ++i) g_widget->InsertItem("contact", nullptr, nullptr, TVI_LAST);
  g_widget->LockUpdate(FALSE);
  // Clearing is part of the measured work, and it leaves the widget empty, so that the next call
  // starts from the same state.
  g_widget->DeleteAllItems();
}

void FillSystemTree(int n) {
  ::SendMessageA(g_systemTree, WM_SETREDRAW, FALSE, 0);
  // One structure is filled before the loop and sent n times, so that the loop costs the message
  // and the insertion, not the preparation.
  TVINSERTSTRUCTA insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>("contact");
  for (int i = 0; i < n; ++i) {
    ::SendMessageA(g_systemTree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  }
  ::SendMessageA(g_systemTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  ::SendMessageA(g_systemTree, WM_SETREDRAW, TRUE, 0);
}

size_t g_bytesPerItem = 0;

const BenchCase kFill{{
    .name = "insert 100000 items, then clear",
    .baselineName = "system tree view, no redraw",
    .run = FillWidget,
    .baseline = FillSystemTree,
    .iterations = kManyRows,
    .targetRatio = 0.5,
    .setUp =
        [] {
          LoadTreeSkin();
          g_widgetWindow = MakeWindow("OrmelleBenchTree");
          g_widget.reset(omTreeControl::CreateTreeWidget(g_widgetWindow, nullptr));
          g_systemTree = MakeWindow(WC_TREEVIEWA);
          // What an item of three display items takes, the first time.
          const size_t before = HeapBytesInUse();
          g_widget->LockUpdate(TRUE);
          for (int i = 0; i < kManyRows; ++i) {
            g_widget->InsertItem("contact", nullptr, nullptr, TVI_LAST);
          }
          g_widget->LockUpdate(FALSE);
          // Integer division drops the fraction: 25,050,000 bytes over 100,000 items give 250.
          // What the widget allocates for the list as a whole is shared out among the items too.
          g_bytesPerItem = (HeapBytesInUse() - before) / kManyRows;
          g_widget->DeleteAllItems();
        },
    .tearDown =
        [] {
          g_widget.reset();
          ::DestroyWindow(g_widgetWindow);
          ::DestroyWindow(g_systemTree);
          UnloadTreeSkin();
        },
    .note =
        [] { return std::to_string(g_bytesPerItem) + " bytes per item of three display items"; },
}};

// --- 100,000 rows against 100, at the end -------------------------------------------

void Repaint(const Tree& tree, int n) {
  for (int i = 0; i < n; ++i) {
    ::InvalidateRect(tree.window, nullptr, FALSE);
    ::UpdateWindow(tree.window);
  }
}

// Between two rows: the hot row changes with every move.
void MovePointer(const Tree& tree, int n) {
  // The height alternates between 100 and 130, so that no two moves in a row land on the same
  // spot.
  for (int i = 0; i < n; ++i) {
    ::SendMessageA(tree.window, WM_MOUSEMOVE, 0, MAKELPARAM(50, 100 + (i % 2) * 30));
  }
}

void HitTests(const Tree& tree, int n) {
  // Being volatile, the sink keeps the compiler from dropping results that nothing reads.
  volatile HTREEITEM sink = nullptr;
  // The height runs from 10 to 389 and starts over, which stays inside the window's 400 pixels.
  for (int i = 0; i < n; ++i) sink = tree.control->HitTest(50, 10 + i % 380);
  (void)sink;
}

void ItemRects(const Tree& tree, int n) {
  RECT rect{};
  // Looked up once, ahead of the loop, so that finding the last item is not counted with each
  // GetItemRect.
  HTREEITEM last = tree.control->GetChildItem(nullptr, tree.control->GetChildrenCount(nullptr) - 1);
  for (int i = 0; i < n; ++i) tree.control->GetItemRect(last, &rect);
}

// Every sibling once per pass: the 100,000 once, the 10,000 ten times. The
// smaller tree is still larger than the caches, so that the cost per
// sibling tells whether the walk is linear.
void WalkSiblings(const Tree& tree, int n) {
  const int rows = tree.control->GetChildrenCount(nullptr);
  volatile int seen = 0;
  // With n = 100,000 this is one pass over 100,000 rows or ten over 10,000. An n below the row
  // count would give no pass at all, so the case's iterations must not be smaller than the larger
  // tree.
  for (int pass = 0; pass < n / rows; ++pass) {
    for (HTREEITEM at = tree.control->GetRootItem(); at;
         at = tree.control->GetNextSiblingItem(at)) {
      seen = seen + 1;
    }
  }
}

const BenchCase kRepaint{{
    .name = "repaint, 100000 rows at the end",
    .baselineName = "100 rows at the end",
    .run = [](int n) { Repaint(g_many, n); },
    .baseline = [](int n) { Repaint(g_few, n); },
    .iterations = 100,
    .targetRatio = 2.0,
    .setUp = [] { MakeBoth(kFewRows); },
    .tearDown = DestroyBoth,
}};

const BenchCase kPointer{{
    .name = "pointer move, 100000 rows",
    .baselineName = "100 rows",
    .run = [](int n) { MovePointer(g_many, n); },
    .baseline = [](int n) { MovePointer(g_few, n); },
    .iterations = 2000,
    .targetRatio = 2.0,
    .setUp = [] { MakeBoth(kFewRows); },
    .tearDown = DestroyBoth,
}};

const BenchCase kHitTest{{
    .name = "HitTest, 100000 rows",
    .baselineName = "100 rows",
    .run = [](int n) { HitTests(g_many, n); },
    .baseline = [](int n) { HitTests(g_few, n); },
    .iterations = 20000,
    .targetRatio = 2.0,
    .setUp = [] { MakeBoth(kFewRows); },
    .tearDown = DestroyBoth,
}};

const BenchCase kItemRect{{
    .name = "GetItemRect, 100000 rows",
    .baselineName = "100 rows",
    .run = [](int n) { ItemRects(g_many, n); },
    .baseline = [](int n) { ItemRects(g_few, n); },
    .iterations = 20000,
    .targetRatio = 2.0,
    .setUp = [] { MakeBoth(kFewRows); },
    .tearDown = DestroyBoth,
}};

const BenchCase kSiblings{{
    .name = "next sibling, 100000 siblings",
    .baselineName = "10000 siblings",
    .run = [](int n) { WalkSiblings(g_many, n); },
    .baseline = [](int n) { WalkSiblings(g_few, n); },
    .iterations = kManyRows,
    .targetRatio = 2.0,
    .setUp = [] { MakeBoth(kManyRows / 10); },
    .tearDown = DestroyBoth,
}};

}  // namespace
}  // namespace ormelle::bench
