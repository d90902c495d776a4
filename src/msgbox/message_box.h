// The skinned message box: a dialog made from an in-memory template, skinned
// as a frame of kind 100 with its buttons and texts, and run in a modal loop
// of its own. It answers as the system's box does.
#pragma once

#include <windows.h>

namespace om {

// The id of the button that ended the box, with the check box's bit when it
// was ticked; what MessageBoxA answered when the skin cannot draw a box; 2
// when the template cannot be made and -1 when the dialog cannot be created.
int ShowSkinnedMessageBox(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace om
