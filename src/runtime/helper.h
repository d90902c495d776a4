// omHelper, a small piece of behaviour that a skin object embeds by value
// and hands its messages to: the transparent-child marker and the scroll-bar
// helper derive from it. It lives below the skins so that the scroll bars can
// build on it too.
#pragma once

#include <windows.h>

class omHelper {
 public:
  virtual ~omHelper() = default;
  // Nonzero when the helper handled the message.
  virtual LRESULT OnMessage(UINT, WPARAM, LPARAM) { return 0; }

  HWND ownerWindow = nullptr;
  bool enabled = true;
};
