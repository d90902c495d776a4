// Drag and drop of the tree widget's items. omDragDropData is what a drag
// source supplies: the picture that follows the pointer. omDragDropMgr is the
// pointer's state machine (idle, armed by a press, dragging), embedded in the
// tree: it sees the tree's mouse messages first while drag and drop is on,
// shows the drag image and the cursors, scrolls the tree while the pointer
// is held just above or below it, and asks the tree to report the outcome.
//
// The manager owns the drag image and the saved cursor only for the length
// of a drag; whatever ends it (release, lost capture, the dragged item being
// deleted, the window going) frees the image and puts the cursor back. Only
// a release reports the outcome to the host.
#pragma once

#include <windows.h>
// windows.h must come first.
#include <commctrl.h>

#include <memory>
#include <type_traits>

#include "drawing/resources/gdi_admin.h"

class omWidgetTree;
struct omWidgetTreeItem;

class omDragDropData {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };

  omDragDropData() = default;
  omDragDropData(const omDragDropData&) = delete;
  omDragDropData& operator=(const omDragDropData&) = delete;
  virtual ~omDragDropData() = default;

  // An image list holding the drag picture (DrawDragImage into a bitmap of
  // GetDragImageSize, compatible with the window); rect receives (0, 0,
  // width, height). Null when the size is empty, GDI refuses or the system
  // lacks image lists: the drag then goes on without a picture.
  virtual HIMAGELIST CreateDragImage(HWND window, RECT* rect);
  virtual Size GetDragImageSize() = 0;
  virtual void DrawDragImage(HDC dc, const RECT& rect) = 0;
};

// The stages of omSkinBase::OnDragDrop.
enum class DragStage { kBegin = 1, kOver = 2, kDrop = 3, kCancel = 4 };

struct DragDropInfo {
  omWidgetTreeItem* source = nullptr;
  omWidgetTreeItem* target = nullptr;
  omDragDropData* data = nullptr;
  int x = 0, y = 0;  // client point: the press at the begin stage, then the pointer
};

class omDragDropMgr {
 public:
  // The timer that scrolls the tree while the pointer waits beside it.
  static constexpr UINT_PTR kAutoScrollTimer = 201;
  static constexpr UINT kAutoScrollDelay = 300;
  // How far above and below the client area the pointer scrolls the tree.
  static constexpr int kAutoScrollZone = 29;

  omDragDropMgr() = default;
  omDragDropMgr(const omDragDropMgr&) = delete;
  omDragDropMgr& operator=(const omDragDropMgr&) = delete;
  virtual ~omDragDropMgr();

  // Binds the manager to the tree and takes the cursors: the skin's
  // "dragcur" (else the arrow) over a target that accepts drops, the
  // system's "no" cursor elsewhere.
  bool Init(omWidgetTree* tree);
  // Drag and drop off; a drag in progress ends without a report.
  void Unbind();
  bool bound() const { return tree_ != nullptr; }
  // A press is armed or a drag runs: the button is held for the manager.
  bool active() const { return tree_ && state_ != State::kIdle; }
  bool dragging() const { return tree_ && state_ == State::kDragging; }

  // Sees the tree's messages first; nonzero ends the tree's own handling.
  LRESULT Filter(UINT msg, WPARAM wParam, LPARAM lParam);
  // Ends a press or a drag silently: image freed, cursor restored, timer
  // stopped, nothing reported.
  void Abort();
  // An item (with its subtree) is going: a drag of it ends, a target that
  // is it is forgotten.
  void ForgetItem(const omWidgetTreeItem* item);

  // Hides the drag image while the window under it repaints.
  void ShowImage(bool show);

  const DragDropInfo& info() const { return info_; }
  int direction() const { return direction_; }

 private:
  enum class State { kIdle, kArmed, kDragging };

  void OnMouseMove(POINT point);
  bool OnButtonUp(POINT point);
  void BeginDrag(POINT point);
  void DragMove(POINT point);
  // Back to idle: cursor restored, drag image ended and destroyed.
  void Reset();
  void StopAutoScroll();
  // A point of the screen relative to the picture's window.
  POINT ImagePoint(POINT screen) const;

  omWidgetTree* tree_ = nullptr;
  HCURSOR allowedCursor_ = nullptr;
  HCURSOR refusedCursor_ = nullptr;
  DragDropInfo info_;
  State state_ = State::kIdle;
  POINT press_{};
  struct ImageListDeleter {
    void operator()(HIMAGELIST list) const;
  };
  std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter> imageList_;
  bool imageShown_ = false;
  // The tree's top-level window, in which the picture is drawn (see
  // BeginDrag); positions of the picture are relative to its corner.
  HWND imageWindow_ = nullptr;
  om::SharedCursor skinCursor_;  // keeps "dragcur" alive across a skin unload
  HCURSOR savedCursor_ = nullptr;
  int direction_ = 0;
};
