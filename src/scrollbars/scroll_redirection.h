// The redirection of the system's eight scroll-bar functions to the engine.
// While it is installed every call of them in the process, whoever makes it,
// is routed by its window: windows that the engine draws go to the engine,
// all others to the system unchanged. That is how the common controls' own
// scroll-bar calls reach custom bars.
#pragma once

namespace om {

// Installed from the first skin load to omExitSkin. Installing while
// installed, or removing while removed, does nothing. When a function's start
// cannot be moved nothing is redirected and the library goes on without.
// Both return 1.
int InstallScrollApiRedirection();
int RemoveScrollApiRedirection();
bool IsScrollApiRedirected();

// The library is being unloaded without omExitSkin: take the redirection
// away and give the engine's windows their procedures back, so that nothing
// leads into the unmapped module. Sends no message.
void ReleaseScrollBarsOnUnload();

}  // namespace om
