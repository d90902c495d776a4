// Resource ids of the dialogs made for the system's caption.
#pragma once

#define IDD_CAPTIONED 100
#define IDD_CAPTIONED_MENU 101
#define IDM_CAPTIONED 200
#define IDM_OPEN 201
#define IDM_CUT 202
#define IDC_FIELD 300
