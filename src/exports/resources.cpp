// The exports of the skin-wide colour scheme and of the skin's named
// resources for the host's own drawing.
#include <ormelle.h>

#include <algorithm>
#include <climits>

#include "drawing/resources/color.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"
#include "exports/guarded.h"
#include "theme/skin_admin.h"

ORMELLE_FUNC(int) omAdjustColor(int hue, int saturation, int lightness) {
  return om::Guarded(1, [&] {
    // Saturations above 100 are stretched, so that the range 100-200
    // reaches 400.
    if (saturation > 100) {
      saturation = static_cast<int>(
          std::min<long long>(3LL * saturation - 200, static_cast<long long>(INT_MAX)));
    }
    omSkinAdmin::GetInstance().AdjustColor(hue, saturation, lightness);
    return 1;
  });
}

ORMELLE_FUNC(int) omAdjustColor2(COLORREF color) {
  return om::Guarded(1, [&] {
    omSkinAdmin& admin = omSkinAdmin::GetInstance();
    if (color == 0) return admin.AdjustColor(0, 100, 0);
    const om::Hsv hsv = om::RgbToHsv(om::SwapRedBlue(color) & 0x00FFFFFF);
    admin.AdjustColor(hsv.hue - 200, hsv.saturation, 4 * hsv.value / 10 - 20);
    return 1;
  });
}

ORMELLE_FUNC(COLORREF) omGetColor(const char* id) {
  if (!id) return om::kHexMarker;
  return om::Guarded(om::kHexMarker, [&] { return omGdiAdmin::GetInstance().GetColor(id); });
}

ORMELLE_FUNC(HFONT) omGetFont(const char* id) {
  if (!id) return nullptr;
  return om::Guarded<HFONT>(nullptr, [&]() -> HFONT {
    const om::SharedFont font = omGdiAdmin::GetInstance().GetFont(id);
    LOGFONTA description{};
    if (!font || !::GetObjectA(font->get(), sizeof description, &description)) return nullptr;
    return ::CreateFontIndirectA(&description);  // the caller's copy
  });
}

ORMELLE_FUNC(HICON) omGetIcon(const char* name) {
  if (!name) return nullptr;
  return om::Guarded<HICON>(nullptr, [&]() -> HICON {
    const std::shared_ptr<omImage> image = omGdiAdmin::GetInstance().GetImage(name);
    if (!image || !image->Load() || !image->icon()) return nullptr;
    return ::CopyIcon(image->icon());  // the caller's copy
  });
}

ORMELLE_FUNC(int)
omDrawImage(const char* name, HDC hdc, const RECT* destination, const RECT* source) {
  if (!name || !hdc || !destination) return 0;
  return om::Guarded(0, [&] {
    const std::shared_ptr<omImage> image = omGdiAdmin::GetInstance().GetImage(name);
    if (!image) return 0;
    const bool drawn = source ? image->DrawPart(*source, hdc, *destination)
                              : image->DrawStretched(hdc, *destination);
    return drawn ? 1 : 0;
  });
}

ORMELLE_FUNC(int) omFreeDynamicImage(const char* path) {
  if (!path) return 0;
  return om::Guarded(0, [&] { return omGdiAdmin::GetInstance().FreeDynamicImage(path) ? 1 : 0; });
}
