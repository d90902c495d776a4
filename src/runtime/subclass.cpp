#include "runtime/subclass.h"

#include <deque>
#include <vector>

#include "runtime/messages.h"

// --- omWindowProc ----------------------------------------------------------

LRESULT omWindowProc::Call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (!proc) return 0;
  return unicode ? ::CallWindowProcW(proc, hwnd, msg, wParam, lParam)
                 : ::CallWindowProcA(proc, hwnd, msg, wParam, lParam);
}

// --- omSubclassWnd ---------------------------------------------------------

omSubclassWnd::~omSubclassWnd() {
  // An object destroyed while still attached (a host that kept it on the
  // stack) takes itself off its window first.
  if (hwnd_) omHandleMap::GetInstance().Unlink(this);
}

bool omSubclassWnd::SubclassWindow(HWND hwnd, bool owned) {
  if (!hwnd || !::IsWindow(hwnd) || hwnd_ || deletePending_) return false;
  PreSubclass();
  if (!omHandleMap::GetInstance().Link(hwnd, this)) return false;
  owned_ = owned;
  hwnd_ = hwnd;
  OnAttach();
  return true;
}

void omSubclassWnd::Release() {
  if (hwnd_) omHandleMap::GetInstance().Unlink(this);
  DeleteWhenIdle();
}

void omSubclassWnd::DeleteWhenIdle() {
  if (activeCalls_ > 0) {
    deletePending_ = true;
  } else {
    delete this;
  }
}

HWND omSubclassWnd::GetSafeHwnd() const {
  return hwnd_ && ::IsWindow(hwnd_) ? hwnd_ : nullptr;
}

bool omSubclassWnd::GetClientRect(RECT* rect) const {
  HWND hwnd = GetSafeHwnd();
  return hwnd && rect && ::GetClientRect(hwnd, rect);
}

bool omSubclassWnd::GetWindowRect(RECT* rect) const {
  HWND hwnd = GetSafeHwnd();
  return hwnd && rect && ::GetWindowRect(hwnd, rect);
}

LRESULT omSubclassWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!previousProc_.proc) return 0;
  if (msg == om::ReflectMessageId()) {
    return om::DispatchReflected(reinterpret_cast<ReflectedMessage*>(lParam), this);
  }
  if (const LRESULT reflected = om::ReflectToChild(this, msg, wParam, lParam)) return reflected;
  // The reflection reached the host: this object may be detached by now.
  if (!previousProc_.proc) return 0;
  if (next_) {
    omSubclassWnd* next = next_;
    omObjectGuard guard(next);
    return next->OnMessage(msg, wParam, lParam);
  }
  return CallOriginalProc(msg, wParam, lParam);
}

LRESULT omSubclassWnd::CallOriginalProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = hwnd_;
  const omWindowProc proc = previousProc_;
  if (!hwnd || !::IsWindow(hwnd)) return 0;
  return proc.Call(hwnd, msg, wParam, lParam);
}

LRESULT omSubclassWnd::OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) {
  if (!next_) return 0;
  omObjectGuard guard(next_);
  return next_->OnReflectedMessage(msg, wParam, record);
}

LRESULT omSubclassWnd::OnReflectedCommand(int code, int id, HWND control) {
  if (!next_) return 0;
  omObjectGuard guard(next_);
  return next_->OnReflectedCommand(code, id, control);
}

LRESULT omSubclassWnd::OnReflectedNotify(ReflectedMessage* record, NMHDR* header) {
  if (!next_) return 0;
  omObjectGuard guard(next_);
  return next_->OnReflectedNotify(record, header);
}

// --- omObjectGuard ---------------------------------------------------------

omObjectGuard::omObjectGuard(omSubclassWnd* object) : object_(object) {
  if (object_) ++object_->activeCalls_;
}

omObjectGuard::~omObjectGuard() {
  if (!object_) return;
  if (--object_->activeCalls_ == 0 && object_->deletePending_) delete object_;
}

// --- omHandleMap -----------------------------------------------------------

omHandleMap& omHandleMap::GetInstance() {
  // Never destroyed: windows may still receive messages while the process
  // runs its exit handlers.
  static omHandleMap* instance = new omHandleMap();
  return *instance;
}

omSubclassWnd* omHandleMap::Find(HWND hwnd) const {
  auto found = objects_.find(hwnd);
  if (found == objects_.end()) return nullptr;
  omSubclassWnd* object = found->second;
  return object->hwnd_ == hwnd && ::IsWindow(hwnd) ? object : nullptr;
}

bool omHandleMap::Link(HWND hwnd, omSubclassWnd* object) {
  omSubclassWnd* newest = nullptr;
  if (auto found = objects_.find(hwnd); found != objects_.end()) newest = found->second;
  omWindowProc previous;
  if (newest) {
    previous = newest->previousProc_;
  } else {
    DropDeadForwarding();
    if (auto forward = forwarding_.find(hwnd); forward != forwarding_.end()) {
      // Our procedure is still in the window's chain, below somebody else's.
      previous = forward->second;
      forwarding_.erase(forward);
    } else {
      previous.unicode = ::IsWindowUnicode(hwnd);
      previous.proc = reinterpret_cast<WNDPROC>(
          previous.unicode ? ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC,
                                                 reinterpret_cast<LONG_PTR>(&om::SkinWindowProcW))
                           : ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC,
                                                 reinterpret_cast<LONG_PTR>(&om::SkinWindowProc)));
      if (!previous.proc) return false;
    }
  }
  object->next_ = newest;
  object->previousProc_ = previous;
  objects_[hwnd] = object;
  return true;
}

void omHandleMap::Unlink(omSubclassWnd* object) {
  HWND hwnd = object->hwnd_;
  auto found = objects_.find(hwnd);
  if (!hwnd || found == objects_.end()) return;

  if (found->second != object) {
    omSubclassWnd* newer = found->second;
    while (newer && newer->next_ != object) newer = newer->next_;
    if (!newer) return;  // not on this window's chain
    newer->next_ = object->next_;
  } else if (object->next_) {
    found->second = object->next_;
  } else {
    objects_.erase(found);
    const omWindowProc& previous = object->previousProc_;
    if (::IsWindow(hwnd)) {
      const auto restore = reinterpret_cast<LONG_PTR>(previous.proc);
      if (previous.unicode && ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) ==
                                  reinterpret_cast<LONG_PTR>(&om::SkinWindowProcW)) {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, restore);
      } else if (!previous.unicode && ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC) ==
                                          reinterpret_cast<LONG_PTR>(&om::SkinWindowProc)) {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, restore);
      } else {
        // Somebody subclassed the window after us; restoring the old
        // procedure would cut them off. Ours stays and only forwards.
        forwarding_[hwnd] = previous;
      }
    }
  }
  object->next_ = nullptr;
  object->previousProc_ = {};
  object->hwnd_ = nullptr;
}

void omHandleMap::Detach(omSubclassWnd* object) {
  if (!object || !object->hwnd_) return;
  // OnDetach may take the object off itself, or even release it.
  omObjectGuard guard(object);
  object->OnDetach();
  if (object->hwnd_) Unlink(object);
  // The guard deletes it, or the outermost call in progress on it does.
  if (object->owned_) object->deletePending_ = true;
}

void omHandleMap::UnsubclassAll(HWND hwnd) {
  while (omSubclassWnd* object = Find(hwnd)) Detach(object);
  // Objects whose window is gone may still be listed under a dead handle.
  objects_.erase(hwnd);
}

void omHandleMap::ForEachObject(const std::function<void(omSubclassWnd&)>& visit) {
  std::vector<HWND> windows;
  for (const auto& [hwnd, object] : objects_) windows.push_back(hwnd);
  for (HWND hwnd : windows) {
    std::vector<omSubclassWnd*> stack;
    for (omSubclassWnd* object = Find(hwnd); object; object = object->next_) {
      stack.push_back(object);
    }
    std::deque<omObjectGuard> guards;
    for (omSubclassWnd* object : stack) guards.emplace_back(object);
    for (omSubclassWnd* object : stack) {
      if (object->hwnd_ == hwnd && ::IsWindow(hwnd)) visit(*object);
    }
  }
}

void omHandleMap::DropDeadForwarding() {
  std::erase_if(forwarding_, [](const auto& entry) { return !::IsWindow(entry.first); });
}

omWindowProc omHandleMap::ForwardingProc(HWND hwnd) const {
  auto found = forwarding_.find(hwnd);
  return found == forwarding_.end() ? omWindowProc{} : found->second;
}

void omHandleMap::ForgetWindow(HWND hwnd) {
  forwarding_.erase(hwnd);
}

// --- The shared window procedure and reflection ----------------------------

namespace om {

namespace {

LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  omHandleMap& map = omHandleMap::GetInstance();
  omSubclassWnd* object = map.Find(hwnd);
  if (!object) {
    if (const omWindowProc forward = map.ForwardingProc(hwnd); forward.proc) {
      if (msg == WM_NCDESTROY) map.ForgetWindow(hwnd);
      return forward.Call(hwnd, msg, wParam, lParam);
    }
    return 1;
  }
  if (msg == WM_NCDESTROY) {
    const omWindowProc previous = object->previousProc();
    map.UnsubclassAll(hwnd);
    map.ForgetWindow(hwnd);
    return previous.Call(hwnd, msg, wParam, lParam);
  }
  omObjectGuard guard(object);
  return object->OnMessage(msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK SkinWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // An exception must not unwind into the system's message dispatch; in
  // practice it is an allocation failure, and the message goes unanswered.
  try {
    return Dispatch(hwnd, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

// The messages pass through unconverted: the skin objects read no text from
// them, and those they send or make up carry none.
LRESULT CALLBACK SkinWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SkinWindowProc(hwnd, msg, wParam, lParam);
}

namespace {

HWND ChildOfMessage(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DRAWITEM:
      return wParam && lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
      return wParam && lParam
                 ? ::GetDlgItem(parent, reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID)
                 : nullptr;
    case WM_DELETEITEM:
      return wParam && lParam
                 ? ::GetDlgItem(parent, reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->CtlID)
                 : nullptr;
    case WM_COMPAREITEM:
      return wParam && lParam
                 ? ::GetDlgItem(parent, reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->CtlID)
                 : nullptr;
    case WM_NOTIFY:
      return NotifyHeader(lParam).hwndFrom;
    case WM_COMMAND:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lParam);
    default:
      return nullptr;
  }
}

}  // namespace

LRESULT ReflectToChild(omSubclassWnd* parent, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == IsSkinnedMessageId()) return 1;
  HWND child = ChildOfMessage(parent->hwnd(), msg, wParam, lParam);
  if (!child || !::IsWindow(child)) return 0;
  ReflectedMessage record{msg, wParam, lParam, 0};
  const LRESULT result =
      ::SendMessageA(child, ReflectMessageId(), wParam, reinterpret_cast<LPARAM>(&record));
  return result && record.handled ? result : 0;
}

LRESULT DispatchReflected(ReflectedMessage* record, omSubclassWnd* object) {
  if (!record || !object) return 0;
  switch (record->msg) {
    case WM_NOTIFY: {
      // A packed record that does not start on its alignment is seen
      // through an aligned copy of its header; a skin that reads more reads
      // the whole record of its kind through NotifyRecord.
      auto* header = reinterpret_cast<NMHDR*>(record->lParam);
      NMHDR copy{};
      if (record->lParam % alignof(NMHDR) != 0) {
        copy = NotifyHeader(record->lParam);
        header = &copy;
      }
      return object->OnReflectedNotify(record, header);
    }
    case WM_COMMAND:
      return object->OnReflectedCommand(HIWORD(record->wParam), LOWORD(record->wParam),
                                        reinterpret_cast<HWND>(record->lParam));
    default:
      return object->OnReflectedMessage(record->msg, record->wParam, record);
  }
}

bool ModifyWindowStyle(DWORD remove, HWND hwnd, DWORD add) {
  const DWORD old = static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_STYLE));
  const DWORD value = (old & ~remove) | add;
  if (value == old) return false;
  ::SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(value));
  return true;
}

bool ModifyWindowStyleEx(DWORD remove, HWND hwnd, DWORD add) {
  const DWORD old = static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_EXSTYLE));
  const DWORD value = (old & ~remove) | add;
  if (value == old) return false;
  ::SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(value));
  return true;
}

void ScreenToClientRect(RECT* rect, HWND hwnd) {
  if (!rect) return;
  ::ScreenToClient(hwnd, reinterpret_cast<POINT*>(&rect->left));
  ::ScreenToClient(hwnd, reinterpret_cast<POINT*>(&rect->right));
}

}  // namespace om
