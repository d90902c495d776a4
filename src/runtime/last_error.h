// The process-wide last error read by omGetLastError. Failing operations set
// it to one of the SKERR_ codes of the public header; nothing ever clears it,
// so a host reads it right after a failed call.
#pragma once

#include <ormelle.h>

namespace om {

void SetLastSkinError(int error);
int LastSkinError();

}  // namespace om
