// The DLL's entry point does nothing beyond what static initialisation does;
// all real work starts with the host's first omLoadSkin. The log file is
// closed when the library is unloaded.
#include <windows.h>

#include "runtime/log.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) om::CloseLog();
  return TRUE;
}
