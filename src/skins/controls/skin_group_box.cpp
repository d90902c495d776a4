/*
 * Draws a group box as a caption and a frame over the parent's picture, with no picture kept
 * between paints. ApplyStyle takes the text offsets and the font from the skin, which Paint later
 * uses to measure and place the caption. WM_PAINT and a refresh with a zero wParam both lead to
 * Paint, which clips out the siblings, composes everything in a memory DC and copies it once. A
 * text change only invalidates, so the new caption shows at the next paint. While no style is
 * loaded, messages go to the base class.
 */
#include "skins/controls/skin_group_box.h"

#include <string>

#include "drawing/items/display_list.h"
#include "drawing/mem_dc.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "platform/numbers.h"
#include "runtime/messages.h"
#include "skins/core/skin_control.h"

namespace {

constexpr char kFrameItem[] = "groupbox.rect";
constexpr char kCaptionItem[] = "groupbox.text";
constexpr char kCaptionFont[] = "default";
constexpr int kDefaultOffsetX = 5;
constexpr int kCaptionPad = 4;  // the caption is this much wider than its text
constexpr int kMaxCaption = 1024;

}  // namespace

omSkinGroupBox::omSkinGroupBox() {
  styleName_ = "groupbox";
}

omSkinGroupBox::~omSkinGroupBox() = default;

void omSkinGroupBox::ApplyStyle() {
  omSkinBase::ApplyStyle();
  // The offsets start from the defaults at each load, so a style without a groupboxinfo block does
  // not inherit those of the style before it.
  textOffsetX_ = kDefaultOffsetX;
  textOffsetY_ = 0;
  if (style_ && style_->groupboxinfo) {
    textOffsetX_ = style_->groupboxinfo->textOffsetX;
    textOffsetY_ = style_->groupboxinfo->textOffsetY;
  }
  font_ = omGdiAdmin::GetInstance().GetFont(kCaptionFont);
}

void omSkinGroupBox::OnAttach() {
  transparency_.Attach(hwnd());
}

void omSkinGroupBox::OnDetach() {
  transparency_.Detach();
  omSkinBase::OnDetach();
  font_.reset();
  if (HWND window = GetSafeHwnd()) ::InvalidateRect(window, nullptr, TRUE);
}

LRESULT omSkinGroupBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!style_) return omSkinBase::OnMessage(msg, wParam, lParam);
  switch (msg) {
    case WM_SETTEXT:
      return OnSetText(wParam, lParam);
    case WM_PAINT: {
      om::PaintDc paint(hwnd());
      if (paint.get()) Paint(paint.get());
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel; erasing first would flicker.
    case WM_UPDATEUISTATE:
      return 0;  // the button would draw its caption over the skin
    case om::SKM_REFRESH: {
      if (wParam != 0) break;
      om::WindowDc dc(hwnd());
      if (dc) Paint(dc.get());
      return 1;
    }
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinGroupBox::OnSetText(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = SetTextQuietly(wParam, lParam);
  // The text change can run other code that takes the skin off, so the members are touched only
  // while it is still attached.
  if (!IsAttached()) return result;
  dirty_ = true;
  Invalidate(nullptr, true);
  return result;
}

// --- Painting ------------------------------------------------------------------

RECT omSkinGroupBox::CaptionRect(const RECT& client, SIZE text, int offsetX, int offsetY,
                                 LONG style) {
  // In a client 200 wide with text 60 wide and offset 5, the box is 64 wide: left-aligned it spans
  // 5 to 69, right-aligned 131 to 195. Centred it spans 70 to 134, because the text alone is
  // centred and the pad is added on the right.
  const int width = om::AddClamped(text.cx, kCaptionPad);
  RECT rect{0, offsetY, 0, om::AddClamped(offsetY, text.cy)};
  switch (style & BS_CENTER) {
    case BS_RIGHT:
      rect.right = om::SubtractClamped(client.right, offsetX);
      rect.left = om::SubtractClamped(rect.right, width);
      break;
    case BS_CENTER:
      rect.left = om::SubtractClamped(om::RectWidth(client), text.cx) / 2;
      rect.right = om::AddClamped(rect.left, width);
      break;
    default:
      rect.left = om::AddClamped(client.left, offsetX);
      rect.right = om::AddClamped(rect.left, width);
      break;
  }
  return rect;
}

void omSkinGroupBox::ClipSiblings(HDC dc) {
  HWND window = hwnd();
  HWND parent = ::GetParent(window);
  if (!parent) return;
  RECT own{};
  ::GetWindowRect(window, &own);
  // Window rectangles are in screen coordinates but the DC counts from the client corner, so that
  // corner's screen position goes along for the conversion.
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  for (HWND sibling = ::GetTopWindow(parent); sibling;
       sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == window || !::IsWindowVisible(sibling)) continue;
    RECT rect{};
    RECT overlap{};
    ::GetWindowRect(sibling, &rect);
    if (::IntersectRect(&overlap, &rect, &own)) om::ExcludeWindowShape(dc, sibling, origin);
  }
}

void omSkinGroupBox::Paint(HDC dc) {
  HWND window = hwnd();
  ClipSiblings(dc);
  RECT client{};
  ::GetClientRect(window, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  omMemDC buffer(dc, client, omMemDC::CopyBack::kNever);
  if (!buffer) return;
  HDC memory = buffer.dc();
  omTransparency::PaintParentBackground(window, memory, nullptr);
  // Painting the parent's background can run the parent's code, so the skin and its items are
  // checked again. Leaving here copies nothing to the window.
  if (!IsAttached() || !displayList_) return;

  char text[kMaxCaption] = {};
  const int length = ::GetWindowTextA(window, text, kMaxCaption);
  SIZE extent{};
  {
    om::ScopedSelect font(dc, om::FontHandle(font_));
    ::GetTextExtentPoint32A(dc, text, length, &extent);
  }
  if (length > 0) {
    RECT caption = CaptionRect(client, extent, textOffsetX_, textOffsetY_,
                               ::GetWindowLongA(window, GWL_STYLE));
    // The caption comes before the frame: its rectangle is then cut from the memory DC's clipping,
    // which leaves a gap in the frame's line where the text stands.
    displayList_->Layout(caption);
    displayList_->SetText(nullptr, std::string(text, static_cast<size_t>(length)));
    displayList_->PaintItem(memory, kCaptionItem);
    ::ExcludeClipRect(memory, caption.left, caption.top, caption.right, caption.bottom);
  }
  // The frame starts at half the text height, so its top line meets the caption's middle: text 16
  // high puts it at 8.
  displayList_->Layout(
      {client.left, client.top + static_cast<int>(extent.cy) / 2, client.right, client.bottom});
  displayList_->PaintItem(memory, kFrameItem);
  ::SelectClipRgn(memory, nullptr);
  buffer.BlitTo(dc);
}
