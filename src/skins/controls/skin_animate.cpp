#include "skins/controls/skin_animate.h"

#include <string>

#include "drawing/draw_utils.h"
#include "drawing/items/display_list.h"
#include "drawing/items/progress_items.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "runtime/messages.h"
#include "runtime/timer_window.h"

omSkinAnimate::omSkinAnimate() {
  kind_ = SK_ANIMATE;
}

omSkinAnimate::~omSkinAnimate() = default;

// --- Attaching -------------------------------------------------------------------

void omSkinAnimate::OnAttach() {
  transparency_.FollowStyle(hwnd(), style_.get());
  StartMovie();
  MakeBuffer();
  Render();
}

void omSkinAnimate::OnDetach() {
  StopMovie();
  transparency_.Detach();
  buffer_.reset();
  omSkinBase::OnDetach();
}

void omSkinAnimate::OnStyleReleasing() {
  // The movie points into the style's animate items.
  StopMovie();
  transparency_.Detach();
  omSkinBase::OnStyleReleasing();
}

void omSkinAnimate::OnStyleApplied() {
  transparency_.FollowStyle(hwnd(), style_.get());
  StartMovie();
}

void omSkinAnimate::StartMovie() {
  if (style_) movie_.Start(hwnd(), &style_->animations);
}

void omSkinAnimate::StopMovie() {
  if (HasMovieWindow()) omTimerWindow::GetInstance().RemoveWindow(movie_.window());
  movie_ = omMovie();
}

void omSkinAnimate::MakeBuffer() {
  const RECT area = LayoutRect();
  if (buffer_ && ::EqualRect(&buffer_->rect(), &area)) return;
  buffer_.reset();
  om::FullWindowDc windowDc(hwnd());
  auto made = std::make_unique<omMemDC>(windowDc.get(), area, omMemDC::CopyBack::kNever);
  if (*made) buffer_ = std::move(made);
}

// --- Painting --------------------------------------------------------------------

void omSkinAnimate::Render() {
  if (!buffer_) return;
  HDC dc = buffer_->dc();
  const RECT area = buffer_->rect();
  if (transparency_.on()) {
    omTransparency::PaintParentBackground(hwnd(), dc, nullptr);
    if (!IsAttached() || !buffer_) return;
  } else if (style_ && style_->property) {
    // Frames with transparent parts would otherwise keep the last one's
    // pixels.
    om::FillSolidRect(dc, 0, 0, area.right, area.bottom, style_->property->bkColor.currentColor);
  }
  omDisplayAnimateItem* item = movie_.current();
  if (!HasMovieWindow() || !item) return;
  item->Layout(area);
  item->frames.DrawImageFrame(dc, movie_.frame());
}

void omSkinAnimate::Paint() {
  HWND window = hwnd();
  { om::PaintDc paint(window); }  // the buffer goes to the whole window below
  MakeBuffer();
  Render();
  if (!IsAttached() || !buffer_) return;
  om::FullWindowDc dc(window);
  buffer_->BlitTo(dc.get());
}

LRESULT omSkinAnimate::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSELEAVE:
      if (HasMovieWindow()) movie_.OnMouseLeave();
      break;
    case om::SKM_MOUSEENTER:
      if (HasMovieWindow()) movie_.OnMouseEnter();
      break;
    case om::SKM_ANIMATIONTICK:
      if (HasMovieWindow() && movie_.playing()) movie_.Tick();
      break;
    case WM_PAINT:
      Paint();
      return 1;
    case WM_ERASEBKGND:
      return 1;
    case om::SKM_REFRESH:
      if (wParam != 0) break;
      Invalidate(nullptr, true);
      return 1;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

// --- The host's operations -------------------------------------------------------

void omSkinAnimate::SetAnimatePlay(bool play) {
  if (!HasMovieWindow()) return;
  movie_.SetPlaying(play);
}

void omSkinAnimate::SetAnimateFrame(int frame) {
  if (HasMovieWindow()) movie_.SetFrame(frame);
}

void omSkinAnimate::ResetAnimate() {
  if (HasMovieWindow()) movie_.Restart();
}

bool omSkinAnimate::SetAnimateItemValue(const char* id, const char* value) {
  omDisplayAnimateItem* item = movie_.current();
  if (!item || !id) return false;
  if (!item->frames.SetItemValue(id, value ? value : "")) return false;
  movie_.SetItem(item);
  if (movie_.playing()) omTimerWindow::GetInstance().AddWindow(movie_.window());
  Invalidate(nullptr, false);
  return true;
}

bool omSkinAnimate::SetDrawItemVisible(int first, int last, bool visible) {
  if (!HasMovieWindow()) return false;
  movie_.SetPlay(first, last, visible);
  // An item that starts by itself plays on the timer, also after a stop.
  if (movie_.current() && movie_.playing()) {
    omTimerWindow::GetInstance().AddWindow(movie_.window());
  }
  Invalidate(nullptr, false);
  return true;
}

namespace om {

omSkinAnimate* FindAnimateSkin(HWND hwnd) {
  omSkinBase* skin = FindSkin(hwnd);
  return skin && skin->kind() == SK_ANIMATE ? dynamic_cast<omSkinAnimate*>(skin) : nullptr;
}

}  // namespace om
