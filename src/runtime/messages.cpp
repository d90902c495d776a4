#include "runtime/messages.h"

#include <ormelle.h>

namespace om {

UINT ReflectMessageId() {
  static const UINT id = ::RegisterWindowMessageA("{60468245-1ABF-4fcf-808F-B59D7539AEDC}");
  return id;
}

UINT IsSkinnedMessageId() {
  static const UINT id = ::RegisterWindowMessageA(SKM_ISSKINNED_NAME);
  return id;
}

}  // namespace om
