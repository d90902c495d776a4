/*
 * ormelle.h - the public interface of ormelle.dll, a skinning library for
 * 32-bit Windows programs.
 *
 * A host loads a skin (a folder of XML files and images, a packed skin file or
 * a resource of its executable), attaches the skin to its ordinary windows and
 * controls, and keeps using the Windows API as before; the library paints them
 * from the skin. Everything runs on the thread that loaded the skin.
 *
 * All text is 8-bit, in the system's ANSI code page. Functions return 1 for
 * success and 0 for failure unless their comment says otherwise; a failing
 * function may set the last error, read with omGetLastError().
 *
 * This header compiles as C and as C++. The widget classes are C++ only.
 */
#ifndef ORMELLE_H
#define ORMELLE_H

#include <windows.h>

#ifdef ORMELLE_BUILDING_DLL
#define ORMELLE_API __declspec(dllexport)
#else
#define ORMELLE_API __declspec(dllimport)
#endif

#ifdef __cplusplus
#define ORMELLE_EXTERN_C extern "C"
#else
#define ORMELLE_EXTERN_C
#endif

/* Every exported function uses the C calling convention. */
#define ORMELLE_FUNC(type) ORMELLE_EXTERN_C ORMELLE_API type __cdecl

/* ------------------------------------------------------------------------- */
/* Where a skin comes from (the mode of omLoadSkin).                          */

#define SKIN_FOLDER 0           /* a folder with config.ini or *.xml files     */
#define SKIN_PACKAGE_FILE 1     /* one packed skin file                        */
#define SKIN_PACKAGE_RESOURCE 2 /* a packed skin in the host's resources       */

/* ------------------------------------------------------------------------- */
/* Last-error codes (omGetLastError). A success never clears the code.        */

#define SKERR_FILE_INVALID 100    /* skin path, style file or image missing or unreadable */
#define SKERR_PACKAGE_XML 101     /* an XML file of a packed skin did not load            */
#define SKERR_XML_PARSE 102       /* an XML file lacks theme or manifest, or its resources failed */
#define SKERR_NO_MSIMG32 103      /* Msimg32.dll could not be loaded                      */
#define SKERR_BITMAP_FORMAT 105   /* a bitmap is not 8 or 24 bits deep                    */
#define SKERR_NO_COMCTL32 106     /* ComCtl32.dll could not be loaded                     */
#define SKERR_MENUBAR 107         /* the menu bar's toolbar could not be created          */
#define SKERR_STYLE_NOT_FOUND 108 /* a style named for a window is not in the skin        */
#define SKERR_STYLE_REQUIRED 109  /* a custom control was skinned without a style name    */
#define SKERR_PACKAGE_INVALID 110 /* packed skin data is malformed                        */
#define SKERR_PACKAGE_FILE 111    /* a packed skin file is missing or unreadable          */
#define SKERR_RESOURCE_NOT_FOUND 112 /* the named skin resource is not in the executable     */

/* ------------------------------------------------------------------------- */
/* The life of a skin.                                                        */

/*
 * Loads a skin. mode is SKIN_FOLDER or SKIN_PACKAGE_FILE; a relative path is
 * looked up in the executable's folder (a packed file is first tried relative
 * to the current directory). NULL counts as "". The first call also starts the
 * library; a call while a skin is loaded replaces it, and every skinned window
 * takes its style again by name from the new skin. Returns 1 when the folder
 * or package was read (single files that fail are reported through the last
 * error and the log), 0 on failure.
 */
ORMELLE_FUNC(int) omLoadSkin(const char* path, int mode);

/*
 * Loads a packed skin linked into the host executable as a resource of the
 * given name and type (as for FindResource). A later call replaces the skin as
 * omLoadSkin does. NULL name: returns 0 and does nothing.
 */
ORMELLE_FUNC(int) omLoadSkinFromRes(const char* resourceName, const char* resourceType);

/*
 * Adds one more XML file to the skin already read. Styles, commands and
 * resources already present keep their first definition. Returns 0 with
 * SKERR_FILE_INVALID when the file does not exist.
 */
ORMELLE_FUNC(int) omAddStyleFile(const char* path);

/*
 * Unloads the skin and stops the library. Windows that are still skinned keep
 * working until they are destroyed; a later omLoadSkin starts afresh.
 * Always returns 1.
 */
ORMELLE_FUNC(int) omExitSkin(void);

/* The code of the last failure (SKERR_...), 0 when nothing has failed yet. */
ORMELLE_FUNC(int) omGetLastError(void);

/* ------------------------------------------------------------------------- */
/* Event items: clickable areas drawn by the skin.                            */

/*
 * Sent (not posted) to the skinned window, or to its parent when the item is
 * marked "sendparent", when the user acts on an event item. wParam is the
 * skinned window, lParam points to an EventItemNotification that lives only
 * for the duration of the call; the return value is ignored.
 */
#define SKM_EVENTITEM 3010

#define EVENT_CLICK 1
#define EVENT_LBUTTONDOWN 2
#define EVENT_LBUTTONUP 3
#define EVENT_RBUTTONDOWN 4
#define EVENT_RBUTTONUP 5
#define EVENT_DBLCLICK 6
#define EVENT_MOUSELEAVE 8
#define EVENT_MOUSEENTER 9
#define EVENT_SETCURSOR 10

typedef struct EventItemNotification {
  int code;           /* EVENT_CLICK, EVENT_DBLCLICK, EVENT_MOUSELEAVE or EVENT_MOUSEENTER */
  HWND window;        /* the skinned window; NULL when it is no longer a window */
  const char* itemId; /* the item's id; valid only during the call */
  int index;          /* the row under the pointer in lists and trees, else -1 */
  int reserved;       /* always 0 */
  int x;              /* pointer position in the skinned window's client area */
  int y;
} EventItemNotification;

/* ------------------------------------------------------------------------- */
/* The colour scheme and the skin's named resources.                          */

/*
 * Shifts the hue (degrees), saturation (percent, 100 unchanged) and lightness
 * (percent, -100 to 100) of every adjustable colour and image of the skin.
 * Saturations above 100 are stretched: s becomes 3 * s - 200. (0, 100, 0)
 * restores the skin's own colours. Returns 1.
 */
ORMELLE_FUNC(int) omAdjustColor(int hue, int saturation, int lightness);

/*
 * Tints the skin towards a colour; black restores the skin's own colours.
 * Returns 1.
 */
ORMELLE_FUNC(int) omAdjustColor2(COLORREF color);

/*
 * The current (adjusted) value of a skin colour; one leading '#' of the id is
 * ignored. A colour written in hexadecimal in the skin keeps 0xFF in its top
 * byte until it is adjusted: mask it with 0x00FFFFFF before handing it to
 * GDI. 0xFF000000 for an id the skin does not define.
 */
ORMELLE_FUNC(COLORREF) omGetColor(const char* id);

/* A copy of a skin font that the caller deletes; NULL for an unknown id. */
ORMELLE_FUNC(HFONT) omGetFont(const char* id);

/*
 * A copy of an icon of the skin (by image id, or else a file path) that the
 * caller destroys; NULL when the name gives no image or the image is no icon.
 */
ORMELLE_FUNC(HICON) omGetIcon(const char* name);

/*
 * Draws a skin image (by id, or else a file path, which stays cached until
 * omFreeDynamicImage) stretched into destination; with a source rectangle
 * only that part of the image. Returns 0 when the name gives no image or
 * nothing was drawn.
 */
ORMELLE_FUNC(int)
omDrawImage(const char* name, HDC hdc, const RECT* destination, const RECT* source);

/*
 * Drops an image that omDrawImage or omGetIcon made for a file path. Windows
 * still showing it keep it until they let go. Returns 1 when one was dropped.
 */
ORMELLE_FUNC(int) omFreeDynamicImage(const char* path);

#endif /* ORMELLE_H */
