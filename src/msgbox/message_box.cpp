#include "msgbox/message_box.h"

#include <ormelle.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "drawing/resources/gdi_admin.h"
#include "drawing/resources/image.h"
#include "drawing/styles/style.h"
#include "msgbox/message_box_layout.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "runtime/optional_apis.h"
#include "skins/attach.h"
#include "skins/core/skin_base.h"
#include "skins/frames/skin_dialog_ex.h"
#include "theme/messagebox_settings.h"
#include "theme/skin_admin.h"

namespace om {

namespace {

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME;
constexpr DWORD kStaticStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr WORD kButtonAtom = 0x80;
constexpr WORD kStaticAtom = 0x82;
constexpr size_t kTextLimit = 65535;
constexpr size_t kCaptionLimit = 99;
constexpr int kLastButtonId = 26;
constexpr UINT_PTR kRestoreTimer = 3;
constexpr UINT kRestorePeriod = 100;
constexpr char kPropIconType[] = "omMessageBox_iconType_2009";
constexpr char kRule[] = "---------------------------\r\n";

// One open box; boxes nest, so nothing of it is process-wide.
struct Box {
  UINT type = 0;
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  std::array<std::string, kCaptionCount> captions;
  MessageBoxLayout layout;
  UniqueFont font;
  HICON icon = nullptr;  // shared by the system; never destroyed
  int iconKind = 0;
  std::shared_ptr<omImage> image;  // drawn in place of the system icon
  int result = -1;
  bool done = false;
  WINDOWPLACEMENT placement{sizeof(WINDOWPLACEMENT)};
  bool hiddenWithOwner = false;  // until the owner is restored
};

Box* BoxOf(HWND dialog) {
  return reinterpret_cast<Box*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

std::string WindowText(HWND hwnd, size_t limit) {
  std::string text(limit + 1, '\0');
  const int length = ::GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return text;
}

bool IsClass(HWND hwnd, const char* name) {
  char className[64] = {};
  return ::GetClassNameA(hwnd, className, sizeof(className)) && EqualsNoCase(className, name);
}

bool SetClipboardText(const std::string& text) {
  bool done = false;
  ::EmptyClipboard();
  if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1)) {
    if (void* bytes = ::GlobalLock(memory)) {
      std::copy(text.begin(), text.end(), static_cast<char*>(bytes));
      ::GlobalUnlock(memory);
      done = ::SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    if (!done) ::GlobalFree(memory);
  }
  ::CloseClipboard();
  return done;
}

// Ctrl+C: title, text and buttons as lines of plain text.
bool CopyToClipboard(HWND dialog, WPARAM key) {
  if (key != 'C') return false;
  if (!::IsWindow(dialog)) return true;
  std::string text = kRule;
  text += WindowText(dialog, 1000) + "\r\n" + kRule;
  if (HWND message = ::GetDlgItem(dialog, kTextId)) {
    text += WindowText(message, 4000) + "\r\n" + kRule;
  }
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!IsClass(child, "Button")) continue;
    std::string caption = WindowText(child, 199);
    std::erase(caption, '&');
    // The frame's caption buttons have no text.
    if (!caption.empty()) text += caption + "   ";
  }
  text += "\r\n";
  text += kRule;
  text.resize(std::min<size_t>(text.size(), 8191));
  if (::OpenClipboard(nullptr)) SetClipboardText(text);
  return true;
}

void CentreOn(HWND dialog, HWND parent, int width, int height, HWND after, UINT flags) {
  RECT around{};
  ::GetWindowRect(parent, &around);
  const int x = (around.left + around.right) / 2 - width / 2;
  const int y = (around.top + around.bottom) / 2 - height / 2;
  ::SetWindowPos(dialog, after, x, y, width, height, flags);
}

// The icon area paints the skin's image, or the system's icon, over the
// background its skin object painted. Painting and hit testing are the skin
// object's; when the skin has no look for statics, the default painting
// validates the area and erases it, which draws the icon.
LRESULT CALLBACK MessageBoxIconProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) ::RemovePropA(hwnd, kPropIconType);
  if (msg != WM_ERASEBKGND) return 0;
  HWND dialog = ::GetParent(hwnd);
  const Box* box = dialog ? BoxOf(dialog) : nullptr;
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (!box || !dc) return 0;
  if (box->image && box->image->Load()) {
    box->image->DrawAtOrigin(dc);
    return 1;
  }
  if (box->icon) ::DrawIcon(dc, 0, 0, box->icon);
  return 0;
}

void EndBox(Box* box, int result) {
  box->result = result;
  box->done = true;
}

void OnCommand(HWND dialog, Box* box, WPARAM wParam, HWND control) {
  if (control && IsClass(control, "STATIC")) return;
  // Only a click ends the box: an owner-drawn button also reports double
  // clicks, and a control may send other notifications.
  if (HIWORD(wParam) != BN_CLICKED) return;
  const int id = LOWORD(wParam);
  switch (id) {
    case IDCANCEL:
      if (box->layout.hasCancel) {
        EndBox(box, IDCANCEL);
      } else if (box->layout.okOnly) {
        EndBox(box, IDOK);
      }
      return;
    case kCheckBoxId:
    case 8:
      return;
    case kHelpId: {
      std::string help = om::GetHostPath();
      const size_t dot = help.rfind('.');
      if (dot == std::string::npos) return;
      help = help.substr(0, dot) + ".hlp";
      ::WinHelpA(dialog, help.c_str(), HELP_PARTIALKEY, 0);
      return;
    }
  }
  int result = id;
  if (box->layout.checkKind &&
      ::SendDlgItemMessageA(dialog, kCheckBoxId, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    result |= box->layout.checkKind;
  }
  EndBox(box, result);
}

// The template's dialog units round the layout's pixels, and the skin's
// caption moved the controls down: each goes to its place in the layout
// under the caption, and the box takes the layout's height with the frame's
// bottom border, which puts the lowest row where bottomSpace says.
void PlaceControls(HWND dialog, const MessageBoxLayout& layout) {
  RECT client{};
  if (!GetClientRectForWindow(dialog, &client)) return;
  const int top = client.top;
  const auto place = [&](int id, const RECT& rect) {
    if (HWND control = ::GetDlgItem(dialog, id)) {
      ::MoveWindow(control, rect.left, rect.top + top, rect.right - rect.left,
                   rect.bottom - rect.top, FALSE);
    }
  };
  if (layout.icon) place(kIconId, *layout.icon);
  place(kTextId, layout.text);
  for (const MessageBoxButton& button : layout.buttons) place(button.id, button.rect);
  if (layout.checkBox) place(kCheckBoxId, *layout.checkBox);
  RECT window{};
  ::GetWindowRect(dialog, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int borderBottom = height - client.bottom;
  const int borderRight = width - client.right;
  ::SetWindowPos(dialog, nullptr, 0, 0, std::max<int>(width, layout.box.right + borderRight),
                 top + layout.box.bottom + borderBottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The frame grows when the skin's caption is taller than the system's that
// it replaced; the box stays centred where it was.
void KeepCentred(HWND dialog, const RECT& before) {
  RECT now{};
  ::GetWindowRect(dialog, &now);
  const int wider = (now.right - now.left) - (before.right - before.left);
  const int taller = (now.bottom - now.top) - (before.bottom - before.top);
  if (!wider && !taller) return;
  ::SetWindowPos(dialog, nullptr, before.left - wider / 2, before.top - taller / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnInitDialog(HWND dialog, Box* box) {
  ::SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
  const WPARAM font = reinterpret_cast<WPARAM>(box->font.get());
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessageA(child, WM_SETFONT, font, 0);
  }
  ::CheckDlgButton(dialog, kCheckBoxId, BST_UNCHECKED);
  if (HWND button = ::GetDlgItem(dialog, box->layout.defaultId)) ::SetFocus(button);
  if (!box->layout.hasCancel && !box->layout.okOnly) {
    ::EnableMenuItem(::GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  }
  HWND iconArea = ::GetDlgItem(dialog, kIconId);
  if (iconArea) {
    ::SetWindowLongPtrA(iconArea, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageBoxIconProc));
    ::SetWindowLongPtrA(iconArea, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box->icon));
    ::SetPropA(iconArea, kPropIconType,
               reinterpret_cast<HANDLE>(static_cast<INT_PTR>(box->iconKind)));
  }
  if (box->type & MB_TOPMOST) {
    ::SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  if (box->type & MB_SETFOREGROUND) ::SetForegroundWindow(dialog);
  if (HWND parent = ::GetParent(dialog)) {
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    CentreOn(dialog, parent, rect.right - rect.left, rect.bottom - rect.top, nullptr,
             SWP_NOZORDER | SWP_NOSIZE);
  }
  ::SetForegroundWindow(dialog);

  const MessageBoxSettings& settings = GetMessageBoxSettings();
  RECT unskinned{};
  ::GetWindowRect(dialog, &unskinned);
  SkinWindow(dialog, SK_DIALOGEX, settings.dialogStyle.c_str(), true);
  if (!::IsWindow(dialog)) return;
  PlaceControls(dialog, box->layout);
  KeepCentred(dialog, unskinned);
  if (iconArea) SetSelfPaintForWindow(iconArea, true);
}

// A minimised owner hides the box, also when the system already hid it
// with the owner; a timer shows it again once the owner is back.
void HideWithOwner(HWND dialog, Box* box) {
  if (box->hiddenWithOwner || !box->owner || !::IsIconic(box->owner)) return;
  box->hiddenWithOwner = true;
  ::ShowWindow(dialog, SW_HIDE);
  ::SetTimer(dialog, kRestoreTimer, kRestorePeriod, nullptr);
}

INT_PTR CALLBACK MessageBoxDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    Box* box = msg == WM_INITDIALOG ? reinterpret_cast<Box*>(lParam) : BoxOf(dialog);
    if (!box) return 0;
    switch (msg) {
      case WM_INITDIALOG:
        OnInitDialog(dialog, box);
        return 0;
      case WM_COMMAND:
        OnCommand(dialog, box, wParam, reinterpret_cast<HWND>(lParam));
        return IsClass(reinterpret_cast<HWND>(lParam), "STATIC") ? 1 : 0;
      case WM_WINDOWPOSCHANGED:
        ::GetWindowPlacement(dialog, &box->placement);
        HideWithOwner(dialog, box);
        return 0;
      case WM_TIMER:
        if (wParam == kRestoreTimer && !(box->owner && ::IsIconic(box->owner))) {
          ::KillTimer(dialog, kRestoreTimer);
          box->hiddenWithOwner = false;
          const RECT& normal = box->placement.rcNormalPosition;
          CentreOn(dialog, box->owner ? box->owner : ::GetDesktopWindow(),
                   normal.right - normal.left, normal.bottom - normal.top, HWND_TOPMOST,
                   SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        }
        return 0;
    }
  } catch (...) {
  }
  return 0;
}

// Enter chooses the focused button of the box, or its default one: the
// skinned buttons are owner-drawn, and the dialog manager knows no default
// among those.
bool ChooseWithEnter(HWND dialog, Box* box) {
  HWND focus = ::GetFocus();
  int id = box->layout.defaultId;
  if (focus && ::GetParent(focus) == dialog && IsClass(focus, "Button")) {
    const int focused = ::GetDlgCtrlID(focus);
    if (focused != kCheckBoxId) id = focused;
  }
  HWND button = ::GetDlgItem(dialog, id);
  if (!button || !::IsWindowEnabled(button)) return false;
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return true;
}

void RunLoop(HWND dialog, Box* box) {
  MSG message{};
  while (!box->done && ::IsWindow(dialog)) {
    if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Unlike WaitMessage, this also wakes for input that a call made
      // while dispatching has already seen and left in the queue.
      ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      continue;
    }
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // The key state as of this message: the key may be up again by now.
    if (message.message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 &&
        CopyToClipboard(dialog, message.wParam)) {
      continue;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        (message.hwnd == dialog || ::IsChild(dialog, message.hwnd)) &&
        ChooseWithEnter(dialog, box)) {
      continue;
    }
    if (!::IsDialogMessageA(dialog, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    // The owner may have been minimised without the box being told.
    if (::IsWindow(dialog)) HideWithOwner(dialog, box);
  }
}

// Builds the controls of the template from the layout.
std::vector<DialogItem> ControlsOf(const Box& box) {
  std::vector<DialogItem> items;
  const MessageBoxLayout& layout = box.layout;
  if (layout.icon) items.push_back({kStaticStyle, *layout.icon, kIconId, kStaticAtom, ""});
  items.push_back({kStaticStyle, layout.text, kTextId, kStaticAtom, box.text});
  for (const MessageBoxButton& button : layout.buttons) {
    const DWORD style = kButtonStyle | (button.isDefault ? BS_DEFPUSHBUTTON : 0);
    items.push_back({style, button.rect, static_cast<WORD>(button.id), kButtonAtom,
                     box.captions[static_cast<size_t>(button.caption)]});
  }
  if (layout.checkBox) {
    items.push_back({kButtonStyle | BS_AUTOCHECKBOX, *layout.checkBox, kCheckBoxId, kButtonAtom,
                     box.captions[static_cast<size_t>(layout.checkCaption)]});
  }
  return items;
}

int ButtonShift() {
  const DWORD version = ::GetVersion();
  const int major = LOBYTE(LOWORD(version));
  const int minor = HIBYTE(LOWORD(version));
  if (major >= 6) return -5;
  if (major == 5 && minor == 1 && Apis().isThemeActive && Apis().isThemeActive()) {
    return 5;
  }
  return 0;
}

int RunBox(Box& box) {
  const DWORD style = kDialogStyle | ((box.type & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
  const LONG units = ::GetDialogBaseUnits();
  const int baseX = LOWORD(units);
  const int baseY = HIWORD(units);
  const std::vector<uint8_t> bytes =
      BuildDialogTemplate(style, box.layout.box, box.caption, ControlsOf(box), baseX, baseY);
  HLOCAL memory = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, bytes.size());
  if (!memory) return IDCANCEL;
  void* block = ::LocalLock(memory);
  if (!block) {
    ::LocalFree(memory);
    return IDCANCEL;
  }
  std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(block));

  HWND owner = box.owner;
  if (owner && (!::IsWindow(owner) || owner == ::GetConsoleWindow())) owner = nullptr;
  HWND dialog =
      ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATEA>(block),
                                   owner, &MessageBoxDialogProc, reinterpret_cast<LPARAM>(&box));
  if (dialog) {
    // Only the windows that were enabled are disabled, and enabled again.
    // Child windows stay enabled, as under the system's box: their disabled
    // top-level window already keeps input from them, and a disabled window
    // inside a dialog sends the system's mnemonic search of IsDialogMessage
    // round for ever when a host dispatches its dialog's characters meanwhile.
    std::vector<HWND> disabled;
    for (HWND window = box.owner; window && ::IsWindow(window); window = ::GetParent(window)) {
      const bool child = (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
      if (!child && window != dialog && ::IsWindowEnabled(window)) {
        ::EnableWindow(window, FALSE);
        disabled.push_back(window);
      }
    }
    RunLoop(dialog, &box);
    for (HWND window : disabled) {
      if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    }
    if (::IsWindow(dialog)) ::DestroyWindow(dialog);
  }
  ::LocalUnlock(memory);
  ::LocalFree(memory);
  return box.result;
}

}  // namespace

int ShowSkinnedMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const MessageBoxSettings& settings = GetMessageBoxSettings();
  // The font and the style are looked up now: an unload frees what an
  // earlier skin had.
  SharedFont skinFont =
      settings.fontId.empty() ? nullptr : omGdiAdmin::GetInstance().GetFont(settings.fontId);
  if (!skinFont || !skinFont->get() || settings.dialogStyle.empty() ||
      !omSkinAdmin::GetInstance().GetStyle(settings.dialogStyle)) {
    return ::MessageBoxA(owner, text, caption, type);
  }
  if (!owner) {
    owner = ::GetActiveWindow();
    if (owner) owner = ::GetLastActivePopup(owner);
  }

  Box box;
  box.type = type;
  box.owner = owner;
  box.text = text ? std::string(text).substr(0, kTextLimit) : std::string();
  box.caption = std::string(caption ? caption : "Error").substr(0, kTextLimit);
  for (int i = 0; i < kCaptionCount; ++i) {
    const std::string& skinCaption = settings.captions[static_cast<size_t>(i)];
    std::string& slot = box.captions[static_cast<size_t>(i)];
    slot = !(type & OMMB_NORESOURCE) && !skinCaption.empty() ? skinCaption
                                                             : DefaultMessageBoxCaption(i);
    if (slot.size() > kCaptionLimit) slot.resize(kCaptionLimit);
  }
  LOGFONTA logFont{};
  ::GetObjectA(skinFont->get(), sizeof(logFont), &logFont);
  box.font.reset(::CreateFontIndirectA(&logFont));

  // Measure with the box's font.
  MessageBoxMetrics metrics;
  const LONG units = ::GetDialogBaseUnits();
  metrics.baseX = LOWORD(units);
  metrics.baseY = HIWORD(units);
  metrics.iconWidth = ::GetSystemMetrics(SM_CXICON);
  metrics.iconHeight = ::GetSystemMetrics(SM_CYICON);
  metrics.buttonShift = ButtonShift();
  if (const auto style = omSkinAdmin::GetInstance().GetStyle(settings.dialogStyle);
      style && style->dialoginfo) {
    metrics.frameBorderBottom = style->dialoginfo->borderBottom;
  }
  {
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    ScopedSelect select(dc.get(), box.font.get());
    for (int i = 0; i < kCaptionCount; ++i) {
      const std::string& label = box.captions[static_cast<size_t>(i)];
      SIZE size{};
      ::GetTextExtentPoint32A(dc.get(), label.c_str(), static_cast<int>(label.size()), &size);
      metrics.captionWidths[static_cast<size_t>(i)] = size.cx;
    }
    const int limit = MessageBoxTextLimit(type, ::GetSystemMetrics(SM_CXSCREEN), metrics.iconWidth);
    RECT textRect{0, 0, limit, limit};
    ::DrawTextA(dc.get(), box.text.c_str(), static_cast<int>(box.text.size()), &textRect,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    metrics.text = {textRect.right - textRect.left, textRect.bottom - textRect.top};
    RECT captionRect{0, 0, 0, 0};
    ::DrawTextA(dc.get(), box.caption.c_str(), static_cast<int>(box.caption.size()), &captionRect,
                DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    metrics.captionWidth = captionRect.right - captionRect.left;
  }
  box.layout = LayOutMessageBox(type, settings, metrics);

  if (const UINT kind = type & MB_ICONMASK) {
    const char* id = kind == MB_ICONHAND       ? IDI_HAND
                     : kind == MB_ICONQUESTION ? IDI_QUESTION
                     : kind == MB_ICONASTERISK ? IDI_ASTERISK
                                               : IDI_EXCLAMATION;
    box.icon = ::LoadIconA(nullptr, id);
    box.iconKind = static_cast<int>(kind);
    const int image = kind == MB_ICONHAND       ? kImageError
                      : kind == MB_ICONQUESTION ? kImageQuestion
                      : kind == MB_ICONASTERISK ? kImageInformation
                                                : kImageWarning;
    const std::string& name = settings.images[static_cast<size_t>(image)];
    if (!name.empty()) box.image = omGdiAdmin::GetInstance().GetImage(name);
  }
  if (!(type & OMMB_NOSOUND)) ::MessageBeep(type & MB_ICONMASK);
  return RunBox(box);
}

}  // namespace om
