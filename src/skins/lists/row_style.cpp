#include "skins/lists/row_style.h"

#include <algorithm>

// Two edits of the same thing: the later one wins. A row has one progress
// bar, so its changes are told apart by kind alone.
bool omRowStyle::SameTarget(const Edit& a, const Edit& b) {
  if (a.change != b.change) return false;
  switch (a.change) {
    case Change::kProgressVisible:
    case Change::kProgressRange:
    case Change::kProgressPos:
      return true;
    default:
      return a.id == b.id && a.childId == b.childId && a.first == b.first && a.last == b.last;
  }
}

bool omRowStyle::Apply(const Edit& edit) {
  omItemStyle& style = *style_;
  omDisplayProgressItem* bar = style.progress.get();
  switch (edit.change) {
    case Change::kValue:
      return style.items.SetItemValue(edit.id, edit.value);
    case Change::kText:
      return style.items.SetText(&edit.id, edit.value);
    case Change::kImage:
      return style.items.SetItemImage(edit.id, edit.value);
    case Change::kVisible:
      style.items.SetItemVisible(edit.id, edit.on);
      style.eventItems.SetItemVisible(edit.id, edit.on);
      return true;
    case Change::kVisibleRange:
      style.items.SetItemsVisibleByIndex(edit.first, edit.last, edit.on);
      return true;
    case Change::kEventVisibleRange:
      style.eventItems.SetItemsVisibleByIndex(edit.first, edit.last, edit.on);
      return true;
    case Change::kEventVisible:
      style.eventItems.SetItemVisible(edit.id, edit.on);
      return true;
    case Change::kEnable:
      style.eventItems.EnableItem(edit.id, edit.on);
      return true;
    case Change::kChildValue:
      style.eventItems.SetChildValue(edit.id, edit.childId, edit.value);
      return true;
    case Change::kToolTip:
      return style.eventItems.SetToolTip(edit.id, edit.value);
    case Change::kProgressVisible:
      if (bar) bar->visible = edit.on;
      return bar != nullptr;
    case Change::kProgressRange:
      if (bar) {
        bar->minimum = edit.first;
        bar->maximum = edit.last;
      }
      return bar != nullptr;
    case Change::kProgressPos:
      if (bar) bar->position = edit.first;
      return bar != nullptr;
  }
  return false;
}

bool omRowStyle::Record(Edit edit) {
  const bool taken = Apply(edit);
  std::erase_if(edits_, [&](const Edit& earlier) { return SameTarget(earlier, edit); });
  edits_.push_back(std::move(edit));
  return taken;
}

bool omRowStyle::SetDrawItemValue(const std::string& id, const std::string& value) {
  return Record({Change::kValue, id, {}, value});
}

void omRowStyle::SetText(const std::string& id, const std::string& text) {
  Record({Change::kText, id, {}, text});
}

void omRowStyle::SetImage(const std::string& id, const std::string& image) {
  Record({Change::kImage, id, {}, image});
}

void omRowStyle::SetDrawItemVisible(const std::string& id, bool visible) {
  Record({Change::kVisible, id, {}, {}, 0, 0, visible});
}

void omRowStyle::SetDrawItemVisibleRange(int first, int last, bool visible) {
  Record({Change::kVisibleRange, {}, {}, {}, first, last, visible});
}

void omRowStyle::SetEventItemVisibleRange(int first, int last, bool visible) {
  Record({Change::kEventVisibleRange, {}, {}, {}, first, last, visible});
}

void omRowStyle::SetEventItemVisible(const std::string& id, bool visible) {
  Record({Change::kEventVisible, id, {}, {}, 0, 0, visible});
}

void omRowStyle::EnableEventItem(const std::string& id, bool enable) {
  Record({Change::kEnable, id, {}, {}, 0, 0, enable});
}

void omRowStyle::SetEventItemChildValue(const std::string& id, const std::string& childId,
                                        const std::string& value) {
  Record({Change::kChildValue, id, childId, value});
}

bool omRowStyle::SetEventItemToolTip(const std::string& id, const std::string& text) {
  return Record({Change::kToolTip, id, {}, text});
}

bool omRowStyle::SetProgressVisible(bool visible) {
  return progress() && Record({Change::kProgressVisible, {}, {}, {}, 0, 0, visible});
}

bool omRowStyle::SetProgressRange(int minimum, int maximum) {
  return progress() && Record({Change::kProgressRange, {}, {}, {}, minimum, maximum});
}

bool omRowStyle::SetProgressPos(int position) {
  // One position is remembered, whatever it was before.
  return progress() && Record({Change::kProgressPos, {}, {}, {}, position, 0});
}

void omRowStyle::Rebuild(std::unique_ptr<omItemStyle> fresh) {
  style_ = std::move(fresh);
  for (const Edit& edit : edits_) Apply(edit);
}

void omRowStyle::Replace(std::unique_ptr<omItemStyle> fresh) {
  style_ = std::move(fresh);
  edits_.clear();
}
