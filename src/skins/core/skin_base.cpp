/*
 * Gives a subclassed window its own copy of a named style and keeps the two in step. Attaching
 * fetches the style, gives it the window's text and links the window in; applying it sets the
 * tooltip, the size and the layout of the display list, and a reload repeats this with a fresh
 * copy. Many calls here send messages that let the host reload or remove the skin in the middle,
 * so the code checks afterwards that it is still attached, and callers from outside hold an
 * omObjectGuard. The functions in namespace om find the skin of a window handle and pass the
 * operation on.
 */
#include "skins/core/skin_base.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "drawing/items/display_list.h"
#include "drawing/resources/gdi_admin.h"
#include "drawing/styles/style.h"
#include "platform/text.h"
#include "runtime/last_error.h"
#include "runtime/log.h"
#include "runtime/messages.h"
#include "runtime/optional_apis.h"
#include "theme/skin_admin.h"

namespace {

// In pixels. Setting a maximum width also lets the tooltip break a long text into several lines.
constexpr int kToolTipMaxWidth = 150;

// The tool record as common controls before version 6 know it: without the
// reserved field that newer headers add, since those versions refuse a
// record larger than their own.
constexpr UINT kToolInfoSize = offsetof(TOOLINFOA, lParam) + sizeof(LPARAM);
// Holds for 4-byte handles and pointers: 4 fields of 4 bytes, a RECT of 16, then instance, text
// and lParam of 4 each make 16 + 16 + 12 = 44.
static_assert(kToolInfoSize == 44);
constexpr int kToolTipTextLimit = 1024;

// The reported length may exceed what is then copied, so the string is cut to the copied count
// before the limit is applied. A window without text gives an empty string.
std::string WindowText(HWND hwnd, size_t limit = SIZE_MAX) {
  const int length = ::GetWindowTextLengthA(hwnd);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace

omSkinBase::omSkinBase() = default;

omSkinBase::~omSkinBase() = default;

// --- Attaching and the style copy ------------------------------------------

bool omSkinBase::Attach(HWND hwnd, const char* styleName, bool owned, bool keepExisting) {
  // A null name keeps the one already set, such as the default from a derived class's constructor.
  if (styleName) styleName_ = styleName;
  if (!keepExisting) {
    if (omSubclassWnd* newest = omHandleMap::GetInstance().Find(hwnd)) {
      omHandleMap::GetInstance().Detach(newest);
    }
  }
  // Fetched before the window is touched by subclassing: an unknown name fails here with nothing
  // to undo except the detaching above.
  style_ = omSkinAdmin::GetInstance().GetStyle(styleName_);
  if (!style_) {
    om::SetLastSkinError(SKERR_STYLE_NOT_FOUND);
    om::WriteLog(om::LOG_ERROR, "Control [HWND=0X%x] xml style name [%s] not found",
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)), styleName_.c_str());
    return false;
  }
  // The text goes in before ApplyStyle lays the list out.
  if (::IsWindow(hwnd)) {
    const std::string text = WindowText(hwnd);
    style_->items.SetText(nullptr, text);
  }
  // ApplyStyle (through PreSubclass) needs the handle before the window is
  // linked in; SubclassWindow stores it again.
  attachingWindow_ = hwnd;
  // Attaching may make the window tell its parent of a change (a new text),
  // and the host may skin the window anew right there, which takes this
  // object off: an owned one lives until the attach is over.
  omObjectGuard guard(this);
  const bool attached = SubclassWindow(hwnd, owned);
  attachingWindow_ = nullptr;
  // A failed attach must not keep a style, since no later detach would release it.
  if (!attached) ReleaseStyle();
  return attached;
}

// Derived classes are told first, while their pointers into the style are still valid. The display
// list is part of the style, so its pointer is cleared before the style goes.
void omSkinBase::ReleaseStyle() {
  OnStyleReleasing();
  displayList_ = nullptr;
  style_.reset();
}

void omSkinBase::GiveWindowTextToStyle() {
  if (style_ && IsAttached()) style_->items.SetText(nullptr, WindowText(hwnd()));
}

void omSkinBase::ApplyStyle() {
  if (!style_) return;
  // Kept only to compare addresses after the resize below, which may replace style_.
  const auto* applying = style_.get();
  displayList_ = &style_->items;
  HWND window = targetWindow();
  if (const auto& property = style_->property) {
    toolTipText_ = property->tooltip;
    // "#default" shows the window's own text, cut to 1023 characters so that it fits the limit of
    // 1024 with its terminator.
    if (om::EqualsNoCase(toolTipText_, "#default")) {
      toolTipText_ = WindowText(window, kToolTipTextLimit - 1);
    }
    if (!toolTipText_.empty()) UpdateToolTip();

    // A dimension left unset keeps its present value: width 200 with no height turns a 120 by 30
    // window into 200 by 30.
    if (property->width != om::kUnset || property->height != om::kUnset) {
      RECT rect{};
      ::GetWindowRect(window, &rect);
      const int width = property->width != om::kUnset ? property->width : rect.right - rect.left;
      const int height = property->height != om::kUnset ? property->height : rect.bottom - rect.top;
      if (kind_ == SK_DIALOGEX || kind_ == SK_DIALOG) {
        ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, width, height, SWP_NOMOVE);
      } else {
        // A child stands in its parent's client area; any other window,
        // owned or not, on the screen.
        HWND parent = ::GetParent(window);
        // GetParent also returns the owner of a popup, so the WS_CHILD bit decides whether the
        // coordinates are the parent's.
        if (parent && (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
          om::ScreenToClientRect(&rect, parent);
        }
        ::MoveWindow(window, rect.left, rect.top, width, height, TRUE);
      }
      // The host hears of the new size and may have reloaded or unloaded the
      // skin meanwhile; a style taken since then has been applied already.
      // While attaching, the window is not linked in yet: only its existence
      // tells whether it is still there.
      const bool present = attachingWindow_ ? ::IsWindow(window) != FALSE : IsAttached();
      if (!present || style_.get() != applying) return;
    }
  }
  // Comes after the resize, so that the items are laid out for the final size.
  LayoutDisplayList();
  displayList_->SetOwnerWindow(window);
}

// The old copy is released before the new one is fetched by name. If the name is no longer found,
// the object stays attached without a style and the window is still repainted.
void omSkinBase::ReloadStyle() {
  // A plain object that only relays its window's notifications has no style.
  if (!IsAttached() || (!style_ && styleName_.empty())) return;
  ReleaseStyle();
  style_ = omSkinAdmin::GetInstance().GetStyle(styleName_);
  if (style_) {
    // The fresh copy knows nothing of the window's text, and it must have it before the layout.
    GiveWindowTextToStyle();
    ApplyStyle();
    OnStyleApplied();
  }
  // Applying the style can resize the window and so lead to a detach; there is then nothing left
  // to repaint.
  if (!IsAttached()) return;
  dirty_ = true;
  Invalidate(nullptr, true);
}

void omSkinBase::OnDetach() {
  ReleaseStyle();
  toolTipWindow_.reset();
}

// During Attach the handle is not linked in yet, so the one being attached stands in for hwnd().
HWND omSkinBase::targetWindow() const {
  return attachingWindow_ ? attachingWindow_ : hwnd();
}

// The whole window with its frame, moved to the origin: a window from (100, 50) to (300, 80) gives
// {0, 0, 200, 30}.
RECT omSkinBase::LayoutRect() const {
  RECT rect{};
  ::GetWindowRect(targetWindow(), &rect);
  return {0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

void omSkinBase::LayoutDisplayList() {
  if (displayList_) displayList_->Layout(LayoutRect());
}

// --- Colours -----------------------------------------------------------------

void omSkinBase::AdjustColor(int hue, int saturation, int lightness) {
  hue_ = hue;
  saturation_ = saturation;
  lightness_ = lightness;
  const bool frameOrDialog = kind_ == SK_DIALOGEX || kind_ == SK_DIALOG || kind_ == SK_CHILDDIALOG;
  if (frameOrDialog && !::IsWindowVisible(hwnd())) {
    // A hidden frame or dialog only remembers the values; ApplyPendingColor puts them into the
    // style later.
    colorPending_ = true;
    return;
  }
  ApplyColorAdjust(hue, saturation, lightness, true);
}

void omSkinBase::ApplyColorAdjust(int hue, int saturation, int lightness, bool redraw) {
  if (style_) {
    // The display list is the style's own, so one pass covers both. Every
    // adjustment starts from the skin's colours, so repeating it is harmless.
    style_->items.AdjustColor(hue, saturation, lightness);
    style_->eventItems.AdjustColor(hue, saturation, lightness);
    if (auto& property = style_->property) {
      om::AdjustColorRecord(hue, saturation, lightness, property->bkColor);
    }
  }
  // A header control takes the new colours without being marked dirty or invalidated here.
  if (redraw && kind_ != SK_HEADERCTRL) {
    dirty_ = true;
    Invalidate(nullptr, true);
  }
}

// Returns true once for each postponed adjustment. It does not invalidate, so the caller sees to
// the painting.
bool omSkinBase::ApplyPendingColor() {
  if (!colorPending_) return false;
  colorPending_ = false;
  ApplyColorAdjust(hue_, saturation_, lightness_, false);
  return true;
}

// --- Draw items ----------------------------------------------------------------

bool omSkinBase::SetDrawItemVisible(int first, int last, bool visible) {
  // Only collects the area; nothing is repainted until InvalidateDirtyRect is called.
  if (!displayList_) return true;
  AddToDirtyRect(displayList_->SetItemsVisibleByIndex(first, last, visible));
  return true;
}

// Unlike the call by index, this adds nothing to the dirty rectangle: the caller must add the
// items' areas itself.
bool omSkinBase::SetDrawItemVisibleByName(const char* id, bool visible) {
  if (displayList_ && id) displayList_->SetItemVisible(id, visible);
  return true;
}

int omSkinBase::SetDrawItemValue(const char* id, const char* value, bool redraw) {
  if (!displayList_ || !id) return 1;
  displayList_->SetItemValue(id, value ? value : "");
  if (!redraw) return 1;
  dirty_ = true;
  RECT rect{};
  // An item that is missing or has an empty rectangle makes the whole window repaint.
  const bool found = GetDrawItemRect(id, &rect);
  Invalidate(found ? &rect : nullptr, true);
  return 1;
}

bool omSkinBase::GetDrawItemRect(const char* id, RECT* rect) const {
  if (!displayList_ || !id || !rect) return false;
  return displayList_->GetItemRect(id, rect) && !::IsRectEmpty(rect);
}

// Grows one bounding rectangle: {0, 0, 10, 10} and {20, 0, 30, 10} become {0, 0, 30, 10}, gap
// included. Empty rectangles are ignored.
void omSkinBase::AddToDirtyRect(const RECT& rect) {
  if (::IsRectEmpty(&rect)) return;
  if (::IsRectEmpty(&dirtyRect_)) {
    dirtyRect_ = rect;
  } else {
    ::UnionRect(&dirtyRect_, &dirtyRect_, &rect);
  }
}

// Leaves the rectangle as it is; it keeps growing until ClearDirtyRect.
void omSkinBase::InvalidateDirtyRect() {
  if (!::IsRectEmpty(&dirtyRect_)) ::InvalidateRect(hwnd(), &dirtyRect_, FALSE);
}

void omSkinBase::ClearDirtyRect() {
  dirtyRect_ = {};
}

// Turns redrawing off around the change, so that the original procedure does not draw its own text
// over the skin. A hidden window takes the plain path, because WM_SETREDRAW with TRUE would set
// its visible style.
LRESULT omSkinBase::SetTextQuietly(WPARAM wParam, LPARAM lParam) {
  HWND window = hwnd();
  if (!::IsWindowVisible(window)) return CallOriginalProc(WM_SETTEXT, wParam, lParam);
  ::SendMessageA(window, WM_SETREDRAW, FALSE, 0);
  const LRESULT result = CallOriginalProc(WM_SETTEXT, wParam, lParam);
  // The text change can reach the host, which may take the skin off meanwhile.
  if (IsAttached()) ::SendMessageA(window, WM_SETREDRAW, TRUE, 0);
  return result;
}

void omSkinBase::Invalidate(const RECT* rect, bool erase) {
  // Without this check a null handle would make the system repaint every window.
  if (HWND window = GetSafeHwnd()) ::InvalidateRect(window, rect, erase);
}

void omSkinBase::SetSelfPaint(bool on) {
  selfPaint_ = on;
  Invalidate(nullptr, true);
}

// --- Tooltip -------------------------------------------------------------------

void omSkinBase::FillToolInfo(TOOLINFOA* info, bool withRect) {
  // The window serves as both owner and id of the tool, so every record filled here names the same
  // tool. TTF_SUBCLASS lets the tooltip watch the window's mouse messages itself. The text pointer
  // leads into toolTipText_, so a record must be used before that string changes.
  HWND window = targetWindow();
  *info = {};
  info->cbSize = kToolInfoSize;
  info->uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info->hwnd = window;
  info->uId = reinterpret_cast<UINT_PTR>(window);
  if (withRect) ::GetClientRect(window, &info->rect);
  info->hinst = ::GetModuleHandleA(nullptr);
  info->lpszText = toolTipText_.data();
}

// Makes the tooltip window on first need and then brings its text, width limit and topmost place
// up to date. The window is kept until the skin is detached.
bool omSkinBase::UpdateToolTip() {
  HWND window = targetWindow();
  TOOLINFOA info;
  if (!toolTipWindow_) {
    if (auto init = om::Apis().initCommonControlsEx) {
      INITCOMMONCONTROLSEX classes{sizeof(classes), 0xFF};
      init(&classes);
    }
    toolTipWindow_.reset(::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                                           nullptr, ::GetModuleHandleA(nullptr), nullptr));
    if (!toolTipWindow_) return true;  // tried again next time
    ::SendMessageA(toolTipWindow_.get(), TTM_ACTIVATE, TRUE, 0);
    FillToolInfo(&info, true);
    ::SendMessageA(toolTipWindow_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  }
  FillToolInfo(&info, true);
  ::SetWindowPos(toolTipWindow_.get(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SendMessageA(toolTipWindow_.get(), TTM_SETMAXTIPWIDTH, 0, kToolTipMaxWidth);
  ::SendMessageA(toolTipWindow_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

bool omSkinBase::SetToolTipText(const std::string& text) {
  toolTipText_ = text;
  // The first text has to create the tooltip and add the tool; later ones only replace the text.
  if (!toolTipWindow_) return UpdateToolTip();
  TOOLINFOA info;
  FillToolInfo(&info, false);
  ::SendMessageA(toolTipWindow_.get(), TTM_ACTIVATE, TRUE, 0);
  ::SendMessageA(toolTipWindow_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

void omSkinBase::ShowToolTip(const std::string& text) {
  toolTipText_ = text;
  UpdateToolTip();
  if (!toolTipWindow_) return;
  ::SendMessageA(toolTipWindow_.get(), TTM_ACTIVATE, TRUE, 0);
  // The tooltip saw the move that brought the pointer here before it had
  // this text, and would wait for another: it is told where the pointer is.
  HWND window = targetWindow();
  // Builds the mouse move the tooltip would have seen, with the time of the message now being
  // handled and the position in client coordinates, as a real WM_MOUSEMOVE has them.
  MSG move{};
  move.hwnd = window;
  move.message = WM_MOUSEMOVE;
  move.time = static_cast<DWORD>(::GetMessageTime());
  ::GetCursorPos(&move.pt);
  POINT client = move.pt;
  ::ScreenToClient(window, &client);
  move.lParam = MAKELPARAM(client.x, client.y);
  ::SendMessageA(toolTipWindow_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

// Empties the tip and switches it off, but keeps the window and toolTipText_, so a later update
// can show the text again.
void omSkinBase::HideToolTip() {
  if (!toolTipWindow_) return;
  TOOLINFOA info;
  FillToolInfo(&info, false);
  info.lpszText = nullptr;
  ::SendMessageA(toolTipWindow_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  ::SendMessageA(toolTipWindow_.get(), TTM_ACTIVATE, FALSE, 0);
}

// --- Messages ------------------------------------------------------------------

bool omSkinBase::SetStyleCursor() {
  // False means that the style names no cursor or it could not be loaded; the message then goes on
  // to the window.
  if (!style_ || !style_->property || style_->property->cursor.empty()) return false;
  om::SharedCursor cursor = omGdiAdmin::GetInstance().GetCursor(style_->property->cursor);
  if (!cursor || !cursor->get()) return false;
  ::SetCursor(cursor->get());
  return true;
}

LRESULT omSkinBase::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETCURSOR:
      // Returning here keeps the window from setting its own cursor over the style's.
      if (SetStyleCursor()) return 1;
      break;
    case om::SKM_REFRESH:
      // Only a wParam of 1 applies the stored colours again; other values pass on to the base
      // class.
      if (wParam == 1) {
        ApplyColorAdjust(hue_, saturation_, lightness_, true);
        return 1;
      }
      break;
    case om::SKM_MOUSEENTER:
      if (toolTipWindow_) ::SendMessageA(toolTipWindow_.get(), TTM_ACTIVATE, TRUE, 0);
      break;
    case WM_MOUSELEAVE:
      // Goes on to the base class afterwards, so the window still gets the message.
      OnPointerLeft();
      break;
    case WM_NCHITTEST:
      // A child that reaches over its frame's resize edge leaves the edge to
      // the frame: the system then asks the windows under it.
      // (windowsx.h would rename SubclassWindow here.)
      if (IsOverFrameEdge(
              {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))})) {
        return HTTRANSPARENT;
      }
      break;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off: 0xF103
      // still counts as SC_KEYMENU (0xF100).
      if ((wParam & 0xFFF0) == SC_KEYMENU && ForwardKeyboardMenu(wParam, lParam)) return 0;
      break;
  }
  return omSubclassWnd::OnMessage(msg, wParam, lParam);
}

// Hands a menu key pressed in a child to its top-level window, if that has another skin which
// takes this key. True means the command was sent and the child must not handle it too.
bool omSkinBase::ForwardKeyboardMenu(WPARAM command, LPARAM key) {
  HWND window = GetSafeHwnd();
  if (!window || !(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return false;
  HWND root = ::GetAncestor(window, GA_ROOT);
  const omSkinBase* frame = om::FindSkin(root);
  if (!frame || frame == this || !frame->TakesKeyboardMenu(key)) return false;
  ::SendMessageA(root, WM_SYSCOMMAND, command, key);
  return true;
}

// True only for a child whose top-level window has a skin of its own that claims this screen point
// as its resize edge.
bool omSkinBase::IsOverFrameEdge(POINT screen) const {
  HWND window = GetSafeHwnd();
  if (!window || !(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return false;
  const omSkinBase* frame = om::FindSkin(::GetAncestor(window, GA_ROOT));
  return frame && frame != this && frame->IsOwnResizeEdge(screen);
}

void omSkinBase::OnPointerLeft() {
  if (toolTipWindow_) ::SendMessageA(toolTipWindow_.get(), TTM_ACTIVATE, FALSE, 0);
}

// --- Window-level operations -------------------------------------------------

namespace om {

omSkinBase* FindSkin(HWND hwnd) {
  // The map also holds subclass objects that are not skins; the cast turns those into null.
  if (!hwnd) return nullptr;
  return dynamic_cast<omSkinBase*>(omHandleMap::GetInstance().Find(hwnd));
}

bool SetSelfPaintForWindow(HWND hwnd, bool on) {
  omSkinBase* skin = FindSkin(hwnd);
  if (!skin) return false;
  // The call below may let the host take the skin off, and the guard keeps the object alive until
  // this returns.
  omObjectGuard guard(skin);
  skin->SetSelfPaint(on);
  return true;
}

bool SetDrawItemVisibleForWindow(HWND hwnd, int first, int last, bool visible, bool redraw) {
  omSkinBase* skin = FindSkin(hwnd);
  // A window without a skin counts as success here, whereas SetSelfPaintForWindow reports false
  // for it.
  if (!skin) return true;
  omObjectGuard guard(skin);
  skin->SetDrawItemVisible(first, last, visible);
  if (redraw && skin->IsAttached()) {
    skin->MarkDirty();
    skin->InvalidateDirtyRect();
  }
  return true;
}

bool SetDrawItemVisible2ForWindow(HWND hwnd, const char* id, bool visible, bool redraw) {
  omSkinBase* skin = FindSkin(hwnd);
  if (!skin || !id) return true;
  omObjectGuard guard(skin);
  skin->SetDrawItemVisibleByName(id, visible);
  if (redraw && skin->IsAttached()) {
    skin->MarkDirty();
    if (omDisplayList* list = skin->displayList()) {
      // Several items may share an id, so the area of each match is added, not just the first.
      for (const auto& item : *list) {
        if (item->id == id) skin->AddToDirtyRect(item->rect());
      }
    }
    skin->InvalidateDirtyRect();
  }
  return true;
}

int SetDrawItemValueForWindow(HWND hwnd, const char* id, const char* value, bool redraw) {
  omSkinBase* skin = FindSkin(hwnd);
  if (!skin) return 1;
  omObjectGuard guard(skin);
  return skin->SetDrawItemValue(id, value, redraw);
}

BOOL InvalidateRectForWindow(HWND hwnd, const RECT* rect, bool erase) {
  // The system takes a null window for every window of the desktop.
  if (!hwnd) return FALSE;
  // A window without a skin is still invalidated; a skinned one is marked dirty first.
  if (omSkinBase* skin = FindSkin(hwnd)) skin->MarkDirty();
  return ::InvalidateRect(hwnd, rect, erase);
}

bool LockStateForWindow(HWND hwnd, bool lock) {
  omSkinBase* skin = FindSkin(hwnd);
  if (!skin) return false;
  omObjectGuard guard(skin);
  skin->LockState(lock);
  return true;
}

bool SetToolTipForWindow(HWND hwnd, const char* text) {
  omSkinBase* skin = FindSkin(hwnd);
  if (!skin) return false;
  omObjectGuard guard(skin);
  // A null text is taken as an empty one.
  skin->SetToolTipText(text ? text : "");
  return true;
}
}  // namespace om
