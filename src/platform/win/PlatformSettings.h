// Process-wide choices the host makes from its command line before the
// window opens: how the window system and the clock behave.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Settings {
  // No display: SDL's offscreen video driver (EGL) and dummy audio driver.
  bool headless = false;
  // Wait for the display's refresh at Present.
  bool vsync = true;
  // Frames per second of the virtual clock; none: the system timer.
  std::optional<unsigned> virtualFps;
  // Folder that show names beginning with "data\" are read from.
  std::string dataDirectory = "data";
};

Settings& CurrentSettings();

// With a virtual clock, timeGetTime() advances by exactly 1000/fps ms (in
// whole milliseconds, without drift) each time a frame is finished.
void FinishVirtualFrame();

}  // namespace platform
