// Process-wide platform settings.
#include "platform/win/PlatformSettings.h"

#include <cstdint>

namespace platform {

// Holds the process's one Settings object, made on first use, and checks frame sizes against the
// limits.
Settings& CurrentSettings() {
  static Settings settings;
  return settings;
}

bool FrameSizeAllowed(FrameSize size) {
  auto fits = [](unsigned side) {
    return side >= kSmallestFrameSide && side <= kLargestFrameSide;
  };
  // Widened before multiplying, so the product cannot wrap.
  return fits(size.width) && fits(size.height) &&
         std::uint64_t{size.width} * size.height <= kMostFramePixels;
}

}  // namespace platform
