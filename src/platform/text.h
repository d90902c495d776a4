// Text helpers: printf-style formatting into std::string, case folding of
// 8-bit text, and conversions between UTF-8, UTF-16 and the ANSI code page.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// Lets compilers that can check printf-style arguments against the format.
#if defined(__GNUC__)
#define OM_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define OM_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

namespace om {

std::string FormatString(const char* format, ...) OM_PRINTF_FORMAT(1, 2);
std::string FormatStringV(const char* format, va_list args);

// ASCII case folding; bytes above 0x7F stay as they are.
char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Conversions through the system's ANSI code page. Input is taken by length
// and never read past its end; malformed sequences become replacement
// characters rather than failures.
std::string Utf8ToAnsi(std::string_view utf8);
std::string WideToAnsi(std::wstring_view wide);
std::wstring AnsiToWide(std::string_view ansi);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace om
