/*
 * Builds a theme whose rows can be read back by pixel colour, and opens a parent and a child
 * window of one recording class, the child becoming the tree widget. SetUp publishes the running
 * test in a static pointer, through which the window procedure finds the fixture. That procedure
 * stores selected messages in received and then calls onMessage, where a test can act in the
 * middle of a notification. A test loads the skin first, then creates the tree, then adds rows.
 */
#include "tree_fixture.h"

#include <windowsx.h>

#include "scroll_picture.h"

namespace ormelle::test {
namespace {

constexpr char kRecordingClass[] = "OrmelleTreeTestWindow";

// Writes the colour in the theme's decimal form, not in hexadecimal: RGB(0, 128, 0) becomes
// "rgb(0,128,0)".
std::string Hex(COLORREF color) {
  return "rgb(" + std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
         std::to_string(GetBValue(color)) + ")";
}

// Fill and border share one colour, so a sample on the edge reads the same as one inside.
std::string Rect(const std::string& attributes, COLORREF color) {
  return "<rect " + attributes + " fillcolor=\"" + Hex(color) + "\" bordercolor=\"" + Hex(color) +
         "\"/>";
}

// Rows: a band in the colour of their state, a square telling the template
// at (2, 2), the expand or collapse icon at (10, 1), the text from x 20 and a
// red button (an event item with a tooltip) at (150, 2).
std::string TreeWindows(COLORREF mark) {
  // Both icons cover the same square, so one sample point tells which of them is drawn, if either.
  const std::string icons =
      Rect("id=\"expandicon\" left=\"10\" top=\"1\" width=\"4\" height=\"4\" state=\"disable\"",
           kExpandIcon) +
      Rect("id=\"collapseicon\" left=\"10\" top=\"1\" width=\"4\" height=\"4\" state=\"disable\"",
           kCollapseIcon);
  // The text ends at x 140 and the button starts at 150. The gap between them shows the plain
  // band, which tests sample at x 145.
  const std::string text =
      "<text id=\"default\" left=\"20\" top=\"3\" width=\"120\" height=\"16\" content=\"\" "
      "state=\"all\" textcolor=\"rgb(255,255,255)\"/>";
  const std::string button =
      "<eventitem id=\"button\" left=\"150\" top=\"2\" width=\"10\" height=\"10\" state=\"all\" "
      "tooltips=\"Press it\">" +
      Rect("left=\"0\" top=\"0\" state=\"all\"", kButton) + "</eventitem>";
  // Only the "default" template uses mark; "other" keeps its own colour, so loading with another
  // mark changes just the one.
  const std::string templates =
      "<drawitem id=\"default\">" +
      Rect("id=\"mark\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\"", mark) +
      icons + text + button + "</drawitem>" + "<drawitem id=\"other\">" +
      Rect("id=\"mark\" left=\"2\" top=\"2\" width=\"6\" height=\"6\" state=\"all\"", kOtherMark) +
      icons + text + "</drawitem>";
  const std::string bands =
      Rect("id=\"item\" left=\"0\" top=\"0\" state=\"normal\"", kNormalRow) +
      Rect("id=\"item\" left=\"0\" top=\"0\" state=\"over\"", kHotRow) +
      Rect("id=\"item\" left=\"0\" top=\"0\" state=\"checked\"", kSelectedRow);
  // The raw strings need the xml delimiter because the theme contains a parenthesis followed by a
  // quote, as in bkcolor="rgb(0,0,255)", which would end an undelimited one.
  return R"xml(
    <window name="scrollbar">
      <scrollinfo width="16" height="16" interval="2" splitwidth="3"/>
      <image id="scrollbar.bk.pic" picfile="grid" left="0" top="0" width="1" height="1"/>
    </window>
    <window name="treewidget">
      <property bkcolor="rgb(0,0,255)" scrollbar="scrollbar"/>)xml" +
         bands + "<treectrlinfo>" + templates + R"xml(</treectrlinfo>
    </window>
    <window name="alwaysicon">
      <property bkcolor="rgb(0,0,255)"/>)xml" +
         bands + "<treectrlinfo alwaysShowIcon=\"true\">" + templates + R"xml(</treectrlinfo>
    </window>
    <window name="bare"><treectrlinfo><drawitem id="default"/></treectrlinfo></window>
    <window name="labels">
      <property bkcolor="rgb(0,0,255)"/>
      <treectrlinfo><drawitem id="default">
        <text id="default" left="10" top="3" width="60" height="16" content="Own text"
              state="all" textcolor="rgb(255,255,255)"/>
        <text id="status" left="100" top="3" width="60" height="16" content="#default"
              state="all" textcolor="rgb(255,255,255)"/>
      </drawitem></treectrlinfo>
    </window>
    <window name="notree"><property bkcolor="rgb(0,0,255)"/></window>)xml";
}

}  // namespace

TreeTest* TreeTest::current_ = nullptr;

void TreeTest::SetUp() {
  SkinTest::SetUp();
  current_ = this;
  WNDCLASSA wc{};
  // Without this style Windows sends no double-click messages to the window.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kRecordingClass;
  ::RegisterClassA(&wc);
}

void TreeTest::TearDown() {
  // The widget goes before its window. The parent's destruction then takes the tree window along,
  // and the IsWindow check covers tests that created no window or destroyed it themselves.
  tree_.reset();
  if (::IsWindow(parentWindow)) ::DestroyWindow(parentWindow);
  PumpMessages();
  // Cleared only after the pending messages are through; from here on the procedure passes
  // everything to DefWindowProcA.
  current_ = nullptr;
  SkinTest::TearDown();
}

void TreeTest::LoadTreeSkin(COLORREF mark) {
  // The picture is written before the theme that refers to it is loaded. The scroll bar names
  // "grid", which the omimage entry maps to this file.
  WriteGridPicture(folder, "grid.bmp", 16, 0);
  LoadTheme(TreeWindows(mark), R"xml(<omimage><image id="grid" value="grid.bmp"/></omimage>)xml");
}

void TreeTest::CreateTree(int height, const char* style) {
  // A popup without border or caption has its client area at the window's corner, so the tree
  // starts at screen point (100, 100). The extra 40 pixels of width and 20 of height leave bare
  // parent to move the pointer onto.
  parentWindow = ::CreateWindowExA(
      0, kRecordingClass, "Parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 240,
      height + 20, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  treeWindow = ::CreateWindowExA(0, kRecordingClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, height,
                                 parentWindow, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ::SetForegroundWindow(parentWindow);
  tree_.reset(omTreeControl::CreateTreeWidget(treeWindow, style));
  ::UpdateWindow(parentWindow);
  PumpMessages();
}

HTREEITEM TreeTest::Add(const char* text, HTREEITEM parent, const char* templ) {
  // InsertItem takes the template before the parent, the reverse of Add. TVI_LAST keeps siblings
  // in the order they were added.
  return tree_->InsertItem(text, templ, parent, TVI_LAST);
}

RECT TreeTest::Rect(HTREEITEM item) {
  RECT rect{};
  if (!tree_->GetItemRect(item, &rect)) return {};
  return rect;
}

// Returns copies, so a test may clear received or cause more messages while it holds the result.
std::vector<TreeMessage> TreeTest::Received(UINT msg) const {
  std::vector<TreeMessage> found;
  for (const TreeMessage& message : received) {
    if (message.msg == msg) found.push_back(message);
  }
  return found;
}

LRESULT CALLBACK TreeTest::RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TreeTest* test = current_;
  if (test && msg == WM_MOUSEMOVE && hwnd == test->treeWindow) {
    // These macros keep the sign, which matters while the pointer is captured above the tree: y
    // -30 would read as 65506 through HIWORD.
    test->lastMove = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  }
  const bool recorded =
      msg == SKM_WIDGETITEMEVENT || msg == SKM_TREEDRAGDROP || msg == WM_DRAWITEM || msg == WM_APP;
  if (test && recorded) {
    TreeMessage message{hwnd, msg, wParam, lParam};
    // The id is copied into the record, so it can be read after the sender's buffer is gone.
    if (msg == SKM_WIDGETITEMEVENT && lParam) message.text = reinterpret_cast<const char*>(lParam);
    if (msg == WM_DRAWITEM && lParam) {
      // Here WM_DRAWITEM carries an NMCUSTOMDRAW record. The stored lParam becomes the item's own
      // value, since a pointer to the record might not outlive the call.
      const auto* record = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      message.stage = record->dwDrawStage;
      message.itemState = record->uItemState;
      message.lParam = record->lItemlParam;
    }
    test->received.push_back(message);
    // The callback gets the local copy, not the element in received, so it may clear that list or
    // set off nested messages that make it grow. It may also destroy the window, which is not
    // touched afterwards.
    if (test->onMessage) test->onMessage(message);
    return msg == WM_DRAWITEM ? 1 : 0;
  }
  return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace ormelle::test
