// The exports that address a row, cell or node of a skinned list box, list
// view or tree view. Each hands the call to the row back ends, which find
// the window's row skin themselves.
#include <ormelle.h>

#include "exports/guarded.h"
#include "skins/lists/row_exports.h"

ORMELLE_FUNC(int)
omSetItemStyle(HWND hwnd, int row, int column, const char* itemStyle, BOOL redraw) {
  return om::Guarded(0, [&] { return om::SetRowItemStyle(hwnd, row, column, itemStyle, redraw); });
}

ORMELLE_FUNC(int)
omSetDrawItemValueEx(HWND hwnd, int row, int column, const char* id, const char* value,
                     BOOL redraw) {
  return om::Guarded(0,
                     [&] { return om::SetRowDrawItemValue(hwnd, row, column, id, value, redraw); });
}

ORMELLE_FUNC(int)
omSetDrawItemVisibleEx(HWND hwnd, int row, int column, const char* id, BOOL visible, BOOL redraw) {
  return om::Guarded(
      0, [&] { return om::SetRowDrawItemVisible(hwnd, row, column, id, visible, redraw); });
}

ORMELLE_FUNC(int)
omSetDrawItemVisibleEx2(HWND hwnd, int row, int column, int first, int last, BOOL visible,
                        BOOL redraw) {
  return om::Guarded(0, [&] {
    return om::SetRowDrawItemsVisible(hwnd, row, column, first, last, visible, redraw);
  });
}

ORMELLE_FUNC(int)
omSetEventItemVisibleEx(HWND hwnd, int row, int column, int first, int last, BOOL visible,
                        BOOL redraw) {
  return om::Guarded(0, [&] {
    return om::SetRowEventItemsVisible(hwnd, row, column, first, last, visible, redraw);
  });
}

ORMELLE_FUNC(int)
omSetEventItemVisibleEx2(HWND hwnd, int row, int column, const char* id, BOOL visible,
                         BOOL redraw) {
  return om::Guarded(
      0, [&] { return om::SetRowEventItemVisible(hwnd, row, column, id, visible, redraw); });
}

ORMELLE_FUNC(int)
omEnableEventItemEx(HWND hwnd, int row, int column, const char* id, BOOL enable, BOOL redraw) {
  return om::Guarded(0,
                     [&] { return om::EnableRowEventItem(hwnd, row, column, id, enable, redraw); });
}

ORMELLE_FUNC(int)
omSetEventItemValueEx(HWND hwnd, int row, int column, const char* id, const char* drawItemId,
                      const char* value, BOOL) {
  return om::Guarded(
      0, [&] { return om::SetRowEventItemValue(hwnd, row, column, id, drawItemId, value); });
}

ORMELLE_FUNC(int)
omSetEventItemTextEx(HWND hwnd, int row, int column, const char* id, const char* text,
                     BOOL redraw) {
  return omSetEventItemValueEx(hwnd, row, column, id, "defaultText", text, redraw);
}

ORMELLE_FUNC(int)
omSetEventItemImageEx(HWND hwnd, int row, int column, const char* id, const char* image,
                      BOOL redraw) {
  return omSetEventItemValueEx(hwnd, row, column, id, "defaultImage", image, redraw);
}

ORMELLE_FUNC(int) omSetProgressItemRange(HWND hwnd, int row, int column, int minimum, int maximum) {
  return om::Guarded(0,
                     [&] { return om::SetRowProgressRange(hwnd, row, column, minimum, maximum); });
}

ORMELLE_FUNC(int) omSetProgressItemPos(HWND hwnd, int row, int column, int position) {
  return om::Guarded(0, [&] { return om::SetRowProgressPos(hwnd, row, column, position); });
}

ORMELLE_FUNC(int) omGetProgressItemPos(HWND hwnd, int row, int column) {
  return om::Guarded(0, [&] { return om::GetRowProgressPos(hwnd, row, column); });
}

ORMELLE_FUNC(int)
omSetProgressItemVisible(HWND hwnd, int row, int column, BOOL visible, BOOL redraw) {
  return om::Guarded(0,
                     [&] { return om::SetRowProgressVisible(hwnd, row, column, visible, redraw); });
}

ORMELLE_FUNC(int) omSetDrawItemSelfPaint(HWND hwnd, BOOL on) {
  return om::Guarded(0, [&] { return om::SetRowSelfPaint(hwnd, on) ? 1 : 0; });
}
