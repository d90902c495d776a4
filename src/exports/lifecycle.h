// Start-up and shut-down of the library, shared by the exports.
#pragma once

namespace om {

// True between a load that performed the start-up and omExitSkin.
bool IsStarted();

// Every skinned window takes its style again from the skin now loaded.
void ReloadAllStyles();

}  // namespace om
