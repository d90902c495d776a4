#include "drawing/resources/dib.h"

// Placeholder until the decoders are written.
bool omDib::Decode(std::span<const uint8_t>) {
  return false;
}
