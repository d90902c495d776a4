/*
 * Derives one window's look from its enable and mouse messages and sends SKM_STATECHANGED when it
 * changes. An armed leave request stands for "the pointer is inside", which decides the look after
 * a button release or an unlock.
 */
#include "skins/core/mouse_state_tracker.h"

#include "runtime/messages.h"
#include "runtime/optional_apis.h"

void omMouseStateTracker::Change(unsigned newState) {
  // A repeated, disallowed or locked-out state is dropped without an announcement.
  if (newState == state || !(newState & allowedStates) || locked) return;
  const unsigned old = state;
  state = newState;
  ::SendMessageA(window, om::SKM_STATECHANGED, old, newState);
}

void omMouseStateTracker::Follow(HWND followed) {
  window = followed;
  if (!::IsWindowEnabled(followed)) state = om::STATE_DISABLE;
}

void omMouseStateTracker::HandleMessage(UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_ENABLE:
      Change(wParam ? om::STATE_NORMAL : om::STATE_DISABLE);
      break;
    case WM_MOUSEMOVE:
      // While the leave request is armed, further moves change nothing: one entry gives one
      // SKM_MOUSEENTER.
      if (ignoreHover || leaveArmed) break;
      Change(om::STATE_OVER);
      if (auto track = om::Apis().trackMouseEvent) {
        TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, window, HOVER_DEFAULT};
        leaveArmed = track(&request) != FALSE;
      }
      ::SendMessageA(window, om::SKM_MOUSEENTER, 0, 0);
      break;
    case WM_LBUTTONDOWN:
      Change(om::STATE_DOWN);
      break;
    case WM_LBUTTONUP:
      Change(leaveArmed ? om::STATE_OVER : om::STATE_NORMAL);
      break;
    case WM_MOUSELEAVE:
      if (ignoreHover) break;
      leaveArmed = false;
      if (state != om::STATE_DISABLE) Change(om::STATE_NORMAL);
      break;
  }
}

void omMouseStateTracker::Lock(bool lock) {
  if (lock == locked) return;
  locked = lock;
  // Set directly, because Change refuses while locked; the message carries the new state twice.
  state = lock ? om::STATE_DOWN : (leaveArmed ? om::STATE_OVER : om::STATE_NORMAL);
  ::SendMessageA(window, om::SKM_STATECHANGED, state, state);
}
