// Window messages that skin objects send one another and the host. The two
// registered messages are registered on first use.
#pragma once

#include <windows.h>

#include <cstring>

namespace om {

inline constexpr UINT SKM_MOUSEENTER = 0xB101;
inline constexpr UINT SKM_STATECHANGED = 0xB102;
inline constexpr UINT SKM_PAINTCHILDBKGND = 0xB103;
inline constexpr UINT SKM_SETSPINBUDDY = 0xB106;
inline constexpr UINT SKM_ANIMATIONTICK = 0xB107;
inline constexpr UINT SKM_REPAINTBUTTON = 0xB108;
inline constexpr UINT SKM_REFRESH = 0xB10F;
inline constexpr UINT SKM_MENUBARSWITCH = 0x87F;

// Parent to skinned child: lParam points to a ReflectedMessage.
UINT ReflectMessageId();
// Answered with 1 by every skinned window.
UINT IsSkinnedMessageId();

// The header of a WM_NOTIFY record, read wherever the record lies: the
// key-down notifications of list and tree views are packed records that
// may start at any address.
inline NMHDR NotifyHeader(LPARAM lParam) {
  NMHDR header{};
  if (lParam) std::memcpy(&header, reinterpret_cast<const void*>(lParam), sizeof(header));
  return header;
}

}  // namespace om
