// omDisplayItem, the base of everything a skinned window shows: images, texts,
// rectangles, lines, animations, progress bars and clickable event items. An
// item has placement offsets against a parent rectangle, a mask of the
// visual states in which it is drawn, a sort index, an id and a visibility
// flag; Layout computes its rectangle (x, y, w, h) in the parent's
// coordinates. Display lists own their items (display_list.h).
//
// The fields are public: the style readers fill them and the skins read and
// change them directly, as they do with a settings block.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "drawing/resources/attribute_values.h"

namespace om {

enum DisplayItemType : int {
  ITEM_IMAGE = 1,
  ITEM_TEXT = 2,
  ITEM_RECT = 3,
  ITEM_LINE = 4,
  ITEM_EVENT = 5,
  ITEM_ANIMATE = 6,
  ITEM_PROGRESS = 7,
};

// One bit per visual state, shared by skin objects and the items' masks.
enum ItemStateFlags : uint32_t {
  STATE_NORMAL = 0x1,
  STATE_OVER = 0x2,
  STATE_DOWN = 0x4,
  STATE_DISABLE = 0x80,
  STATE_CHECKED = 0x100,
  STATE_CHECKEDOVER = 0x200,
  STATE_INACTIVE = 0x800,
  STATE_CHECKEDDISABLE = 0x1000,
  STATE_CHECKEDDOWN = 0x2000,
  STATE_DEFAULT = 0x4000,
  // "all": every state but inactive, plus 0x400, which no keyword names.
  STATE_ALL = 0x7787,
  // The states a layered window's buffer is painted in.
  STATE_PLAIN = STATE_NORMAL | STATE_OVER | STATE_DOWN | STATE_DISABLE,
};

enum RelativePoint : int { RELATIVE_NONE = 0, RELATIVE_RIGHT = 4 };

}  // namespace om

class omDisplayItem {
 public:
  virtual ~omDisplayItem() = default;

  // Draws the item at its computed rectangle; the result says whether it did.
  virtual bool Paint(HDC dc) = 0;
  virtual std::unique_ptr<omDisplayItem> Clone() const = 0;
  // Painting into a layered window's 32-bit buffer; only images draw there.
  virtual bool PaintAlpha(HDC dc);
  // Recolours the item's own colours for the triple.
  virtual bool AdjustColor(int hue, int saturation, int lightness);
  // Computes x, y, w, h against the parent rectangle.
  virtual bool Layout(const RECT& parent);

  // Moves the item behind its anchor ("right" only), resolving the anchor's
  // own placement first. Anchor cycles end instead of recursing.
  void ApplyRelativePlacement();

  const std::string& GetId() const { return id; }
  om::DisplayItemType type() const { return type_; }
  // {x, y, x + w, y + h}, the sums kept within int.
  RECT rect() const;

  int index = 0;  // lower indexes paint first
  bool visible = true;
  int left = om::kUnset, top = om::kUnset, right = om::kUnset, bottom = om::kUnset;
  int width = om::kUnset, height = om::kUnset;
  uint32_t stateMask = om::STATE_NORMAL;
  int x = 0, y = 0, w = 0, h = 0;  // the computed rectangle
  std::string id;                  // compared exactly; may be empty or repeated
  HWND ownerWindow = nullptr;
  std::string relativeTo;              // id of the anchor
  omDisplayItem* anchor = nullptr;     // resolved in copied lists only
  omDisplayItem* dependent = nullptr;  // back link from the anchor
  om::RelativePoint relation = om::RELATIVE_NONE;

 protected:
  explicit omDisplayItem(om::DisplayItemType type) : type_(type) {}
  // Kinds copy the base fields through this in their Clone.
  omDisplayItem(const omDisplayItem&) = default;
  omDisplayItem& operator=(const omDisplayItem&) = delete;

 private:
  om::DisplayItemType type_;
  bool placing_ = false;  // set while its relative placement runs
};
