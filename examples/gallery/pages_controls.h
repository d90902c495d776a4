// The controls, lists, scrolling, tab-strip and forms pages of the gallery:
// the functions that their rows of the page table name.
#pragma once

#include <windows.h>

#include "pages_controls_ids.h"

void InitControls(HWND page);
void FillControls(HWND page);
void InitLists(HWND page);
void FillLists(HWND page);
void InitScrolling(HWND page);
void FillScrolling(HWND page);
void InitTabs(HWND page);
void FillTabs(HWND page);
bool TabsCommand(HWND page, int id);
void InitForms(HWND page);
void FillForms(HWND page);
bool FormsCommand(HWND page, int id);
