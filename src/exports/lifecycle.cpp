// The exports that govern the life of a skin: loading, adding a style file,
// unloading, and the last error.
#include "exports/lifecycle.h"

#include <ormelle.h>

#include <string>

#include "exports/guarded.h"
#include "runtime/last_error.h"
#include "runtime/optional_apis.h"
#include "runtime/subclass.h"
#include "runtime/timer_window.h"
#include "scrollbars/scroll_redirection.h"
#include "skins/menus/skin_menu.h"
#include "theme/skin_admin.h"

namespace om {

namespace {

bool g_loaded = false;

bool IsNtFamily() {
  return (::GetVersion() & 0x80000000u) == 0;
}

// The start-up around a skin load. read performs the load itself.
template <typename Read>
int StartUp(Read&& read) {
  if (IsNtFamily()) {
    InstallScrollApiRedirection();
  }
  LoadOptionalApis();
  // Whatever happens to the load, not even an allocation failure stops the
  // steps that follow.
  const int result = Guarded(0, read);
  InstallMenuHook();
  omTimerWindow::GetInstance().CreateOwnerWindow();
  g_loaded = true;
  return result;
}

}  // namespace

bool IsStarted() {
  return g_loaded;
}

void ReloadAllStyles() {
  // Every object on a window reloads, not only the newest: the older ones
  // hold copies of the old skin too.
  omHandleMap::GetInstance().ForEachObject([](omSubclassWnd& object) { object.ReloadStyle(); });
}

}  // namespace om

ORMELLE_FUNC(int) omLoadSkin(const char* path, int mode) {
  return om::Guarded(0, [&] {
    const std::string skinPath = path ? path : "";
    omSkinAdmin& admin = omSkinAdmin::GetInstance();
    if (om::IsStarted()) {
      admin.Unload();
      const int result = admin.LoadSkin(mode, skinPath);
      om::ReloadAllStyles();
      return result;
    }
    return om::StartUp([&] { return admin.LoadSkin(mode, skinPath); });
  });
}

ORMELLE_FUNC(int) omLoadSkinFromRes(const char* resourceName, const char* resourceType) {
  if (!resourceName) return 0;
  return om::Guarded(0, [&] {
    omSkinAdmin& admin = omSkinAdmin::GetInstance();
    // A second resource load replaces the skin as omLoadSkin does, rather
    // than piling the new package onto the old one.
    const bool reload = om::IsStarted();
    if (reload) admin.Unload();
    const int result =
        om::StartUp([&] { return admin.LoadFromResource(resourceName, resourceType); });
    if (reload) om::ReloadAllStyles();
    return result;
  });
}

ORMELLE_FUNC(int) omAddStyleFile(const char* path) {
  return om::Guarded(0, [&] { return omSkinAdmin::GetInstance().AddStyleFile(path ? path : ""); });
}

ORMELLE_FUNC(int) omExitSkin(void) {
  return om::Guarded(1, [] {
    if (om::IsNtFamily()) {
      om::RemoveScrollApiRedirection();
    }
    om::ReleaseOptionalApis();
    omSkinAdmin::GetInstance().Unload();
    omTimerWindow::GetInstance().Shutdown();
    om::RemoveMenuHook();
    om::ForgetDestroyedMenus();
    om::g_loaded = false;
    return 1;
  });
}

ORMELLE_FUNC(int) omGetLastError(void) {
  return om::LastSkinError();
}
