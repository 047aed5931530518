// The platform settings of a bench that draws the show without a display:
// SDL's offscreen video and dummy audio drivers, no waiting for the refresh,
// a virtual clock (frames per second), and the data set named by SHOW_DATA_DIR
// or the default.
#pragma once

namespace rawgl {

// Call before the first window or device is made.
void UseHeadlessSettings(const char* defaultDataDirectory,
                         unsigned virtualFps = 100);

}  // namespace rawgl
