// omMovie plays the animate items of one skinned window on the shared 50 ms
// animation timer: it keeps the current animation, its frame and the time
// elapsed, advances on every tick, switches animations when the pointer
// enters or leaves, and invalidates the window when the frame changes. The
// owning skin feeds it messages and paints the current frame.
#pragma once

#include <windows.h>

class omDisplayList;
class omDisplayAnimateItem;

class omMovie {
 public:
  virtual ~omMovie() = default;

  bool Start(HWND window, omDisplayList* items);
  bool SetItem(omDisplayAnimateItem* item);
  LRESULT OnMessage(UINT message);
  bool OnMouseEnter();
  bool OnMouseLeave();
  void SelectItemByAction(int action);
  void Restart();
  void SetPlay(int first, int last, bool play);
  bool Tick();
  void SetFrame(int frame);
  // Plays on from the current frame (registering the window with the
  // animation timer) or holds it (unregistering the window).
  void SetPlaying(bool play);

  omDisplayAnimateItem* current() const { return current_; }
  int frame() const { return frame_; }
  int frameCount() const { return frameCount_; }
  int interval() const { return interval_; }
  bool playing() const { return playing_; }
  HWND window() const { return window_; }

 private:
  bool SwitchForPointer(int action);

  omDisplayList* items_ = nullptr;  // the style's animate items
  omDisplayAnimateItem* current_ = nullptr;
  int frameCount_ = 0;
  int interval_ = 100;
  int frame_ = 0;
  int elapsed_ = 0;
  bool playing_ = true;
  bool loop_ = true;
  HWND window_ = nullptr;
};
