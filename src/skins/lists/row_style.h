// omRowStyle is one row's, cell's or node's own copy of an item style
// together with what the host changed in it through the row exports: values,
// visibility, enabled event items, tooltips, progress. The changes are kept as a short
// log, so that after a skin reload the row takes the new skin's template of
// the same id and the host's changes are played over it again.
//
// Owned by the row skin that made it (list box, list view, tree view and the
// widgets); a row that was never painted or addressed has none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drawing/styles/item_style.h"

class omRowStyle {
 public:
  explicit omRowStyle(std::unique_ptr<omItemStyle> style) : style_(std::move(style)) {}

  omItemStyle& style() const { return *style_; }
  const std::string& templateId() const { return style_->id; }
  omDisplayProgressItem* progress() const { return style_->progress.get(); }

  // The setters of the row exports; each changes the copy and remembers
  // the change. SetDrawItemValue answers whether an item took the value.
  bool SetDrawItemValue(const std::string& id, const std::string& value);
  // The text of the text items and the picture of the image items with the
  // id: what a widget shows of its own tab or node.
  void SetText(const std::string& id, const std::string& text);
  void SetImage(const std::string& id, const std::string& image);
  void SetDrawItemVisible(const std::string& id, bool visible);
  void SetDrawItemVisibleRange(int first, int last, bool visible);
  void SetEventItemVisibleRange(int first, int last, bool visible);
  void SetEventItemVisible(const std::string& id, bool visible);
  void EnableEventItem(const std::string& id, bool enable);
  void SetEventItemChildValue(const std::string& id, const std::string& childId,
                              const std::string& value);
  // False when no event item has the id.
  bool SetEventItemToolTip(const std::string& id, const std::string& text);
  // False when the style has no progress item.
  bool SetProgressVisible(bool visible);
  bool SetProgressRange(int minimum, int maximum);
  bool SetProgressPos(int position);

  // The same template from a new skin: the host's changes are played over it.
  void Rebuild(std::unique_ptr<omItemStyle> fresh);
  // Another template: the host's changes went with the old copy.
  void Replace(std::unique_ptr<omItemStyle> fresh);

 private:
  enum class Change {
    kValue,
    kText,
    kImage,
    kVisible,
    kVisibleRange,
    kEventVisibleRange,
    kEventVisible,
    kEnable,
    kChildValue,
    kToolTip,
    kProgressVisible,
    kProgressRange,
    kProgressPos,
  };
  struct Edit {
    Change change;
    std::string id, childId, value;
    int first = 0, last = 0;
    bool on = false;
  };

  // Applies one change to the copy; Record keeps it, replacing an earlier
  // change of the same thing.
  bool Apply(const Edit& edit);
  bool Record(Edit edit);
  static bool SameTarget(const Edit& a, const Edit& b);

  std::unique_ptr<omItemStyle> style_;
  std::vector<Edit> edits_;
};
