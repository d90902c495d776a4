#include "drawing/items/progress_items.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "drawing/items/text_item.h"
#include "platform/numbers.h"

// --- omDisplayProgressItem -------------------------------------------------

std::unique_ptr<omDisplayItem> omDisplayProgressItem::Clone() const {
  auto copy = std::make_unique<omDisplayProgressItem>(*this);  // children deep-copied
  copy->ownerWindow = nullptr;
  return copy;
}

bool omDisplayProgressItem::Layout(const RECT& parent) {
  omDisplayItem::Layout(parent);
  children.Layout(rect());
  return true;
}

bool omDisplayProgressItem::Paint(HDC dc) {
  const RECT area = rect();
  children.PaintItemEx(dc, "progress.bk", &area, om::STATE_PLAIN);

  const long long span = std::llabs(static_cast<long long>(maximum) - minimum);
  range = static_cast<int>(std::clamp<long long>(span == 0 ? 1 : span, 1, INT_MAX));
  const double exact = (static_cast<double>(position) - minimum) * (100.0 / range);
  const int percent = static_cast<int>(std::clamp(exact, double{INT_MIN}, double{INT_MAX}));

  omDisplayItem* step = children.FindItem("progress.step");
  if (step && position != 0) {
    const RECT stepRect = step->rect();
    const double stepWidth =
        static_cast<float>(stepRect.right - stepRect.left) / 100.0f * static_cast<float>(percent);
    long long right = stepRect.left + static_cast<long long>(
                                          std::clamp(stepWidth, double{INT_MIN}, double{INT_MAX}));
    if (right > stepRect.right) right = static_cast<long long>(stepRect.right) - 1;
    step->w = om::Clamp32(right - stepRect.left);
    step->Paint(dc);
  }

  omDisplayItem* label = children.FindItem("progress.text");
  if (!label || label->type() != om::ITEM_TEXT) return true;
  char text[32] = {};
  if (textFormat == "%p%") {
    std::snprintf(text, sizeof text, "%d%%", percent);
  } else if (textFormat == "%p") {
    std::snprintf(text, sizeof text, "%d", percent);
  } else if (textFormat == "%v") {
    std::snprintf(text, sizeof text, "%d", position);
  }
  if (text[0]) {
    const std::string id = "progress.text";
    children.SetText(&id, text);
    children.PaintItem(dc, id);
  }
  return true;
}

// --- omDisplayAnimateItem --------------------------------------------------

std::unique_ptr<omDisplayItem> omDisplayAnimateItem::Clone() const {
  auto copy = std::make_unique<omDisplayAnimateItem>(*this);  // frames deep-copied
  copy->ownerWindow = nullptr;
  return copy;
}

bool omDisplayAnimateItem::Paint(HDC) {
  return true;
}

bool omDisplayAnimateItem::Layout(const RECT& parent) {
  omDisplayItem::Layout(parent);
  frames.Layout(rect());
  return true;
}
