#include "skins/lists/row_exports.h"

#include <string>

#include "skins/lists/row_skin.h"

namespace {

omRowSkin* FindRowSkin(HWND hwnd) {
  auto* skin = dynamic_cast<omRowSkin*>(om::FindSkin(hwnd));
  if (!skin) return nullptr;
  switch (skin->kind()) {
    case SK_LISTBOX:
    case SK_LISTCTRL:
    case SK_TREECTRL:
      return skin;
  }
  return nullptr;
}

std::string Text(const char* text) {
  return text ? text : "";
}

// Runs change on the row's copy (made on first use) and repaints the row
// when asked. change answers the export's result.
template <typename Change>
int ChangeRow(HWND hwnd, int row, int column, bool progressOnly, Change&& change) {
  omRowSkin* skin = FindRowSkin(hwnd);
  if (!skin || (progressOnly && !skin->ServesProgress())) return 0;
  omObjectGuard guard(skin);
  omRowStyle* copy = skin->RowStyleFor(row, column, nullptr);
  if (!copy) return 0;
  bool redraw = false;
  const int result = change(*copy, redraw);
  if (redraw && skin->IsAttached()) skin->InvalidateRowOf(row, column);
  return result;
}

}  // namespace

namespace om {

int SetRowItemStyle(HWND hwnd, int row, int column, const char* name, bool redraw) {
  omRowSkin* skin = FindRowSkin(hwnd);
  if (!skin) return 0;
  omObjectGuard guard(skin);
  return skin->SetItemStyle(row, column, name, redraw);
}

int SetRowDrawItemValue(HWND hwnd, int row, int column, const char* id, const char* value,
                        bool redraw) {
  return ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool& repaint) {
    const bool taken = copy.SetDrawItemValue(Text(id), Text(value));
    repaint = redraw && taken;
    return taken ? 1 : 0;
  });
}

int SetRowDrawItemVisible(HWND hwnd, int row, int column, const char* id, bool visible,
                          bool redraw) {
  return ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool& repaint) {
    copy.SetDrawItemVisible(Text(id), visible);
    repaint = redraw;
    return 1;
  });
}

int SetRowDrawItemsVisible(HWND hwnd, int row, int column, int first, int last, bool visible,
                           bool redraw) {
  return ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool& repaint) {
    copy.SetDrawItemVisibleRange(first, last, visible);
    repaint = redraw;
    return 1;
  });
}

int SetRowEventItemsVisible(HWND hwnd, int row, int column, int first, int last, bool visible,
                            bool redraw) {
  return ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool& repaint) {
    copy.SetEventItemVisibleRange(first, last, visible);
    repaint = redraw;
    return 1;
  });
}

int SetRowEventItemVisible(HWND hwnd, int row, int column, const char* id, bool visible,
                           bool redraw) {
  return ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool& repaint) {
    copy.SetEventItemVisible(Text(id), visible);
    repaint = redraw;
    return 1;
  });
}

int EnableRowEventItem(HWND hwnd, int row, int column, const char* id, bool enable, bool redraw) {
  return ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool& repaint) {
    copy.EnableEventItem(Text(id), enable);
    repaint = redraw;
    return 1;
  });
}

int SetRowEventItemValue(HWND hwnd, int row, int column, const char* id, const char* childId,
                         const char* value) {
  // Made on first use like every other row change, so that a value given
  // before the row is first painted shows when it is.
  ChangeRow(hwnd, row, column, false, [&](omRowStyle& copy, bool&) {
    copy.SetEventItemChildValue(Text(id), Text(childId), Text(value));
    return 0;
  });
  return 0;
}

int SetRowProgressRange(HWND hwnd, int row, int column, int minimum, int maximum) {
  return ChangeRow(hwnd, row, column, true, [&](omRowStyle& copy, bool& repaint) {
    repaint = copy.SetProgressRange(minimum, maximum);
    return repaint ? 1 : 0;
  });
}

int SetRowProgressPos(HWND hwnd, int row, int column, int position) {
  return ChangeRow(hwnd, row, column, true, [&](omRowStyle& copy, bool& repaint) {
    repaint = copy.SetProgressPos(position);
    return repaint ? 1 : 0;
  });
}

int GetRowProgressPos(HWND hwnd, int row, int column) {
  return ChangeRow(hwnd, row, column, true, [](omRowStyle& copy, bool&) {
    return copy.progress() ? copy.progress()->position : 0;
  });
}

int SetRowProgressVisible(HWND hwnd, int row, int column, bool visible, bool redraw) {
  return ChangeRow(hwnd, row, column, true, [&](omRowStyle& copy, bool& repaint) {
    copy.SetProgressVisible(visible);
    repaint = redraw;
    return 1;
  });
}

bool SetRowSelfPaint(HWND hwnd, bool on) {
  omRowSkin* skin = FindRowSkin(hwnd);
  if (!skin) return false;
  skin->SetSelfPaint(on);
  return true;
}

}  // namespace om
