// System functions that not every Windows version has, looked up at start-up
// and released at omExitSkin. A null pointer means "not available"; every
// caller has a fall-back.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace om {

struct OptionalApis {
  using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
  using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  using TrackMouseEventFn = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
  using CreateToolbarExFn = HWND(WINAPI*)(HWND, DWORD, UINT, int, HINSTANCE, UINT_PTR, LPCTBBUTTON,
                                          int, int, int, int, int, UINT);
  using ImageListDrawFn = BOOL(WINAPI*)(HIMAGELIST, int, HDC, int, int, UINT);
  // The drag image of the tree widget.
  struct DragImage {
    HIMAGELIST(WINAPI* create)(int, int, UINT, int, int) = nullptr;
    int(WINAPI* add)(HIMAGELIST, HBITMAP, HBITMAP) = nullptr;
    BOOL(WINAPI* destroy)(HIMAGELIST) = nullptr;
    BOOL(WINAPI* beginDrag)(HIMAGELIST, int, int, int) = nullptr;
    void(WINAPI* endDrag)() = nullptr;
    BOOL(WINAPI* dragEnter)(HWND, int, int) = nullptr;
    BOOL(WINAPI* dragLeave)(HWND) = nullptr;
    BOOL(WINAPI* dragMove)(int, int) = nullptr;
    BOOL(WINAPI* dragShowNolock)(BOOL) = nullptr;
    // Every one of them was found.
    bool complete() const {
      return create && add && destroy && beginDrag && endDrag && dragEnter && dragLeave &&
             dragMove && dragShowNolock;
    }
  };
  using IsThemeActiveFn = BOOL(WINAPI*)();
  using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                              BLENDFUNCTION*, DWORD);

  GradientFillFn gradientFill = nullptr;
  InitCommonControlsExFn initCommonControlsEx = nullptr;
  TrackMouseEventFn trackMouseEvent = nullptr;
  CreateToolbarExFn createToolbarEx = nullptr;
  ImageListDrawFn imageListDraw = nullptr;
  DragImage dragImage;
  IsThemeActiveFn isThemeActive = nullptr;
  UpdateLayeredWindowFn updateLayeredWindow = nullptr;

  HMODULE msimg32 = nullptr;
  HMODULE comctl32 = nullptr;
  HMODULE uxtheme = nullptr;
  HMODULE user32 = nullptr;
};

// The process-wide table.
OptionalApis& Apis();

// Loads the modules and looks the functions up. Sets SKERR_NO_MSIMG32 or
// SKERR_NO_COMCTL32 for a missing module; false when either is missing.
bool LoadOptionalApis();

// Frees the modules and clears every pointer.
void ReleaseOptionalApis();

}  // namespace om
