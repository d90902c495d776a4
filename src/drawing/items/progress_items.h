// Two kinds of display item that the animation and list code drive:
// omDisplayProgressItem, a progress bar drawn by child items found by fixed
// ids ("progress.bk", "progress.step", "progress.text"), and
// omDisplayAnimateItem, one frame animation: its frames are image items, with
// a speed, a start flag, a loop flag and the pointer action it belongs to.
// omMovie (movie.h) plays the animate items.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "drawing/items/display_item.h"
#include "drawing/items/display_list.h"

class omDisplayProgressItem : public omDisplayItem {
 public:
  omDisplayProgressItem() : omDisplayItem(om::ITEM_PROGRESS) {}

  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool Layout(const RECT& parent) override;

  omDisplayList children;
  int minimum = 0;
  int maximum = 100;
  int range = 100;  // |maximum - minimum|, at least 1; recomputed at paint
  int position = 0;
  std::string textFormat = "%p%";  // "%p%", "%p" or "%v"; others show no text
};

namespace om {
enum AnimateAction : int { ACTION_NONE = 0, ACTION_MOUSEENTER = 1, ACTION_MOUSELEAVE = 2 };
}

class omDisplayAnimateItem : public omDisplayItem {
 public:
  omDisplayAnimateItem() : omDisplayItem(om::ITEM_ANIMATE) {}

  // Draws nothing: the owning skin paints the movie's current frame.
  bool Paint(HDC dc) override;
  std::unique_ptr<omDisplayItem> Clone() const override;
  bool Layout(const RECT& parent) override;

  int frameWidth = om::kUnset, frameHeight = om::kUnset;
  bool inOneFile = true;
  int delay = 100;  // ms per frame; kUnset keeps the player's interval
  bool start = true;
  int frameCount = 0;  // kUnset: the largest frame count of the images
  bool cycle = true;
  om::AnimateAction action = om::ACTION_NONE;
  omDisplayList frames;  // image items
};
