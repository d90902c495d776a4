/*
 * Turns the attributes of XML elements into text, keywords, flags, numbers, rectangles and
 * colours. Most readers go through GetAttributeText, which converts UTF-8 to the ANSI code page,
 * while ReadIntAttribute scans the raw value. Rectangles and pairs share ScanIntegerList. A colour
 * attribute that starts with '#' is looked up by name in omGdiAdmin, so the name must be known
 * there by the time it is read; other colour values are parsed as literals.
 */
#include "drawing/resources/attribute_values.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "drawing/resources/gdi_admin.h"
#include "platform/numbers.h"

namespace om {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

const char* RawAttribute(const TiXmlElement* element, const char* name) {
  return element ? element->Attribute(name) : nullptr;
}

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// One number the way "%i" or "%d" reads it (base 0 or 10), saturated to int.
// Returns the position after it, or null when no number starts at text.
const char* ScanInteger(const char* text, int base, int* value) {
  const char* p = text;
  while (IsSpace(*p)) ++p;
  const char* digits = p;
  if (*digits == '+' || *digits == '-') ++digits;
  // strtoll returns 0 for text without a number, so the digit test is what tells a missing number
  // from a real zero.
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return nullptr;
  char* end = nullptr;
  // Base 0 follows the prefix: 0x1F is 31 and 010 is 8. In base 10, 010 is 10.
  const long long parsed = std::strtoll(p, &end, base);
  *value = Clamp32(parsed);
  return end;
}

// Reads up to `count` numbers separated by single commas, as "%i,%i,..." does.
void ScanIntegerList(const char* text, int* const* targets, int count) {
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // The scan ends at the first mismatch and later targets keep their values. Blanks may stand
      // before a number but not before a comma, so from "10 ,20" only the 10 is read.
      if (*p != ',') return;
      ++p;
    }
    int value = 0;
    const char* next = ScanInteger(p, 0, &value);
    if (!next) return;
    *targets[i] = value;
    p = next;
  }
}

// A character that is no hex digit counts as 0 instead of failing the whole colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

std::wstring SkinUtf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(utf8[i])); };
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned b0 = byte(i);
    if (b0 < 0x80) {
      out.push_back(static_cast<wchar_t>(b0));
      i += 1;
    } else if (b0 < 0xE0) {
      if (i + 1 >= utf8.size()) {
        out.push_back(kReplacement);  // truncated at the end of the value
        break;
      }
      // The bytes C3 A9 give 0xC0 + 0x29, which is U+00E9.
      out.push_back(static_cast<wchar_t>(((b0 & 0x1F) << 6) + (byte(i + 1) & 0x7F)));
      i += 2;
    } else if (b0 < 0xF0) {
      if (i + 2 >= utf8.size()) {
        out.push_back(kReplacement);
        break;
      }
      // The marker bits of b0 are shifted above bit 15 and masked off below: E2 82 AC gives
      // 0xE20AC and then U+20AC.
      const unsigned value = (b0 << 12) + ((byte(i + 1) & 0x7F) << 6) + (byte(i + 2) & 0x7F);
      out.push_back(static_cast<wchar_t>(value & 0xFFFF));
      i += 3;
    } else {
      // Characters beyond U+FFFF have no place in the ANSI code page; the
      // whole sequence becomes the default character.
      out.push_back(kReplacement);
      // The minimum keeps a sequence cut off at the end from moving i past the text.
      i += std::min<size_t>(4, utf8.size() - i);
    }
  }
  return out;
}

std::string SkinUtf8ToAnsi(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const std::wstring wide = SkinUtf8ToWide(utf8);
  if (wide.empty()) return {};
  // In a single- or double-byte code page no character takes more bytes than its UTF-8 form, so
  // the input length is room enough.
  std::string out(utf8.size(), '\0');
  const int written =
      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                            static_cast<int>(out.size()), nullptr, nullptr);
  if (written <= 0) return {};
  out.resize(static_cast<size_t>(written));
  return out;
}

std::string GetAttributeText(const TiXmlElement* element, const char* name) {
  const char* value = RawAttribute(element, name);
  if (!value || !*value) return {};
  return SkinUtf8ToAnsi(value);
}

bool KeywordEquals(std::string_view text, const char* keyword) {
  const std::string_view word(keyword);
  // Equal lengths make it valid to index word with positions from text.
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char a = text[i];
    // A trail byte can have the value of an ASCII letter, and folding its case would make two
    // different characters equal.
    if (::IsDBCSLeadByte(static_cast<BYTE>(a)) && i + 1 < text.size()) {
      // Both bytes of a double-byte character must match as they stand.
      if (a != word[i] || text[i + 1] != word[i + 1]) return false;
      ++i;
      continue;
    }
    if (std::tolower(static_cast<unsigned char>(a)) !=
        std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  return true;
}

int MatchKeyword(std::string_view text, std::span<const Keyword> keywords, int fallback) {
  // The first match wins, so the order of the table matters if a keyword occurs twice.
  for (const Keyword& keyword : keywords) {
    if (KeywordEquals(text, keyword.text)) return keyword.code;
  }
  return fallback;
}

int ReadKeywordAttribute(const TiXmlElement* element, const char* name,
                         std::span<const Keyword> keywords, int fallback) {
  return MatchKeyword(GetAttributeText(element, name), keywords, fallback);
}

bool ReadBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue) {
  if (!element) return defaultValue;
  const std::string text = GetAttributeText(element, name);
  // Only the word opposite to the default has an effect: with a default of true, "no" or "0" still
  // reads as true; with false, only "true" switches it on.
  return defaultValue ? !KeywordEquals(text, "false") : KeywordEquals(text, "true");
}

int ReadIntAttribute(const TiXmlElement* element, const char* name, int defaultValue) {
  const char* value = RawAttribute(element, name);
  int parsed = 0;
  // Text after the number is ignored, so "12px" gives 12, while "px" gives the default.
  if (!value || !ScanInteger(value, 10, &parsed)) return defaultValue;
  return parsed;
}

bool ReadRectAttribute(const TiXmlElement* element, const char* name, RECT* rect) {
  const std::string text = GetAttributeText(element, name);
  if (text.empty()) return false;
  int left = rect->left, top = rect->top, right = rect->right, bottom = rect->bottom;
  int* const targets[] = {&left, &top, &right, &bottom};
  // "10,20,100,50" gives the rectangle (10, 20, 110, 70).
  ScanIntegerList(text.c_str(), targets, 4);
  rect->left = left;
  rect->top = top;
  // The value gives a width and a height; sums wrap around as 32-bit words.
  rect->right = static_cast<LONG>(static_cast<uint32_t>(right) + static_cast<uint32_t>(left));
  rect->bottom = static_cast<LONG>(static_cast<uint32_t>(bottom) + static_cast<uint32_t>(top));
  return true;
}

bool ReadPairAttribute(const TiXmlElement* element, const char* name, int* first, int* second) {
  const std::string text = GetAttributeText(element, name);
  if (text.empty()) return false;
  int* const targets[] = {first, second};
  ScanIntegerList(text.c_str(), targets, 2);
  // True means that the attribute had text, not that both numbers were read.
  return true;
}

void ReadRectAttributes(const TiXmlElement* element, RECT* rect) {
  // The sums are made unsigned because signed overflow is undefined in C++.
  const auto wrapSum = [](int a, int b) {
    return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  };
  const int left = ReadIntAttribute(element, "left", kUnset);
  const int top = ReadIntAttribute(element, "top", kUnset);
  const int width = ReadIntAttribute(element, "width", kUnset);
  const int height = ReadIntAttribute(element, "height", kUnset);
  *rect = {left, top, wrapSum(left, width), wrapSum(top, height)};
}

COLORREF ParseHexColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const size_t n = text.size();
  if (n <= 3) return kHexMarker;
  // k is the number of digits per component, of which the first two count. For FF8000, n is 6 and
  // k is 2, so FF becomes the low (red) byte, 80 the green and 00 the blue. Positions past the end
  // read as 0.
  const size_t k = std::min<size_t>((n + 2) / 3, 4);
  const auto component = [&](size_t at) {
    const int high = at < n ? HexDigit(text[at]) : 0;
    const int low = at + 1 < n ? HexDigit(text[at + 1]) : 0;
    return static_cast<COLORREF>(high * 16 + low);
  };
  return kHexMarker + component(2 * k) * 65536 + component(k) * 256 + component(0);
}

COLORREF ParseRgbColor(std::string_view text) {
  std::string s;
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  // "rgb(255, 128, 0)" becomes "rgb(255,128,0)" here and then "255,128,0", which yields 255 + 128
  // * 256.
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // Drop the opening "rgb(" and the closing parenthesis, whatever they are.
  s = s.size() > 5 ? s.substr(4, s.size() - 5) : std::string();
  int fields[4] = {0, 0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 4 && start <= s.size(); ++i) {
    const size_t comma = s.find(',', start);
    const std::string field = s.substr(start, comma == std::string::npos ? comma : comma - start);
    int value = 0;
    if (ScanInteger(field.c_str(), 10, &value)) fields[i] = value;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Keeps the low eight bits instead of limiting the value: 300 becomes 44.
  const auto low = [](int v) { return static_cast<COLORREF>(v) & 0xFF; };
  return low(fields[0]) + low(fields[1]) * 256 + low(fields[2]) * 65536;
}

COLORREF ParseColorString(std::string_view text) {
  const bool rgb =
      text.find("rgb") != std::string_view::npos || text.find("RGB") != std::string_view::npos;
  return rgb ? ParseRgbColor(text) : ParseHexColor(text);
}

void ReadColorAttribute(const TiXmlElement* element, const char* name, AdjustableColor* record) {
  const std::string text = GetAttributeText(element, name);
  // An absent or one-character value leaves the record as the caller prepared it.
  if (text.size() <= 1) return;
  if (text.front() == '#') {
    // The record is copied whole, with its colours as they are now; an unknown name becomes white.
    if (const AdjustableColor* named = omGdiAdmin::GetInstance().GetColorRecord(text)) {
      *record = *named;
    } else {
      record->skinColor = record->currentColor = kWhite;
    }
    return;
  }
  record->skinColor = record->currentColor = ParseColorString(text);
}

std::optional<COLORREF> ReadOptionalColorAttribute(const TiXmlElement* element, const char* name) {
  const std::string text = GetAttributeText(element, name);
  if (text.size() <= 1) return std::nullopt;
  if (text.front() == '#') return omGdiAdmin::GetInstance().GetColor(text);
  return ParseColorString(text);
}

COLORREF ReadColorValueAttribute(const TiXmlElement* element, const char* name,
                                 COLORREF defaultValue) {
  // The default covers only an absent or one-character value; other text yields a looked-up or
  // parsed colour.
  return ReadOptionalColorAttribute(element, name).value_or(defaultValue);
}

}  // namespace om
