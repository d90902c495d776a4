// Drag and drop of the tree widget: the drag image, the pointer's state
// machine, auto-scrolling, and the tree's side of it.
#include "widgets/tree_drag.h"

#include "widgets/tree_widget.h"
// After the subclassing core, whose SubclassWindow it would rename.
#include <windowsx.h>

#include <cstdlib>

#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "runtime/optional_apis.h"

namespace {

using Item = omWidgetTreeItem;

// The system's drag threshold, read once per process.
SIZE DragThreshold() {
  static const SIZE threshold{::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG)};
  return threshold;
}

const om::OptionalApis::DragImage& ImageLists() {
  return om::Apis().dragImage;
}

bool IsInSubtree(const Item* item, const Item* ancestor) {
  for (const Item* at = item; at; at = at->parent) {
    if (at == ancestor) return true;
  }
  return false;
}

}  // namespace

// --- The drag image ------------------------------------------------------------------

HIMAGELIST omDragDropData::CreateDragImage(HWND window, RECT* rect) {
  const Size size = GetDragImageSize();
  const om::OptionalApis::DragImage& lists = ImageLists();
  if (size.width <= 0 || size.height <= 0 || !lists.complete()) return nullptr;
  const RECT whole{0, 0, size.width, size.height};
  if (rect) *rect = whole;
  om::FullWindowDc windowDc(window);
  if (!windowDc) return nullptr;
  om::UniqueBitmap bitmap(::CreateCompatibleBitmap(windowDc.get(), size.width, size.height));
  om::UniqueMemoryDc memory(::CreateCompatibleDC(windowDc.get()));
  if (!bitmap || !memory) return nullptr;
  {
    om::ScopedSelect selected(memory.get(), bitmap.get());
    DrawDragImage(memory.get(), whole);
  }
  // The image list copies the bitmap, which must no longer be selected.
  HIMAGELIST list = lists.create(size.width, size.height, ILC_COLOR24 | ILC_MASK, 0, 1);
  if (list && lists.add(list, bitmap.get(), nullptr) < 0) {
    lists.destroy(list);
    return nullptr;
  }
  return list;
}

void omDragDropMgr::ImageListDeleter::operator()(HIMAGELIST list) const {
  if (ImageLists().destroy) ImageLists().destroy(list);
}

// --- The manager -----------------------------------------------------------------------

omDragDropMgr::~omDragDropMgr() {
  Abort();
}

bool omDragDropMgr::Init(omWidgetTree* tree) {
  tree_ = tree;
  skinCursor_ = omGdiAdmin::GetInstance().GetCursor("dragcur");
  allowedCursor_ = skinCursor_ ? skinCursor_->get() : ::LoadCursorA(nullptr, IDC_ARROW);
  refusedCursor_ = ::LoadCursorA(nullptr, IDC_NO);
  return true;
}

void omDragDropMgr::Unbind() {
  Abort();
  tree_ = nullptr;
}

LRESULT omDragDropMgr::Filter(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!tree_ || tree_->kind() != om::SK_WIDGETTREE) return 0;
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_LBUTTONDOWN: {
      omWidgetTree* tree = tree_;
      if (tree->OnButtonDown(point) || !tree->IsAttached() || !tree_) return 1;
      // A press outside the rows' area (the window holds the capture) arms
      // nothing.
      RECT client{};
      tree->GetClientRect(&client);
      if (!::PtInRect(&client, point)) return 1;
      press_ = point;
      state_ = State::kArmed;
      direction_ = 0;
      // The release must come back here wherever the pointer goes.
      if (::GetCapture() != tree->hwnd()) ::SetCapture(tree->hwnd());
      return 1;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return 0;
    case WM_LBUTTONUP:
      return OnButtonUp(point) ? 1 : 0;
    case WM_TIMER:
      if (wParam != kAutoScrollTimer) return 0;
      if (dragging()) tree_->AutoScrollStep(direction_);
      return 1;
    case WM_CAPTURECHANGED:
      // Somebody else took the pointer: the drag ends, and nothing moves.
      if (active() && reinterpret_cast<HWND>(lParam) != tree_->hwnd()) Abort();
      return 0;
  }
  return 0;
}

void omDragDropMgr::OnMouseMove(POINT point) {
  if (state_ == State::kArmed) {
    BeginDrag(point);
  } else if (state_ == State::kDragging) {
    DragMove(point);
  }
}

void omDragDropMgr::BeginDrag(POINT point) {
  const SIZE threshold = DragThreshold();
  if (std::abs(point.x - press_.x) < threshold.cx && std::abs(point.y - press_.y) <= threshold.cy) {
    return;
  }
  omWidgetTree* tree = tree_;
  Item* source = tree->HitTest(point.x, point.y);
  // Not on a draggable item: still armed, a later move may find one.
  if (!source || !(source->dragFlags & kTreeDragSource)) return;
  info_ = {source, nullptr, nullptr, press_.x, press_.y};
  const unsigned before = tree->structureGeneration();
  const bool begun = tree->OnDragDrop(static_cast<int>(DragStage::kBegin), &info_) != 0;
  // Beginning repaints the tree, which a self-painting host sees.
  if (!tree->IsAttached() || tree_ != tree || state_ != State::kArmed) return;
  if (!begun || !info_.data || (tree->structureGeneration() != before && !tree->Owns(source))) {
    Reset();
    return;
  }
  savedCursor_ = ::GetCursor();
  state_ = State::kDragging;
  DragMove(point);
  if (!dragging() || !tree->IsAttached()) return;
  RECT rect{};
  imageList_.reset(info_.data->CreateDragImage(tree->hwnd(), &rect));
  if (!imageList_) return;
  POINT screen = point;
  ::ClientToScreen(tree->hwnd(), &screen);
  const om::OptionalApis::DragImage& lists = ImageLists();
  if (lists.beginDrag(imageList_.get(), 0, press_.x, (rect.bottom - rect.top) / 2)) {
    imageShown_ = true;
    // The picture keeps to the tree's top-level window and saves what lies
    // under it through that window's device context. Saved from the screen
    // instead, it could take pixels from before the collapse above, not yet
    // shown there, and put them back when the picture moves on.
    imageWindow_ = ::GetAncestor(tree->hwnd(), GA_ROOT);
    const POINT at = ImagePoint(screen);
    lists.dragEnter(imageWindow_, at.x, at.y);
  }
}

void omDragDropMgr::DragMove(POINT point) {
  omWidgetTree* tree = tree_;
  HWND window = tree->hwnd();
  POINT screen = point;
  ::ClientToScreen(window, &screen);
  if (imageShown_) {
    const POINT at = ImagePoint(screen);
    ImageLists().dragMove(at.x, at.y);
  }
  info_.x = point.x;
  info_.y = point.y;
  info_.target = tree->HitTest(point.x, point.y);
  if (!info_.target) {
    RECT client{};
    tree->GetClientRect(&client);
    const int height = client.bottom;
    if (point.x >= 0 && point.x < client.right && direction_ == 0) {
      if (point.y >= -kAutoScrollZone && point.y <= -1) {
        direction_ = -1;
      } else if (point.y >= height && point.y <= height + kAutoScrollZone) {
        direction_ = 1;
      }
      if (direction_ != 0) ::SetTimer(window, kAutoScrollTimer, kAutoScrollDelay, nullptr);
    }
  } else {
    StopAutoScroll();
  }
  tree->OnDragDrop(static_cast<int>(DragStage::kOver), &info_);
  const bool accepts = info_.target && (info_.target->dragFlags & kTreeDropTarget);
  ::SetCursor(accepts ? allowedCursor_ : refusedCursor_);
}

bool omDragDropMgr::OnButtonUp(POINT point) {
  if (state_ == State::kIdle) return false;
  omWidgetTree* tree = tree_;
  if (state_ == State::kArmed) {
    Reset();
    tree->SettleCapture();
    return false;
  }
  StopAutoScroll();
  Reset();
  DragDropInfo info = info_;
  info_ = {};
  info.x = point.x;
  info.y = point.y;
  const bool accepts = info.target && (info.target->dragFlags & kTreeDropTarget);
  tree->OnDragDrop(static_cast<int>(accepts ? DragStage::kDrop : DragStage::kCancel), &info);
  if (tree->IsAttached()) tree->SettleCapture();
  return true;
}

POINT omDragDropMgr::ImagePoint(POINT screen) const {
  RECT window{};
  ::GetWindowRect(imageWindow_, &window);
  return {screen.x - window.left, screen.y - window.top};
}

void omDragDropMgr::ShowImage(bool show) {
  if (imageShown_) ImageLists().dragShowNolock(show ? TRUE : FALSE);
}

void omDragDropMgr::StopAutoScroll() {
  if (direction_ != 0 && tree_ && tree_->IsAttached()) {
    ::KillTimer(tree_->hwnd(), kAutoScrollTimer);
  }
  direction_ = 0;
}

void omDragDropMgr::Reset() {
  const bool wasDragging = std::exchange(state_, State::kIdle) == State::kDragging;
  if (savedCursor_) ::SetCursor(std::exchange(savedCursor_, nullptr));
  if (imageShown_) {
    ImageLists().dragLeave(imageWindow_);
    ImageLists().endDrag();
    imageShown_ = false;
  }
  imageWindow_ = nullptr;
  imageList_.reset();
  // Rows are not repainted while a drag runs: the rows the pointer crossed
  // show their present state again.
  if (wasDragging && tree_ && tree_->IsAttached()) tree_->InvalidateAll();
}

void omDragDropMgr::Abort() {
  if (!tree_) return;
  StopAutoScroll();
  Reset();
  info_ = {};
}

void omDragDropMgr::ForgetItem(const Item* item) {
  if (!active()) return;
  if (IsInSubtree(info_.source, item)) {
    Abort();
  } else if (IsInSubtree(info_.target, item)) {
    info_.target = nullptr;
  }
}

// --- The tree's side ----------------------------------------------------------------------

void omWidgetTree::EnableDragDrop(bool enable, UINT message, bool toParent) {
  if (enable) {
    drag_.Init(this);
  } else {
    drag_.Unbind();
    dragged_ = nullptr;
  }
  dragMessage_ = message;
  dragToParent_ = toParent;
}

int omWidgetTree::OnDragDrop(int stage, void* data) {
  auto* info = static_cast<DragDropInfo*>(data);
  if (!info) return 0;
  switch (static_cast<DragStage>(stage)) {
    case DragStage::kBegin:
      info->data = this;
      if (!info->source) return 0;
      CollapseTopLevel();
      if (IsAttached()) ::UpdateWindow(hwnd());
      return 1;
    case DragStage::kOver:
      if (info->source) dragged_ = info->source;
      return 1;
    case DragStage::kCancel:
      dragged_ = nullptr;
      [[fallthrough]];
    case DragStage::kDrop: {
      if (!IsAttached()) return 1;
      HWND window = hwnd();
      HWND receiver = dragToParent_ ? ::GetParent(window) : window;
      ::SendMessageA(receiver, dragMessage_, reinterpret_cast<WPARAM>(info->source),
                     reinterpret_cast<LPARAM>(info->target));
      return 1;
    }
  }
  return 1;
}

void omWidgetTree::AutoScrollStep(int direction) {
  const int64_t target = position_ + static_cast<int64_t>(direction) * autoScrollStep_ * 2;
  if (target < 0 && position_ == 0) return;
  // The drag image is drawn over the screen: it hides while the rows move.
  drag_.ShowImage(false);
  ScrollTo(target);
  if (IsAttached()) ::UpdateWindow(hwnd());
  drag_.ShowImage(true);
}

void omWidgetTree::SettleCapture() {
  if (!IsAttached() || hot_ || drag_.active() || ::GetCapture() != hwnd()) return;
  ::ReleaseCapture();
}

omDragDropData::Size omWidgetTree::GetDragImageSize() {
  if (!dragged_) return {};
  return {dragged_->drawnWidth, dragged_->drawnHeight};
}

void omWidgetTree::DrawDragImage(HDC dc, const RECT& rect) {
  if (!dragged_) return;
  ::SetBkColor(dc, RGB(255, 255, 255));
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  DrawItemContent(rect, dragged_, dc, false, om::STATE_CHECKED);
}
