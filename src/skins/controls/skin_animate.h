// omSkinAnimate shows a frame animation of the style's animate items in the
// window of an animation control (kind 120; the host names the style). The
// current frame is drawn into an off-screen picture of the window over the
// style's background colour, or the parent's picture when the style asks
// for a transparent background. The window is registered with the shared
// animation timer while the movie plays; the host starts, stops, rewinds
// and changes it through the animation exports and omSetDrawItemVisible.
#pragma once

#include <windows.h>

#include <memory>

#include "drawing/items/movie.h"
#include "drawing/mem_dc.h"
#include "skins/core/skin_base.h"
#include "skins/core/transparency.h"

class omSkinAnimate : public omSkinBase {
 public:
  omSkinAnimate();
  ~omSkinAnimate() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Plays the animate items whose index lies in [first, last] (the first
  // one becomes current) or stops the current one when it is among them.
  // False without a movie.
  bool SetDrawItemVisible(int first, int last, bool visible) override;

  // Back ends of the animation exports.
  void SetAnimatePlay(bool play);
  void SetAnimateFrame(int frame);
  void ResetAnimate();
  // Gives the frame items with the id of the current animation a new value
  // and restarts it by its own start flag. False without a current item or
  // when no item took the value.
  bool SetAnimateItemValue(const char* id, const char* value);

  const omMovie& movie() const { return movie_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnStyleReleasing() override;
  void OnStyleApplied() override;

 private:
  bool HasMovieWindow() const { return ::IsWindow(movie_.window()); }
  void StartMovie();
  void StopMovie();
  void MakeBuffer();
  void Render();
  void Paint();

  std::unique_ptr<omMemDC> buffer_;
  omMovie movie_;
  omTransparency transparency_;
};

namespace om {

// The animation control skin of a window, or null.
omSkinAnimate* FindAnimateSkin(HWND hwnd);

}  // namespace om
