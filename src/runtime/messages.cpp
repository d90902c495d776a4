#include "runtime/messages.h"

namespace om {

UINT ReflectMessageId() {
  static const UINT id = ::RegisterWindowMessageA("{60468245-1ABF-4fcf-808F-B59D7539AEDC}");
  return id;
}

UINT IsSkinnedMessageId() {
  static const UINT id = ::RegisterWindowMessageA("{ABCF3132-B42A-46fe-AD10-93277526C30A}");
  return id;
}

}  // namespace om
