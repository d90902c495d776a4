// The subclassing core. Every skin object derives from omSubclassWnd and is
// attached to its window by replacing the window procedure, once, with the
// shared SkinWindowProc. Several objects may stack on one window: the newest
// sees a message first and passes on what it does not consume to the next
// older one, and the oldest to the window's previous procedure.
//
// Lifetime: anything that reaches the host (a sent message, the previous
// procedure, a nested loop) may destroy the window, detach or re-skin it.
// SkinWindowProc and the exports hold an omObjectGuard on the object they
// call, so an owned object that is detached meanwhile is deleted only when the
// outermost call on it returns. After any outgoing call, code asks
// IsAttached() before it touches its window, style or rows again. An object
// made with new is freed through Release() (or by its window's destruction
// when owned), never with delete, so that the rule holds for it too.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

class omSubclassWnd;

// A window procedure together with the character set it is called in. A
// window of the system's Unicode controls is subclassed with our Unicode
// entry, so that its messages reach the control unconverted: the system's
// conversion of some of them (a list item's text) goes through a buffer of
// fixed size and overruns it for long texts.
struct omWindowProc {
  WNDPROC proc = nullptr;
  bool unicode = false;

  LRESULT Call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  bool operator==(const omWindowProc&) const = default;
};

// Filled on the parent's stack and sent to a skinned child as the lParam of
// the registered reflection message.
struct ReflectedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  int handled;  // the child sets it when it has consumed the message
};

class omSubclassWnd {
 public:
  omSubclassWnd() = default;
  omSubclassWnd(const omSubclassWnd&) = delete;
  omSubclassWnd& operator=(const omSubclassWnd&) = delete;
  virtual ~omSubclassWnd();

  // Attaches to the window. owned: the object deletes itself when the window
  // is destroyed. False for a null handle, one that is not a window, or one
  // whose procedure cannot be replaced (a window of another process).
  bool SubclassWindow(HWND hwnd, bool owned);

  // Takes the object off its window and deletes it: now, or when the last
  // call in progress on it returns.
  void Release();

  virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT CallOriginalProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record);
  virtual LRESULT OnReflectedCommand(int code, int id, HWND control);
  virtual LRESULT OnReflectedNotify(ReflectedMessage* record, NMHDR* header);

  // The skin was replaced: take the style again by name. Skin objects
  // override it; the core has no style.
  virtual void ReloadStyle() {}
  // The skin's colours were shifted: skin objects recolour their own style
  // copies and repaint.
  virtual void AdjustColor(int /*hue*/, int /*saturation*/, int /*lightness*/) {}

  HWND hwnd() const { return hwnd_; }
  bool IsAttached() const { return hwnd_ != nullptr; }
  bool owned() const { return owned_; }
  omSubclassWnd* next() const { return next_; }
  const omWindowProc& previousProc() const { return previousProc_; }

  // The window while it exists, else null.
  HWND GetSafeHwnd() const;
  bool GetClientRect(RECT* rect) const;
  bool GetWindowRect(RECT* rect) const;

 protected:
  virtual void PreSubclass() {}
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 private:
  friend class omHandleMap;
  friend class omObjectGuard;

  omSubclassWnd* next_ = nullptr;
  omWindowProc previousProc_;
  HWND hwnd_ = nullptr;
  bool owned_ = false;

  // Deletes now, or marks the object for the last guard to delete.
  void DeleteWhenIdle();

  // Calls in progress on this object, and whether it was due for deletion
  // while one was running, so that the last of them deletes it.
  int activeCalls_ = 0;
  bool deletePending_ = false;
};

// Keeps an object alive for the duration of a call that may reach the host.
class omObjectGuard {
 public:
  explicit omObjectGuard(omSubclassWnd* object);
  omObjectGuard(const omObjectGuard&) = delete;
  omObjectGuard& operator=(const omObjectGuard&) = delete;
  ~omObjectGuard();

 private:
  omSubclassWnd* object_;
};

// The process-wide map from a window to its newest skin object.
class omHandleMap {
 public:
  static omHandleMap& GetInstance();

  // The newest object on the window, while that object is attached to it.
  omSubclassWnd* Find(HWND hwnd) const;
  // Puts the object on top of the window's stack; the first object installs
  // the shared procedure. False when the procedure cannot be replaced.
  bool Link(HWND hwnd, omSubclassWnd* object);
  // Takes one object off its window and leaves it detached. When it was the
  // last one, the previous procedure is put back, unless somebody subclassed
  // the window after us: then our procedure stays in the chain and only
  // forwards, so that theirs keeps reaching the original one.
  void Unlink(omSubclassWnd* object);
  // Takes one object off its window for good: OnDetach, Unlink, its window
  // and previous procedure cleared, and an owned object deleted (once the
  // calls running on it have returned).
  void Detach(omSubclassWnd* object);
  // Detaches every object of the window, newest first, deleting owned ones.
  void UnsubclassAll(HWND hwnd);

  // Calls visit on every object of every window that has skin objects now,
  // newest first on each window. Visiting may reach the host, which can
  // destroy windows, detach objects or skin others meanwhile: the walk goes
  // over a snapshot, keeps every object of a window alive while it visits
  // that window, and skips the objects that are no longer on it.
  void ForEachObject(const std::function<void(omSubclassWnd&)>& visit);

  // The procedure to forward to for a window whose objects are gone but whose
  // procedure could not be restored; an empty one when there is none.
  omWindowProc ForwardingProc(HWND hwnd) const;
  void ForgetWindow(HWND hwnd);

 private:
  omHandleMap() = default;
  // Forgets the forwarding of windows that died without our procedure
  // seeing their WM_NCDESTROY, before a reused handle could meet it.
  void DropDeadForwarding();

  std::map<HWND, omSubclassWnd*> objects_;
  std::map<HWND, omWindowProc> forwarding_;
};

namespace om {

// The shared procedure, entered in the window's own character set.
LRESULT CALLBACK SkinWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SkinWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Parent side of reflection: offers the message to the child it concerns.
LRESULT ReflectToChild(omSubclassWnd* parent, UINT msg, WPARAM wParam, LPARAM lParam);
// Child side: hands a received reflection to the object's handlers.
LRESULT DispatchReflected(ReflectedMessage* record, omSubclassWnd* object);

// (old AND NOT remove) OR add, written only when it changes; true when written.
bool ModifyWindowStyle(DWORD remove, HWND hwnd, DWORD add);
bool ModifyWindowStyleEx(DWORD remove, HWND hwnd, DWORD add);
void ScreenToClientRect(RECT* rect, HWND hwnd);

}  // namespace om
