// Identifiers of the controls, lists, scrolling and tab-strip pages. Their
// controls take blocks from 3000 on, clear of those of resource.h.
#pragma once

#define IDD_PAGE_CONTROLS 130
#define IDD_PAGE_LISTS 131
#define IDD_PAGE_SCROLLING 132
#define IDD_PAGE_TABS 133
#define IDD_SCROLL_CONTENT 134

// Controls.
#define IDC_VOLUME_LABEL 3000
#define IDC_VOLUME 3001
#define IDC_VOLUME_VALUE 3002
#define IDC_COPIES_LABEL 3003
#define IDC_COPIES 3004
#define IDC_COPIES_SPIN 3005
#define IDC_UPLOAD_LABEL 3006
#define IDC_UPLOAD 3007
#define IDC_UPLOAD_VALUE 3008
#define IDC_DATE_LABEL 3009
#define IDC_DATE 3010
#define IDC_VIEW_TABS 3011
#define IDC_SYNC 3012
#define IDC_SYNC_LABEL 3013

// Lists.
#define IDC_DOWNLOADS 3100
#define IDC_MAILBOXES_LABEL 3101
#define IDC_MAILBOXES 3102
#define IDC_FOLDERS_LABEL 3103
#define IDC_FOLDERS 3104

// Scrolling.
#define IDC_SCROLLER 3200
#define IDC_NOTES 3201
#define IDC_ZOOM_LABEL 3202
#define IDC_ZOOM 3203
#define IDC_LEVEL 3204
#define IDC_SCROLLER_LABEL 3205
#define IDC_NOTES_LABEL 3206
#define IDC_SETTING_FIRST 3210

// Tab strip.
#define IDC_DOCUMENTS 3300
#define IDC_DOCUMENT_TEXT 3301
#define IDC_NEW_TAB 3302
