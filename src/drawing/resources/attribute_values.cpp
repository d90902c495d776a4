#include "drawing/resources/attribute_values.h"

#include <tinyxml.h>

// Placeholder until the attribute readers are written.
namespace om {
std::string GetAttributeText(const TiXmlElement* element, const char* name) {
  const char* value = element ? element->Attribute(name) : nullptr;
  return value ? value : "";
}
bool ReadBoolAttribute(const TiXmlElement*, const char*, bool defaultValue) {
  return defaultValue;
}
int ReadIntAttribute(const TiXmlElement*, const char*, int defaultValue) {
  return defaultValue;
}
int ReadKeywordAttribute(const TiXmlElement*, const char*, std::span<const Keyword>, int fallback) {
  return fallback;
}
int MatchKeyword(std::string_view, std::span<const Keyword>, int fallback) {
  return fallback;
}
bool KeywordEquals(std::string_view, const char*) {
  return false;
}
bool ReadRectAttribute(const TiXmlElement*, const char*, RECT*) {
  return false;
}
bool ReadPairAttribute(const TiXmlElement*, const char*, int*, int*) {
  return false;
}
void ReadRectAttributes(const TiXmlElement*, RECT*) {}
void ReadColorAttribute(const TiXmlElement*, const char*, AdjustableColor*) {}
COLORREF ReadColorValueAttribute(const TiXmlElement*, const char*, COLORREF defaultValue) {
  return defaultValue;
}
COLORREF ParseColorString(std::string_view) {
  return kHexMarker;
}
COLORREF ParseHexColor(std::string_view) {
  return kHexMarker;
}
COLORREF ParseRgbColor(std::string_view) {
  return 0;
}
std::wstring SkinUtf8ToWide(std::string_view) {
  return {};
}
std::string SkinUtf8ToAnsi(std::string_view) {
  return {};
}
}  // namespace om
