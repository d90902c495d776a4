#include "platform/text.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace om {

std::string FormatStringV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed <= 0) return {};
  std::string out(static_cast<size_t>(needed), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatStringV(format, args);
  va_end(args);
  return out;
}

char ToLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

namespace {

std::wstring MultiByteToWide(UINT codePage, std::string_view text) {
  if (text.empty() || text.size() > 0x7FFFFFFF) return {};
  const int length = static_cast<int>(text.size());
  const int needed = ::MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring out(static_cast<size_t>(needed), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), needed);
  return out;
}

std::string WideToMultiByte(UINT codePage, std::wstring_view text) {
  if (text.empty() || text.size() > 0x7FFFFFFF) return {};
  const int length = static_cast<int>(text.size());
  const int needed =
      ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<size_t>(needed), '\0');
  ::WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), needed, nullptr, nullptr);
  return out;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  return WideToMultiByte(CP_ACP, MultiByteToWide(CP_UTF8, utf8));
}
std::string WideToAnsi(std::wstring_view wide) {
  return WideToMultiByte(CP_ACP, wide);
}
std::wstring AnsiToWide(std::string_view ansi) {
  return MultiByteToWide(CP_ACP, ansi);
}
std::string AnsiToUtf8(std::string_view ansi) {
  return WideToMultiByte(CP_UTF8, MultiByteToWide(CP_ACP, ansi));
}

}  // namespace om
