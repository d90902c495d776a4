// The fixture of the tree-widget tests: a skin whose rows tell their state,
// their template and their icons by colour, a tree window of the host's own
// class that records what the widget sends it, and a parent that records too.
// The tests see the library only as a host does: the DLL and its header.
#pragma once

#include <windows.h>
// windows.h must come first.
#include <commctrl.h>
#include <ormelle.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin_fixture.h"

namespace ormelle::test {

inline constexpr COLORREF kBackground = RGB(0, 0, 255);
inline constexpr COLORREF kNormalRow = RGB(0, 0, 128);
inline constexpr COLORREF kHotRow = RGB(0, 128, 0);
inline constexpr COLORREF kSelectedRow = RGB(128, 0, 0);
inline constexpr COLORREF kDefaultMark = RGB(0, 255, 0);
inline constexpr COLORREF kOtherMark = RGB(255, 0, 255);
inline constexpr COLORREF kReloadedMark = RGB(0, 255, 255);
inline constexpr COLORREF kExpandIcon = RGB(255, 255, 255);
inline constexpr COLORREF kCollapseIcon = RGB(255, 255, 0);
inline constexpr COLORREF kButton = RGB(255, 0, 0);

// Where the row items are, from the row's left and top (before indenting).
inline constexpr int kMarkX = 4, kMarkY = 4;
inline constexpr int kIconX = 11, kIconY = 3;
inline constexpr int kButtonX = 155, kButtonY = 7;
inline constexpr int kIndent = 16;

// What reached a recording window.
struct TreeMessage {
  HWND to;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;  // the id of SKM_WIDGETITEMEVENT
  DWORD stage = 0;   // the self-paint record's
  UINT itemState = 0;
};

class TreeTest : public SkinTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The skin; mark is the colour of the "default" template's square.
  void LoadTreeSkin(COLORREF mark = kDefaultMark);
  // A parent at (100, 100) and in it a tree window of 200 x height at (0, 0),
  // made a tree widget of the style; tree() is null when that failed.
  void CreateTree(int height = 200, const char* style = "treewidget");
  omTreeControl* tree() const { return tree_.get(); }

  HTREEITEM Add(const char* text, HTREEITEM parent = nullptr, const char* templ = nullptr);
  // The row rectangle; empty without a row.
  RECT Rect(HTREEITEM item);
  // The colour at a point of the tree window (client coordinates).
  COLORREF Pixel(int x, int y) { return PixelAt(treeWindow, x, y); }
  // The messages of a kind that reached the tree window or its parent.
  std::vector<TreeMessage> Received(UINT msg) const;

  HWND parentWindow = nullptr;
  HWND treeWindow = nullptr;
  // Where the tree window last saw the pointer (client coordinates).
  POINT lastMove{-1, -1};
  std::vector<TreeMessage> received;
  // Called after a message was recorded.
  std::function<void(const TreeMessage&)> onMessage;

 private:
  static LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static TreeTest* current_;
  std::unique_ptr<omTreeControl> tree_;
};

}  // namespace ormelle::test
