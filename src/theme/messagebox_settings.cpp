#include "theme/messagebox_settings.h"

#include <tinyxml.h>

#include <climits>

#include "drawing/resources/attribute_values.h"
#include "drawing/resources/gdi_admin.h"
#include "platform/handles.h"

namespace om {

namespace {

struct CaptionEntry {
  const char* element;
  const char* text;
};

// By caption index: the `lang` child that sets it and the built-in text.
constexpr std::array<CaptionEntry, kCaptionCount> kCaptions = {{
    {"Abort", "&Abort"},
    {"Cancel", "Cancel"},
    {"Continue", "&Continue"},
    {"DoNotAskAgain", "Don't ask me again"},
    {"DoNotTellAgain", "Don't tell me again"},
    {"DoNotShowAgain", "Don't show again"},
    {"Help", "&Help"},
    {"Ignore", "&Ignore"},
    {"IgnoreAll", "I&gnore All"},
    {"No", "&No"},
    {"NoToAll", "N&o to All"},
    {"Ok", "OK"},
    {"Report", "Re&port"},
    {"Retry", "&Retry"},
    {"Skip", "&Skip"},
    {"SkipAll", "S&kip All"},
    {"TryAgain", "&Try Again"},
    {"Yes", "&Yes"},
    {"YesToAll", "Y&es to All"},
}};

constexpr std::array<const char*, kImageCount> kImageElements = {"information", "warning", "error",
                                                                 "question"};

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// An integer attribute; absent, -1 or not a number gives nothing.
bool ReadSetting(const TiXmlElement* element, const char* name, int* value) {
  const int read = ReadIntAttribute(element, name, INT_MIN);
  if (read == INT_MIN || read == -1) return false;
  *value = read;
  return true;
}

// Layout units to pixels, unless nothing has been measured to divide by: the
// previous value stays then.
void ReadSpace(const TiXmlElement* element, const char* name, int scale, int unit, int* value) {
  int read = 0;
  if (!ReadSetting(element, name, &read) || unit <= 0) return;
  *value = static_cast<int>(static_cast<long long>(read) * scale / unit);
}

}  // namespace

MessageBoxSettings& GetMessageBoxSettings() {
  static MessageBoxSettings settings;
  return settings;
}

const char* DefaultMessageBoxCaption(int index) {
  return index >= 0 && index < kCaptionCount ? kCaptions[static_cast<size_t>(index)].text : "";
}

void MeasureMessageBoxFont(MessageBoxSettings& settings, HFONT font) {
  UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc || !font) return;
  ScopedSelect select(dc.get(), font);
  TEXTMETRICA metrics{};
  if (::GetTextMetricsA(dc.get(), &metrics)) settings.textHeight = metrics.tmHeight;
  SIZE size{};
  if (::GetTextExtentPoint32A(dc.get(), kLetters, 52, &size)) {
    settings.averageCharWidth = (size.cx / 26 + 1) / 2;
  }
}

void ReadMessageBoxSettings(const TiXmlElement* element, MessageBoxSettings& settings) {
  if (!element) return;
  const omGdiAdmin& gdi = omGdiAdmin::GetInstance();
  if (const TiXmlElement* font = element->FirstChildElement("font")) {
    std::string id = GetAttributeText(font, "id");
    if (!gdi.GetFont(id)) id = "default";
    if (SharedFont found = gdi.GetFont(id); found && found->get()) {
      settings.fontId = id;
      MeasureMessageBoxFont(settings, found->get());
    } else {
      settings.fontId.clear();
    }
  }
  if (const TiXmlElement* button = element->FirstChildElement("button")) {
    ReadSetting(button, "width", &settings.buttonWidth);
    ReadSetting(button, "height", &settings.buttonHeight);
  }
  if (const TiXmlElement* space = element->FirstChildElement("space")) {
    const int across = settings.averageCharWidth;
    const int down = settings.textHeight;
    ReadSpace(space, "buttonSpace", 4, across, &settings.buttonSpace);
    ReadSpace(space, "verticalSpace", 8, down, &settings.verticalSpace);
    ReadSpace(space, "iconSpace", 4, across, &settings.iconSpace);
    ReadSpace(space, "leftSpace", 4, across, &settings.leftSpace);
    ReadSpace(space, "topSpace", 8, down, &settings.topSpace);
    // Absent, it clears what an earlier skin set.
    settings.bottomSpace = ReadIntAttribute(space, "bottomSpace", -1);
  }
  if (const TiXmlElement* style = element->FirstChildElement("dialogstyle")) {
    settings.dialogStyle = GetAttributeText(style, "id");
  }
  if (const TiXmlElement* icons = element->FirstChildElement("ico")) {
    for (size_t kind = 0; kind < kImageElements.size(); ++kind) {
      if (const TiXmlElement* icon = icons->FirstChildElement(kImageElements[kind])) {
        settings.images[kind] = GetAttributeText(icon, "file");
      }
    }
  }
  if (const TiXmlElement* lang = element->FirstChildElement("lang")) {
    for (size_t index = 0; index < kCaptions.size(); ++index) {
      if (const TiXmlElement* caption = lang->FirstChildElement(kCaptions[index].element)) {
        settings.captions[index] = GetAttributeText(caption, "value");
      }
    }
  }
}

}  // namespace om
