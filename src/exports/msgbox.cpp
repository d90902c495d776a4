// The skinned message box export.
#include <ormelle.h>

#include "exports/guarded.h"
#include "msgbox/message_box.h"

ORMELLE_FUNC(int) omMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return om::Guarded(0, [&] { return om::ShowSkinnedMessageBox(owner, text, caption, type); });
}
