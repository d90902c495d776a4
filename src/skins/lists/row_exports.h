// Back ends of the row exports: they find the window's row skin (list box,
// list view or tree view), the row's copy of its item style (made on first
// use) and change it through omRowStyle, so that the three kinds, and the
// widgets after them, share one set of setters. row is a list row, or a
// tree item handle passed as an int; column counts only for list views.
// Each answers 0 for a window that is not such a skin.
#pragma once

#include <windows.h>

namespace om {

int SetRowItemStyle(HWND hwnd, int row, int column, const char* name, bool redraw);
int SetRowDrawItemValue(HWND hwnd, int row, int column, const char* id, const char* value,
                        bool redraw);
int SetRowDrawItemVisible(HWND hwnd, int row, int column, const char* id, bool visible,
                          bool redraw);
int SetRowDrawItemsVisible(HWND hwnd, int row, int column, int first, int last, bool visible,
                           bool redraw);
int SetRowEventItemsVisible(HWND hwnd, int row, int column, int first, int last, bool visible,
                            bool redraw);
int SetRowEventItemVisible(HWND hwnd, int row, int column, const char* id, bool visible,
                           bool redraw);
int EnableRowEventItem(HWND hwnd, int row, int column, const char* id, bool enable, bool redraw);
// Changes the child items of that id in the row's event item; nothing is
// repainted and the answer is always 0.
int SetRowEventItemValue(HWND hwnd, int row, int column, const char* id, const char* childId,
                         const char* value);

// Progress bars of list-box rows and list-view cells.
int SetRowProgressRange(HWND hwnd, int row, int column, int minimum, int maximum);
int SetRowProgressPos(HWND hwnd, int row, int column, int position);
int GetRowProgressPos(HWND hwnd, int row, int column);
int SetRowProgressVisible(HWND hwnd, int row, int column, bool visible, bool redraw);

// omSetDrawItemSelfPaint: the self-paint switch of the three row kinds.
bool SetRowSelfPaint(HWND hwnd, bool on);

}  // namespace om
