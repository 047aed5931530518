// Process-wide choices the host makes from its command line before the
// window opens: how the window system, the clock and the device behave.
#pragma once

#include <optional>
#include <string>

namespace platform {

// A frame's size in pixels.
struct FrameSize {
  unsigned width = 0;
  unsigned height = 0;
  bool operator==(const FrameSize&) const = default;
};

// The frames that may be asked for: each side kSmallestFrameSide to
// kLargestFrameSide pixels, at most kMostFramePixels in all. Every such
// frame can be written as a picture file (d3dx's limits) and read back in
// one buffer of 4 bytes a pixel whose size fits in 32 bits (the web build's
// sizes); whether the driver draws it is the driver's to say.
constexpr unsigned kSmallestFrameSide = 16;
constexpr unsigned kLargestFrameSide = 16384;
constexpr unsigned kMostFramePixels = 1u << 26;
bool FrameSizeAllowed(FrameSize size);

struct Settings {
  // No display: SDL's offscreen video driver (EGL) and dummy audio driver.
  bool headless = false;
  // Wait for the display's refresh at Present.
  bool vsync = true;
  // Frames per second of the virtual clock; none: the system timer.
  std::optional<unsigned> virtualFps;
  // Folder that show names beginning with "data\" are read from.
  std::string dataDirectory = "data";
  // The frame the device draws into; none: the largest 4:3 area of the
  // window's output (800 x 600 on a software renderer).
  std::optional<FrameSize> frameSize;
  // Samples per pixel of the frame; 0: one.
  unsigned multisample = 0;
  // Say on stderr how frames are drawn.
  bool verbose = false;
};

Settings& CurrentSettings();

}  // namespace platform
