// Controls as dialogs that were not made for the skin hold them: statics of
// every type, simple combo boxes, narrow edits and trees that come and go.
// A skinned control must go on showing and doing what it does unskinned.
#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <utility>

#include "platform/checked_heap.h"
#include "skin_fixture.h"

namespace ormelle::test {
namespace {

constexpr char kTreeWindows[] =
    "<window name=\"dialog\"><property bkcolor=\"rgb(0,0,255)\"/></window>"
    "<window name=\"treectrl\"><property bkcolor=\"rgb(0,0,255)\"/>"
    "  <treectrlinfo itemheight=\"16\"><drawitem id=\"default\">"
    "    <rect left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\" "
    "          fillcolor=\"rgb(0,255,0)\" bordercolor=\"rgb(0,255,0)\"/>"
    "    <text left=\"12\" top=\"0\" content=\"#default\" textcolor=\"rgb(255,255,255)\"/>"
    "  </drawitem></treectrlinfo></window>";

class DialogControlsTest : public SkinTest {
 protected:
  void SetUp() override {
    // The tree class makes the objects it keeps for every tree on its first
    // use: an unskinned tree, painted and destroyed before counting.
    static bool warm = false;
    if (!std::exchange(warm, true)) {
      HWND frame = ::CreateWindowExA(0, "static", "", WS_POPUP | WS_VISIBLE, kBesideOrigin.x,
                                     kBesideOrigin.y, 80, 80, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
      HWND tree = ::CreateWindowExA(0, WC_TREEVIEWA, "",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS, 0, 0, 60,
                                    40, frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
      HTREEITEM node = InsertNode(tree, TVI_ROOT, "warm");
      for (int i = 0; i < 8; ++i) InsertNode(tree, node, "warm");
      ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
      ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
      ::UpdateWindow(frame);
      ::SendMessageA(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
      ::UpdateWindow(frame);
      ::DestroyWindow(frame);
      PumpMessages();
    }
    SkinTest::SetUp();
  }
  static HTREEITEM InsertNode(HWND tree, HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA request{};
    request.hParent = parent;
    request.hInsertAfter = TVI_LAST;
    request.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    request.item.pszText = const_cast<char*>(text);
    request.item.cChildren = 1;
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&request)));
  }
};

// A folder browser opened and closed again and again: a frame skinned with
// its children, a tree whose rows were painted, expanded and scrolled.
TEST_F(DialogControlsTest, ATreeOpenedAndClosedManyTimesGivesBackWhatItTook) {
  // The first skinned frame leaves objects of the system's behind; the
  // cycles are counted on their own below.
  allowedGdiGrowth = 3;
  LoadTheme(kTreeWindows);
  // The parent frees what it keeps for each item when the tree tells it the
  // item is gone; the skin must not take that notification for itself.
  int inserted = 0;
  int deleted = 0;
  onEvent = [&](const HostEvent& event) {
    if (event.msg == WM_NOTIFY && (event.code == TVN_DELETEITEMA || event.code == TVN_DELETEITEMW)) {
      ++deleted;
    }
  };
  auto cycle = [&] {
    HWND host = CreateHost(240, 200);
    HWND tree = CreateChild(host, WC_TREEVIEWA,
                            WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            {4, 4, 230, 190});
    HTREEITEM first = nullptr;
    for (int i = 0; i < 12; ++i) {
      HTREEITEM node = InsertNode(tree, TVI_ROOT, "Folder");
      if (!first) first = node;
      for (int j = 0; j < 3; ++j) InsertNode(tree, node, "Inner folder");
      inserted += 4;
    }
    ASSERT_EQ(omSkinWindow(host, SK_DIALOG, nullptr, TRUE), 1);
    ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first));
    ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    ::UpdateWindow(host);
    ::SendMessageA(tree, WM_VSCROLL, SB_PAGEDOWN, 0);
    ::UpdateWindow(tree);
    PumpMessages();
    ::DestroyWindow(host);
    PumpMessages();
    events.clear();
    windows_.clear();
  };
  cycle();
  cycle();
  const om::CheckedHeapUsage before = om::CurrentCheckedHeapUsage();
  const int objects = CountGdiObjects();
  constexpr int kCycles = 40;
  for (int i = 0; i < kCycles; ++i) cycle();
  const om::CheckedHeapUsage after = om::CurrentCheckedHeapUsage();
  EXPECT_EQ(CountGdiObjects(), objects);
  EXPECT_EQ(after.blocks, before.blocks) << (after.blocks - before.blocks) / kCycles
                                         << " blocks a cycle";
  EXPECT_EQ(after.bytes, before.bytes);
  EXPECT_EQ(deleted, inserted);
}

}  // namespace
}  // namespace ormelle::test
