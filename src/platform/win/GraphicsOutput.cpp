// GL surfaces on the windows, and the display mode, from the backend.
#include "platform/win/GraphicsOutput.h"

#include "platform/win/PlatformWindow.h"

namespace platform {

std::unique_ptr<GlSurface> CreateGlSurface(HWND window, bool vsync,
                                           std::string& error) {
  if (!window) {
    error = "no window";
    return nullptr;
  }
  return window->native->CreateGlSurface(vsync, error);
}

bool DesktopDisplayMode(DisplayMode& mode) {
  return TheWindowBackend().DesktopDisplayMode(mode);
}

}  // namespace platform
