// The backend that draws nothing.
#include "platform/d3d/NullBackend.h"

// Reports a fixed frame that the picture fills, and answers reads from a counter that each begun
// read raises and each finished one lowers.
platform::FrameReport NullBackend::frame() const {
  platform::FrameReport report;
  report.size = {kFrameWidth, kFrameHeight};
  report.pictureWidth = kFrameWidth;
  report.pictureHeight = kFrameHeight;
  return report;
}

bool NullBackend::FinishReadFrame(const FrameUser& use) {
  if (blankReads_ == 0) return false;
  --blankReads_;
  // Zero-filled once, on the first finished read, then lent to later ones.
  static const std::vector<std::uint32_t> black(std::size_t{kFrameWidth} *
                                                kFrameHeight);
  use(FrameView{black.data(), false});
  return true;
}
