// Readers of the values of skin XML attributes: text, booleans, integers,
// keywords, rectangles, points and colours. They fix the syntax of values for
// the whole skin format; the element readers only name the attribute, the
// reader and the default. No reader fails or reports anything: absent or
// unusable text gives a default, the previous content or a fixed fallback.
//
// Attribute and element names are matched exactly; keywords without regard
// to case; names of styles and resources exactly.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drawing/resources/color.h"

class TiXmlElement;

namespace om {

// Marks an edge offset, width or height that the skin left open.
inline constexpr int kUnset = 2147483647;

// One keyword of an attribute and the code it gives.
struct Keyword {
  const char* text;
  int code;
};

// The value converted from UTF-8 to the ANSI code page; empty when absent.
std::string GetAttributeText(const TiXmlElement* element, const char* name);

// Default true: false only for "false"; default false: true only for "true".
bool ReadBoolAttribute(const TiXmlElement* element, const char* name, bool defaultValue);

// A leading decimal integer ("12px" reads 12). Absent, or text that does not
// begin with a number, gives the default.
int ReadIntAttribute(const TiXmlElement* element, const char* name, int defaultValue);

// The code of the first keyword equal to the text (any case), else fallback.
int ReadKeywordAttribute(const TiXmlElement* element, const char* name,
                         std::span<const Keyword> keywords, int fallback);
int MatchKeyword(std::string_view text, std::span<const Keyword> keywords, int fallback);
// Case-insensitive comparison in the ANSI code page.
bool KeywordEquals(std::string_view text, const char* keyword);

// "x,y,width,height" (each %i) into {x, y, x + width, y + height}; fields not
// given keep their content. False (rectangle untouched) for empty text.
bool ReadRectAttribute(const TiXmlElement* element, const char* name, RECT* rect);
// "a,b" (each %i); false (both untouched) for empty text.
bool ReadPairAttribute(const TiXmlElement* element, const char* name, int* first, int* second);
// {left, top, left + width, top + height} from the four integer attributes,
// each kUnset when absent; the sums wrap around.
void ReadRectAttributes(const TiXmlElement* element, RECT* rect);

// Fills a colour record: "#name" copies the skin colour of that name (white
// when there is none), any other text of two or more characters is parsed.
void ReadColorAttribute(const TiXmlElement* element, const char* name, AdjustableColor* record);
// A colour value: "#name" gives the named colour's current value (kHexMarker
// when unknown), other text is parsed, text of 0 or 1 characters the default.
COLORREF ReadColorValueAttribute(const TiXmlElement* element, const char* name,
                                 COLORREF defaultValue);
// The same for a colour whose default is none: text of 0 or 1 characters
// gives no colour, and every colour a skin can write is one, white included.
std::optional<COLORREF> ReadOptionalColorAttribute(const TiXmlElement* element, const char* name);

// "rgb(r, g, b)" or "RGB(...)" anywhere in the text: the rgb form; anything
// else the hexadecimal form. Always gives a colour.
COLORREF ParseColorString(std::string_view text);
COLORREF ParseHexColor(std::string_view text);
COLORREF ParseRgbColor(std::string_view text);

// The skin's own UTF-8 reading, bounded by the input's end, then the system
// conversion to the ANSI code page.
std::wstring SkinUtf8ToWide(std::string_view utf8);
std::string SkinUtf8ToAnsi(std::string_view utf8);

}  // namespace om
