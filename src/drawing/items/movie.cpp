#include "drawing/items/movie.h"

#include <algorithm>
#include <climits>

#include "drawing/items/display_list.h"
#include "drawing/items/progress_items.h"
#include "platform/numbers.h"
#include "runtime/messages.h"
#include "runtime/timer_window.h"

namespace {
constexpr int kTickMilliseconds = 50;
}

bool omMovie::Start(HWND window, omDisplayList* items) {
  omTimerWindow::GetInstance().AddWindow(window);
  window_ = window;
  items_ = items;
  // The last animation without an action wins; only it may stop the timer,
  // not one that it replaces.
  omDisplayAnimateItem* plain = nullptr;
  if (items_) {
    for (const auto& item : *items_) {
      if (item->type() != om::ITEM_ANIMATE) continue;
      auto* animation = static_cast<omDisplayAnimateItem*>(item.get());
      if (animation->action == om::ACTION_NONE) plain = animation;
    }
  }
  if (plain) SetItem(plain);
  return true;
}

bool omMovie::SetItem(omDisplayAnimateItem* item) {
  current_ = item;
  if (!item) return true;
  playing_ = item->start;
  loop_ = item->cycle;
  if (item->frameCount == om::kUnset) {
    frameCount_ = item->frames.GetMaxFrameCount();
  } else {
    item->frames.SetFrameCount(item->frameCount);
    frameCount_ = item->frameCount;
  }
  if (item->delay != om::kUnset) interval_ = item->delay;
  if (!item->start) {
    playing_ = false;
    omTimerWindow::GetInstance().RemoveWindow(window_);
  }
  frame_ = 0;
  return true;
}

LRESULT omMovie::OnMessage(UINT message) {
  switch (message) {
    case WM_MOUSELEAVE:
      return OnMouseLeave();
    case om::SKM_MOUSEENTER:
      return OnMouseEnter();
    case om::SKM_ANIMATIONTICK:
      return playing_ ? Tick() : 1;
    default:
      return 0;
  }
}

bool omMovie::OnMouseEnter() {
  return SwitchForPointer(om::ACTION_MOUSEENTER);
}

bool omMovie::OnMouseLeave() {
  return SwitchForPointer(om::ACTION_MOUSELEAVE);
}

bool omMovie::SwitchForPointer(int action) {
  // A plain animation keeps playing whatever the pointer does.
  if (current_ && current_->action == om::ACTION_NONE) return true;
  playing_ = false;
  omTimerWindow::GetInstance().RemoveWindow(window_);
  SelectItemByAction(action);
  playing_ = true;  // whatever the new animation's start flag says
  omTimerWindow::GetInstance().AddWindow(window_);
  return true;
}

void omMovie::SelectItemByAction(int action) {
  if (items_) {
    for (const auto& item : *items_) {
      if (item->type() != om::ITEM_ANIMATE) continue;
      auto* animation = static_cast<omDisplayAnimateItem*>(item.get());
      if (animation->action == action) {
        SetItem(animation);
        return;
      }
    }
  }
  current_ = nullptr;
}

bool omMovie::Tick() {
  // Rests on its last frame. The count comes from the skin, any value.
  if (!loop_ && frame_ == om::SubtractClamped(frameCount_, 1)) return true;
  elapsed_ = om::AddClamped(elapsed_, kTickMilliseconds);
  if (elapsed_ < interval_) return true;
  // Without frames there is nothing to advance to.
  const int next = om::AddClamped(frame_, 1);
  frame_ = next < frameCount_ ? next : 0;
  if (window_) ::InvalidateRect(window_, nullptr, FALSE);
  elapsed_ = 0;
  return true;
}

void omMovie::Restart() {
  playing_ = true;
  frame_ = 0;
  omTimerWindow::GetInstance().AddWindow(window_);
  Tick();
}

void omMovie::SetPlay(int first, int last, bool play) {
  if (!items_) return;
  for (const auto& item : *items_) {
    if (item->type() != om::ITEM_ANIMATE || item->index < first || item->index > last) continue;
    auto* animation = static_cast<omDisplayAnimateItem*>(item.get());
    if (play) {
      SetItem(animation);
      return;
    }
    if (current_ == animation) current_ = nullptr;
  }
}

void omMovie::SetFrame(int frame) {
  // A frame outside the animation would draw nothing; it starts again.
  frame_ = frame >= 0 && frame < frameCount_ ? frame : 0;
  playing_ = false;
  omTimerWindow::GetInstance().RemoveWindow(window_);
  if (window_) ::InvalidateRect(window_, nullptr, FALSE);
}

void omMovie::SetPlaying(bool play) {
  playing_ = play;
  if (!window_) return;
  if (play) {
    omTimerWindow::GetInstance().AddWindow(window_);
  } else {
    omTimerWindow::GetInstance().RemoveWindow(window_);
  }
}
