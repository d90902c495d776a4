/* A complete host: a window and a button, painted from the skin folder beside
 * the executable. */
#include <windows.h>
#include <ormelle.h>

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) DestroyWindow(hwnd);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int main(void) {
  WNDCLASSA windowClass = {.lpfnWndProc = WindowProc,
                           .hCursor = LoadCursor(NULL, IDC_ARROW),
                           .lpszClassName = "OrmelleMinimal"};
  if (!omLoadSkin("skin", SKIN_FOLDER)) return omGetLastError();
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("OrmelleMinimal", "Hello, Ormelle", WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 360, 200, NULL, NULL, NULL, NULL);
  CreateWindowA("BUTTON", "Close", WS_CHILD | WS_VISIBLE, 130, 80, 100, 30, window, (HMENU)IDCANCEL,
                NULL, NULL);
  omSkinWindow(window, SK_DIALOGEX, NULL, TRUE); /* the frame, and its button by class */
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  omExitSkin();
  return 0;
}
