// Identifiers of the gallery's dialogs and controls. A page's controls have
// ids of their own, a block of a hundred per page, because kRoles finds a
// control's skin by its id alone; the few that every page may have (title,
// subtitle, status line) share theirs. The blocks here end below 3000;
// pages_controls_ids.h takes its blocks from 3000 on.
#pragma once

#define IDD_MAIN 100
#define IDD_CLASSIC 101
#define IDD_EDITOR 102
#define IDD_PAGE_BUTTONS 110
#define IDD_PAGE_CARDS 111
#define IDD_PAGE_LAYERS 112
#define IDD_PAGE_MOTION 113
#define IDD_PAGE_WINDOWS 114
#define IDD_PAGE_LIVE 115
#define IDD_PAGE_APPEARANCE 116
#define IDD_PAGE_MENUS 117
#define IDD_PAGE_CONTACTS 118

// The main window; the navigation buttons take ids from IDC_NAV_FIRST on.
#define IDC_SKIN_NAME 1000
#define IDC_NAV_FIRST 1010

// On every page.
#define IDC_TITLE 1100
#define IDC_SUBTITLE 1101
#define IDC_STATUS 1102

// Buttons.
#define IDC_PRIMARY 1200
#define IDC_SECONDARY 1201
#define IDC_DISABLED 1202
#define IDC_SPLIT 1203
#define IDC_OPTIONS 1204
#define IDC_CHECK_SYNC 1205
#define IDC_CHECK_HIDDEN 1206
#define IDC_CHECK_LOCKED 1207
#define IDC_DENSITY 1208
#define IDC_RADIO_COMPACT 1209
#define IDC_RADIO_COMFORTABLE 1210
#define IDC_RADIO_SPACIOUS 1211

// Cards.
#define IDC_CARD_REPORT 1300
#define IDC_CARD_RELEASE 1301

// Layers.
#define IDC_BANNER_TITLE 1400
#define IDC_BANNER_TEXT 1401
#define IDC_BANNER_ACTION 1402
#define IDC_AVATAR_LABEL 1403
#define IDC_AVATAR_ONE 1404
#define IDC_AVATAR_TWO 1405
#define IDC_AVATAR_THREE 1406

// Motion.
#define IDC_SPINNER 1500
#define IDC_SPINNER_LABEL 1501
#define IDC_PLAY 1502

// Windows.
#define IDC_OPEN_CLASSIC 1600
#define IDC_OPEN_LAYERED 1601
#define IDC_WINDOWS_NOTE 1602

// Live changes.
#define IDC_INBOX 1700
#define IDC_NEW_MESSAGE 1701
#define IDC_MARK_READ 1702
#define IDC_RENAME 1703

// Appearance.
#define IDC_SKIN_LABEL 1800
#define IDC_SKIN_LIGHT 1801
#define IDC_SKIN_DARK 1802
#define IDC_HUE_LABEL 1803
#define IDC_HUE_ORIGINAL 1804
#define IDC_HUE_VIOLET 1805
#define IDC_HUE_SUNSET 1806
#define IDC_HUE_ROSE 1807
#define IDC_SWATCHES 1808

// The kind-101 window.
#define IDC_CLASSIC_TEXT 1900

// Menus and messages.
#define IDC_TOOLBAR 2000
#define IDC_CONTEXT_NOTE 2001
#define IDC_BOXES_LABEL 2002
#define IDC_BOX_SAVE 2003
#define IDC_BOX_DELETE 2004
#define IDC_BOX_FAILED 2005
#define IDC_BOX_TIP 2006
#define IDC_OPEN_EDITOR 2007
#define IDC_TOOL_NEW 2010
#define IDC_TOOL_OPEN 2011
#define IDC_TOOL_SHARE 2012

// The window with a menu bar.
#define IDC_EDITOR_TEXT 2100
#define IDC_EDITOR_STATUS 2101

// Menu commands.
#define IDM_NEW 2200
#define IDM_OPEN 2201
#define IDM_SAVE 2202
#define IDM_CLOSE 2203
#define IDM_UNDO 2204
#define IDM_CUT 2205
#define IDM_COPY 2206
#define IDM_PASTE 2207
#define IDM_ABOUT 2208
#define IDM_REFRESH 2209
#define IDM_SORT_NAME 2210
#define IDM_SORT_DATE 2211
#define IDM_SORT_SIZE 2212
#define IDM_PROPERTIES 2213

// Contacts.
#define IDC_CONTACTS 2300
