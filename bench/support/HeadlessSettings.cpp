// Headless platform settings for the benches.
#include "support/HeadlessSettings.h"

#include <cstdlib>

#include "platform/win/PlatformSettings.h"

namespace rawgl {

// Fills in the current platform settings; the final 0 of setenv keeps a driver already chosen in
// the environment, and SHOW_DATA_DIR wins over the default even when it is set but empty.
void UseHeadlessSettings(const char* defaultDataDirectory,
                         unsigned virtualFps) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Settings& settings = platform::CurrentSettings();
  settings.headless = true;
  settings.vsync = false;
  settings.virtualFps = virtualFps;
  const char* data = std::getenv("SHOW_DATA_DIR");
  settings.dataDirectory = data ? data : defaultDataDirectory;
}

}  // namespace rawgl
