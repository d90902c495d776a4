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

// The whole record of the kind a handler reads, wherever it lies. A record
// at an odd address is read through an aligned copy, which goes back to the
// sender's record when the view ends, so that what a handler fills in (the
// colours of a custom draw) arrives.
template <typename Record>
class NotifyRecord {
 public:
  explicit NotifyRecord(LPARAM lParam) : address_(reinterpret_cast<void*>(lParam)) {
    if (lParam % alignof(Record) == 0) {
      record_ = reinterpret_cast<Record*>(lParam);
    } else {
      std::memcpy(&copy_, address_, sizeof(Record));
    }
  }
  NotifyRecord(const NotifyRecord&) = delete;
  NotifyRecord& operator=(const NotifyRecord&) = delete;
  ~NotifyRecord() {
    if (record_ == &copy_) std::memcpy(address_, &copy_, sizeof(Record));
  }
  Record& operator*() const { return *record_; }
  Record* operator->() const { return record_; }

 private:
  void* address_;
  Record copy_{};
  Record* record_ = &copy_;
};

}  // namespace om
