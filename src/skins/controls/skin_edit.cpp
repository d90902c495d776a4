#include "skins/controls/skin_edit.h"

#include <string>
#include <utility>

#include "drawing/resources/color.h"
#include "drawing/styles/style.h"
#include "platform/window_area_dc.h"
#include "runtime/messages.h"
#include "runtime/optional_apis.h"

namespace {

constexpr int kRingWidth = 2;
// The states an edit shows: it never looks pressed.
constexpr unsigned kEditStates = om::STATE_NORMAL | om::STATE_OVER | om::STATE_DISABLE;
constexpr char kCueItem[] = "auto.item";
constexpr char kReadOnlyItem[] = "readonly";

// Whether the edit's text area, as the edit itself lays it out with its
// current margins, holds as many digits as its limit allows in font (null:
// its current font); widen: what other margins would add to the area.
bool HoldsItsLimit(HWND edit, HGDIOBJ font = nullptr, int widen = 0) {
  const auto limit = static_cast<long long>(::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
  if (limit <= 0 || limit > 64) return false;
  RECT area{};
  ::SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  area.right += widen;
  om::WindowDc screen(nullptr);
  if (!font) font = reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0));
  om::ScopedSelect select(screen.get(), font ? font : ::GetStockObject(SYSTEM_FONT));
  const std::string digits(static_cast<size_t>(limit), '0');
  SIZE size{};
  ::GetTextExtentPoint32A(screen.get(), digits.c_str(), static_cast<int>(limit), &size);
  // The caret takes a pixel beyond the last character.
  return size.cx < area.right - area.left;
}

}  // namespace

omSkinEditEx::omSkinEditEx() {
  styleName_ = "edit";
}

omSkinEditEx::~omSkinEditEx() = default;

// --- Attaching -----------------------------------------------------------------

void omSkinEditEx::OnAttach() {
  omSkinControl::OnAttach();
  if (!IsAttached()) return;
  tracker_.allowedStates = kEditStates;
  HWND window = hwnd();
  const LONG style = ::GetWindowLongA(window, GWL_STYLE);
  multiLine_ = (style & ES_MULTILINE) != 0;
  if (multiLine_) {
    scrollBars_.Host(window, style_.get());
    if (!IsAttached()) return;
  }
  hostFont_ = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
  hostMargins_ = static_cast<DWORD>(::SendMessageA(window, EM_GETMARGINS, 0, 0));
  holdsLimit_ = !(style & (ES_MULTILINE | ES_AUTOHSCROLL)) && HoldsItsLimit(window);
  DeriveFromStyle();
  if (!IsAttached()) return;
  bordered_ = (style & WS_BORDER) || (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // The ring and the picture behind the text show at once.
  dirty_ = true;
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void omSkinEditEx::ReloadStyle() {
  omSkinControl::ReloadStyle();
  if (IsAttached() && multiLine_) scrollBars_.Rehost(style_.get());
}

void omSkinEditEx::OnStyleApplied() {
  omSkinControl::OnStyleApplied();
  DeriveFromStyle();
}

void omSkinEditEx::OnStyleReleasing() {
  clientPicture_.reset();
  imageBackground_ = false;
  cue_ = false;
  omSkinControl::OnStyleReleasing();
}

void omSkinEditEx::DeriveFromStyle() {
  imageBackground_ = false;
  cue_ = false;
  om::SharedFont font;
  int marginLeft = 0;
  int marginRight = 0;
  if (style_ && style_->editinfo) {
    const StyleEditInfo& info = *style_->editinfo;
    imageBackground_ = info.useImageBackground;
    if (!info.font.empty()) font = omGdiAdmin::GetInstance().GetFont(info.font);
    marginLeft = info.marginLeft;
    marginRight = info.marginRight;
    cue_ = style_->items.FindItem(kCueItem) != nullptr;
  }
  // A skin that names no font, or one it lacks, gives the edit back the
  // font it had before the skin.
  SetSkinFont(std::move(font));
  if (IsAttached()) SetMargins(marginLeft, marginRight);
  if (IsAttached()) LeaveTextRoom();
}

void omSkinEditEx::LeaveTextRoom() {
  // A one-line edit that does not scroll takes no more characters than fit
  // in it. One that held its whole limit in its own font was made to take
  // that many (a field of three digits, say): a skin's larger font or wider
  // margins would refuse the last. The margins, then the font, give way
  // until it holds them again.
  if (!holdsLimit_ || HoldsItsLimit(hwnd())) return;
  SetMargins(0, 0);
  if (!IsAttached() || HoldsItsLimit(hwnd())) return;
  SetSkinFont(nullptr);
}

void omSkinEditEx::SetSkinFont(om::SharedFont font) {
  if (!font && !font_) return;
  HFONT handle = font ? om::FontHandle(font) : hostFont_;
  // The edit lets go of the old font before this object does.
  om::SharedFont previous = std::exchange(font_, std::move(font));
  ::SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

void omSkinEditEx::SetMargins(int left, int right) {
  if (left != 0 || right != 0) {
    ::SendMessageA(hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
    marginsSet_ = true;
  } else if (std::exchange(marginsSet_, false)) {
    // A skin without margins gives back those the edit had.
    ::SendMessageA(hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, hostMargins_);
  }
}

void omSkinEditEx::OnDetach() {
  if (HWND window = GetSafeHwnd()) {
    // The skin's font and margins go with the skin; the edit keeps its own.
    if (font_) ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(hostFont_), FALSE);
    if (marginsSet_) {
      ::SendMessageA(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, hostMargins_);
    }
  }
  font_.reset();
  marginsSet_ = false;
  omSkinControl::OnDetach();
  patternBrush_.reset();
  clientPicture_.reset();
  scrollBars_.Unhost();
}

// --- Painting ------------------------------------------------------------------

void omSkinEditEx::PaintOverlay() {
  if (!style_ || !buffer_) return;
  HWND window = hwnd();
  HDC dc = buffer_->dc();
  if (cue_ && ::GetFocus() != window && ::GetWindowTextLengthA(window) == 0) {
    style_->items.PaintItem(dc, kCueItem);
  }
  if (::GetWindowLongA(window, GWL_STYLE) & ES_READONLY) {
    style_->items.PaintItem(dc, kReadOnlyItem);
  }
  if (!imageBackground_) return;
  clientPicture_.reset();
  const RECT client = om::ClientRectInWindow(window);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  auto picture =
      std::make_unique<omMemDC>(dc, RECT{0, 0, width, height}, omMemDC::CopyBack::kNever);
  if (!*picture) return;
  ::BitBlt(picture->dc(), 0, 0, width, height, dc, client.left, client.top, SRCCOPY);
  clientPicture_ = std::move(picture);
}

void omSkinEditEx::PaintRing() {
  HWND window = hwnd();
  PaintBuffer(std::exchange(dirty_, false));
  if (!IsAttached() || !buffer_) return;
  RECT rect{};
  ::GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  om::FullWindowDc dc(window);
  if (!dc) return;
  // The edit draws its own text inside the ring; beside an up-down control
  // the ring is open on the side the arrows stand against.
  ::ExcludeClipRect(dc.get(), kRingWidth, kRingWidth, width - kRingWidth, height - kRingWidth);
  if (spinBuddy_) ::ExcludeClipRect(dc.get(), width - kRingWidth, 0, width, height);
  if (HasSystemScrollBars()) om::ExcludeSystemScrollBars(dc.get(), window);
  BlitBuffer(dc.get());
}

void omSkinEditEx::RepaintAll() {
  dirty_ = true;
  PaintRing();
  if (IsAttached()) Invalidate(nullptr, true);
}

bool omSkinEditEx::HasSystemScrollBars() const {
  return !scrollBars_.attached() &&
         (::GetWindowLongA(hwnd(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0;
}

void omSkinEditEx::AdjustColor(int hue, int saturation, int lightness) {
  omSkinBase::AdjustColor(hue, saturation, lightness);
  if (!IsAttached()) return;
  if (!imageBackground_) {
    PaintRing();
  } else if (buffer_) {
    dirty_ = true;
    Invalidate(nullptr, true);
  }
  if (IsAttached()) scrollBars_.RepaintBars();
}

// --- Colours -------------------------------------------------------------------

LRESULT omSkinEditEx::OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) {
  if ((msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) || !record || askingParent_) return 0;
  return OnControlColor(msg, reinterpret_cast<HDC>(wParam), record);
}

COLORREF omSkinEditEx::TextColor() const {
  const StyleEditInfo& info = *style_->editinfo;
  if (!::IsWindowEnabled(hwnd())) return info.disabledTextColor;
  if (::GetWindowLongA(hwnd(), GWL_STYLE) & ES_READONLY) return info.readOnlyTextColor;
  return info.textColor;
}

LRESULT omSkinEditEx::OnControlColor(UINT msg, HDC dc, ReflectedMessage* record) {
  if (!style_ || !style_->editinfo || !dc) return 0;
  const COLORREF color = om::GdiColor(TextColor());

  if (imageBackground_) {
    // The edit paints before the skin's picture was brought up to date when
    // only its client area was invalidated.
    if (dirty_ || !clientPicture_) PaintRing();
    if (!IsAttached()) return 0;
  }
  if (imageBackground_ && clientPicture_ && buffer_) {
    HBITMAP pattern = bordered_ ? clientPicture_->bitmap() : buffer_->bitmap();
    patternBrush_.reset(::CreatePatternBrush(pattern));
    if (!patternBrush_) return 0;
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, TRANSPARENT);
    record->handled = 1;
    return reinterpret_cast<LRESULT>(patternBrush_.get());
  }
  // The parent's usual answer sets a text colour of its own: take that
  // answer first, then give the text the skin's colour.
  const LRESULT brush = AskParentForColor(msg, dc, record->lParam);
  if (!IsAttached() || !brush) return 0;
  ::SetTextColor(dc, color);
  record->handled = 1;
  return brush;
}

LRESULT omSkinEditEx::AskParentForColor(UINT msg, HDC dc, LPARAM control) {
  HWND parent = ::GetParent(hwnd());
  if (!parent) return 0;
  askingParent_ = true;
  const LRESULT brush = ::SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), control);
  askingParent_ = false;
  return brush;
}

LRESULT omSkinEditEx::OnReflectedCommand(int code, int, HWND) {
  if (code == EN_CHANGE && imageBackground_) {
    // The cue follows the text, and the edit draws its text over the
    // picture without erasing: the whole client area is drawn again.
    dirty_ = true;
    Invalidate(nullptr, true);
  }
  return 0;
}

// --- Messages ------------------------------------------------------------------

LRESULT omSkinEditEx::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (multiLine_) {
    if (std::optional<LRESULT> answer = scrollBars_.HandleMessage(msg, wParam, lParam)) {
      return *answer;
    }
  }
  // A load that lacked the style: the edit draws its own frame until the
  // next good load.
  if (!style_) return omSkinControl::OnMessage(msg, wParam, lParam);
  switch (msg) {
    case EM_SETLIMITTEXT: {
      // A limit set after the skin: whether the edit held it in its own
      // font and margins decides, as it does for one set before.
      const LRESULT result = omSkinControl::OnMessage(msg, wParam, lParam);
      if (!IsAttached()) return result;
      const LONG style = ::GetWindowLongA(hwnd(), GWL_STYLE);
      const auto margins = static_cast<DWORD>(::SendMessageA(hwnd(), EM_GETMARGINS, 0, 0));
      const int widen =
          LOWORD(margins) + HIWORD(margins) - LOWORD(hostMargins_) - HIWORD(hostMargins_);
      holdsLimit_ =
          !(style & (ES_MULTILINE | ES_AUTOHSCROLL)) && HoldsItsLimit(hwnd(), hostFont_, widen);
      LeaveTextRoom();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (cue_ && ::IsWindowVisible(hwnd())) {
        RepaintAll();
        if (!IsAttached()) return 0;
      }
      break;
    case WM_PAINT:
    case WM_ERASEBKGND:
      // The edit paints its client area itself.
      return omSkinBase::OnMessage(msg, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      if (imageBackground_) dirty_ = true;
      break;
    case WM_WINDOWPOSCHANGED:
      if (imageBackground_ && lParam) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        const bool sized =
            !(pos->flags & SWP_NOSIZE) && (pos->cx != bufferWidth_ || pos->cy != bufferHeight_);
        if (!sized) {
          dirty_ = true;
          if (::IsWindowVisible(hwnd())) RepaintAll();
          if (!IsAttached()) return 0;
        }
      }
      break;
    case WM_NCPAINT:
      // System scroll bars, while the custom ones are not there, are drawn
      // by the edit's own frame painting first.
      if (HasSystemScrollBars()) {
        CallOriginalProc(msg, wParam, lParam);
        if (!IsAttached()) return 0;
      }
      PaintRing();
      return 1;
    case om::SKM_STATECHANGED:
      if (::IsWindow(hwnd())) {
        dirty_ = true;
        PaintRing();
      }
      return 1;
    case WM_CAPTURECHANGED:
      // The edit held the pointer while a button was down, and some systems
      // end the leave tracking with the capture: ask again, so that a
      // pointer that left meanwhile is reported at once.
      if (tracker_.leaveArmed) {
        if (auto track = om::Apis().trackMouseEvent) {
          TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, hwnd(), HOVER_DEFAULT};
          tracker_.leaveArmed = track(&request) != FALSE;
        }
      }
      break;
    case om::SKM_SETSPINBUDDY:
      spinBuddy_ = true;
      return 1;
    case om::SKM_REFRESH:
      if (wParam != 0) break;
      RepaintAll();
      return 1;
  }
  return omSkinControl::OnMessage(msg, wParam, lParam);
}
