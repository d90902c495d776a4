// omGifPicture: a GIF split into one system picture per frame (or any other
// picture the system loader reads, as one picture), with each frame's delay,
// disposal, transparency, position and size, drawn frame by frame.
#pragma once

class omGifPicture {
 public:
  omGifPicture() = default;
  omGifPicture(const omGifPicture&) = delete;
  omGifPicture& operator=(const omGifPicture&) = delete;
  ~omGifPicture() = default;
};
