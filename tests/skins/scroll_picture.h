// A scroll-bar picture for the tests: every cell of the grid a solid colour
// of its own, so that a pixel tells which cell a part was painted from.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "skin_fixture.h"

namespace ormelle::test {

inline constexpr int kCell = 16;
inline constexpr int kInterval = 2;

// The colour of the cell in a row (part) and column (look). tint tells two
// pictures apart.
inline COLORREF CellColor(int row, int column, int tint = 0) {
  return RGB(20 * row + 10, 60 * column + 10, 100 + tint);
}

// Rows and columns of the grid.
enum PictureRow : int {
  kLeft = 0,
  kRight = 1,
  kHThumb = 2,
  kHGrip = 3,
  kHTrack = 4,
  kUp = 5,
  kDown = 6,
  kVThumb = 7,
  kVGrip = 8,
  kVTrack = 9,
};
enum PictureColumn : int { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

// Writes the grid picture as a 24-bit bitmap file.
void WriteGridPicture(const TempFolder& folder, const std::string& name, int cell, int tint);

// A skin folder with the styles "scrollbar" (the picture grid, cells of the
// given size), "scrollwindow" (a border item), "scrolllist" (a list naming
// the scroll-bar style) and "scrolldialog" (a background colour and a look
// for the over and down states); withGrid false leaves the scrollinfo block
// out; moreWindows are written beside them.
void WriteScrollSkin(const TempFolder& folder, int cell = kCell, int tint = 0, bool withGrid = true,
                     std::string_view moreWindows = "");

bool LoadSkinFolder(const TempFolder& folder);

// Gives a list box, a list view (one column when it has none), a tree view
// or an edit that many rows or lines of text.
void FillRows(HWND window, int rows);

// Moves the pointer to a point of the window (window coordinates) until
// seen() holds and goes on holding for a moment; false when it never does.
bool MovePointerUntil(HWND hwnd, int x, int y, const std::function<bool()>& seen);

inline constexpr COLORREF kBorderColor = RGB(255, 0, 255);
inline constexpr COLORREF kDialogColor = RGB(0, 0, 160);

}  // namespace ormelle::test
