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

/*
 * The widget classes. Inside the library only the source that defines them
 * marks them exported: a compiler that sees an exported class also exports
 * the type information of every other class that the same source uses.
 */
#if defined(ORMELLE_BUILDING_DLL) && !defined(ORMELLE_DEFINING_CLASSES)
#define ORMELLE_CLASS_API
#else
#define ORMELLE_CLASS_API ORMELLE_API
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
#define SKERR_BITMAP_FORMAT 105   /* a bitmap is not 8 or 24 bits deep, or is compressed  */
#define SKERR_NO_COMCTL32 106     /* ComCtl32.dll could not be loaded                     */
#define SKERR_MENUBAR 107         /* the menu bar's toolbar could not be created          */
#define SKERR_STYLE_NOT_FOUND 108 /* a style named for a window is not in the skin        */
#define SKERR_STYLE_REQUIRED 109  /* a custom control was skinned without a style name    */
#define SKERR_PACKAGE_INVALID 110 /* packed skin data is malformed                        */
#define SKERR_PACKAGE_FILE 111    /* a packed skin file is a folder or cannot be read     */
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
 * error and the log), 0 on failure. Packed skin files are made from skin
 * folders with the ormelle-pack tool.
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
  int index;          /* under the pointer: the row of a list box, MAKELONG(column, row) of a
                         list view cell, the item (HTREEITEM) of a tree, the tab of a tab
                         strip; else -1 */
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

/* ------------------------------------------------------------------------- */
/* Attaching skins to windows.                                                */

/* The kinds of skin that omSkinWindow attaches. */
/*
 * SK_DIALOGEX makes the whole window client area (lay children out from
 * omGetClientRect), grows the window to keep the client area it had under
 * the system's caption, and shows the window's menu (which GetMenu still
 * answers) as a skinned bar that takes the menu keys. SK_DIALOG keeps the
 * system's client area and menu bar, which suits programs that lay out
 * their children from GetClientRect.
 */
#define SK_DIALOGEX 100     /* top-level frame drawn in its client area ("dialog") */
#define SK_DIALOG 101       /* top-level frame over the system frame ("dialog")   */
#define SK_CHILDDIALOG 102  /* child dialog ("childdialog")                       */
#define SK_BUTTON 103       /* push button ("button")                             */
#define SK_CHECKBUTTON 104  /* check box ("checkbutton")                          */
#define SK_RADIOBUTTON 105  /* radio button ("radiobutton")                       */
#define SK_STATIC 106       /* static control ("static"); gets SS_NOTIFY          */
#define SK_EDIT 107         /* edit ("edit")                                      */
#define SK_LISTBOX 108      /* list box ("listbox")                               */
#define SK_LISTCTRL 109     /* list view ("listctrl")                             */
#define SK_COMBOBOX 110     /* combo box ("combobox")                             */
#define SK_SCROLLDIALOG 111 /* scrolled dialog ("scrollwindow")                   */
#define SK_HEADERCTRL 112   /* list-view header: made by the list-view skin only  */
#define SK_GROUPBOX 113     /* group box ("groupbox")                             */
#define SK_SCROLLBAR 114    /* scroll-bar control ("scrollbar")                   */
#define SK_SLIDERCTRL 115   /* slider ("sliderctrl")                              */
#define SK_SPINBUTTON 116   /* spin button ("spinbutton")                         */
#define SK_TABCTRL 117      /* tab control ("tabctrl")                            */
#define SK_PROGRESS 119     /* progress bar ("progress")                          */
#define SK_ANIMATE 120      /* animation control: a style name is required        */
#define SK_TREECTRL 121     /* tree view ("treectrl")                             */
#define SK_TOOLBARCTRL 122  /* toolbar ("toolbarctrl")                            */
#define SK_SPLITBUTTON 123  /* split button ("splitbutton")                       */
#define SK_SCROLLWINDOW 124 /* scrolled window ("scrollwindow")                   */
#define SK_CUSTOM 125       /* custom control: a style name is required           */
#define SK_DATETIMECTRL 126 /* date-time picker ("datetimectrl")                  */

/*
 * A child window that carries this property (any non-NULL value) is left
 * alone when its dialog's children are skinned.
 */
#define ORMELLE_PROP_NO_SKIN "#2008_ormel_set_this_hwnd_no_skin"

/*
 * Attaches a skin of the given kind to the window, with the named style (NULL
 * or "" for the kind's default; kinds 100 and 101 take "dialog" for NULL
 * only). A window that is already skinned gets the new skin instead of its
 * newest one. With skinChildren, a frame or child dialog (100, 101, 102) also
 * skins each direct child by its window class, with its kind's default
 * style. Returns 1 when attached (and the children were walked). Fails with
 * SKERR_STYLE_NOT_FOUND for a style the skin lacks, with SKERR_STYLE_REQUIRED
 * for a custom control without a name, and without a code for a kind it does
 * not know.
 */
ORMELLE_FUNC(int) omSkinWindow(HWND hwnd, int kind, const char* style, BOOL skinChildren);

/*
 * Makes a top-level window layered (WS_EX_LAYERED, also when attaching fails)
 * and skins it as a frame painted with per-pixel alpha from the style (NULL:
 * "dialog"). Returns 1 when attached.
 */
ORMELLE_FUNC(int) omSkinLayerWindow(HWND hwnd, const char* style);

/*
 * RegisterWindowMessageA of this string gives a message that every skinned
 * window answers with 1; other windows answer as their own procedure does.
 */
#define SKM_ISSKINNED_NAME "{ABCF3132-B42A-46fe-AD10-93277526C30A}"

/*
 * Sent to the parent of a split button when its right part is pressed;
 * wParam is the split button. The button sends no BN_CLICKED for it.
 */
#define SKM_SPLITCLICK 3006

/* ------------------------------------------------------------------------- */
/* Changing what a skinned window shows.                                      */
/*
 * Unless a comment says otherwise these act on the newest skin of the window
 * and return 0 for a window that is not skinned or not of a kind they serve.
 * Ids are compared exactly. With redraw set the change is painted at once;
 * without it, at the next repaint. None of them sets the last error.
 */

/* Shows or hides the draw items whose index lies in [first, last]. On an
 * animation control (120) it plays the first animation whose index lies
 * there (visible) or stops the one shown when it lies there. Returns 1,
 * also for a window that is not skinned. */
ORMELLE_FUNC(int) omSetDrawItemVisible(HWND hwnd, int first, int last, BOOL visible, BOOL redraw);
/* Shows or hides the draw items with the id. Returns 1 as above. */
ORMELLE_FUNC(int) omSetDrawItemVisible2(HWND hwnd, const char* id, BOOL visible, BOOL redraw);
/*
 * Gives the draw items with the id a new value: text items take it as text,
 * image items as an image id or file path. On a layered frame the id
 * "layer.image" repaints the window at once. Returns 1.
 */
ORMELLE_FUNC(int) omSetDrawItemValue(HWND hwnd, const char* id, const char* value, BOOL redraw);
/* InvalidateRect that also makes a skinned window redraw its skin. A NULL
 * window gives 0 rather than invalidating every window. */
ORMELLE_FUNC(int) omInvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
/* Lets the control's own painting run over the skin (on) or not. */
ORMELLE_FUNC(int) omSetSelfPaint(HWND hwnd, BOOL on);
/* Holds the pressed look of a skinned button or static (on) or releases it. */
ORMELLE_FUNC(int) omSetHighLight(HWND hwnd, BOOL on);
/*
 * Freezes the current look of a skinned button (push, check, radio or split
 * button) while lock is set, and releases it. Every skinned window takes the
 * call and answers 1, but only buttons keep their look: the others go on
 * following the pointer. 0 for a window that is not skinned.
 */
ORMELLE_FUNC(int) omLockState(HWND hwnd, BOOL lock);
/*
 * The client area of a frame of kind 100 as its skin lays it out (below the
 * caption and menu bar, inside the borders, in window coordinates); for any
 * other window GetClientRect. Returns 1; 0 for a NULL rectangle or a handle
 * that is not a window, which leaves the rectangle as it was.
 */
ORMELLE_FUNC(int) omGetClientRect(HWND hwnd, RECT* rect);
/* The tooltip of a skinned window. Returns 1. */
ORMELLE_FUNC(int) omSetToolTips(HWND hwnd, const char* text);
/* The caption buttons of a frame of kind 100: 0 minimise, 1 maximise,
 * 2 close; NULL when absent. */
ORMELLE_FUNC(HWND) omGetMaxMinBox(HWND hwnd, int index);
/*
 * Starts or stops the animation of a skinned animation control (120), which
 * plays on from its current frame, or of a skinned button or static
 * (103-106), which starts again from its first frame.
 */
ORMELLE_FUNC(int) omSetAnimatePlay(HWND hwnd, BOOL play);
/* Stops the animation of an animation control (120) on a frame (counted
 * from 0; one it does not have shows the first). Returns 1. */
ORMELLE_FUNC(int) omSetAnimateFrame(HWND hwnd, int frame);
/* Plays the animation of an animation control (120) from its first frame.
 * Returns 1. */
ORMELLE_FUNC(int) omResetAnimate(HWND hwnd);
/*
 * Gives the frame items with the id of the animation that an animation
 * control (120) shows now a new value (an image id or file path), and
 * starts that animation again as the skin says it starts. The last
 * argument is not used. Returns 1 when an item took the value, 0 when
 * none did or no animation is shown.
 */
ORMELLE_FUNC(int) omSetAnimateItemValue(HWND hwnd, const char* id, const char* value, int unused);

/* Event items of frames (100), child dialogs (102), buttons (103) and
 * statics (106). */
ORMELLE_FUNC(int)
omSetEventItemVisible(HWND hwnd, int first, int last, BOOL visible, BOOL redraw);
ORMELLE_FUNC(int) omSetEventItemVisible2(HWND hwnd, const char* id, BOOL visible, BOOL redraw);
/* Gives the draw items drawItemId inside the event items id a new value. */
ORMELLE_FUNC(int)
omSetEventItemValue(HWND hwnd, const char* id, const char* drawItemId, const char* value,
                    BOOL redraw);
/* The text of the draw items "default" inside the event items. */
ORMELLE_FUNC(int) omSetEventItemText(HWND hwnd, const char* id, const char* text, BOOL redraw);
/* The image of every image inside the event items (an image id or a path). */
ORMELLE_FUNC(int) omSetEventItemImage(HWND hwnd, const char* id, const char* image, BOOL redraw);
/* Enables an event item (normal look) or disables it (disabled look). */
ORMELLE_FUNC(int) omEnableEventItem(HWND hwnd, const char* id, BOOL enable, BOOL redraw);

/* ------------------------------------------------------------------------- */
/* Rows, cells and nodes of skinned list boxes (108), list views (109) and  */
/* tree views (121).                                                        */
/*
 * Every row of such a control is drawn from its own copy of an item style
 * of the skin ("drawitem"), made the first time the row is painted or
 * addressed. row is the list-box or list-view row counted from 0, or for a
 * tree view the HTREEITEM passed as an int; column is a list-view column
 * counted from 0 and is ignored by the other kinds. A row, column or item
 * that the control does not have gives 0 and changes nothing. What the host
 * sets here stays with the row after a skin reload. With redraw set only
 * the row (or cell) is repainted.
 */

/* Draws the row from another item style of the control's style. Returns 1,
 * also when the row has that style already; 0 for a name the skin lacks. */
ORMELLE_FUNC(int)
omSetItemStyle(HWND hwnd, int row, int column, const char* itemStyle, BOOL redraw);
/* Gives the row's draw items with the id a new value (text or image).
 * Returns 1 when an item took it. */
ORMELLE_FUNC(int)
omSetDrawItemValueEx(HWND hwnd, int row, int column, const char* id, const char* value,
                     BOOL redraw);
/* Shows or hides the row's draw items and event items with the id. */
ORMELLE_FUNC(int)
omSetDrawItemVisibleEx(HWND hwnd, int row, int column, const char* id, BOOL visible, BOOL redraw);
/* Shows or hides the row's draw items whose index lies in [first, last]. */
ORMELLE_FUNC(int)
omSetDrawItemVisibleEx2(HWND hwnd, int row, int column, int first, int last, BOOL visible,
                        BOOL redraw);
/* Shows or hides the row's event items whose index lies in [first, last]. */
ORMELLE_FUNC(int)
omSetEventItemVisibleEx(HWND hwnd, int row, int column, int first, int last, BOOL visible,
                        BOOL redraw);
/* Shows or hides the row's event items with the id. */
ORMELLE_FUNC(int)
omSetEventItemVisibleEx2(HWND hwnd, int row, int column, const char* id, BOOL visible, BOOL redraw);
/* Enables or disables the row's event items with the id. */
ORMELLE_FUNC(int)
omEnableEventItemEx(HWND hwnd, int row, int column, const char* id, BOOL enable, BOOL redraw);
/*
 * Gives the draw items drawItemId inside the row's event item id a new
 * value. Nothing is repainted, whatever redraw says (invalidate the row
 * yourself, for instance with omInvalidateRect), and the result is always
 * 0.
 */
ORMELLE_FUNC(int)
omSetEventItemValueEx(HWND hwnd, int row, int column, const char* id, const char* drawItemId,
                      const char* value, BOOL redraw);
/* omSetEventItemValueEx for the draw item "defaultText" (its text) and
 * "defaultImage" (its picture). Return 0. */
ORMELLE_FUNC(int)
omSetEventItemTextEx(HWND hwnd, int row, int column, const char* id, const char* text, BOOL redraw);
ORMELLE_FUNC(int)
omSetEventItemImageEx(HWND hwnd, int row, int column, const char* id, const char* image,
                      BOOL redraw);

/* The progress bar of a list-box row or list-view cell ("progressitem" in
 * its item style). The range and position are repainted at once; they
 * return 0 when the row's style has no progress bar. */
ORMELLE_FUNC(int) omSetProgressItemRange(HWND hwnd, int row, int column, int minimum, int maximum);
ORMELLE_FUNC(int) omSetProgressItemPos(HWND hwnd, int row, int column, int position);
/* The position; 0 without a progress bar. */
ORMELLE_FUNC(int) omGetProgressItemPos(HWND hwnd, int row, int column);
ORMELLE_FUNC(int)
omSetProgressItemVisible(HWND hwnd, int row, int column, BOOL visible, BOOL redraw);

/*
 * With on set, every row that the skin paints is announced to the control's
 * own window procedure by WM_DRAWITEM with wParam 0 and lParam pointing to
 * an NMCUSTOMDRAW: dwDrawStage 1 before the skin paints the row into hdc,
 * 2 after; rc the row's rectangle in hdc; uItemState 8 selected, 0x40 under
 * the pointer, 0x20 otherwise; lItemlParam the row (list box),
 * MAKELONG(column, row) (list view) or the HTREEITEM. Returns 1.
 */
ORMELLE_FUNC(int) omSetDrawItemSelfPaint(HWND hwnd, BOOL on);

/* ------------------------------------------------------------------------- */
/* Menus: skinned popup menus and the menu bar.                               */

/*
 * Tracks a popup menu as TrackPopupMenu(menu, flags, x, y, 0, owner, NULL)
 * does, with its items measured and drawn from the style (NULL: "menu"). The
 * owner keeps its own skin objects; for the length of the call the menu's
 * items become owner-drawn and the owner's WM_MEASUREITEM and WM_DRAWITEM for
 * menus are answered by the skin. The items stay owner-drawn afterwards, so
 * the host tracks that menu through this function from then on. Returns
 * what TrackPopupMenu returned (the chosen id with TPM_RETURNCMD). Without a
 * style of that name the menu is shown as the system draws it, also when an
 * earlier call made its items owner-drawn.
 */
ORMELLE_FUNC(BOOL)
omTrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner, const char* style);

/*
 * Gives the window a skinned menu bar: a toolbar child with one text button
 * per top-level item of menu, whose drop-downs open as skinned popup menus
 * (style popupStyle, NULL: "menu"; the bar itself toolbarStyle, NULL:
 * "toolbarctrl"). The pointer, the arrow keys, Escape and the mnemonics of
 * the open drop-down move between items as in a system menu bar; commands
 * reach parent as WM_COMMAND. With embed, a skinned frame of kind 100 places
 * the bar under its caption (a frame skinned later adopts it); without, the
 * host places the toolbar itself. *toolbar receives the toolbar window (NULL
 * on failure, and for a NULL menu, which makes no bar but returns 1).
 * Returns 1, or 0 with SKERR_MENUBAR when no toolbar can be made, or with
 * SKERR_STYLE_NOT_FOUND when the skin lacks the bar's style (no toolbar is
 * left then), or 0 without a code when parent is not a window of this
 * process. The bar lives as long as its toolbar window; the menu stays the
 * host's.
 */
ORMELLE_FUNC(int)
omAddMenuBar(HWND parent, HWND* toolbar, HMENU menu, const char* toolbarStyle,
             const char* popupStyle, BOOL embed);

/*
 * With enable, skinned popup menus lose the system's border and shadow and
 * show the frame and background of their style (the default after a skin is
 * loaded); without, they keep the system's frame and only their items are
 * skinned. Returns 1.
 */
ORMELLE_FUNC(int) omEnableMenuNoBorder(BOOL enable);

/* ------------------------------------------------------------------------- */
/* The skinned message box.                                                   */

/* Type flags beyond the system's MB_ values. */
#define OMMB_CONTINUEABORT 0x00000007L         /* Continue, Abort                     */
#define OMMB_SKIPSKIPALLCANCEL 0x00000008L     /* Skip, Skip All, Cancel              */
#define OMMB_IGNOREIGNOREALLCANCEL 0x00000009L /* Ignore, Ignore All, Cancel         */
#define OMMB_DONTASKAGAIN 0x01000000L          /* check box "Don't ask me again"             */
#define OMMB_DONTTELLAGAIN 0x02000000L         /* check box "Don't tell me again"            */
#define OMMB_DONTSHOWAGAIN 0x04000000L         /* check box "Don't show again"               */
#define OMMB_YESTOALL 0x08000000L              /* a Yes to All button (MB_YESNO, MB_YESNOCANCEL) */
#define OMMB_NOTOALL 0x10000000L               /* a No to All button (MB_YESNO, MB_YESNOCANCEL)  */
#define OMMB_NORESOURCE 0x20000000L            /* the built-in button texts, not the skin's  */
#define OMMB_NOSOUND 0x40000000L               /* no beep                                    */

/* Results beyond the system's ID values (IDTRYAGAIN 10, IDCONTINUE 11). */
#define OMID_SKIP 14
#define OMID_SKIPALL 15
#define OMID_IGNOREALL 16
#define OMID_YESTOALL 19
#define OMID_NOTOALL 20

/*
 * Shows a message box skinned from the skin's messagebox settings and answers
 * like MessageBoxA: the id of the button that ended it, with the check box's
 * OMMB_DONT... bit added when the box had one and it was ticked. Ctrl+C puts
 * the box's text on the clipboard. Without a skin, or a skin without a
 * usable messagebox font and dialog style, MessageBoxA shows the box. A NULL
 * owner means the active window's last active popup; the top-level windows
 * of the owner chain are disabled while the box is open (a child window as
 * owner stays enabled, its top-level window is disabled).
 */
ORMELLE_FUNC(int) omMessageBox(HWND owner, const char* text, const char* caption, UINT type);

/* ------------------------------------------------------------------------- */
/* The tab-strip widget (C++ only).                                          */

/*
 * Sent (not posted) by the tab-strip widget when its selection changes, and
 * for every press on a tab in button mode or on a custom tab. It goes to the
 * strip's own window, or to its parent after SendMsgToParent(true). wParam is
 * the strip's window; the low word of lParam is the previous index and the
 * high word the new one, each as 16 bits (0xFFFF for none); both words are
 * the pressed tab's index for a press that only notifies. The result is
 * ignored. The host may delete tabs, clear the strip or destroy the window
 * while it handles the message.
 */
#define SKM_TABSELCHANGE 0x770 /* WM_USER + 880 */

#ifdef __cplusplus

class omWidgetTab;

/*
 * A strip of tabs that the library draws itself, in any window of the host,
 * from a style of the skin:
 *
 *   <window name="tabs">
 *     <property bkcolor="rgb(240,240,240)"/>
 *     <rect id="background" .../>      under the whole strip
 *     <rect id="item" .../>            under every tab, in the tab's state
 *     <rect id="seperator" .../>       in the gap after every tab but the last
 *     <eventitem id="leftBtn" .../>    scroll buttons, shown while the tabs
 *     <eventitem id="rightBtn" .../>   do not fit
 *     <tabctrlinfo>
 *       <drawitem id="default">...</drawitem>   templates of the tabs
 *     </tabctrlinfo>
 *   </window>
 *
 * Each tab is drawn from its own copy of a template (its text items with the
 * id "default" show the tab's text, its image items "default" the tab's
 * image) in the state normal, over (under the pointer) or checked
 * (selected). Event items inside a tab tell the host with SKM_EVENTITEM,
 * with the tab's index in the record's index field; a press on them does
 * not select the tab. A style without a tabctrlinfo block draws plain text
 * tabs and has no scroll buttons. The buttons scroll by one tab per click,
 * as does each notch of the wheel; the strip takes the keyboard focus when
 * the pointer comes onto a tab, so that the wheel reaches it. After a skin
 * reload every tab takes the new skin's template of the same id and keeps
 * what the host put into it. With omSetSelfPaint on, the strip's window
 * procedure receives WM_DRAWITEM for each tab it paints, with wParam 0 and
 * an NMCUSTOMDRAW as omSetDrawItemSelfPaint describes (rc the tab's place
 * in the client area; lItemlParam identifies the tab).
 *
 * The object is a light handle: the strip belongs to its window and lives
 * until the window is destroyed or skinned again. Copies of a handle refer
 * to the same strip, and deleting a handle leaves the strip working. Once
 * the strip is gone, its handles' members do nothing and return their
 * failure values; delete such handles, since a strip made later may take
 * the freed place and be reached through them. Indexes count tabs from 0
 * in display order. Everything runs on the thread that loaded the skin.
 */
class ORMELLE_CLASS_API omTabControl {
 public:
  /* A click on a tab selects it, or only notifies (SKM_TABSELCHANGE with
   * both words equal to the tab). */
  enum TabMode { SelectOnClick = 0, ButtonMode = 1 };
  /* A row of tabs or a column of them. A new strip is horizontal. */
  enum Shape { Vertical = 0, Horizontal = 1 };
  /* What deleting the selected tab does: the strip is left without one. */
  enum SelectionBehavior { SelectNoneOnRemove = 1 };

  /*
   * Attaches a strip to the window with the named style (replacing the
   * window's newest skin). Returns a handle that the host deletes, or NULL
   * when the window cannot be skinned; SKERR_STYLE_NOT_FOUND when the skin
   * has no such style.
   */
  static omTabControl* CreateTabWidget(HWND hwnd, const char* style);

  /* Wraps the strip that the untyped pointer names; a pointer that names
   * none gives a handle whose members do nothing. */
  explicit omTabControl(void* widget);
  omTabControl(const omTabControl& other);
  omTabControl& operator=(const omTabControl& other);
  virtual ~omTabControl();
  /* Handles live on the library's heap, also those that the host makes with
   * new, so that delete suits every handle on the heap. */
  static void* operator new(size_t size);
  static void operator delete(void* handle);

  /*
   * Adds a tab at the end, drawn from the template itemStyle of the style's
   * tabctrlinfo block (NULL: "default"), with an optional image. Returns the
   * new index, -1 when the block has no such template. In SelectOnClick mode
   * the first tab becomes selected (without a notification).
   */
  int AddItem(const char* text, const char* itemStyle);
  int AddItem(const char* text, const char* image, const char* itemStyle);
  /* The same for a custom tab: a click on it only notifies. */
  int AddCustomItem(const char* text, const char* itemStyle);
  int AddCustomItem(const char* text, const char* image, const char* itemStyle);
  /* Inserts before index; an index that names no tab appends. The selected
   * tab stays selected. */
  int InsertItem(int index, const char* text, const char* itemStyle);
  int InsertItem(int index, const char* text, const char* image, const char* itemStyle);
  /* Deleting the selected tab leaves no selection; no notification is sent.
   * Returns 1, 0 for an invalid index. */
  int DeleteItem(int index);
  /* Returns 1. */
  int DeleteAllItem();

  /* The tab under a point of the client area; -1 for none. */
  int HitTest(int x, int y);
  int HitTest(POINT point);

  /* Return 1, 0 for an invalid index or a NULL argument. */
  int SetItemText(int index, const char* text);
  int SetItemImage(int index, const char* image);
  /*
   * Copies the tab's text into buffer, at most size - 1 characters and a
   * terminator. Returns the length of the whole text (compare it with size
   * to see whether it was cut), -1 for an invalid index, a NULL buffer or a
   * size below 1.
   */
  int GetItemText(int index, char* buffer, int size);
  /* A value of the host's own; 0 for an invalid index. */
  void SetItemData(int index, unsigned long data);
  unsigned long GetItemData(int index);
  /* The tooltip shown over the tab (NULL: none). */
  void SetItemToolTip(int index, const char* text);

  /* The tab's own size (0 for either: the default size at the next layout);
   * the strip is laid out again. */
  void SetItemSize(int index, int width, int height);
  /* The size of tabs without one (100 x 30 until set), for tabs laid out
   * from now on. */
  void SetDefaultItemSize(int width, int height);
  /*
   * With autoSize every tab takes the default length while they all fit,
   * else an equal share of the strip, but not less than minimum (10 until
   * set). Applies at the next layout.
   */
  void SetTabAutoSize(bool autoSize, int minimum);
  /* Pixels between tabs (0 until set); at the next layout. */
  void SetTabInterval(int gap);
  /* Where the first tab starts in the client area; at the next layout. */
  void SetTabStartPos(int x, int y);
  /* At the next layout. */
  void SetShape(Shape shape);
  void SetMode(TabMode mode);
  /* Off: nothing is laid out or painted until it is turned on again. */
  void SetRedraw(bool on);
  /* SKM_TABSELCHANGE to the parent window instead of the strip's own. */
  void SendMsgToParent(bool on);

  int GetCount();
  /* The tab's rectangle in the client area; all zero for an invalid index. */
  RECT GetItemRect(int index);
  /* Selects the tab, scrolls it into view and sends SKM_TABSELCHANGE; an
   * invalid index or the selected one changes nothing. */
  void SetCurSel(int index);
  /* -1 when no tab is selected. */
  int GetCurSel();

  /* Always SelectNoneOnRemove; the setter changes nothing. */
  SelectionBehavior SelectionBehaviorOnRemove() const;
  void SetSelectionBehaviorOnRemove(SelectionBehavior behavior);
  /* Does nothing. */
  void MoveTab(int from, int to);

  /*
   * What the host changes in a tab's copy of its template; it stays with
   * the tab after a skin reload. They return 0 for an invalid index, a tab
   * without a template or a NULL id. SetDrawItemValue gives the draw items
   * with the id a new value (text or image) and returns 1 when one took it.
   */
  int SetDrawItemValue(int index, const char* id, const char* value, bool redraw);
  /* The draw items id inside the event items eventItemId. Nothing is
   * repainted, whatever redraw says; always returns 0. */
  int SetDrawItemValueOfEventItem(int index, const char* eventItemId, const char* id,
                                  const char* value, bool redraw);
  /* The draw items whose index lies in [first, last]. Returns 1. */
  int SetDrawItemVisible(int index, int first, int last, bool visible, bool redraw);
  /* The draw items and event items with the id. Returns 1. */
  int SetDrawItemVisibleEx(int index, const char* id, bool visible, bool redraw);

 private:
  omWidgetTab* widget_;
};

#endif /* __cplusplus */

/* ------------------------------------------------------------------------- */
/* The tree widget: a tree that the library draws itself (C++ only).          */

/*
 * Sent (SendMessage) when the user clicks an enabled, visible event item
 * inside a row of the tree widget: to the tree window, or to its parent when
 * the event item is marked "sendparent". wParam is the row's HTREEITEM,
 * lParam the event item's id (const char*, valid during the call only).
 */
#define SKM_WIDGETITEMEVENT 3009

/*
 * Sent (SendMessage) once per completed drag of a tree-widget item, unless
 * omTreeControl::EnableDragDrop names another message: to the tree window,
 * or to its parent when asked. wParam is the dragged item, lParam the item
 * under the pointer at the release or NULL. A drop on an item that accepts
 * drops and a refused drop arrive alike; GetItemDrag of the target (or a
 * NULL target) tells them apart. The widget moves nothing itself.
 */
#define SKM_TREEDRAGDROP 0x8064

/* Drag flags of a tree-widget item (omTreeControl::SetItemDrag). */
#define OMTREE_DRAGSOURCE 0x1 /* the item may be dragged */
#define OMTREE_DROPTARGET 0x2 /* the item accepts drops  */

/* Row states of a tree-widget item (heights, GetItemState). */
#define OMTREE_NORMAL 0x001
#define OMTREE_HOT 0x002
#define OMTREE_SELECTED 0x100

#ifdef __cplusplus
#include <commctrl.h>

class omWidgetTree;

/*
 * omTreeControl turns a window of the host into a tree drawn from the style
 * named at creation: rows of varying height painted from the templates of
 * the style's treectrlinfo block, a skinned vertical scroll bar, the wheel,
 * event items and tooltips inside rows, and drag and drop of items.
 *
 * The object is a light handle: copies refer to the same widget, and
 * deleting a handle leaves the widget working. The widget belongs to its
 * window and goes with it (or when another skin object replaces it); its
 * handles' members then do nothing and return their failure values. Delete
 * such handles, since a widget made later may take the freed place and be
 * reached through them. Items are handed out as HTREEITEM
 * values that only this widget understands; a NULL parent means the top
 * level. Everything runs on the thread that loaded the skin.
 *
 * Rows are 23 pixels high, the selected row 54, unless the level table or
 * SetItemHeight says otherwise. A click selects a row and expands or
 * collapses it; nothing of this is notified.
 */
class ORMELLE_CLASS_API omTreeControl {
 public:
  /* Wraps a widget the library made (see CreateTreeWidget). */
  explicit omTreeControl(void* widget);
  omTreeControl(const omTreeControl& other);
  omTreeControl& operator=(const omTreeControl& other);
  virtual ~omTreeControl();
  /* Handles live on the library's heap, whoever makes or deletes them. */
  static void* operator new(size_t size);
  static void operator delete(void* block);

  /*
   * Makes the window a tree widget with the named style (NULL: "treewidget"),
   * replacing the window's newest skin object. Returns a handle on the heap,
   * which the host deletes, or NULL with SKERR_STYLE_NOT_FOUND.
   */
  static omTreeControl* CreateTreeWidget(HWND hwnd, const char* style);

  /*
   * A new item with its own copy of the style's item template named
   * itemStyle (NULL: "default"), after insertAfter among parent's children
   * (NULL or TVI_LAST: last; TVI_FIRST: first; a value that names no child
   * of parent: last). NULL, and nothing inserted, without such a template.
   */
  HTREEITEM InsertItem(const char* text, const char* itemStyle, HTREEITEM parent,
                       HTREEITEM insertAfter);
  /* Deletes the item with its subtree. Returns 1. */
  int DeleteItem(HTREEITEM item);
  /* Deletes every item without repainting. Returns 1. */
  int DeleteAllItems();
  /*
   * Makes the item the first child of newParent (NULL: top level), with its
   * subtree. 0 for a NULL item, and for a new parent inside the item's own
   * subtree (nothing changes); else 1.
   */
  int MoveItem(HTREEITEM item, HTREEITEM newParent);
  /* TVE_COLLAPSE, TVE_EXPAND or TVE_TOGGLE; other codes do nothing. 1. */
  int Expand(HTREEITEM item, UINT code);
  /* Expands the item's ancestors and scrolls its row into view. 1. */
  int EnsureVisible(HTREEITEM item);
  /* Sorts the children (NULL: the top level) by text, byte order, stable. 1. */
  int SortChildren(HTREEITEM item);
  /*
   * Sorts the children of sort->hParent (NULL: the top level), stable, with
   * sort->lpfnCompare, which gets the two HTREEITEMs (not their data) and
   * sort->lParam. 1.
   */
  int SortChildrenCB(LPTVSORTCB sort);

  /* Selects the item (NULL: none) and repaints; no notification. */
  void SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem();
  /* The first top-level item, NULL when the tree is empty. */
  HTREEITEM GetRootItem();
  /* NULL for a NULL or top-level item. */
  HTREEITEM GetParentItem(HTREEITEM item);
  HTREEITEM GetChildItem(HTREEITEM item);
  /* The n-th child of the item (NULL: top level), NULL when out of range. */
  HTREEITEM GetChildItem(HTREEITEM item, int n);
  HTREEITEM GetPrevSiblingItem(HTREEITEM item);
  HTREEITEM GetNextSiblingItem(HTREEITEM item);
  /* The number of direct children (NULL: of the top level). */
  int GetChildrenCount(HTREEITEM item);
  /* The number of direct children; 0 for NULL. */
  int ItemHasChildren(HTREEITEM item) const;
  int IsItemExpanded(HTREEITEM item);
  /* The item whose row holds the client point, or NULL. */
  HTREEITEM HitTest(int x, int y) const;
  /* The row's client rectangle, as wide as the client area; 0 without a row. */
  int GetItemRect(HTREEITEM item, RECT* rect);
  /* OMTREE_SELECTED, OMTREE_HOT or OMTREE_NORMAL. */
  int GetItemState(HTREEITEM item);

  /* Copies the text and a terminator into a buffer of size bytes, cut to
   * size - 1 characters. 1; 0 for a NULL item or buffer or a size below 1. */
  int GetItemText(HTREEITEM item, char* buffer, int size);
  /* The text shown by the row's "#default" text items (NULL: empty). */
  void SetItemText(HTREEITEM item, const char* text);
  unsigned long GetItemData(HTREEITEM item);
  void SetItemData(HTREEITEM item, unsigned long data);

  /* The row height of an OMTREE_ state; 23 for other states; -1 for NULL. */
  int GetItemHeight(HTREEITEM item, int state);
  /* Sets the heights of the states in stateMask; takes effect at the next layout. */
  void SetItemHeight(HTREEITEM item, int height, UINT stateMask);
  /*
   * Row heights of the states in stateMask for items at a depth (0: top
   * level), given to items inserted from now on; level 0 with OMTREE_NORMAL
   * also makes a drag's auto-scroll move two such rows per step.
   */
  void SetLevelItemHeight(int level, UINT stateMask, int height);
  /* Gives every item the heights of the level table again and repaints. */
  void ResetItemHeight();
  /* Indents row contents by 16 pixels per level (on by default). */
  void SetLevelIndent(BOOL on);

  /*
   * The row's own copy of its template. Each returns 0 for a NULL item;
   * redraw repaints the row.
   * SetDrawItemValue: the value of its display items with the id (a text
   * item's text, an image item's image); 1 when one took it.
   * SetDrawItemValueOfEventItem: the value of the display items with itemId
   * inside the event items with eventItemId; returns 0.
   * SetToolTipsOfEventItem: 1 when an event item with the id was found.
   * EnableEventItem, SetDrawItemVisible (display items first..last by
   * index), SetDrawItemVisibleEx (display and event items by id): 1.
   */
  int SetDrawItemValue(HTREEITEM item, const char* itemId, const char* value, BOOL redraw);
  int SetDrawItemValueOfEventItem(HTREEITEM item, const char* eventItemId, const char* itemId,
                                  const char* value, BOOL redraw);
  int SetToolTipsOfEventItem(HTREEITEM item, const char* eventItemId, const char* text);
  int EnableEventItem(HTREEITEM item, const char* eventItemId, BOOL enable, BOOL redraw);
  int SetDrawItemVisible(HTREEITEM item, int first, int last, BOOL visible, BOOL redraw);
  int SetDrawItemVisibleEx(HTREEITEM item, const char* itemId, BOOL visible, BOOL redraw);

  /* Lays the rows out again and repaints the whole window. */
  void RedrawWindow();
  /* While locked, insertions neither lay out nor repaint; unlocking does both. */
  void LockUpdate(BOOL lock);

  /* Adds OMTREE_DRAGSOURCE and OMTREE_DROPTARGET flags; flags are never cleared. */
  void SetItemDrag(HTREEITEM item, UINT flags);
  UINT GetItemDrag(HTREEITEM item);
  /*
   * Switches drag and drop on or off. message (SKM_TREEDRAGDROP by default)
   * reports each completed drag, to the parent window with toParent. At the
   * start of a drag every top-level item collapses; while the pointer is
   * held just above or below the tree, it scrolls.
   */
  void EnableDragDrop(BOOL enable, UINT message, BOOL toParent);

 private:
  omWidgetTree* tree_;
};
#endif /* __cplusplus */

#endif /* ORMELLE_H */
