// Process-wide platform settings and the virtual frame clock.
#include "platform/win/PlatformSettings.h"

#include <cstdint>

#include "platform/win/Clock.h"

namespace platform {

Settings& CurrentSettings() {
  static Settings settings;
  return settings;
}

bool FrameSizeAllowed(FrameSize size) {
  auto fits = [](unsigned side) {
    return side >= kSmallestFrameSide && side <= kLargestFrameSide;
  };
  return fits(size.width) && fits(size.height) &&
         std::uint64_t{size.width} * size.height <= kMostFramePixels;
}

void FinishVirtualFrame() { ShowTimer().FinishFrame(); }

}  // namespace platform
