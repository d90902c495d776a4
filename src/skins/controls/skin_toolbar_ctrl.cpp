/*
 * Paints a toolbar from a style by answering the custom-draw notices its parent reflects back. The
 * prepaint answer asks for a notice per button; each of those puts the button's text into the one
 * display list that serves every button, paints it and makes the control skip its own drawing.
 * What lies behind the buttons is painted on WM_ERASEBKGND, from the parent's picture or the
 * background item. That item belongs to the style, so it is looked up after the base has applied
 * the style and dropped before the base releases it.
 */
#include "skins/controls/skin_toolbar_ctrl.h"

#include <algorithm>
#include <string>

#include "drawing/items/display_list.h"
#include "drawing/styles/style.h"
#include "platform/handles.h"
#include "runtime/messages.h"

namespace {

constexpr char kBackgroundItem[] = "toolbar.control.bk";
// Button texts are shown up to this length.
constexpr int kMaxButtonText = 254;

// Asks twice: with no buffer the control returns just the length, then it copies into a buffer
// with one place more for the terminator. An unknown command or an empty text gives an empty
// string.
std::string ButtonText(HWND toolbar, UINT_PTR command) {
  const LRESULT length = ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, command, 0);
  if (length <= 0) return {};
  // The control copies the whole text: the buffer takes all of it.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied =
      ::SendMessageA(toolbar, TB_GETBUTTONTEXTA, command, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
  // Cut only after the copy, since the message carries no buffer size: a text of 300 characters is
  // fetched whole and shows its first 254.
  if (text.size() > kMaxButtonText) text.resize(kMaxButtonText);
  return text;
}

// The look of a button from its custom-draw item state.
unsigned ButtonState(UINT itemState) {
  // Pressed and checked go before hot, so a checked button under the pointer (CDIS_CHECKED with
  // CDIS_HOT) still looks down.
  if (itemState & (CDIS_SELECTED | CDIS_CHECKED)) return om::STATE_DOWN;
  if (itemState & (CDIS_HOT | CDIS_MARKED)) return om::STATE_OVER;
  return om::STATE_NORMAL;
}

}  // namespace

omSkinToolbarCtrl::omSkinToolbarCtrl() {
  styleName_ = "toolbarctrl";
}

// --- The style ---------------------------------------------------------------------

void omSkinToolbarCtrl::ApplyStyle() {
  omSkinBase::ApplyStyle();
  if (!style_) return;
  background_ = style_->items.FindItem(kBackgroundItem);
}

// The item pointer and the transparency go first, while the style they were taken from still
// exists.
void omSkinToolbarCtrl::OnStyleReleasing() {
  background_ = nullptr;
  transparency_.Detach();
  omSkinBase::OnStyleReleasing();
}

void omSkinToolbarCtrl::OnAttach() {
  omSkinBase::OnAttach();
  DeriveFromStyle();
}

void omSkinToolbarCtrl::OnStyleApplied() {
  omSkinBase::OnStyleApplied();
  DeriveFromStyle();
}

void omSkinToolbarCtrl::OnDetach() {
  transparency_.Detach();
  omSkinBase::OnDetach();
}

void omSkinToolbarCtrl::DeriveFromStyle() {
  transparency_.FollowStyle(hwnd(), style_.get());
}

// --- Painting ------------------------------------------------------------------------

void omSkinToolbarCtrl::EraseBackground(HDC dc) {
  if (!dc) return;
  // Transparency wins over a background item when the style has both.
  if (transparency_.on()) {
    omTransparency::PaintParentBackground(hwnd(), dc, nullptr);
    return;
  }
  if (!background_) return;
  background_->Layout(LayoutRect());
  background_->Paint(dc);
}

void omSkinToolbarCtrl::PaintButton(const NMCUSTOMDRAW& draw) {
  if (!displayList_ || !draw.hdc) return;
  if (::SendMessageA(hwnd(), TB_BUTTONCOUNT, 0, 0) < 1) return;
  // The list still holds the text and place of the button painted before, so both are set anew
  // ahead of every paint.
  displayList_->SetText(nullptr, ButtonText(hwnd(), draw.dwItemSpec));
  displayList_->Layout(draw.rc);
  // A text wider than its button stays inside it.
  om::ScopedDcState saved(draw.hdc);
  ::IntersectClipRect(draw.hdc, draw.rc.left, draw.rc.top, draw.rc.right, draw.rc.bottom);
  displayList_->Paint(draw.hdc, ButtonState(draw.uItemState));
}

// --- Messages ------------------------------------------------------------------------

LRESULT omSkinToolbarCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without a background of the skin's the control erases as it always
  // does: nothing else would paint what lies outside the buttons.
  if (msg == WM_ERASEBKGND && (background_ || transparency_.on())) {
    EraseBackground(reinterpret_cast<HDC>(wParam));
    return 1;
  }
  return omSkinBase::OnMessage(msg, wParam, lParam);
}

LRESULT omSkinToolbarCtrl::OnReflectedNotify(ReflectedMessage* record, NMHDR* header) {
  if (!record || !header || header->hwndFrom != hwnd() || header->code != NM_CUSTOMDRAW) return 0;
  const om::NotifyRecord<NMCUSTOMDRAW> draw(record->lParam);
  switch (draw->dwDrawStage) {
    case CDDS_PREPAINT:
      // Marks the reflected notice as answered, so that the return value counts; other stages
      // leave the record untouched and return 0.
      record->handled = 1;
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      PaintButton(*draw);
      record->handled = 1;
      return CDRF_SKIPDEFAULT;
  }
  return 0;
}
