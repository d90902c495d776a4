// The DLL's entry point does nothing beyond what static initialisation does;
// all real work starts with the host's first omLoadSkin. The log file is
// closed when the library is unloaded.
#include <windows.h>

#include "runtime/log.h"
#include "scrollbars/scroll_redirection.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH) {
    // Unloaded by FreeLibrary without omExitSkin: no jump and no window
    // procedure may lead into this module once it is gone. At process exit
    // the module stays mapped to the end.
    if (!reserved) om::ReleaseScrollBarsOnUnload();
    om::CloseLog();
  }
  return TRUE;
}
