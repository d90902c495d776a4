#include "skins/core/skin_control.h"

#include <algorithm>
#include <span>
#include <vector>

#include "drawing/draw_utils.h"
#include "drawing/items/progress_items.h"
#include "drawing/items/text_item.h"
#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "platform/window_area_dc.h"
#include "runtime/messages.h"
#include "runtime/timer_window.h"
#include "skins/core/window_region.h"
#include "theme/skin_admin.h"

namespace {

// A maximised frame with a system non-client area keeps this many pixels at
// its right edge free of child clipping.
constexpr int kMaximizedRightStrip = 8;

RECT RectRelativeTo(HWND window, const RECT& origin) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::OffsetRect(&rect, -origin.left, -origin.top);
  return rect;
}

std::vector<HWND> ChildrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

}  // namespace

omSkinControl::omSkinControl() {
  styleName_ = "dialog";
}

omSkinControl::~omSkinControl() = default;

// --- Attaching -----------------------------------------------------------------

void omSkinControl::ApplyStyle() {
  omSkinBase::ApplyStyle();
  FollowStaticStyle();
  if (!style_ || !style_->property || !style_->property->transparentBk) return;
  HWND window = targetWindow();
  transparent_ = true;
  transparency_.Attach(window);
  transparentHelper_.ownerWindow = window;
  transparentHelper_.enabled = true;
}

void omSkinControl::FollowStaticStyle() {
  HWND window = targetWindow();
  staticWindow_ = kind_ == SK_STATIC && ::IsWindow(window) &&
                  omSkinAdmin::GetInstance().FindWindowClassKind(window) == SK_STATIC;
  if (!staticWindow_ || !style_) return;
  // SS_NOTIFY makes the static take the pointer from its parent: only where
  // the skin answers it, and taken away again where a new skin does not.
  const bool hostSet = (::GetWindowLongA(window, GWL_STYLE) & SS_NOTIFY) && !addedNotify_;
  if (hostSet) return;
  if (om::StyleAnswersPointer(*style_)) {
    addedNotify_ = addedNotify_ || om::ModifyWindowStyle(0, window, SS_NOTIFY);
  } else if (std::exchange(addedNotify_, false)) {
    om::ModifyWindowStyle(SS_NOTIFY, window, 0);
  }
}

namespace {

// Whether a static's text fits on one line of width in the font the
// control itself draws with (own).
bool FitsInOwnFont(HGDIOBJ own, HDC dc, const std::string& text, UINT prefix, int width) {
  om::ScopedSelect font(dc, own);
  RECT extent{};
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | prefix);
  return extent.right - extent.left <= width;
}

}  // namespace

void omSkinControl::PrepareStaticText(HDC dc) {
  const LONG style = ::GetWindowLongA(hwnd(), GWL_STYLE);
  const bool textType = om::IsTextStatic(style);
  auto own = reinterpret_cast<HGDIOBJ>(::SendMessageA(hwnd(), WM_GETFONT, 0, 0));
  if (!own) own = ::GetStockObject(SYSTEM_FONT);
  for (const auto& item : *displayList_) {
    if (item->type() != om::ITEM_TEXT) continue;
    auto& text = static_cast<omDisplayText&>(*item);
    text.windowFormat.reset();
    if (!text.useDefaultContent || text.isRichText) continue;
    // The text of a picture or frame static names its resource.
    if (!textType) {
      text.text.clear();
      continue;
    }
    bool fits = text.text.find('\n') == std::string::npos;
    if (fits) {
      const UINT prefix = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
      const int length = static_cast<int>(text.text.size());
      RECT extent{};
      om::ScopedSelect font(dc, om::FontHandle(text.font));
      ::DrawTextA(dc, text.text.c_str(), length, &extent, DT_CALCRECT | DT_SINGLELINE | prefix);
      fits = extent.right - extent.left <= text.w;
      // A label that its own font keeps on one line stays on one under the
      // skin's larger font where its box has no room for the lines that
      // font would break it into: they would cut the words after the first.
      if (!fits) {
        RECT broken{0, 0, text.w, 0};
        ::DrawTextA(dc, text.text.c_str(), length, &broken, DT_CALCRECT | DT_WORDBREAK | prefix);
        fits = broken.bottom > text.h && FitsInOwnFont(own, dc, text.text, prefix, text.w);
      }
    }
    text.windowFormat = om::StaticTextFormat(text.format, text.alignGiven, style, fits);
  }
}

void omSkinControl::PrintStaticContent(HDC dc) {
  HWND window = hwnd();
  if (om::IsTextStatic(::GetWindowLongA(window, GWL_STYLE))) return;
  // The control draws its picture, rectangle or frame over the skin; the
  // background it asks its parent for is the skin's (see the reflected
  // colour request below).
  const RECT client = om::ClientRectInWindow(window);
  om::ScopedDcState saved(dc);
  ::SetViewportOrgEx(dc, client.left, client.top, nullptr);
  ::IntersectClipRect(dc, 0, 0, client.right - client.left, client.bottom - client.top);
  printingStatic_ = true;
  CallOriginalProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  printingStatic_ = false;
}

LRESULT omSkinControl::OnReflectedMessage(UINT msg, WPARAM wParam, ReflectedMessage* record) {
  if (printingStatic_ && msg == WM_CTLCOLORSTATIC && record) {
    ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    record->handled = 1;
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
  }
  return omSkinEventCtrl::OnReflectedMessage(msg, wParam, record);
}

void omSkinControl::OnAttach() {
  tracker_.Follow(hwnd());
  if (kind_ == SK_DIALOGEX || kind_ == SK_CHILDDIALOG) {
    tracker_.ignoreHover = !style_ || style_->eventItems.empty();
  }
  if (kind_ == SK_DIALOGEX || kind_ == SK_CHILDDIALOG || kind_ == SK_STATIC) {
    EnableEventItems(true);
  }
  omSkinEventCtrl::OnAttach();
  StartMovie();
  // Everything the window shows changes: frame, client area and all.
  if (IsAttached()) {
    ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  }
}

void omSkinControl::OnDetach() {
  if (std::exchange(addedNotify_, false)) om::ModifyWindowStyle(SS_NOTIFY, hwnd(), 0);
  StopMovie();
  transparency_.Detach();
  omSkinEventCtrl::OnDetach();
}

void omSkinControl::OnStyleReleasing() {
  StopMovie();
  transparent_ = false;
  transparency_.Detach();
  transparentHelper_.ownerWindow = nullptr;
  // The next paint redraws the buffer and the region from the new style.
  bufferWidth_ = bufferHeight_ = 0;
  omSkinEventCtrl::OnStyleReleasing();
}

void omSkinControl::OnStyleApplied() {
  omSkinEventCtrl::OnStyleApplied();
  if (kind_ == SK_DIALOGEX || kind_ == SK_CHILDDIALOG) {
    tracker_.ignoreHover = !style_ || style_->eventItems.empty();
  }
  StartMovie();
}

void omSkinControl::StartMovie() {
  if (style_ && !style_->animations.empty()) movie_.Start(hwnd(), &style_->animations);
}

void omSkinControl::StopMovie() {
  if (HWND window = hwnd()) omTimerWindow::GetInstance().RemoveWindow(window);
  movie_ = omMovie();
}

void omSkinControl::SetAnimatePlay(bool play) {
  // Only the playing flag: a paused movie resumes on the frame it shows,
  // and one that plays goes on.
  if (movie_.current()) movie_.SetPlaying(play);
}

unsigned omSkinControl::GetVisualState() const {
  return ::IsWindow(tracker_.window) ? tracker_.state : om::STATE_NORMAL;
}

HDC omSkinControl::GetBufferDC() const {
  return buffer_ ? buffer_->dc() : nullptr;
}

// --- The buffer ----------------------------------------------------------------

bool omSkinControl::ParentRectChanged() {
  HWND parent = ::GetParent(hwnd());
  if (!parent) return false;
  RECT rect{};
  ::GetWindowRect(hwnd(), &rect);
  om::ScreenToClientRect(&rect, parent);
  if (::EqualRect(&rect, &lastParentRect_)) return false;
  lastParentRect_ = rect;
  return true;
}

bool omSkinControl::PaintBuffer(bool forced) {
  if (ApplyPendingColor()) forced = true;
  HWND window = hwnd();
  RECT rect{};
  if (!window || !::GetWindowRect(window, &rect)) return true;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return true;
  if (transparent_ && ParentRectChanged()) forced = true;

  const bool sameSize = width == bufferWidth_ && height == bufferHeight_;
  if (!forced && sameSize && buffer_) return true;
  if (::IsIconic(window)) return true;

  const bool fits = buffer_ && buffer_->rect().right >= width && buffer_->rect().bottom >= height;
  if (!fits) {
    // The buffer only grows: a window that shrank keeps the larger one.
    buffer_.reset();
    om::WindowDc windowDc(window);
    auto made = std::make_unique<omMemDC>(windowDc.get(), RECT{0, 0, width, height},
                                          omMemDC::CopyBack::kNever);
    if (!*made) return false;
    buffer_ = std::move(made);
  }
  bufferWidth_ = width;
  bufferHeight_ = height;
  HDC dc = buffer_->dc();

  if (style_ && style_->property) {
    om::FillSolidRect(dc, 0, 0, width, height, style_->property->bkColor.currentColor);
  }
  if (transparentHelper_.ownerWindow) {
    omTransparency::PaintParentBackground(window, dc, nullptr);
    if (!IsAttached() || !buffer_) return true;
    dc = buffer_->dc();
  }
  if (displayList_) {
    if (staticWindow_) {
      // It asks the control for its font, which a host's subclass may see.
      PrepareStaticText(dc);
      if (!IsAttached() || !buffer_ || !displayList_) return true;
      dc = buffer_->dc();
    }
    displayList_->Paint(dc, GetVisualState());
  }
  if (staticWindow_) {
    PrintStaticContent(dc);
    if (!IsAttached() || !buffer_) return true;
  }
  PaintEventItems(dc);
  PaintOverlay();
  if (!sameSize) {
    SetWindowRegion(false);
    if (!IsAttached() || !buffer_) return true;
    // Items placed from the right or the bottom edge moved with it, and so
    // did the children, which leave their old places unpainted; the system
    // only asks for the area that the new size uncovered.
    Invalidate(nullptr, false);
  }
  if (selfPaint_) {
    CallOriginalProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(buffer_->dc()), 0);
    if (!IsAttached()) return true;
  }
  RefreshTransparentChildren();
  return true;
}

void omSkinControl::BlitBuffer(HDC dc) {
  if (!buffer_) return;
  const RECT& area = buffer_->rect();
  omDisplayAnimateItem* animation = movie_.current();
  if (!animation || !::IsWindow(hwnd())) {
    buffer_->BlitTo(dc);
    return;
  }
  // The frame is drawn over a copy, so the animation never touches the skin
  // buffer itself.
  RECT rect{0, 0, bufferWidth_, bufferHeight_};
  omMemDC frame(dc, rect);
  if (!frame) {
    buffer_->BlitTo(dc);
    return;
  }
  ::BitBlt(frame.dc(), 0, 0, area.right, area.bottom, buffer_->dc(), 0, 0, SRCCOPY);
  animation->Layout(rect);
  animation->frames.DrawImageFrame(frame.dc(), movie_.frame());
}

LRESULT omSkinControl::OnPaint() {
  HWND window = hwnd();
  PaintBuffer(std::exchange(dirty_, false));
  om::PaintDc paint(window);
  if (!IsAttached()) return 1;
  // The buffer covers the whole window. Without a non-client area the paint
  // DC shows the same pixels and clips the copy to what needs it; otherwise
  // the window DC reaches the frame too.
  RECT client{};
  ::GetClientRect(window, &client);
  if (client.right == bufferWidth_ && client.bottom == bufferHeight_ && paint.get()) {
    ClipPaintArea(paint.get());
    BlitBuffer(paint.get());
    return 1;
  }
  om::FullWindowDc dc(window);
  ClipPaintArea(dc.get());
  BlitBuffer(dc.get());
  return 1;
}

void omSkinControl::OnNcPaint() {
  HWND window = hwnd();
  om::FullWindowDc dc(window);
  ClipPaintArea(dc.get());
  if (selfPaint_ && buffer_) {
    CallOriginalProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(buffer_->dc()), 0);
    if (!IsAttached()) return;
  }
  BlitBuffer(dc.get());
}

void omSkinControl::ClipPaintArea(HDC dc) {
  HWND window = hwnd();
  RECT origin{};
  ::GetWindowRect(window, &origin);
  const std::vector<HWND> children = ChildrenInZOrder(window);
  // A window whose class paints with its parent's DC (a static, say) is not
  // clipped to its own region by the system.
  om::UniqueRegion ownShape;
  if (shaped_) {
    ownShape.reset(::CreateRectRgn(0, 0, 0, 0));
    if (ownShape && ::GetWindowRgn(window, ownShape.get()) == ERROR) ownShape.reset();
  }
  const bool shaped = ownShape.valid();
  if (children.empty() && !shaped && !(kind_ == SK_DIALOG && ::IsZoomed(window))) return;
  // Cutting from "no clip region" is not the same on every system: start
  // from the whole window.
  om::UniqueRegion current(::CreateRectRgn(0, 0, 0, 0));
  if (current && ::GetClipRgn(dc, current.get()) == 0) {
    om::UniqueRegion whole(
        ::CreateRectRgn(0, 0, origin.right - origin.left, origin.bottom - origin.top));
    ::SelectClipRgn(dc, whole.get());
  }
  if (shaped) ::ExtSelectClipRgn(dc, ownShape.get(), RGN_AND);
  for (HWND child : children) {
    if (::IsWindowVisible(child)) om::ExcludeWindowShape(dc, child, {origin.left, origin.top});
  }
  if (kind_ == SK_DIALOG && ::IsZoomed(window)) {
    const int width = origin.right - origin.left;
    om::UniqueRegion strip(
        ::CreateRectRgn(width - kMaximizedRightStrip, 0, width, origin.bottom - origin.top));
    ::ExtSelectClipRgn(dc, strip.get(), RGN_OR);
  }
}

// --- Transparent children ------------------------------------------------------

LRESULT omSkinControl::OnPaintChildBackground(HDC dc, const om::ChildBackgroundRequest* request) {
  if (!buffer_ || !request || !dc) return 1;
  RECT origin{};
  ::GetWindowRect(hwnd(), &origin);
  om::ChildBackgroundRequest into = *request;
  into.dc = dc;
  omTransparency::CopyUnderChild(buffer_->dc(), {origin.left, origin.top}, into);
  return 1;
}

void omSkinControl::RefreshTransparentChildren() {
  HWND window = hwnd();
  RECT origin{};
  ::GetWindowRect(window, &origin);
  const RECT changed = dirtyRect();
  for (HWND child : ChildrenInZOrder(window)) {
    if (!::IsWindow(child) || !::IsWindowVisible(child)) continue;
    if (!::GetPropA(child, om::kPropTransparentCtrl)) continue;
    if (!::IsRectEmpty(&changed)) {
      const RECT rect = RectRelativeTo(child, origin);
      RECT overlap{};
      if (!::IntersectRect(&overlap, &rect, &changed)) continue;
    }
    ::SendMessageA(child, om::SKM_REFRESH, 0, 0);
    if (!IsAttached()) return;
  }
  ClearDirtyRect();
}

// --- The window region ---------------------------------------------------------

om::UniqueRegion omSkinControl::BuildWindowRegion(bool remove) {
  if (!style_ || !style_->property || !style_->property->clipColor) return {};
  const StyleProperty& property = *style_->property;
  const COLORREF key = om::GdiColor(*property.clipColor);
  RECT window{};
  ::GetWindowRect(hwnd(), &window);
  const RECT bounds{0, 0, window.right - window.left, window.bottom - window.top};

  if (!style_->windowregion) {
    if (!buffer_) return {};
    return om::CreateRegionFromDC(buffer_->dc(), buffer_->bitmap(), key);
  }
  StyleWindowRegion& block = *style_->windowregion;
  const auto shapes = std::span(block.shapes)
                          .first(static_cast<size_t>(
                              std::clamp(block.shapeCount, 0, StyleWindowRegion::kMaxShapes)));
  if (block.type == om::REGION_SHAPES) {
    const RECT reference{0, 0, bounds.right + 1, bounds.bottom + 1};
    return om::CombineRegionShapes(shapes, reference);
  }
  if (block.type != om::REGION_CLIPBYCOLOR || !buffer_) return {};

  om::UniqueRegion result(::CreateRectRgnIndirect(&bounds));
  for (RegionShape& shape : shapes) {
    if (shape.shapeType != om::SHAPE_RECTANGLE) continue;
    shape.placedRect = om::PlaceRegionShape(shape, bounds);
    const RECT& place = shape.placedRect;
    om::UniqueBitmap pixels = om::CopyDCToBitmap(buffer_->dc(), place);
    if (remove) {
      om::UniqueMemoryDc source(::CreateCompatibleDC(buffer_->dc()));
      if (!pixels || !source) continue;
      om::ScopedSelect select(source.get(), pixels.get());
      const int width = place.right - place.left;
      const int height = place.bottom - place.top;
      om::FillSolidRect(buffer_->dc(), place.left, place.top, width, height,
                        property.bkColor.currentColor);
      om::TransparentBlit(buffer_->dc(), place.left, place.top, width, height, source.get(), 0, 0,
                          width, height, key);
      continue;
    }
    om::UniqueRegion opaque = om::CreateRegionFromBitmap(pixels.get(), key);
    if (!opaque) return {};
    ::OffsetRgn(opaque.get(), place.left, place.top);
    if (::RectInRegion(result.get(), &place)) {
      om::UniqueRegion cut(::CreateRectRgnIndirect(&place));
      ::CombineRgn(result.get(), result.get(), cut.get(), RGN_DIFF);
    }
    ::CombineRgn(result.get(), result.get(), opaque.get(), RGN_OR);
  }
  return result;
}

bool omSkinControl::SetWindowRegion(bool remove) {
  HWND window = hwnd();
  om::UniqueRegion region = BuildWindowRegion(remove);
  if (!IsAttached()) return false;
  shaped_ = region && !remove;
  if (remove) {
    ::SetWindowRgn(window, nullptr, TRUE);
    return true;
  }
  if (region) {
    // The system owns the region from here on.
    ::SetWindowRgn(window, region.release(), TRUE);
    // What the child no longer covers is the parent's to paint, now: not
    // every system repaints it on its own, nor before the child paints on.
    if (HWND parent = ::GetParent(window);
        parent && (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
      RECT rect{};
      ::GetWindowRect(window, &rect);
      om::ScreenToClientRect(&rect, parent);
      ::RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return true;
  }
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::SetWindowRgn(window, ::CreateRectRgn(0, 0, rect.right - rect.left, rect.bottom - rect.top),
                 FALSE);
  return true;
}

// --- Messages ------------------------------------------------------------------

LRESULT omSkinControl::OnSetText(WPARAM wParam, LPARAM lParam, const RECT* invalid) {
  const LRESULT result = SetTextQuietly(wParam, lParam);
  if (!IsAttached()) return result;
  // Read back from the window: the message carries the text in the window's
  // own character set.
  GiveWindowTextToStyle();
  dirty_ = true;
  Invalidate(invalid, true);
  return result;
}

LRESULT omSkinControl::OnSize(WPARAM wParam, LPARAM lParam) {
  CallOriginalProc(WM_SIZE, wParam, lParam);
  if (!IsAttached() || wParam == SIZE_MINIMIZED) return 1;
  LayoutItems();
  PaintBuffer(true);
  return 1;
}

LRESULT omSkinControl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if ((kind_ == SK_DIALOGEX || kind_ == SK_CHILDDIALOG || kind_ == SK_STATIC) &&
      DispatchToEventItems(msg, lParam)) {
    return 1;
  }
  if (!IsAttached()) return 0;
  if (kind_ == SK_COMBOBOX && msg == WM_MOUSEMOVE) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(hwnd(), &cursor);
    if (::GetComboBoxInfo(hwnd(), &info) && ::PtInRect(&info.rcButton, cursor)) {
      tracker_.HandleMessage(msg, wParam);
      if (!IsAttached()) return 0;
    }
    return omSkinBase::OnMessage(msg, wParam, lParam);
  }

  if (::IsWindow(tracker_.window)) {
    tracker_.HandleMessage(msg, wParam);
    if (!IsAttached()) return 0;
  }
  if (movie_.current()) movie_.OnMessage(msg);

  if (!style_) {
    // A load that lacked the style left the window without one: until the
    // next good load the control paints itself rather than a stale buffer.
    switch (msg) {
      case WM_PAINT:
      case WM_ERASEBKGND:
      case WM_NCPAINT:
        return omSkinBase::OnMessage(msg, wParam, lParam);
    }
  }
  switch (msg) {
    case WM_SIZE:
      return OnSize(wParam, lParam);
    case WM_SETTEXT:
      return OnSetText(wParam, lParam, nullptr);
    case WM_PAINT:
      return OnPaint();
    case WM_ERASEBKGND:
      return 1;  // the buffer covers every pixel; erasing first would flicker
    case WM_WINDOWPOSCHANGED:
      if (transparent_ && ParentRectChanged()) {
        dirty_ = true;
        Invalidate(nullptr, true);
      }
      break;
    case WM_NCPAINT:
      OnNcPaint();
      return 1;
    case om::SKM_STATECHANGED:
      if (kind_ != SK_DIALOGEX && kind_ != SK_DIALOG && kind_ != SK_CHILDDIALOG) {
        dirty_ = true;
        Invalidate(nullptr, true);
      }
      return 1;
    case om::SKM_PAINTCHILDBKGND:
      return OnPaintChildBackground(reinterpret_cast<HDC>(wParam),
                                    reinterpret_cast<const om::ChildBackgroundRequest*>(lParam));
    case om::SKM_REFRESH:
      if (wParam != 0) break;
      if (::IsWindow(hwnd())) {
        PaintBuffer(true);
        if (IsAttached()) OnNcPaint();
      }
      return 1;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

// --- Window-level operations -------------------------------------------------

namespace om {

bool IsTextStatic(LONG style) {
  switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      return true;
  }
  return false;
}

UINT StaticTextFormat(UINT itemFormat, bool alignGiven, LONG style, bool fitsOneLine) {
  if (!IsTextStatic(style)) return itemFormat;
  const LONG type = style & SS_TYPEMASK;
  UINT format = itemFormat;
  if (!alignGiven) {
    format &= ~UINT{DT_CENTER | DT_RIGHT};
    if (type == SS_CENTER) format |= DT_CENTER;
    if (type == SS_RIGHT) format |= DT_RIGHT;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // These types keep one line whatever the text.
  const bool oneLine = type == SS_SIMPLE || (style & (SS_CENTERIMAGE | SS_ELLIPSISMASK));
  if (fitsOneLine || oneLine || (itemFormat & DT_END_ELLIPSIS)) return format;
  // Lines of their own start at the top, as the control starts them, and
  // a last line that the skin's font leaves only partly room for still
  // shows what it can, as it does in the control.
  format &= ~UINT{DT_SINGLELINE | DT_VCENTER | DT_BOTTOM};
  if (!(style & SS_EDITCONTROL)) format &= ~UINT{DT_EDITCONTROL};
  if (type == SS_LEFTNOWORDWRAP) {
    format &= ~UINT{DT_WORDBREAK};
  } else {
    format |= DT_WORDBREAK;
  }
  return format | DT_EXPANDTABS;
}

bool StyleAnswersPointer(const omStyle& style) {
  if (!style.eventItems.empty()) return true;
  if (style.property && (!style.property->tooltip.empty() || !style.property->cursor.empty())) {
    return true;
  }
  // A look of its own over or pressed: an item shown then but not at rest.
  // An item left at rest only, with nothing for the other states, is no
  // such look; it would only vanish under the pointer.
  return std::any_of(style.items.begin(), style.items.end(), [](const auto& item) {
    const uint32_t mask = item->stateMask;
    return (mask & (STATE_OVER | STATE_DOWN)) != 0 && (mask & STATE_NORMAL) == 0;
  });
}

void ExcludeWindowShape(HDC dc, HWND other, POINT dcOrigin) {
  RECT rect{};
  ::GetWindowRect(other, &rect);
  ::OffsetRect(&rect, -dcOrigin.x, -dcOrigin.y);
  om::UniqueRegion area(::CreateRectRgnIndirect(&rect));
  om::UniqueRegion shape(::CreateRectRgn(0, 0, 0, 0));
  if (shape && ::GetWindowRgn(other, shape.get()) != ERROR) {
    ::OffsetRgn(shape.get(), rect.left, rect.top);
    ::CombineRgn(area.get(), area.get(), shape.get(), RGN_AND);
  }
  ::ExtSelectClipRgn(dc, area.get(), RGN_DIFF);
}

bool SetHighLightForWindow(HWND hwnd, bool on) {
  omSkinBase* skin = FindSkin(hwnd);
  if (!skin) return false;
  const int kind = skin->kind();
  auto* control = dynamic_cast<omSkinControl*>(skin);
  if (control && kind >= SK_BUTTON && kind <= SK_STATIC) {
    omObjectGuard guard(control);
    control->tracker().Lock(on);
  }
  return true;
}

}  // namespace om
