#include "runtime/optional_apis.h"

#include "runtime/last_error.h"

namespace om {

namespace {

template <typename Fn>
void Lookup(HMODULE module, const char* name, Fn& slot) {
  slot = module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)))
                : nullptr;
}

// Windows of the process may use classes of this module (ComCtl32 registers
// its own STATIC, BUTTON and the rest when a manifest asks for version 6) or
// its hooks (UxTheme), also after omExitSkin. Unloading it under them would
// leave those windows jumping into unmapped code, so the module stays loaded
// for the life of the process once we have loaded it; our own reference is
// still released.
void Pin(HMODULE module) {
  HMODULE pinned = nullptr;
  if (module) {
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCSTR>(module), &pinned);
  }
}

void Release(HMODULE& module) {
  if (module) ::FreeLibrary(module);
  module = nullptr;
}

}  // namespace

OptionalApis& Apis() {
  static OptionalApis apis;
  return apis;
}

bool LoadOptionalApis() {
  OptionalApis& apis = Apis();
  // A second start-up looks the functions up again. The references taken
  // before are dropped only afterwards, so that no module is unloaded between
  // the two and the pointers come out the same.
  OptionalApis previous = apis;
  bool complete = true;

  apis.msimg32 = ::LoadLibraryA("Msimg32.dll");
  if (!apis.msimg32) {
    SetLastSkinError(SKERR_NO_MSIMG32);
    complete = false;
  }
  Lookup(apis.msimg32, "GradientFill", apis.gradientFill);

  apis.comctl32 = ::LoadLibraryA("ComCtl32.dll");
  if (!apis.comctl32) {
    SetLastSkinError(SKERR_NO_COMCTL32);
    complete = false;
  }
  Pin(apis.comctl32);
  Lookup(apis.comctl32, "InitCommonControlsEx", apis.initCommonControlsEx);
  Lookup(apis.comctl32, "_TrackMouseEvent", apis.trackMouseEvent);
  Lookup(apis.comctl32, "CreateToolbarEx", apis.createToolbarEx);
  Lookup(apis.comctl32, "ImageList_Draw", apis.imageListDraw);
  OptionalApis::DragImage& drag = apis.dragImage;
  Lookup(apis.comctl32, "ImageList_Create", drag.create);
  Lookup(apis.comctl32, "ImageList_Add", drag.add);
  Lookup(apis.comctl32, "ImageList_Destroy", drag.destroy);
  Lookup(apis.comctl32, "ImageList_BeginDrag", drag.beginDrag);
  Lookup(apis.comctl32, "ImageList_EndDrag", drag.endDrag);
  Lookup(apis.comctl32, "ImageList_DragEnter", drag.dragEnter);
  Lookup(apis.comctl32, "ImageList_DragLeave", drag.dragLeave);
  Lookup(apis.comctl32, "ImageList_DragMove", drag.dragMove);
  Lookup(apis.comctl32, "ImageList_DragShowNolock", drag.dragShowNolock);

  apis.uxtheme = ::LoadLibraryA("UxTheme.dll");
  Pin(apis.uxtheme);
  Lookup(apis.uxtheme, "IsThemeActive", apis.isThemeActive);

  apis.user32 = ::LoadLibraryA("User32.dll");
  Lookup(apis.user32, "UpdateLayeredWindow", apis.updateLayeredWindow);

  Release(previous.msimg32);
  Release(previous.comctl32);
  Release(previous.user32);
  Release(previous.uxtheme);
  return complete;
}

void ReleaseOptionalApis() {
  OptionalApis& apis = Apis();
  // Pointers go first, so that nothing can call into a module being released.
  // The drag-image functions stay: ComCtl32 is pinned, and a drag of the tree
  // widget that is under way at omExitSkin still ends through them.
  apis.gradientFill = nullptr;
  apis.initCommonControlsEx = nullptr;
  apis.trackMouseEvent = nullptr;
  apis.createToolbarEx = nullptr;
  apis.imageListDraw = nullptr;
  apis.isThemeActive = nullptr;
  apis.updateLayeredWindow = nullptr;
  Release(apis.msimg32);
  Release(apis.comctl32);
  Release(apis.user32);
  Release(apis.uxtheme);
}

}  // namespace om
