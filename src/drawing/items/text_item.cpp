/*
 * Draws a text item in one of three ways: one DrawText call, two calls split at a tab, or a
 * sequence of rich-text runs. The rich path keeps a RichState that ApplyTag changes at each tag,
 * and DrawRichText creates a font from it for every run in between. Paint sets the text colour,
 * background mode and font for all three ways and puts the DC's colour and mode back afterwards.
 * Overflows and FitWidthToText only measure, with DrawText in its calculating mode.
 */
#include "drawing/items/text_item.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "drawing/resources/attribute_values.h"
#include "platform/numbers.h"

namespace {

// The position of the first '<' that starts a character of the ANSI code
// page (a trail byte of a double-byte character does not count).
size_t FindTagStart(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') return i;
    // Steps over the trail byte along with its lead byte, so it is never compared with the
    // bracket.
    if (::IsDBCSLeadByte(static_cast<BYTE>(text[i]))) ++i;
  }
  return std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         om::KeywordEquals(text.substr(0, prefix.size()), std::string(prefix).c_str());
}

LONG SaturatedHeight(long long height) {
  return static_cast<LONG>(std::clamp<long long>(height, INT_MIN + 1, INT_MAX));
}

// In a LOGFONT a negative height is a character height and a positive one a cell height, so
// growing means moving away from zero: -12 becomes -13 and 12 becomes 13.
LONG Larger(LONG height) {
  return SaturatedHeight(height < 1 ? static_cast<long long>(height) - 1
                                    : static_cast<long long>(height) + 1);
}
LONG Smaller(LONG height) {
  return SaturatedHeight(height < 1 ? static_cast<long long>(height) + 1
                                    : static_cast<long long>(height) - 1);
}

// The state of one rich-text paint.
struct RichState {
  // What closing tags go back to; filled once per paint and not changed by tags.
  LOGFONTA baseFont{};
  LOGFONTA font{};
  COLORREF defaultColor = 0;
  COLORREF color = 0;
  COLORREF background = 0xFFFFFF;
  bool opaque = false;
  int bold = 0, italic = 0, underline = 0, strike = 0;
};

// Applies the attributes of a FONT tag: COLOR, BGCOLOR, FACE and SIZE, each
// followed by a value in double quotes.
void ApplyFontAttributes(std::string_view text, RichState& state) {
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::string_view rest = text.substr(at);
    static constexpr std::string_view kNames[] = {"COLOR", "BGCOLOR", "FACE", "SIZE"};
    // Names are tested at the current position only, so the COLOR inside BGCOLOR is not taken for
    // an attribute of its own.
    const std::string_view* name =
        std::find_if(std::begin(kNames), std::end(kNames),
                     [&](std::string_view candidate) { return StartsWithNoCase(rest, candidate); });
    if (name == std::end(kNames)) {
      // An unknown attribute is passed over up to the next blank.
      const size_t blank = text.find(' ', at);
      if (blank == std::string_view::npos) return;
      at = blank;
      continue;
    }
    const size_t open = text.find('"', at + name->size());
    if (open == std::string_view::npos) return;
    const size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) {
      at = open + 1;
      continue;
    }
    const std::string value(text.substr(open + 1, close - open - 1));
    if (*name == "COLOR") {
      state.color = om::ParseColorString(value);
    } else if (*name == "BGCOLOR") {
      state.background = om::ParseColorString(value);
      state.opaque = true;
    } else if (*name == "FACE") {
      // One byte of lfFaceName is kept for the terminator, so a longer name is cut to 31 bytes.
      const size_t length = std::min<size_t>(value.size(), LF_FACESIZE - 1);
      std::memcpy(state.font.lfFaceName, value.data(), length);
      state.font.lfFaceName[length] = '\0';
    } else {
      const long long size = std::strtoll(value.c_str(), nullptr, 10);
      // SIZE counts from the height reached so far: at -12, a SIZE of 3 gives -15, a larger font.
      // A value without digits reads as 0 and changes nothing.
      state.font.lfHeight =
          SaturatedHeight(state.font.lfHeight - std::clamp<long long>(size, INT_MIN, INT_MAX));
    }
    at = close + 1;
  }
}

// Handles a tag at the start of rest; returns its length, 0 when rest does
// not start with a tag.
size_t ApplyTag(std::string_view rest, RichState& state) {
  struct FixedTag {
    const char* text;
    void (*apply)(RichState&);
  };
  // The closing bracket is part of each text, so the B tag does not match the start of BIG. A
  // fixed tag with a blank or attribute inside is not recognised and is drawn as text.
  static constexpr FixedTag kTags[] = {
      {"<B>", [](RichState& s) { ++s.bold, s.font.lfWeight = FW_BOLD; }},
      {"</B>",
       [](RichState& s) {
         // The count stops at 0 when a closing tag has no opening one. The weight returns to that
         // of the base font, so a font that is bold from the skin stays bold.
         if (s.bold > 0) --s.bold;
         s.font.lfWeight = s.baseFont.lfWeight;
       }},
      {"<I>", [](RichState& s) { s.font.lfItalic = static_cast<BYTE>(++s.italic); }},
      {"</I>",
       [](RichState& s) {
         if (s.italic > 0) --s.italic;
         s.font.lfItalic = s.baseFont.lfItalic;
       }},
      {"<U>", [](RichState& s) { s.font.lfUnderline = static_cast<BYTE>(++s.underline); }},
      {"</U>",
       [](RichState& s) {
         if (s.underline > 0) --s.underline;
         s.font.lfUnderline = s.baseFont.lfUnderline;
       }},
      {"<STRIKE>", [](RichState& s) { s.font.lfStrikeOut = static_cast<BYTE>(++s.strike); }},
      {"</STRIKE>",
       [](RichState& s) {
         if (s.strike > 0) --s.strike;
         s.font.lfStrikeOut = s.baseFont.lfStrikeOut;
       }},
      {"<BIG>", [](RichState& s) { s.font.lfHeight = Larger(s.font.lfHeight); }},
      {"</BIG>", [](RichState& s) { s.font.lfHeight = Smaller(s.font.lfHeight); }},
      {"<SMALL>", [](RichState& s) { s.font.lfHeight = Smaller(s.font.lfHeight); }},
      {"</SMALL>", [](RichState& s) { s.font.lfHeight = Larger(s.font.lfHeight); }},
  };
  for (const FixedTag& tag : kTags) {
    if (StartsWithNoCase(rest, tag.text)) {
      tag.apply(state);
      return std::strlen(tag.text);
    }
  }
  if (StartsWithNoCase(rest, "<FONT")) {
    const size_t end = rest.find('>');
    if (end == std::string_view::npos) return 0;  // no '>' anywhere: not a tag
    // The 5 skips the opening bracket and the word FONT; the returned length also covers the
    // closing bracket.
    ApplyFontAttributes(rest.substr(5, end - 5), state);
    return end + 1;
  }
  if (StartsWithNoCase(rest, "</FONT>")) {
    state.color = state.defaultColor;
    state.background = 0xFFFFFF;
    state.opaque = false;
    // Restores the whole font, so weight, slant and size set by other tags end here too.
    state.font = state.baseFont;
    return 7;
  }
  return 0;
}

}  // namespace

omDisplayText::omDisplayText() : omDisplayItem(om::ITEM_TEXT) {
  textColour.skinColor = textColour.currentColor = om::kHexMarker;
}

std::unique_ptr<omDisplayItem> omDisplayText::Clone() const {
  auto copy = std::make_unique<omDisplayText>(*this);
  copy->tabSplit = false;  // a copy takes its split setting from its new list
  return copy;
}

bool omDisplayText::AdjustColor(int hue, int saturation, int lightness) {
  om::AdjustColorRecord(hue, saturation, lightness, textColour);
  return true;
}

bool omDisplayText::Paint(HDC dc) {
  ApplyRelativePlacement();
  const COLORREF previousColor = ::SetTextColor(dc, om::GdiColor(textColour.currentColor));
  const int previousMode = ::SetBkMode(dc, TRANSPARENT);
  {
    RECT area = rect();
    om::ScopedSelect selectFont(dc, fittingFont ? fittingFont : om::FontHandle(font));
    if (isRichText) {
      DrawRichText(dc, area);
    } else {
      // The this-> is needed because inside its own initializer the name format already means the
      // local variable.
      const UINT format = windowFormat.value_or(this->format);
      // For Copy, a tab and Ctrl+C, the tab is at 4: four characters are drawn at the left and the
      // remaining six at the right of the same area.
      const size_t tab = tabSplit ? text.find('\t') : std::string::npos;
      if (tab != std::string::npos) {
        ::DrawTextA(dc, text.c_str(), static_cast<int>(tab), &area, format);
        ::DrawTextA(dc, text.c_str() + tab + 1, static_cast<int>(text.size() - tab - 1), &area,
                    format | DT_RIGHT);
      } else {
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
      }
    }
  }
  ::SetBkMode(dc, previousMode);
  ::SetTextColor(dc, previousColor);
  return true;
}

bool omDisplayText::Overflows(HDC dc) {
  if (isRichText || !(format & DT_SINGLELINE) || text.empty()) return false;
  ApplyRelativePlacement();
  const RECT area = rect();
  RECT extent{};
  // Measures in the item's own font even while fittingFont is set, since the question is whether
  // that font fits.
  om::ScopedSelect select(dc, om::FontHandle(font));
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE);
  // A text exactly as wide as the area still fits.
  return extent.right - extent.left > area.right - area.left;
}

void omDisplayText::FitWidthToText(const std::string& measured) {
  if (measured.empty()) {
    width = w = 0;
    return;
  }
  om::WindowDc screen(nullptr);
  om::ScopedSelect select(screen.get(), om::FontHandle(font));
  RECT extent{};
  ::DrawTextA(screen.get(), measured.c_str(), static_cast<int>(measured.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE);
  // The call is made without DT_NOPREFIX, so an ampersand that marks a mnemonic adds no width.
  width = w = extent.right - extent.left;
}

void omDisplayText::DrawRichText(HDC dc, const RECT& area) {
  RichState state;
  // Tags need a LOGFONT to change, so without a skin font the runs start from the system font's
  // description.
  HGDIOBJ fontObject = font ? static_cast<HGDIOBJ>(font->get()) : ::GetStockObject(SYSTEM_FONT);
  ::GetObjectA(fontObject, sizeof(LOGFONTA), &state.baseFont);
  state.font = state.baseFont;
  state.defaultColor = state.color = textColour.currentColor;

  // The left edge of the next run, moved on by each run's measured width: from 10, runs 30 and 20
  // wide put the third at 60.
  long long x = area.left;
  std::string_view rest = text;
  while (!rest.empty()) {
    if (const size_t tag = ApplyTag(rest, state)) {
      rest.remove_prefix(tag);
      continue;
    }
    size_t length;
    // ApplyTag has already refused this bracket. FindTagStart would return 0 for it, and the loop
    // would no longer advance.
    if (rest.front() == '<') {
      length = 1;  // a stray '<' is drawn as text
    } else {
      const size_t next = FindTagStart(rest);
      length = next == std::string_view::npos ? rest.size() : next;
    }
    const std::string_view run = rest.substr(0, length);
    rest.remove_prefix(length);

    om::UniqueFont runFont(::CreateFontIndirectA(&state.font));
    om::ScopedSelect select(dc, runFont.get());
    // Colours and mode are set for each run and restored after it, so a BGCOLOR background does
    // not reach the runs behind the closing FONT tag.
    const COLORREF previousColor = ::SetTextColor(dc, om::GdiColor(state.color));
    const int previousMode = ::GetBkMode(dc);
    const COLORREF previousBackground = ::GetBkColor(dc);
    if (state.opaque) {
      ::SetBkMode(dc, OPAQUE);
      ::SetBkColor(dc, om::GdiColor(state.background));
    }
    SIZE size{};
    ::GetTextExtentPoint32A(dc, run.data(), static_cast<int>(run.size()), &size);
    RECT runArea{om::Clamp32(x), area.top, area.right, area.bottom};
    ::DrawTextA(dc, run.data(), static_cast<int>(run.size()), &runArea, format);
    x += size.cx;
    ::SetBkMode(dc, previousMode);
    ::SetBkColor(dc, previousBackground);
    ::SetTextColor(dc, previousColor);
  }
}
