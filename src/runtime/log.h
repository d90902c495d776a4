// The optional log file. A skin's manifest turns it on; the file lies beside
// the host executable, is named after it with ".omlog" appended, is appended
// to across runs and is kept under a size cap by dropping its oldest quarter.
#pragma once

#include <string>

#include "platform/text.h"

namespace om {

enum LogLevel : int { LOG_INFO = 1, LOG_WARNING = 2, LOG_ERROR = 3 };

inline constexpr unsigned kLogSizeCap = 40960;
inline constexpr int kLogMessageLimit = 192;

// Opens (or reopens) the log in the executable's folder with the default cap
// and sets the minimum level of the lines written.
void EnableLog(int level);

// Opens the log in the given folder, creating missing folders. Returns false
// when the folder or the file cannot be had; logging is then off.
bool OpenLogFile(const char* folder, unsigned cap);

// Writes one line when logging is on and level is at least the minimum.
// Messages that are empty or longer than kLogMessageLimit are not written.
void WriteLog(int level, const char* format, ...) OM_PRINTF_FORMAT(2, 3);

// Closes the file; called when the library is unloaded.
void CloseLog();

// Creates every missing folder of the path; true when it is a folder now.
bool CreateDirectoryChain(const char* path);

}  // namespace om
