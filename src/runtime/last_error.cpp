#include "runtime/last_error.h"

namespace om {

namespace {
int g_lastError = 0;
}

void SetLastSkinError(int error) {
  g_lastError = error;
}
int LastSkinError() {
  return g_lastError;
}

}  // namespace om
